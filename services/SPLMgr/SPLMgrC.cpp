/*
 * Keeps a pool of numbered values and texts in memory and ties it to two saved images, one for
 * user settings and one for factory data. At start-up init() patches the user copies if an update
 * is pending, loads both images, builds the items and fills them from the records. Getters and
 * setters then work on the items; a setter marks a changed, persistent id as dirty, and save()
 * prints the dirty items into their image records and writes the images. Locks nest in the order
 * image, pool, dirty, so code holding a later one must not ask for an earlier one.
 */
#include "services/SPLMgr/SPLMgrC.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemTextIds.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

SPLMgrC* SPLMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;
constexpr const char* kCategory = "SPLMgr";
constexpr const char* kSourceName = ".\\SPLMgr\\SPLMgr";
const wchar_t* const kUpdateFile = L"\\Windows\\POOLUPDATE.upd";
const wchar_t* const kUserCopies[2] = {L"\\Internal Memory\\System\\SPLUSER1.conf",
                                       L"\\Internal Memory\\System\\SPLUSER2.conf"};
constexpr std::size_t kUpdateBlockBytes = 2048;
constexpr std::size_t kUpdateCopyFrom = 12; // an update replaces bytes 12 to 29 of a record
constexpr std::size_t kUpdateCopyBytes = 18;
constexpr std::size_t kPrintedChars = 17;

// Goes through memcpy so the bytes need no particular alignment; the value is taken in the
// machine's own byte order, as writeU32 leaves it.
std::uint32_t readU32(const std::uint8_t* bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void writeU32(std::uint8_t* bytes, std::uint32_t value) { std::memcpy(bytes, &value, sizeof value); }

// The record's text, never read beyond its field.
std::string recordText(const SPLMgrC::PoolRecord& record)
{
    return std::string(record.text, strnlen(record.text, sizeof record.text));
}

// Accepts a leading number and ignores what follows it, so "12.5x" gives 12.5. Text with no number
// at its start, empty text included, returns false and leaves value untouched. importUserImage
// makes its own, stricter check of the whole text.
bool parseNumber(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double parsed = std::strtod(start, &end);
    if (end == start) {
        return false;
    }
    value = parsed;
    return true;
}

// "%.10f" of the value, at most 17 characters, into the record's text field.
void printValue(SPLMgrC::PoolRecord& record, double value)
{
    // Longer output is cut on the right: 123456.5 prints as exactly 17 characters,
    // "123456.5000000000", while 1234567.5 loses its last decimal and becomes "1234567.500000000".
    char printed[kPrintedChars + 1] = {};
    std::snprintf(printed, sizeof printed, "%.10f", value);
    // Clearing the whole field first keeps the end of a longer earlier text from surviving behind
    // a shorter new one.
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, printed, strnlen(printed, kPrintedChars));
}

// Cuts the text to kTextChars; like printValue, it zeroes the field first because the copy brings
// no terminator of its own.
void printText(SPLMgrC::PoolRecord& record, const char* text)
{
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, text, strnlen(text, SplItemC::kTextChars));
}

// The two overloads differ in direction: the first argument is the source. This one goes from the
// live item to the image record, the other from record to item. Neither touches the text or value,
// and a flag added to one has to be added to the other.
void copyFlags(const SplItemC& item, SPLMgrC::PoolRecord& record)
{
    record.unit = item.unit;
    record.id = item.id;
    record.measured = item.measured;
    record.readable = item.readable;
    record.writable = item.writable;
    record.format = item.format;
    record.persist = item.persist;
    record.reserved = item.reserved;
}

void copyFlags(const SPLMgrC::PoolRecord& record, SplItemC& item)
{
    item.unit = record.unit;
    item.id = record.id;
    item.measured = record.measured;
    item.readable = record.readable;
    item.writable = record.writable;
    item.format = record.format;
    item.persist = record.persist;
    item.reserved = record.reserved;
}

// A range test, so it holds as long as the clock ids lie together between clockTime and clockYear
// with no other id among them.
bool isClockItem(std::uint16_t id)
{
    return id >= systemValue::clockTime && id <= systemValue::clockYear;
}
} // namespace

// Hands each store its two copies and its default file and loads nothing; the pool stays empty
// until init(). The user copies come from kUserCopies so that applyPoolUpdate patches the very
// files this store is given.
SPLMgrC::SPLMgrC()
    : m_userStore(kUserCopies[0], kUserCopies[1], L"\\Windows\\SPLDEFAULT.conf"),
      m_factoryStore(L"\\Internal Memory\\System\\FACTORY1.conf", L"\\Internal Memory\\System\\FACTORY2.conf",
                     L"\\Windows\\FACTORYDEF.conf")
{
}

// Closes the stores without saving. Changes still marked dirty are lost unless save() ran before.
SPLMgrC::~SPLMgrC()
{
    m_userStore.close();
    m_factoryStore.close();
}

// The lock covers both the test and the creation, so two threads calling at once get the same
// object. A new instance still needs init() before its items can be found.
SPLMgrC* SPLMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new SPLMgrC();
    }
    return s_instance;
}

// Pointers handed out by getInstance() dangle after this. A later getInstance() makes a fresh,
// empty pool that needs init() again; calling this with no instance does nothing, since deleting
// null is allowed.
void SPLMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

// Points into the image itself, so writing through the result changes what the next save writes.
// The index is not checked and must stay below kUserItemRecords.
SPLMgrC::PoolRecord* SPLMgrC::userRecord(std::size_t index)
{
    return reinterpret_cast<PoolRecord*>(m_userImage.data()) + index;
}

SPLMgrC::PoolRecord* SPLMgrC::factoryRecord(std::size_t index)
{
    return reinterpret_cast<PoolRecord*>(m_factoryImage.data()) + index;
}

// Returns null for an unknown id. The item stays owned by m_items and buildItems() destroys it, so
// the pointer is good only while the caller holds the pool lock.
SplItemC* SPLMgrC::find(std::uint16_t id)
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second.get();
}

// Patches the user copies on disk before init() loads them, which is why it has to run first. It
// needs both the update file and a pending flag in the first word of the data flash block; if
// either is absent, nothing is changed.
void SPLMgrC::applyPoolUpdate()
{
    if (!platform::FileSystem::exists(kUpdateFile)) {
        return;
    }
    SystemUtilityC* utility = SystemUtilityC::getInstance();
    // The whole block is read and later written back with only its first four bytes altered, so
    // the rest of the flash block keeps its content.
    std::vector<std::uint8_t> block(kUpdateBlockBytes, 0);
    if (!utility->readDataFlash(block.data(), block.size(), 0)) {
        platform::Debug::print(kCategory, "Fail:%s, %d GetFactoryData failed,(%d)!\n", kSourceName, 1318,
                               static_cast<int>(platform::FileSystem::lastError()));
        return;
    }
    if (readU32(block.data()) != kUpdatePending) {
        return;
    }
    const auto update = platform::FileSystem::readFile(kUpdateFile);
    // Integer division drops an incomplete record at the end of the file.
    const std::size_t recordCount = update ? update->size() / sizeof(PoolRecord) : 0;
    // A file shorter than one record carries no update; the flag stays for the next start.
    if (recordCount == 0) {
        return;
    }
    const auto* updates = reinterpret_cast<const std::uint8_t*>(update->data());
    // Each copy is patched from its own content, so one unreadable copy does not stop the other
    // from being updated.
    for (const wchar_t* name : kUserCopies) {
        const auto copy = platform::FileSystem::readFile(name);
        // A copy that cannot be read whole is left alone rather than written back empty.
        if (!copy || copy->size() < kUserImageBytes) {
            continue;
        }
        std::vector<std::uint8_t> image(copy->begin(), copy->begin() + kUserImageBytes);
        auto* records = reinterpret_cast<PoolRecord*>(image.data());
        for (std::size_t u = 0; u < recordCount; ++u) {
            PoolRecord incoming;
            std::memcpy(&incoming, updates + u * sizeof(PoolRecord), sizeof incoming);
            for (std::size_t r = 0; r < kUserItemRecords; ++r) {
                // Records are matched by id, not by position, so the update file may hold a few
                // records in any order. The first match takes the update and ends the search; an
                // id the image lacks changes nothing.
                if (records[r].id == incoming.id) {
                    std::memcpy(reinterpret_cast<std::uint8_t*>(&records[r]) + kUpdateCopyFrom,
                                reinterpret_cast<const std::uint8_t*>(&incoming) + kUpdateCopyFrom,
                                kUpdateCopyBytes);
                    break;
                }
            }
        }
        // The checksum covers everything before the tail and is stored at the tail's start. It
        // must be computed after the last record is patched, or it would not match the new
        // content.
        const std::size_t trailer = kUserImageBytes - kTailBytes;
        std::uint32_t crc = 0;
        SystemUtilityC::crc32(image.data(), trailer, crc);
        writeU32(image.data() + trailer, crc);
        if (!platform::FileSystem::writeFile(name, std::string(image.begin(), image.end()))) {
            platform::Debug::print(kCategory, "Fail:%s, %d pool update not written (%d)!\n", kSourceName, __LINE__,
                                   static_cast<int>(platform::FileSystem::lastError()));
        }
    }
    // The flag is changed after the copies are handled, so a power loss during the patching leaves
    // it pending. The next start then repeats the update, which copies the same bytes again.
    writeU32(block.data(), kUpdateDone);
    if (!utility->writeDataFlash(block.data(), block.size(), 0)) {
        platform::Debug::print(kCategory, "Fail:%s, %d SetFactoryData failed,(%d)!\n", kSourceName, 1366,
                               static_cast<int>(platform::FileSystem::lastError()));
    }
    // Drops what the image in memory held, since the files may now differ from it; init() loads it
    // next.
    m_userImage.fill(0);
}

// Defines which ids exist, with the class, unit and flags of each. These flags are starting
// values: applyUserImage() overwrites them for ids found in the user image. The caller holds the
// pool lock, because clearing the map destroys items that other threads could be using.
void SPLMgrC::buildItems()
{
    m_items.clear();
    // Storing by id means a second item with the same id replaces the first, so in overlapping
    // ranges the later line wins.
    auto put = [this](std::unique_ptr<SplItemC> item) {
        const std::uint16_t id = item->id;
        m_items[id] = std::move(item);
    };
    // Both ends are included, so a single id is passed as first and last. The counter is an int
    // because a 16-bit one would wrap to 0 after 65535 and never pass such a last id.
    auto texts = [&](int first, int last, bool writable, std::int8_t format) {
        for (int id = first; id <= last; ++id) {
            put(std::make_unique<SplTextItemC>(static_cast<std::uint16_t>(id), writable, format));
        }
    };
    // Items made here always start as not measured; a measured quantity needs duals, which passes
    // the flag on.
    auto values = [&](int first, int last, std::uint32_t unit, bool writable, std::int8_t format) {
        for (int id = first; id <= last; ++id) {
            put(std::make_unique<SplValueItemC>(static_cast<std::uint16_t>(id), unit, writable, false, format));
        }
    };
    auto duals = [&](int first, int last, std::uint32_t unit, bool writable, bool measured, std::int8_t format) {
        for (int id = first; id <= last; ++id) {
            put(std::make_unique<SplDualValueItemC>(static_cast<std::uint16_t>(id), unit, writable, measured,
                                                    format));
        }
    };

    put(std::make_unique<SplTextItemC>(systemText::pointId, true, 1, "Qz"));
    put(std::make_unique<SplDeviceValueItemC>(systemValue::serialNumber, 3, false, false, 0));
    put(std::make_unique<SplDeviceTextItemC>(systemText::instrumentName, 0, false, false, 0));
    texts(systemText::instrumentTexts, systemText::instrumentTextsLast, false, 0);
    texts(systemText::stationText, systemText::stationText, true, 1);
    values(systemValue::angleEntry, systemValue::angleEntry, 1, false, 2);
    duals(systemValue::horizontalAngle, systemValue::horizontalAngle, 1, true, false, 3);
    duals(systemValue::verticalAngle, systemValue::verticalAngle, 1, false, false, 3);
    duals(systemValue::slopeDistance, systemValue::slopeDistance, 2, false, true, 18);
    duals(systemValue::horizontalDistance, systemValue::horizontalDistance, 2, false, true, 4);
    duals(systemValue::heightDifference, systemValue::heightDifference, 2, false, true, 5);
    texts(systemText::userTexts, systemText::userTextsLast, true, 1);
    put(std::make_unique<SplPrismConstItemC>(systemValue::prismConstant, 4, false, false, 5));
    values(systemValue::constantEntry, systemValue::constantEntry, 4, true, 5);
    values(systemValue::secondAngleEntry, systemValue::secondAngleEntry, 1, false, 2);
    values(systemValue::inclinationTransversal, systemValue::inclinationLongitudinal, 1, false, 3);
    texts(systemText::stationDescription, systemText::laterSettingTextsLast, true, 1);
    duals(systemValue::pointEast, systemValue::pointHeight, 5, false, true, 11);
    values(systemValue::stationEast, systemValue::stationHeight, 5, true, 13);
    values(systemValue::targetHeight, systemValue::instrumentHeight, 5, true, 5);
    texts(systemText::distanceClassLimits, systemText::pointIdAffix, true, 1);
    values(systemValue::otherTargetHeight, systemValue::baseLineEndHeight, 4, true, 1);
    values(systemValue::dxfImportFlags, systemValue::dxfHeight, 4, true, 1);
    texts(systemText::dxfLayerName, systemText::dxfPointIdPrefix, true, 1);
    values(systemValue::atmosphericPpm, systemValue::projectionPpm, 4, false, 5);
    values(systemValue::individualPpm, systemValue::individualPpm, 4, true, 5);
    values(systemValue::edmSignalStrength, systemValue::edmSignalStrength, 4, false, 3);
    values(systemValue::edmReading, systemValue::edmReading, 3, false, 3);
    values(systemValue::edmScaleCorrectionPpm, systemValue::edmScaleCorrectionPpm, 4, false, 5);
    values(systemValue::pressure, systemValue::pressure, 7, true, 5);
    values(systemValue::temperature, systemValue::temperature, 6, true, 5);
    values(systemValue::wetTemperature, systemValue::wetTemperature, 6, false, 5);
    values(systemValue::heightAboveSeaLevel, systemValue::refractionCoefficient, 4, false, 5);
    values(systemValue::refractionMode, systemValue::refractionMode, 3, true, 4);
    values(systemValue::reservedValue, systemValue::reservedValue, 3, false, 0);
    put(std::make_unique<SplTimeItemC>(systemValue::clockTime, 4, true, false, 0));
    put(std::make_unique<SplDateItemC>(systemValue::clockDate, 4, true, false, 0));
    put(std::make_unique<SplYearItemC>(systemValue::clockYear, 3, true, false, 0));
    values(systemValue::alongOffset, systemValue::heightOffset, 2, true, 0);
    values(systemValue::deviceValues, systemValue::lastDeviceValuesLast, 4, false, 0);
    texts(systemText::secondPointId, systemText::operatorName, true, 0);
    values(systemValue::additionConstant, systemValue::additionConstant, 3, false, 0);
    // The system lock: its state word and its PIN, written by the lock of the user interface.
    values(systemValue::pinFailures, systemValue::systemLockPin, 3, true, 0);
    // The instrument's PUK: only the services read it, to check an entered PUK.
    texts(systemText::instrumentPuk, systemText::instrumentPuk, false, 0);
    // The line above has just put this item, so find() cannot return null here.
    find(systemText::instrumentPuk)->readable = 0;
    values(systemValue::blockNumber, systemValue::blockNumber, 3, true, 0);
    values(systemValue::collimationError, systemValue::tiltingAxisError, 1, false, 1);
    values(systemValue::verticalCollimation, systemValue::verticalCollimation, 1, false, 1);
    values(systemValue::verticalIndexError, systemValue::verticalIndexError, 1, false, 1);
    values(systemValue::compensatorIndexTransversal, systemValue::compensatorIndexLongitudinal, 1, false, 1);
    values(systemValue::measurementCounter, systemValue::distanceClassCountersLast, 3, true, 0);
    texts(systemText::serviceDate, systemText::serviceDate, true, 0);
    texts(systemText::nextServiceReminder, systemText::pendingAlignmentDelete, true, 0);
    texts(systemText::textTable, systemText::textTableLast, true, 0);
    values(systemValue::usageCounters, systemValue::calibrationDisplayValuesLast, 3, true, 0);
    // The default tolerance PIN, a setting rather than a number in the code.
    texts(systemText::defaultTolerancePin, systemText::defaultTolerancePin, false, 1);
    values(systemValue::heldValues, systemValue::heldValuesLast, 3, true, 0);
    texts(systemText::reservedText, systemText::reservedText, true, 0);
    texts(systemText::finalText, systemText::finalText, true, 0);
    values(kFirstFactoryId, kLastFactoryId, 4, false, 0);
    values(systemValue::orientationOffset, systemValue::orientationOffset, 1, false, 0);
    values(systemValue::orientationValue, systemValue::orientationValue, 4, false, 0);
}

// Carries the loaded image into the items. It sets them directly and not through setSysValue, so
// loading marks nothing dirty. Records with an id the pool lacks are passed over, and items
// without a record keep what buildItems() gave them.
void SPLMgrC::applyUserImage()
{
    for (std::size_t index = 0; index < kUserItemRecords; ++index) {
        const PoolRecord& record = *userRecord(index);
        SplItemC* item = find(record.id);
        if (item == nullptr) {
            continue;
        }
        copyFlags(record, *item);
        const std::string text = recordText(record);
        // A unit of 0 marks a text record; any other unit means the text field holds a printed
        // number.
        if (record.unit != 0) {
            double value = 0.0;
            // Clock items take their flags but not the stored value, as a time saved earlier is
            // out of date by now. A number that cannot be parsed leaves the item's value as built.
            if (!isClockItem(record.id) && parseNumber(text, value)) {
                item->setValue(value, kRelationCurrent);
            }
        } else {
            item->setText(text.c_str());
        }
    }
}

// Here the flags go the other way than for user records: the item's flags are written into the
// image, and only the number is taken from it. The factory flags therefore follow buildItems()
// whatever the file says.
void SPLMgrC::applyFactoryImage()
{
    for (std::uint16_t id = kFirstFactoryId; id <= kLastFactoryId; ++id) {
        SplItemC* item = find(id);
        if (item == nullptr) {
            continue;
        }
        // Factory records are found by position, one per id in ascending order: kFirstFactoryId is
        // record 0, the next id record 1.
        PoolRecord& record = *factoryRecord(id - kFirstFactoryId);
        copyFlags(*item, record);
        double value = 0.0;
        if (parseNumber(recordText(record), value)) {
            item->setValue(value, kRelationCurrent);
        }
    }
}

// Must run before items are used. False means that at least one image did not load; the items are
// built and backup is enabled all the same, so the pool answers in either case.
bool SPLMgrC::init()
{
    std::lock_guard<std::mutex> imageGuard(m_imageLock);
    applyPoolUpdate();
    const bool userLoaded = m_userStore.load(m_userImage.data(), m_userImage.size(), kTailBytes) != 0;
    const bool factoryLoaded =
        m_factoryStore.loadFactory(m_factoryImage.data(), m_factoryImage.size(), kTailBytes) != 0;
    std::lock_guard<std::mutex> poolGuard(m_poolLock);
    // The order matters: the items must exist before the images can fill them, and each image
    // overrides the built values.
    buildItems();
    applyUserImage();
    applyFactoryImage();
    if (SplItemC* version = find(systemText::pointIdAffix)) {
        // Set after the images are applied, so this text replaces whatever the user image held for
        // the id.
        version->setText("0");
    }
    {
        std::lock_guard<std::mutex> dirtyGuard(m_dirtyLock);
        // Marks left from before a repeated init() refer to the old items and would only rewrite
        // values just loaded.
        m_dirty.clear();
    }
    m_backupEnabled = true;
    ++s_changeCount;
    return userLoaded && factoryLoaded;
}

// Prints the live item and then its record in the user image, if it has one. The two can differ,
// since the record changes only when save() runs.
void SPLMgrC::debugPrintItem(const SplItemC& item)
{
    platform::Debug::print(kCategory, "ID=%d,%d,%d,%d,%d,%d,%d\n", item.id, static_cast<int>(item.unit), item.measured,
                           item.readable, item.writable, item.format, item.persist);
    for (std::size_t index = 0; index < kUserItemRecords; ++index) {
        const PoolRecord& record = *userRecord(index);
        if (record.id == item.id) {
            platform::Debug::print(kCategory, "ID=%d,%s,%d,%d,%d,%d,%d,%d\n", record.id, recordText(record).c_str(),
                                   static_cast<int>(record.unit), record.measured, record.readable, record.writable,
                                   record.format, record.persist);
            break;
        }
    }
}

// The refusal trace of a flag check; called with the pool lock held.
void SPLMgrC::refusal(int line, SplItemC* item, bool text)
{
    platform::Debug::print(kCategory, "Fail:%s, %d, ID=%d\n", kSourceName, line, item->id);
    // What the facade may not read (the PUK) is not written to the log either.
    if (item->readable == 0) {
        return;
    }
    if (text) {
        char buffer[SplItemC::kTextBufferBytes] = {};
        // The buffer starts zeroed and is cut at kTextChars, so the print below finds a terminator
        // whatever getText() filled in.
        item->getText(buffer);
        buffer[SplItemC::kTextChars] = '\0';
        platform::Debug::print(kCategory, "Fail:%s, %d, %s,", kSourceName, line, buffer);
    } else {
        double first = 0.0;
        double second = 0.0;
        item->getValue(first, second, kRelationCurrent);
        platform::Debug::print(kCategory, "Fail:%s, %d, %0.8f,%0.8f,", kSourceName, line, first, second);
    }
    debugPrintItem(*item);
}

// Takes the dirty lock itself. It may be called with the pool lock held, as importUserImage does,
// but never with the dirty lock held.
void SPLMgrC::markDirty(std::uint16_t id)
{
    std::lock_guard<std::mutex> guard(m_dirtyLock);
    m_dirty.insert(id);
}

// Gives the value both in system units and converted for display. An unknown id and a facade read
// of an unreadable item both return 5 and leave the outputs alone. Callers with another callFlag
// skip the readable check.
short SPLMgrC::getSysValue(std::uint16_t id, VALUE_RELATION relation, double& display, double& system, int callFlag)
{
    short result = 0;
    bool measured = false;
    {
        std::lock_guard<std::mutex> guard(m_poolLock);
        SplItemC* item = find(id);
        if (item == nullptr) {
            platform::Debug::print(kCategory, "Fail not find:%s, %d, ID=%d\n", kSourceName, __LINE__, id);
            return 5;
        }
        if (callFlag == kSplCallFacade && item->readable == 0) {
            refusal(__LINE__, item, item->isText());
            return 5;
        }
        double first = 0.0;
        result = item->getValue(first, system, relation);
        // Conversion needs a valid value, so after a failed read display is not written.
        if (result == 0) {
            const short converted =
                KLVConvertC::convertSystemToMmi(id, system, static_cast<SPL_UNIT>(item->unit), display);
            if (converted != 0) {
                result = converted;
            }
        }
        measured = item->measured != 0;
    }
    // The angle state replaces the result of the read and is asked for after the pool lock is
    // released. The two angles are tested by id, so this holds for them whatever their measured
    // flag says; other measured items ask with 1 instead of 0.
    if (id == systemValue::horizontalAngle || id == systemValue::verticalAngle) {
        result = KLVMgrC::getInstance()->getAngleState(0);
    } else if (measured) {
        result = KLVMgrC::getInstance()->getAngleState(1);
    }
    if (result > 1289) {
        platform::Debug::print(kCategory, "ToMmi fail:%s, return error %d, %d\n", kSourceName, id, result);
    }
    return result;
}

// Stores a value given in display or system units. The item is changed under the pool lock, while
// marking and saving happen after its release, because save() takes the image lock and then the
// pool lock itself.
short SPLMgrC::setSysValue(std::uint16_t id, double value, bool fromDisplay, VALUE_RELATION relation, int callFlag)
{
    short result = 0;
    bool dirty = false;
    {
        std::lock_guard<std::mutex> guard(m_poolLock);
        SplItemC* item = find(id);
        if (item == nullptr) {
            platform::Debug::print(kCategory, "Fail:%s, %d, ID=%d\n", kSourceName, __LINE__, id);
            return 5;
        }
        if (callFlag == kSplCallFacade && item->writable == 0) {
            refusal(__LINE__, item, item->isText());
            return 5;
        }
        // This local shares its name with the systemValue namespace. The constants below still
        // resolve, because a name before :: is looked up only among namespaces, types and
        // templates.
        double systemValue = value;
        if (fromDisplay) {
            // A value that cannot be converted is refused rather than stored as "no value".
            const short converted =
                KLVConvertC::convertMmiToSystem(id, value, static_cast<SPL_UNIT>(item->unit), systemValue);
            if (converted != 0) {
                return converted;
            }
        }
        double ignored = 0.0;
        double oldValue = 0.0;
        item->getValue(ignored, oldValue, relation);
        result = item->setValue(systemValue, relation);
        // Compared in system units, after conversion. Written as a negated equality, it counts a
        // NaN as a change, since NaN equals nothing.
        const bool changed = !(oldValue == systemValue);
        if (changed) {
            ++s_changeCount;
        }
        // A value is marked for saving only if it persists, was accepted, really changed and is
        // not measured. Changing a persistent setting from 1.3 to 1.5 marks it; setting 1.5 again
        // does not, which spares a write. Angles and inclinations are left out by id, whatever
        // their flags.
        dirty = item->persist != 0 && result == 0 && id != systemValue::horizontalAngle &&
                id != systemValue::verticalAngle && id != systemValue::inclinationTransversal &&
                id != systemValue::inclinationLongitudinal && changed && item->measured == 0;
    }
    if (dirty) {
        markDirty(id);
        if (isSavedAtOnce(id)) {
            save();
        }
    }
    return result;
}

bool SPLMgrC::isSavedAtOnce(std::uint16_t id)
{
    // A failure count lost with the power would let a PIN be tried without end, and a PIN just
    // changed would be lost; the other values wait for the system timer.
    return (id >= systemValue::pinFailures && id <= systemValue::systemLockPin) ||
           (id >= systemValue::tolerancePin && id <= systemValue::toleranceLockState);
}

// Applies the same facade check as the value getters. On 5 none of the outputs has been written,
// so callers must test the result before using them.
short SPLMgrC::getSysInfo(std::uint16_t id, SPL_UNIT& unit, bool& measured, bool& readable, bool& writable,
                          char& format, int callFlag)
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    SplItemC* item = find(id);
    if (item == nullptr) {
        platform::Debug::print(kCategory, "Fail:%s, %d, ID=%d\n", kSourceName, __LINE__, id);
        return 5;
    }
    if (callFlag == kSplCallFacade && item->readable == 0) {
        refusal(__LINE__, item, item->isText());
        return 5;
    }
    unit = static_cast<SPL_UNIT>(item->unit);
    measured = item->measured != 0;
    readable = item->readable != 0;
    writable = item->writable != 0;
    format = static_cast<char>(item->format);
    return 0;
}

// The buffer must hold at least what getText() writes; callers in this code use
// SplItemC::kTextBufferBytes.
short SPLMgrC::getSysAscii(std::uint16_t id, char* buffer, int callFlag)
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    SplItemC* item = find(id);
    if (item == nullptr) {
        platform::Debug::print(kCategory, "Fail:%s, %d, ID=%d\n", kSourceName, __LINE__, id);
        return 5;
    }
    if (callFlag == kSplCallFacade && item->readable == 0) {
        refusal(__LINE__, item, true);
        return 5;
    }
    return item->getText(buffer);
}

// Unlike setSysValue, this does not compare with the old text: each accepted text of a persistent
// item is marked dirty, even if unchanged, and it waits for the next save().
short SPLMgrC::setSysAscii(std::uint16_t id, const char* text, int callFlag)
{
    short result = 0;
    bool persist = false;
    {
        std::lock_guard<std::mutex> guard(m_poolLock);
        SplItemC* item = find(id);
        if (item == nullptr) {
            platform::Debug::print(kCategory, "Fail:%s, %d, ID=%d\n", kSourceName, __LINE__, id);
            return 5;
        }
        if (callFlag == kSplCallFacade && item->writable == 0) {
            refusal(__LINE__, item, true);
            return 5;
        }
        result = item->setText(text);
        persist = item->persist != 0;
        // Counted for every call that gets past the checks, whatever setText() returned.
        ++s_changeCount;
    }
    if (result == 0 && persist) {
        markDirty(id);
    }
    return result;
}

// Makes no readable check, as it takes no callFlag. The offset is written only on success.
short SPLMgrC::getPrismConstantOffset(double& offset)
{
    std::lock_guard<std::mutex> guard(m_poolLock);
    SplItemC* item = find(systemValue::prismConstant);
    if (item == nullptr) {
        return 5;
    }
    double first = 0.0;
    double constant = 0.0;
    const short result = item->getValue(first, constant, kRelationCurrent);
    if (result != 0) {
        return result;
    }
    // The constants are counted from that of the standard prism.
    offset = constant - 0.0344;
    return 0;
}

// Moves the dirty items into the images and writes each image that changed. Returns 26 if an image
// could not be written, else 0. While backup is stopped it returns 0 at once and keeps the dirty
// marks, so those changes go out with a save after restartBackup().
short SPLMgrC::save()
{
    if (!m_backupEnabled) {
        return 0;
    }
    std::lock_guard<std::mutex> imageGuard(m_imageLock);
    // Changes that a failed write left in an image alone go out with the next save.
    bool userChanged = m_userUnsaved;
    bool factoryChanged = m_factoryUnsaved;
    // Takes one id per round and holds the dirty and pool locks only briefly, so getters and
    // setters can run in between. The dirty lock is released before the pool lock is taken, since
    // init() and importUserImage() nest these two the other way round.
    for (;;) {
        std::uint16_t id = 0;
        {
            std::lock_guard<std::mutex> dirtyGuard(m_dirtyLock);
            if (m_dirty.empty()) {
                break;
            }
            id = *m_dirty.begin();
            // The mark is removed before the item is read. A setter that changes the item later
            // marks it again, so its value is picked up by a later round or the next save.
            m_dirty.erase(m_dirty.begin());
        }
        std::lock_guard<std::mutex> poolGuard(m_poolLock);
        SplItemC* item = find(id);
        if (item == nullptr) {
            continue;
        }
        if (id >= kFirstFactoryId && id <= kLastFactoryId) {
            PoolRecord& record = *factoryRecord(id - kFirstFactoryId);
            // Factory records get flags and number; for user records further down only the text
            // field is rewritten and the flags in the image stay.
            copyFlags(*item, record);
            double first = 0.0;
            double value = 0.0;
            item->getValue(first, value, kRelationCurrent);
            printValue(record, value);
            factoryChanged = true;
            continue;
        }
        for (std::size_t index = 0; index < kUserItemRecords; ++index) {
            PoolRecord& record = *userRecord(index);
            if (record.id != id) {
                continue;
            }
            if (item->persist != 0) {
                if (item->isText()) {
                    char text[SplItemC::kTextBufferBytes] = {};
                    item->getText(text);
                    // Forces a terminator at the limit, because printText() looks for the end of
                    // the string.
                    text[SplItemC::kTextChars] = '\0';
                    printText(record, text);
                } else {
                    double first = 0.0;
                    double value = 0.0;
                    item->getValue(first, value, kRelationCurrent);
                    printValue(record, value);
                }
                userChanged = true;
            }
            break;
        }
    }
    if (userChanged) {
        // The dirty marks are already gone here, so a failed write has to be remembered in this
        // flag or the change would never be retried.
        m_userUnsaved = m_userStore.save(m_userImage.data(), m_userImage.size(), kTailBytes) == 0;
    }
    if (factoryChanged) {
        m_factoryUnsaved = m_factoryStore.saveFactory(m_factoryImage.data(), m_factoryImage.size(), kTailBytes) == 0;
    }
    return m_userUnsaved || m_factoryUnsaved ? 26 : 0;
}

// Writes pending changes into the image first, so the export carries current values. save() takes
// the image lock itself and therefore has to finish before the lock below is taken. Its result is
// not needed: even if the store write fails, the image in memory is already up to date.
short SPLMgrC::exportUserImage(const wchar_t* path)
{
    save();
    std::lock_guard<std::mutex> imageGuard(m_imageLock);
    return PoolFileUtiC::exportImage(path != nullptr ? path : L"", m_userImage.data(), m_userImage.size(),
                                     kTailBytes) != 0
               ? 0
               : 26;
}

bool SPLMgrC::isRestored(const SplItemC& item)
{
    const std::uint16_t id = item.id;
    // The instrument's own state stays what it is now: its angle, clock and counters, the lock, and what the
    // start-up is still to delete.
    const bool ownState = id == systemValue::horizontalAngle || isClockItem(id) ||
                          (id >= systemValue::pinFailures && id <= systemValue::systemLockPin) ||
                          id == systemText::instrumentPuk ||
                          (id >= systemValue::measurementCounter && id <= systemValue::distanceClassCountersLast) ||
                          (id >= systemValue::usageCounters && id <= systemValue::usageCountersLast) ||
                          id == systemValue::serviceReminderCounter || id == systemValue::tolerancePin ||
                          id == systemValue::toleranceLockState ||
                          (id >= systemText::pendingItemDelete && id <= systemText::pendingAlignmentDelete);
    // Only settings a user may write are restored; read-only and measured items keep their present
    // value even if the file has one.
    return item.persist != 0 && item.writable != 0 && item.measured == 0 && !ownState;
}

// Works in two passes: every record is checked first and the items are written afterwards, so a
// refused file changes nothing. With apply false it stops after the checks and tells whether the
// file would be accepted. The flags in the file are never taken over.
short SPLMgrC::importUserImage(const wchar_t* path, bool apply)
{
    const std::optional<std::string> image =
        PoolFileUtiC::readExported(path != nullptr ? path : L"", kUserImageBytes, kTailBytes);
    if (!image) {
        return kImportUnreadable;
    }
    // Holds a plain pointer to the item, which stays valid because the pool lock is held from the
    // lookup to the last write.
    struct TakenT {
        SplItemC* item;
        std::string text;
        double value;
    };
    std::vector<TakenT> taken;
    std::lock_guard<std::mutex> imageGuard(m_imageLock);
    std::lock_guard<std::mutex> poolGuard(m_poolLock);
    std::size_t known = 0;
    for (std::size_t index = 0; index < kUserItemRecords; ++index) {
        PoolRecord record;
        // Copied out because the string's bytes carry no promise of the alignment a PoolRecord
        // needs.
        std::memcpy(&record, image->data() + index * sizeof record, sizeof record);
        SplItemC* item = find(record.id);
        if (item == nullptr) {
            // An entry this pool does not have, as a later firmware may add: passed over, as at start-up.
            continue;
        }
        ++known;
        const std::size_t length = strnlen(record.text, sizeof record.text);
        // Refuses a text that fills its field without a terminator, and a record whose kind
        // differs from the item's: unit 0 has to meet a text item, any other unit a value item.
        if (length == sizeof record.text || (record.unit == 0) != item->isText()) {
            return kImportForeign;
        }
        const std::string text(record.text, length);
        double value = 0.0;
        if (!item->isText()) {
            char* end = nullptr;
            value = std::strtod(text.c_str(), &end);
            // A value never set is the "no value" double, saved as "inf".
            if (text.empty() || end != text.c_str() + text.size() || (!std::isfinite(value) && value != HUGE_VAL)) {
                return kImportForeign;
            }
        }
        if (isRestored(*item)) {
            taken.push_back({item, text, value});
        }
    }
    // A file of another pool shares hardly an id with this one.
    if (known * 2 < m_items.size()) {
        return kImportForeign;
    }
    if (!apply) {
        return 0;
    }
    for (const TakenT& entry : taken) {
        if (entry.item->isText()) {
            entry.item->setText(entry.text.c_str());
        } else {
            entry.item->setValue(entry.value, kRelationCurrent);
        }
        // Only marks the item; the file copies change with the next save(). Calling save() here
        // would block on the image and pool locks this method still holds.
        markDirty(entry.item->id);
    }
    ++s_changeCount;
    return 0;
}

// Deletes the user copies and keeps save() from writing until restartBackup(). The factory store
// is left as it is, and the pool in memory goes on working.
void SPLMgrC::stopBackup()
{
    m_backupEnabled = false;
    std::lock_guard<std::mutex> imageGuard(m_imageLock);
    m_userStore.closeAndDelete();
}

void SPLMgrC::restartBackup()
{
    {
        std::lock_guard<std::mutex> imageGuard(m_imageLock);
        // The copies made from the image hold what it held.
        m_userUnsaved = m_userStore.recreate(m_userImage.data(), m_userImage.size(), kTailBytes) == 0;
    }
    // Enabled last, after the copies exist again. Changes made while backup was stopped are still
    // marked dirty and follow with the next save().
    m_backupEnabled = true;
}
