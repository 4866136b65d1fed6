#pragma once
// The status pool: one signed 16-bit value per status id with per-entry flags
// and an upper limit, kept in two alternating user files behind a read-only
// default. A few ids drive hardware when written; the pool also keeps the five
// device error codes.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "services/FSMgr/PoolFileUtiC.h"
#include "services/KLVMgr/KLVTypes.h"

class CPLMgr {
public:
    // The same 8-byte layout in memory and in the files.
    struct StatusEntry {
        std::uint8_t reserved;
        std::uint8_t defined;
        std::uint8_t writable;
        std::uint8_t locked;
        std::int16_t value;
        std::int16_t limit;
    };
    static_assert(sizeof(StatusEntry) == 8, "status entries are stored byte for byte");

    static constexpr std::size_t kEntryCount = 1001; // ids 0 to 999 and the trailer slot
    static constexpr std::uint16_t kLastId = 999;
    static constexpr std::size_t kImageBytes = 8008;
    static constexpr std::size_t kTailBytes = 8;
    static constexpr std::size_t kDeviceCount = 5;

    static CPLMgr* getInstance();
    // The global teardown; the next getInstance builds an empty pool.
    static void destroyInstance();

    // 1 when an image could be loaded, 0 otherwise.
    int load();
    short getStatus(std::uint16_t id, std::int16_t& value);
    short setStatus(std::uint16_t id, std::int16_t value);
    short getStatusInfo(std::uint16_t id, std::uint16_t& limit, bool& defined, bool& writable, bool& locked);
    short save();
    void stopBackup();
    void restartBackup();
    void restoreUnits();

    short getDeviceError(KLV_SENSOR_DEVICE device, std::uint16_t& code);
    short setDeviceError(KLV_SENSOR_DEVICE device, std::uint16_t code);

    bool unitOverrideActive() const { return m_unitOverride.load(); }
    // Grows whenever a status may have changed, so that a reader of many
    // statuses can tell that none did without reading them.
    static std::uint64_t changeCount() { return s_changeCount.load(); }

private:
    using Hook = short (*)(std::int16_t value);

    CPLMgr();
    ~CPLMgr();

    static std::atomic<CPLMgr*> s_instance;

    std::array<StatusEntry, kEntryCount> m_table{};
    std::array<std::uint8_t, kImageBytes> m_image{}; // under m_fileLock
    bool m_imageUnsaved = false;                    // under m_fileLock: the image holds changes not on the flash
    // The read hooks by status id (null: read as stored); set when the pool is made.
    std::array<Hook, kEntryCount> m_getHooks{};
    std::map<std::uint16_t, Hook> m_setHooks;
    std::mutex m_valueLock;
    std::mutex m_changeLock;
    // Taken before m_changeLock: a save copies the changes into the image and writes it.
    std::mutex m_fileLock;
    std::map<std::uint16_t, std::int16_t> m_changes; // under m_changeLock
    PoolFileUtiC m_store;
    std::atomic<bool> m_backupEnabled{false};
    // Kept over instances, so that a pool built anew never repeats an earlier count.
    static inline std::atomic<std::uint64_t> s_changeCount{0};
    std::atomic<bool> m_unitOverride{false};
    std::array<std::atomic<std::uint16_t>, kDeviceCount> m_deviceErrors{};
};
