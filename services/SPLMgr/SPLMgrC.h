#pragma once
// The system pool: numbered system values (angles, distances, coordinates,
// instrument constants, user settings, texts and a few live items), one item
// object per id, kept in system units. Values, units and flags come from a
// 400-record image in two alternating user files; seven factory values come
// from the data flash. Changed values are written back by the system timer.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "services/FSMgr/PoolFileUtiC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SPLMgr/SplItemC.h"
#include "services/SystemValueIds.h"

class SPLMgrC {
public:
    // One record of the user, factory and update images.
    struct PoolRecord {
        std::uint32_t unit;
        std::uint16_t id;
        std::uint8_t measured;
        std::uint8_t readable;
        std::uint8_t writable;
        std::int8_t format;
        std::uint8_t persist;
        std::uint8_t reserved;
        char text[20]; // zero-terminated when it fits; never read beyond the field
    };
    static_assert(sizeof(PoolRecord) == 32, "pool records are stored byte for byte");

    static constexpr std::size_t kUserRecords = 400; // the last one is the trailer
    static constexpr std::size_t kUserItemRecords = 399;
    static constexpr std::size_t kUserImageBytes = kUserRecords * sizeof(PoolRecord);
    static constexpr std::size_t kFactoryRecords = 8;
    static constexpr std::size_t kFactoryImageBytes = kFactoryRecords * sizeof(PoolRecord);
    static constexpr std::size_t kTailBytes = 32;
    static constexpr std::uint16_t kFirstFactoryId = systemValue::instrumentConstant;
    static constexpr std::uint16_t kLastFactoryId = systemValue::secondCalibrationConstantsLast;
    static constexpr std::uint32_t kUpdatePending = 0x81726354;
    static constexpr std::uint32_t kUpdateDone = 0x15263748;

    static SPLMgrC* getInstance();
    static void destroyInstance();

    // Builds the items and applies the images; false when an image could not be loaded.
    bool init();

    short getSysValue(std::uint16_t id, VALUE_RELATION relation, double& display, double& system,
                      int callFlag = kSplCallFacade);
    short setSysValue(std::uint16_t id, double value, bool fromDisplay, VALUE_RELATION relation,
                      int callFlag = kSplCallFacade);
    short getSysInfo(std::uint16_t id, SPL_UNIT& unit, bool& measured, bool& readable, bool& writable, char& format,
                     int callFlag = kSplCallFacade);
    // buffer: at least SplItemC::kTextBufferBytes; always terminated.
    short getSysAscii(std::uint16_t id, char* buffer, int callFlag = kSplCallFacade);
    short setSysAscii(std::uint16_t id, const char* text, int callFlag = kSplCallFacade);
    short getPrismConstantOffset(double& offset);

    short save();
    // The user image with the changes saved first, in the format of its user copies, into a file of its
    // own; 0 on success, 26 when it could not be written.
    short exportUserImage(const wchar_t* path);
    // A file that exportUserImage wrote, read whole and checked before
    // anything is taken: its size and checksum, and each record of an item
    // of this pool of the item's kind with a text that ends in its field and,
    // for a number, is one. The surveyor's values of it (the items a user
    // sets and keeps, not the live readings, the clock, the counters, the
    // lock's PINs or the pending deletes) then take their places, marked for
    // the next save, with apply set; nothing when any check fails.
    // 0 taken (or, without apply, fit to be), 26 unreadable or damaged, 27 not a file of this pool.
    static constexpr short kImportUnreadable = 26;
    static constexpr short kImportForeign = 27;
    short importUserImage(const wchar_t* path, bool apply);
    void stopBackup();
    void restartBackup();
    void debugPrintItem(const SplItemC& item);

    bool hasItem(std::uint16_t id) const { return m_items.count(id) != 0; }
    // Grows whenever a stored value or text may have changed, so that a reader
    // of many values can tell that none did without reading them.
    static std::uint64_t changeCount() { return s_changeCount.load(); }
    std::size_t itemCount() const { return m_items.size(); }

private:
    SPLMgrC();
    ~SPLMgrC();
    void applyPoolUpdate();
    void buildItems();
    void applyUserImage();
    void applyFactoryImage();
    SplItemC* find(std::uint16_t id);
    PoolRecord* userRecord(std::size_t index);
    PoolRecord* factoryRecord(std::size_t index);
    void markDirty(std::uint16_t id);
    static bool isSavedAtOnce(std::uint16_t id);
    // Whether a restore takes the item's value from a backup.
    static bool isRestored(const SplItemC& item);
    void refusal(int line, SplItemC* item, bool text);

    static SPLMgrC* s_instance;

    std::map<std::uint16_t, std::unique_ptr<SplItemC>> m_items;
    std::mutex m_dirtyLock;
    std::mutex m_poolLock;
    // Taken before the other two: a save turns dirty items into image records and writes the images.
    std::mutex m_imageLock;
    std::set<std::uint16_t> m_dirty; // under m_dirtyLock
    std::array<std::uint8_t, kUserImageBytes> m_userImage{};
    std::array<std::uint8_t, kFactoryImageBytes> m_factoryImage{};
    PoolFileUtiC m_userStore;
    PoolFileUtiC m_factoryStore;
    // Under m_imageLock: an image holds changes that its last write did not bring to the flash.
    bool m_userUnsaved = false;
    bool m_factoryUnsaved = false;
    std::atomic<bool> m_backupEnabled{true};
    // Kept over instances, so that a pool built anew never repeats an earlier count.
    static inline std::atomic<std::uint64_t> s_changeCount{0};
};
