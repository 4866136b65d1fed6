#pragma once
// The services library's small hardware services: display flush, beeper, clock,
// battery, temperature, language name, instrument name, firmware versions and
// the sensor property table, plus the idle flag of the power-off timer.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "services/SystemUtility/FwVersionT.h"

namespace CMN {
class IEvent;
}
namespace platform {
class Device;
}
class FlashDiskC;

class SystemUtilityC {
public:
    static constexpr std::size_t kFrameBytes = 1920;     // 96 rows of 20 bytes
    static constexpr std::size_t kLanguageChars = 261;   // the language name buffer
    static constexpr std::size_t kDeviceNameChars = 20;  // "DEVNAME" holds at most 40 bytes
    static constexpr int kPropertyCount = 20;
    static constexpr std::uint32_t kPropertyTag = 0x81726354;
    static constexpr std::size_t kDataFlashBlockBytes = 8192;

    enum BeepKind { BeepKindNormal = 1, BeepKindAlarm = 2, BeepKindShort = 3, BeepKindLong = 4 };

    static SystemUtilityC* getInstance();
    static void destroyInstance();

    // Loads the sensor properties, opens the display and the beeper; true when
    // the display context exists and the properties loaded.
    bool init();

    // page image: 12 pages of 160 column bytes, uppermost pixel in bit 0.
    short writeDisplay(const char* pageImage);
    // Copies the 1920-byte row frame; returns 1920, or 0 when size cannot hold it.
    long getDisplayMemory(char* buffer, std::size_t size = kFrameBytes);
    short setDisplayOnOff(int value);
    short setDisplayLevel(int value);
    // Each output needs room for 32 characters.
    short getHardwareStrings(char* first, char* second);

    short getTime(char& hour, char& minute, char& second);
    short beep(int kind);
    // The gated beeps sound only while status 30 (beeper on) is not 0.
    short beepNormal();
    short beepAlarm();
    short beepShort();
    short beepLong();
    short isAbnormalShutdown(bool& abnormal);
    short isSystemTimeValid(bool& valid);
    short readTemperature(signed char& first, signed char& second);
    short updateBatteryLevel();
    std::uint16_t batteryLevel() const { return m_batteryLevel; }

    // Windows-1252 conversions of at most 261 characters, always terminated
    // within size characters.
    bool wideToAnsi(const wchar_t* wide, char* narrow, std::size_t size = kLanguageChars);
    void ansiToWide(const char* narrow, wchar_t* wide, std::size_t size = kLanguageChars);

    bool hasProperty(int id) const;
    std::int16_t getProperty(int id) const;

    // The language file name, remembered across restarts.
    short setSystemLanguage(const char* name);
    // 2 when the name does not fit into size characters with its terminator.
    short getSystemLanguage(char* buffer, std::size_t size = kLanguageChars);
    // At most 20 characters and a terminator: size must be at least 21.
    short getDeviceName(char* buffer, std::size_t size = kDeviceNameChars + 1);

    // An image whose writing began and did not end: its version record does
    // not describe what the flash holds.
    static constexpr short kImageIncomplete = 28;
    // kImageIncomplete for a record whose image is marked as being written.
    short readFwVersion(int index, FwVersionT& version);
    // Records the version and clears the record's mark in the same write.
    short writeFwVersion(int index, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t d);
    // Marks the image of the record as being written, before its first byte
    // is erased; or, when the old image is whole again, clears the mark.
    short markFwImageWriting(int index, bool writing);

    bool readInfoBlock(void* buffer); // 512 bytes
    // Replaces the first 128 bytes of the identification block by up to 128 bytes of data.
    bool writeInfoBlock(const void* data, std::size_t length);
    bool readDataFlash(void* buffer, std::size_t length, std::size_t offset);
    bool writeDataFlash(const void* data, std::size_t length, std::size_t offset);
    short loadSensorProperties();
    short storeSensorProperties(const void* data, std::size_t length);

    // Returns the idle flag and sets it; keypad activity and telescope motion clear it.
    std::uint8_t takeIdleFlag();
    void clearIdleFlag();

    int powerDown();
    short signalRestart();
    void registerListener(CMN::IEvent* listener) { m_listener = listener; }

    static std::size_t hexToBytes(const char* text, std::uint8_t* bytes, std::size_t size);
    static std::uint32_t digitsToNumber(const std::uint8_t* bytes, std::size_t count);

    // Standard CRC-32 (reflected polynomial 0xEDB88320, initial all ones, final
    // complement), the checksum of pool files, flash images and the property block.
    static void crc32(const void* data, std::size_t length, std::uint32_t& out);
    static bool checkCrc32(std::uint32_t expected, const void* data, std::size_t length);

private:
    SystemUtilityC();
    ~SystemUtilityC();
    void parseProperties(const std::uint8_t* text);
    FlashDiskC& flashDiskLocked(); // created on first use; m_flashLock held

    static SystemUtilityC* s_instance;

    std::mutex m_frameLock;
    std::uint8_t m_frame[kFrameBytes] = {};
    // The page image that m_frame holds transposed (both blank at the start).
    std::uint8_t m_transposedPages[kFrameBytes] = {};
    std::shared_ptr<platform::Device> m_display;
    mutable std::mutex m_languageLock;
    char m_language[kLanguageChars] = {};
    std::int16_t m_properties[kPropertyCount] = {};
    std::shared_ptr<platform::Device> m_beeper;
    CMN::IEvent* m_listener = nullptr;
    std::atomic<std::uint16_t> m_batteryLevel{10};
    std::atomic<std::uint8_t> m_idleFlag{0};
    std::mutex m_flashLock;
    std::unique_ptr<FlashDiskC> m_flashDisk;
};
