#pragma once
// The services facade: the one exported class of the services library. It has
// no state; the host drives the life cycle through it, the application library
// every other member, and each member forwards to its service manager.
#include <cstdarg>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "platform/Visibility.h"
#include "services/CMNEventTypes.h"
#include "services/KLVMgr/KLVTypes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemUtility/FwVersionT.h"
#include "services/TSEventC.h"
#include "services/LDR/ObjectHeaders.h"

namespace CSV {
// A sensor property of the instrument (0: it has a numeric keypad).
using SensorTypePropertyT = int;
}

// The lines of the access lock's own remote protocol, which the lock dialogs
// answer: the system PIN ("VMGGXA/" and its digits) and the request for the
// serial number (the whole line). While the instrument is locked they are the
// only remote lines the services pass on to the application.
namespace access_lock {
inline constexpr char kPinLinePrefix[] = "VMGGXA/";
inline constexpr char kSerialNumberLine[] = "NKI//ZP50";
} // namespace access_lock

// What matchPinCode tells of a lock's stored PIN value and an entered PIN.
namespace pin_code {
inline constexpr short kWrong = 0;
inline constexpr short kRight = 1;
// Right, and the value holds the PIN's own number, as instruments stored it
// before the protected form: the lock stores it again, protected.
inline constexpr short kRightInPlainForm = 2;
} // namespace pin_code

class STATION_EXPORT CTeskInterface {
public:
    static CTeskInterface* GetInstance();
    static void DestroyInstance();

    // Life cycle (host only), forwarded to the system manager.
    bool Init();
    bool Start();
    bool Run();
    bool Stop();
    bool Cleanup();

    short SendEvent(TSEventC& event);
    void AddEvent(TSEventC::TypeT type, double a, double b, double c);
    void Register(CMN::IEvent* listener);
    void Unregister(CMN::IEvent* listener);   // does nothing
    void Reset(CMN::IAppEvent::TypeT type);   // does nothing

    short getDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code);
    short getSysInfo(unsigned short id, SPL_UNIT& unit, bool& measured, bool& readable, bool& writable, char& format);

    short waitOnDist(long timeoutMs);
    short measAngle();
    short measIncl(KLV_INCLINE_MODE mode, double& a, double& b);
    short offsetDist(bool set, double a, double b, double c);
    short GetEDMVersion();

    // Calibration sets.
    short savePointSets(bool firstFace, short set, long& waitMs);
    short getPointSets(bool firstFace, short set, double& hz, double& v);
    short hzCollimationSets(bool store, double& a, double& b);
    short tiltAxisSets(bool store, double& a, double& b);
    short verticalIndexSets(bool store, double& a, double& b);
    short inclineIndexSets(bool store, double& a, double& b);

    // Unit conversions and corrections.
    short convertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out);
    short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out);
    short convertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out);
    short convertUnitToSystem(double value, SPL_UNIT unit, short source, double& out);
    short convertHgt2Press(double heightM, double& pressureHpa);
    short convertPress2Hgt(double pressureHpa, double& heightM);
    short atmCorr(bool store, double pressureHpa, double temperatureC, double wetTemperatureC, double& ppm);
    short geomReduction(bool store, double a, double b, double& out);
    short geomProjection(bool store, double a, double b, double c, double& out);
    short refractiveCorr(bool store, double a, double b, unsigned short n, double& out);
    short convertDryRel2Wet(double pressureHpa, double dryC, double humidityPercent, double& wetC);
    short convertWetDry2Rel(double pressureHpa, double wetC, double dryC, double& humidityPercent);

    // Display, device and version members of the system utility.
    long GetDisplayMemory(char* buffer, long size);
    short GetDeviceName(char* name);
    short GetFwVersion(FwVersionT& version);
    short GetFirstBootVersion(FwVersionT& version);
    short GetEBootVersion(FwVersionT& version);
    short GetQuarnVersion(FwVersionT& version); // 0, version not filled
    short GetHarlVersion(FwVersionT& version);  // 0, version not filled
    static short SignalRestart();

    // Folders and files.
    void setWorkingPath(wchar_t* path);           // does nothing
    void resetPath();                             // does nothing
    void makeDirStructure(const wchar_t* path);   // does nothing
    short SetExpInternal(int mode);
    short GetFreeUsbStickStorage(unsigned long& bytes);

    // Data lines and short texts.
    short scanPrintFormat(char* wordTemplate, unsigned short unused, char* output);
    short printFormat(char* text);
    short printDefinedFormat(char* text);
    short VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value, SPL_UNIT& unit);
    wchar_t* ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension);

    // Firmware and file loader.
    short uploadFromFile(const char* path, CMN::DeviceType device, bool flag);
    // physical may be null: then only the logical header is read.
    short getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical);

    // Members that answer a constant.
    short SwitchKeyLongPressed(bool pressed, unsigned short key);
    short mainParser(char* line);
    short ScreenSaver(long timeoutS, char* text);
    short isValidPUK(char* puk);
    short SetDisplayMemory(const char* frame, long size);
    static short SignalStop(bool stop);
    short DbgLogWrite(const char* text);
    short DbgLogWrite(const char* category, const char* text);
    short GetFreeFlashFileSystemStorage(unsigned long& bytes);
    short FormatFlashFileSystem(bool quick);
    short FormatUsbStick(bool quick);
    short MountFlashFileSystem();
    short MountUsbStick();
    short DismountFlashFileSystem();
    short DismountUsbStick();
    short DefragFlashFileSystem();
    short DefragUsbStick();
    short ScandiskFlashFileSystem();
    short ScandiskUsbStick();
    short EnableUsbStick();
    short DisableUsbStick();
    short EnableUsbDevicePort();
    short DisableUsbDevicePort();
    short ForcePowerOff();
    // The calibration sets of a file that ExportCaldata wrote, taken only when the whole file passes its
    // checks; 0 taken, 26 unreadable or damaged, 27 another kind of file. CheckCaldata checks alone.
    short ImportCaldata(const char* path);
    short CheckCaldata(const char* path);
    short ExportCaldata(char* path);
    // The surveyor's system values of a file that ExportConfig wrote, likewise; CheckConfig checks alone.
    short ImportConfig(const char* path);
    short CheckConfig(const char* path);
    short ExportConfig(char* path);
    short IsFfsFormatedFreshly(bool& fresh);
    short GetEfiSwVersion(short& major, short& minor, short& build);
    short GetKbdSwVersion(short& major, short& minor, short& build);
    short IsFirmwareOk(bool& a, bool& b, bool& c, bool& d, bool& e, bool& f, bool& g, bool& h, bool& i);
    short findFirstFile(const char* pattern, void*& handle, void* data);
    short findNextFile(void*& handle, void* data);
    short findClose(void*& handle);
    short renameFile(const wchar_t* from, const wchar_t* to, bool replace);
    short parseFilePath(const char* path, const char* a, const char* b, char* folder, char* name, char* extension);
    bool GetInstAccuracy(unsigned short& accuracy); // false
    bool GetEDMMode(unsigned short& mode);          // false
    bool isUploadInProgress();                      // true
    bool isRestartRequired();                       // true
    bool validFileType(unsigned short type);        // true
    bool IsAscii(const wchar_t* text);              // true
    short IsVeskoStickAttached(bool& attached);     // attached
    short IsNoneVeskoStickAttached(bool& attached); // not attached
    // 160 by 96; returns the pixel count.
    long GetDisplayResolution(long& width, long& height);

    // Fixed folders of the instrument; the strings belong to the library.
    wchar_t* getRootPath();
    wchar_t* getInternalMemoryPath();
    wchar_t* getRemovableMemoryPath();
    wchar_t* getRamDiskPath();
    wchar_t* getWorkingPath();
    wchar_t* getSystemPath();
    wchar_t* getLanguagePath();
    wchar_t* getFormatsFilePath();
    wchar_t* getDatabasePath();
    wchar_t* getApplDataPath();

    // The display and language members of the system utility. The frame is the
    // 1920-byte page image.
    short WriteDisplay(const char* frame);
    short WriteDisplay(long column, long line, const char* text); // does nothing: 0
    short ClearDisplay();                                           // does nothing: 0
    // The name of the remembered language file; the buffer holds 261 characters.
    short GetSystemLanguage(char* name);
    short SetSystemLanguage(char* name);
    short deleteFile(const wchar_t* path, bool force);
    void AsciiToWChar(wchar_t* wide, const char* text, unsigned short size);

    // Category and printf-style format to the debug output; always 0.
    short DbgLogPrintf(const char* category, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Members the application shell calls, each forwarded to its service manager.
    short WaitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                      short& poolChanges, short& systemMessages, short& angleFlag, short& timers);
    short GetKey(long timeoutMs, unsigned short& key);
    short GetHarlMsg(EVENT_TYPE& code);
    short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry);
    short receiveRS232Message(char* buffer, unsigned short size);
    short sendRS232Message(const char* const text);
    short sendMessage(const char* const text);
    // The application tells when a lock dialog opens (every remote line but the
    // lock's own is refused from then on) and when one is left with the lock
    // opened (the remote lines are served again).
    void NoteAccessLocked();
    void NoteAccessUnlocked();
    // The form in which a lock stores a PIN (0 to 999999) on this instrument:
    // it tells a right PIN from a wrong one without giving the digits back.
    // 0 with the value; 5 for a PIN out of range.
    short protectPinCode(unsigned long pin, double& stored);
    // Whether a lock's stored value is that of the PIN: a pin_code answer.
    short matchPinCode(double stored, unsigned long pin);
    short SetEventTimer(long delayMs, bool periodic, char& timerId);
    short GetEventTimer(char& timerId);
    short ResetEventTimer(char timerId);
    short getStatus(unsigned short id, short& value);
    short setStatus(unsigned short id, short value);
    short getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked);
    // Grows whenever a status or a system value may have changed: a screen that
    // shows pool values can tell that none moved without reading them all.
    std::uint64_t getPoolChangeCount();
    // Writes the changed statuses and system values to their files at once, as
    // the system timer does every 10 s, for what the surveyor is told is kept:
    // 0 when both pools are on the flash, 26 when a write failed.
    short savePools();
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system);
    short setSysValue(unsigned short id, double value, bool fromDisplay);
    short getSysAscii(unsigned short id, char* text);
    short setSysAscii(unsigned short id, const char* text);
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit, char& flag);
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag, bool convert);
    short cleanTempPool();
    short measDist(KLV_MEASURE_PRG program, bool wait);
    short GetHarlTime(char& hour, char& minute, char& second);
    short BeepShort();
    short BeepNormal();
    short BeepLong();
    short BeepAlarm();
    bool HasProperty(CSV::SensorTypePropertyT property);
    // true once the application runs: the key thread starts taking keys.
    static short SetApplicationStatus(bool running);
    short IsAbnormalShutdown(bool& abnormal);
    short IsSystemTimeValid(bool& valid);
    short makeDir(const wchar_t* path);
    short copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool flag);
    short removeDirectory(const wchar_t* path, bool onlyEmpty);
    short fileExist(const wchar_t* folder, const wchar_t* fileName);
    short fileSize(const wchar_t* path, long* sizeBytes);
    short hasExtMemFolder();
    bool WCharToAscii(const wchar_t* text, char* out, unsigned short size);
    short DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args);

    virtual short notifyHarlEventProcessed() { return 0; }

    static CTeskInterface* s_poTesk;

private:
    CTeskInterface() = default;
    virtual ~CTeskInterface() = default;
};
