#include "services/SystemUtility/SystemUtilityC.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Strings.h"
#include "services/CPLMgr.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/FSMgr/FlashDiskC.h"
#include "services/StatusIds.h"

SystemUtilityC* SystemUtilityC::s_instance = nullptr;

namespace {
std::mutex instanceLock;
constexpr const char* kCategory = "SystemUtility";
constexpr const char* kSourceName = ".\\SystemUtility\\SystemUtility";

constexpr std::uint32_t kEscapeFrame = 0x1C2004;
constexpr std::uint32_t kEscapeLevel = 0x1C200C;
constexpr std::uint32_t kEscapeOnOff = 0x1C2010;
constexpr std::uint32_t kEscapeHardwareStrings = 0x1C2024;
constexpr std::uint32_t kBeepCode = 0x12000;
constexpr std::uint32_t kTemperatureCode = 0x372000;
constexpr std::uint32_t kPowerDownCode = 0x1012014;

constexpr std::uint32_t kDataFlashBase = 0x100000;
constexpr std::uint32_t kInfoBlockOffset = 0x82000;
constexpr std::size_t kInfoBlockBytes = 512;
constexpr std::size_t kPropertyBlockOffset = 0x1000; // within the data-flash block
constexpr std::size_t kPropertyBlockBytes = 2048;
constexpr std::size_t kPropertyTextBytes = 60;
constexpr std::size_t kPropertyTagAt = 2040;
constexpr std::size_t kPropertyCrcAt = 2044;
constexpr std::uint32_t kFwVersionAddress = 0x105000;
constexpr int kFwVersionRecords = 4;
// After the records, one 16-bit mark per record; erased flash (0xFFFF) is no mark.
constexpr std::size_t kFwVersionBytes = kFwVersionRecords * sizeof(FwVersionT);
constexpr std::uint16_t kImageWritingMark = 0x4D57;
struct FwVersionSectorT {
    std::uint8_t records[kFwVersionBytes];
    std::uint16_t marks[kFwVersionRecords];
};

// Reads the records' sector, lets change alter it and writes it back whole (a
// write erases the whole sector).
template <typename Change>
short rewriteVersionSector(FlashDiskC& disk, Change change)
{
    FwVersionSectorT sector{};
    const short result = disk.dataAccess(false, kFwVersionAddress, sizeof sector, &sector);
    if (result != 0) {
        platform::Debug::print(kCategory, "read image version failed!\r\n");
        return result;
    }
    change(sector);
    return disk.dataAccess(true, kFwVersionAddress, sizeof sector, &sector);
}

const wchar_t* const kVeskoKey = L"ControlPanel\\Vesko";
// Where the chosen language file survives a restart.
const wchar_t* const kLanguageValue = L"LANGUAGE";
const char* const kDefaultLanguage = "Qz_Lang_ZH.lay";

using DisplayDescriptor = platform::DisplayFrameDescriptor;
using TemperatureRecord = platform::TemperatureRecord;


std::uint32_t readU32(const std::uint8_t* bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void writeU32(std::uint8_t* bytes, std::uint32_t value) { std::memcpy(bytes, &value, sizeof value); }

// Bounded copy that always terminates within size.
void copyText(char* to, std::size_t size, const char* from)
{
    if (size == 0) {
        return;
    }
    const std::size_t length = std::min(std::strlen(from), size - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}
} // namespace

SystemUtilityC::SystemUtilityC() { copyText(m_language, sizeof m_language, kDefaultLanguage); }
SystemUtilityC::~SystemUtilityC() = default;

FlashDiskC& SystemUtilityC::flashDiskLocked()
{
    if (!m_flashDisk) {
        m_flashDisk = std::make_unique<FlashDiskC>();
    }
    return *m_flashDisk;
}

SystemUtilityC* SystemUtilityC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new SystemUtilityC();
    }
    return s_instance;
}

void SystemUtilityC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

bool SystemUtilityC::init()
{
    {
        std::lock_guard<std::mutex> guard(m_languageLock);
        const auto stored = platform::Registry::getString(kVeskoKey, kLanguageValue);
        const std::string name = stored ? platform::wideToAnsi(*stored) : std::string();
        copyText(m_language, sizeof m_language, name.empty() ? kDefaultLanguage : name.c_str());
    }
    const bool propertiesLoaded = loadSensorProperties() == 0;
    {
        std::lock_guard<std::mutex> guard(m_frameLock);
        m_display = platform::Devices::open(L"DISPLAY");
    }
    m_beeper = platform::Devices::open(L"BUZ1:");
    if (!m_beeper) {
        platform::Debug::print(kCategory, "++CreateFile[BEP1:] Device  Failed!++\r\n");
    }
    m_batteryLevel = 10;
    m_idleFlag = 0;
    return m_display != nullptr && propertiesLoaded;
}

namespace {

#if defined(__SSE2__)
// Sixteen columns at a time: each byte's pixel of one row is moved to the top
// bit and the sixteen top bits are gathered by one mask instruction. With the
// bytes of each half in reverse order the first column of a group lands in
// bit 7 of its row byte, and the little-endian 16-bit store puts the first
// group first.
void transposePage(const std::uint8_t* page, std::uint8_t* shownPage, std::uint8_t* rows)
{
    for (int pair = 0; pair < 10; ++pair) {
        const __m128i columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page + pair * 16));
        const __m128i shown = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shownPage + pair * 16));
        // Columns that did not change since the last image keep their rows (a key changes a few fields).
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(columns, shown)) == 0xFFFF) {
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(shownPage + pair * 16), columns);
        __m128i reversed = _mm_shufflehi_epi16(_mm_shufflelo_epi16(columns, 0x1B), 0x1B);
        reversed = _mm_or_si128(_mm_slli_epi16(reversed, 8), _mm_srli_epi16(reversed, 8));
        std::uint8_t* row = rows + pair * 2;
#pragma GCC unroll 8
        for (int bit = 7; bit >= 0; --bit) {
            const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(reversed));
            std::memcpy(row + bit * 20, &bits, sizeof bits);
            reversed = _mm_add_epi8(reversed, reversed);
        }
    }
}
#else
// Eight columns at a time through an 8 x 8 bit transpose.
void transposePage(const std::uint8_t* page, std::uint8_t* shownPage, std::uint8_t* rows)
{
    for (int group = 0; group < 20; ++group) {
        // The group's eight column bytes, column k in byte k.
        std::uint64_t columns = 0;
        std::memcpy(&columns, page + group * 8, sizeof columns);
        // Columns that did not change since the last image keep their rows (a key changes a few fields).
        std::uint64_t shown = 0;
        std::memcpy(&shown, shownPage + group * 8, sizeof shown);
        if (columns == shown) {
            continue;
        }
        std::memcpy(shownPage + group * 8, &columns, sizeof columns);
        // Column k taken as byte 7 - k of the word (the reverse of memory order on a
        // little-endian processor) lands at bit 7 - k of each row; three exchanges of
        // bit blocks then transpose the 8 x 8 matrix (Hacker's Delight, 7-3).
        std::uint64_t bits = std::endian::native == std::endian::big ? columns : __builtin_bswap64(columns);
        bits = (bits & 0xAA55AA55AA55AA55ULL) | ((bits & 0x00AA00AA00AA00AAULL) << 7) |
               ((bits >> 7) & 0x00AA00AA00AA00AAULL);
        bits = (bits & 0xCCCC3333CCCC3333ULL) | ((bits & 0x0000CCCC0000CCCCULL) << 14) |
               ((bits >> 14) & 0x0000CCCC0000CCCCULL);
        bits = (bits & 0xF0F0F0F00F0F0F0FULL) | ((bits & 0x00000000F0F0F0F0ULL) << 28) |
               ((bits >> 28) & 0x00000000F0F0F0F0ULL);
        std::uint8_t* row = rows + group;
#pragma GCC unroll 8
        for (int bit = 0; bit < 8; ++bit) {
            row[bit * 20] = static_cast<std::uint8_t>(bits >> (8 * bit));
        }
    }
}
#endif

} // namespace

short SystemUtilityC::writeDisplay(const char* pageImage)
{
    if (pageImage == nullptr) {
        return 2;
    }
    const auto* pages = reinterpret_cast<const std::uint8_t*>(pageImage);
    std::lock_guard<std::mutex> guard(m_frameLock);
    for (int pageIndex = 0; pageIndex < 12; ++pageIndex) {
        transposePage(pages + pageIndex * 160, m_transposedPages + pageIndex * 160, m_frame + pageIndex * 8 * 20);
    }
    if (m_display) {
        const DisplayDescriptor descriptor{m_frame, 160, 96, 1};
        std::size_t returned = 0;
        m_display->ioControl(kEscapeFrame, &descriptor, sizeof descriptor, nullptr, 0, &returned);
    }
    return 0;
}

long SystemUtilityC::getDisplayMemory(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size < kFrameBytes) {
        return 0;
    }
    std::lock_guard<std::mutex> guard(m_frameLock);
    std::memcpy(buffer, m_frame, kFrameBytes);
    return static_cast<long>(kFrameBytes);
}

short SystemUtilityC::setDisplayOnOff(int value)
{
    if (value != 0 && value != 10) {
        return 3;
    }
    const std::shared_ptr<platform::Device> display = platform::Devices::open(L"DISPLAY");
    if (display) {
        const std::int32_t word = value;
        std::size_t returned = 0;
        display->ioControl(kEscapeOnOff, &word, sizeof word, nullptr, 0, &returned);
    }
    return 0;
}

short SystemUtilityC::setDisplayLevel(int value)
{
    if (value < 0 || value > 10) {
        return 3;
    }
    const std::shared_ptr<platform::Device> display = platform::Devices::open(L"DISPLAY");
    if (display) {
        const std::int32_t word = value;
        std::size_t returned = 0;
        display->ioControl(kEscapeLevel, &word, sizeof word, nullptr, 0, &returned);
    }
    return 0;
}

short SystemUtilityC::getHardwareStrings(char* first, char* second)
{
    char* outputs[2] = {first, second};
    const std::shared_ptr<platform::Device> display = platform::Devices::open(L"DISPLAY");
    for (std::uint32_t selector = 1; selector <= 2; ++selector) {
        char* out = outputs[selector - 1];
        if (out == nullptr) {
            continue;
        }
        out[0] = '\0';
        char answer[32] = {};
        std::size_t returned = 0;
        if (!display || !display->ioControl(kEscapeHardwareStrings, &selector, sizeof selector, answer,
                                            sizeof answer, &returned)) {
            continue;
        }
        const std::string text(answer, strnlen(answer, sizeof answer));
        const std::size_t open = text.find('"');
        const std::size_t close = text.rfind('"');
        if (open != std::string::npos && close > open) {
            copyText(out, 32, text.substr(open + 1, close - open - 1).c_str());
        }
    }
    return 0;
}

short SystemUtilityC::getTime(char& hour, char& minute, char& second)
{
    const platform::LocalTime now = platform::Clock::localTime();
    hour = static_cast<char>(now.hour);
    minute = static_cast<char>(now.minute);
    second = static_cast<char>(now.second);
    return 0;
}

short SystemUtilityC::beep(int kind)
{
    if (!m_beeper) {
        return 0;
    }
    std::uint32_t record[18] = {};
    switch (kind) {
    case BeepKindNormal: record[0] = 1; record[1] = 50; break;
    case BeepKindAlarm: record[0] = 3; record[1] = 60; record[2] = 40; record[3] = 20; break;
    case BeepKindShort: record[0] = 1; record[1] = 20; break;
    case BeepKindLong: record[0] = 1; record[1] = 400; break;
    default: return 2;
    }
    record[17] = 1;
    std::size_t returned = 0;
    if (!m_beeper->ioControl(kBeepCode, record, sizeof record, nullptr, 0, &returned)) {
        platform::Debug::print(kCategory, "++BEEP DeviceIoControl Failed!++\r\n");
    }
    return 0;
}

namespace {
bool beeperOn()
{
    // An unreadable status leaves the beeper on, as the instrument ships.
    std::int16_t value = 1;
    return CPLMgr::getInstance()->getStatus(status::beeperOn, value) != 0 || value != 0;
}
} // namespace

short SystemUtilityC::beepNormal() { return beeperOn() ? beep(BeepKindNormal) : 0; }
short SystemUtilityC::beepAlarm() { return beeperOn() ? beep(BeepKindAlarm) : 0; }
short SystemUtilityC::beepShort() { return beeperOn() ? beep(BeepKindShort) : 0; }
short SystemUtilityC::beepLong() { return beeperOn() ? beep(BeepKindLong) : 0; }

short SystemUtilityC::isAbnormalShutdown(bool& abnormal)
{
    abnormal = false;
    return 0;
}

short SystemUtilityC::isSystemTimeValid(bool& valid)
{
    valid = platform::Clock::localTime().year != 0;
    return valid ? 0 : 4;
}

short SystemUtilityC::readTemperature(signed char& first, signed char& second)
{
    // 128 does not fit a signed byte: both start as -128, "no reading".
    first = static_cast<signed char>(-128);
    second = static_cast<signed char>(-128);
    const std::shared_ptr<platform::Device> sensor = platform::Devices::open(L"TMP1:");
    if (!sensor) {
        platform::Debug::print(kCategory, "++CreateFile[TMP1:] Device  Failed!++\r\n");
        return 26;
    }
    TemperatureRecord record{};
    std::size_t returned = 0;
    if (!sensor->ioControl(kTemperatureCode, nullptr, 0, &record, sizeof record, &returned)) {
        platform::Debug::print(kCategory, "Query the temperature failed\r\n");
        return 26;
    }
    if (record.valid1 != 0) {
        first = static_cast<signed char>(record.temperature1);
    }
    if (record.valid2 != 0) {
        second = static_cast<signed char>(record.temperature2);
    }
    return 0;
}

short SystemUtilityC::updateBatteryLevel()
{
    if (!platform::Devices::open(L"BAT1:")) {
        platform::Debug::print(kCategory, "SystemUtilityC::SetBattValue,CreateFile[BAT1:] Device  Failed!\r\n");
        return 26;
    }
    platform::PowerStatus status;
    if (!platform::Power::getStatus(status)) {
        platform::Debug::print(kCategory, "Could not get the battery status!\n");
        platform::Debug::print(kCategory, "SystemUtilityC::SetBattValue, get battery level failed!\n");
        return 26;
    }
    const std::uint16_t level = status.batteryLifePercent == 255
                                    ? 10
                                    : static_cast<std::uint16_t>((status.batteryLifePercent + 5) / 10);
    if (level != m_batteryLevel) {
        CPLMgr::getInstance()->setStatus(status::batteryLevel, static_cast<std::int16_t>(level));
        m_batteryLevel = level;
    }
    return 0;
}

bool SystemUtilityC::wideToAnsi(const wchar_t* wide, char* narrow, std::size_t size)
{
    if (wide == nullptr || narrow == nullptr || size == 0) {
        return false;
    }
    size = std::min(size, kLanguageChars);
    const std::string text = platform::wideToAnsi(std::wstring_view(wide, wcsnlen(wide, size - 1)));
    copyText(narrow, size, text.c_str());
    return true;
}

void SystemUtilityC::ansiToWide(const char* narrow, wchar_t* wide, std::size_t size)
{
    if (narrow == nullptr || wide == nullptr || size == 0) {
        return;
    }
    size = std::min(size, kLanguageChars);
    const std::wstring text = platform::ansiToWide(std::string_view(narrow, strnlen(narrow, size - 1)));
    const std::size_t length = std::min(text.size(), size - 1);
    std::wmemcpy(wide, text.data(), length);
    wide[length] = L'\0';
}

bool SystemUtilityC::hasProperty(int id) const
{
    switch (id) {
    case 302: case 303: case 304: case 305: case 306: case 307: case 314: case 504: case 203:
        return true;
    default:
        break;
    }
    if (id < 0 || id >= kPropertyCount) {
        return false;
    }
    const bool present = m_properties[id] == 1;
    // Property 5 is stored the other way round.
    return id == 5 ? !present : present;
}

std::int16_t SystemUtilityC::getProperty(int id) const
{
    return id >= 0 && id < kPropertyCount ? m_properties[id] : 0;
}

short SystemUtilityC::setSystemLanguage(const char* name)
{
    if (name == nullptr || std::strlen(name) > kLanguageChars) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(m_languageLock);
    copyText(m_language, sizeof m_language, name);
    if (!platform::Registry::setString(kVeskoKey, kLanguageValue, platform::ansiToWide(m_language))) {
        platform::Debug::print(kCategory, "SetSystemLanguage: the language could not be stored\n");
    }
    return 0;
}

short SystemUtilityC::getSystemLanguage(char* buffer, std::size_t size)
{
    std::lock_guard<std::mutex> guard(m_languageLock);
    if (buffer == nullptr || std::strlen(m_language) + 1 > size) {
        return 2;
    }
    std::memset(buffer, 0, std::min(size, kLanguageChars));
    copyText(buffer, size, m_language);
    return 0;
}

short SystemUtilityC::getDeviceName(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 2;
    }
    const auto name = platform::Registry::getString(kVeskoKey, L"DEVNAME");
    const std::wstring text = name ? *name : std::wstring();
    const std::size_t length = std::min({text.size(), kDeviceNameChars, size - 1});
    for (std::size_t i = 0; i < length; ++i) {
        buffer[i] = static_cast<char>(static_cast<std::uint32_t>(text[i]) & 0xFFu);
    }
    buffer[length] = '\0';
    return 0;
}

short SystemUtilityC::readFwVersion(int index, FwVersionT& version)
{
    if (index < 0 || index >= kFwVersionRecords) {
        return 2;
    }
    FwVersionSectorT sector{};
    std::lock_guard<std::mutex> guard(m_flashLock);
    const short result = flashDiskLocked().dataAccess(false, kFwVersionAddress, sizeof sector, &sector);
    if (result != 0) {
        return result;
    }
    if (sector.marks[index] == kImageWritingMark) {
        return kImageIncomplete;
    }
    std::memcpy(&version, sector.records + index * sizeof(FwVersionT), sizeof(FwVersionT));
    return 0;
}

short SystemUtilityC::writeFwVersion(int index, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t d)
{
    if (index < 0 || index >= kFwVersionRecords) {
        return 2;
    }
    const FwVersionT version{{static_cast<std::uint16_t>(a & 0xFFFFu), static_cast<std::uint16_t>(a >> 16),
                              static_cast<std::uint16_t>(b & 0xFFFFu), static_cast<std::uint16_t>(b >> 16),
                              static_cast<std::uint16_t>(c & 0xFFFFu), static_cast<std::uint16_t>(c >> 16), d}};
    std::lock_guard<std::mutex> guard(m_flashLock);
    return rewriteVersionSector(flashDiskLocked(), [&](FwVersionSectorT& sector) {
        std::memcpy(sector.records + index * sizeof(FwVersionT), &version, sizeof version);
        sector.marks[index] = 0;
    });
}

short SystemUtilityC::markFwImageWriting(int index, bool writing)
{
    if (index < 0 || index >= kFwVersionRecords) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(m_flashLock);
    return rewriteVersionSector(flashDiskLocked(), [&](FwVersionSectorT& sector) {
        sector.marks[index] = writing ? kImageWritingMark : 0;
    });
}

bool SystemUtilityC::readInfoBlock(void* buffer)
{
    if (buffer == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_flashLock);
    return flashDiskLocked().dataAccess(false, kInfoBlockOffset, kInfoBlockBytes, buffer) == 0;
}

bool SystemUtilityC::writeInfoBlock(const void* data, std::size_t length)
{
    constexpr std::size_t kNumberBytes = 128;
    if (data == nullptr || length > kNumberBytes) {
        return false;
    }
    // A write erases a whole sector, so the sector is read and written back whole.
    std::vector<std::uint8_t> sector(FlashDiskC::kDataSectorBytes);
    std::lock_guard<std::mutex> guard(m_flashLock);
    FlashDiskC& disk = flashDiskLocked();
    if (disk.dataAccess(false, kInfoBlockOffset, FlashDiskC::kDataSectorBytes, sector.data()) != 0) {
        return false;
    }
    std::memset(sector.data(), 0, kNumberBytes);
    std::memcpy(sector.data(), data, length);
    return disk.dataAccess(true, kInfoBlockOffset, FlashDiskC::kDataSectorBytes, sector.data()) == 0;
}

bool SystemUtilityC::readDataFlash(void* buffer, std::size_t length, std::size_t offset)
{
    if (buffer == nullptr || offset > kDataFlashBlockBytes || length > kDataFlashBlockBytes - offset) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_flashLock);
    return flashDiskLocked().dataAccess(false, static_cast<std::uint32_t>(kDataFlashBase + offset),
                                        static_cast<std::uint32_t>(length), buffer) == 0;
}

bool SystemUtilityC::writeDataFlash(const void* data, std::size_t length, std::size_t offset)
{
    if (data == nullptr || offset > kDataFlashBlockBytes || length > kDataFlashBlockBytes - offset) {
        return false;
    }
    std::vector<std::uint8_t> block(kDataFlashBlockBytes);
    // The whole read-modify-write holds the lock so that two writers cannot undo each other.
    std::lock_guard<std::mutex> guard(m_flashLock);
    FlashDiskC& disk = flashDiskLocked();
    if (disk.dataAccess(false, kDataFlashBase, kDataFlashBlockBytes, block.data()) != 0) {
        return false;
    }
    std::memcpy(block.data() + offset, data, length);
    return disk.dataAccess(true, kDataFlashBase, kDataFlashBlockBytes, block.data()) == 0;
}

void SystemUtilityC::parseProperties(const std::uint8_t* text)
{
    for (int i = 0; i < kPropertyCount; ++i) {
        m_properties[i] = static_cast<std::int16_t>(digitsToNumber(text + 3 * i, 3));
    }
}

short SystemUtilityC::loadSensorProperties()
{
    std::vector<std::uint8_t> block(kPropertyBlockBytes);
    if (!readDataFlash(block.data(), block.size(), kPropertyBlockOffset)) {
        platform::Debug::print(kCategory, "Fail:%s, %d GetSensorProperty failed!\n", kSourceName, __LINE__);
        return 4;
    }
    std::fill(std::begin(m_properties), std::end(m_properties), 0);
    if (readU32(block.data() + kPropertyTagAt) == kPropertyTag &&
        checkCrc32(readU32(block.data() + kPropertyCrcAt), block.data(), kPropertyTextBytes)) {
        parseProperties(block.data());
        return 0;
    }
    const auto file = platform::FileSystem::readFile(L"\\Windows\\SENSORPROPERTY.conf");
    if (!file || file->size() < kPropertyTextBytes) {
        return 4;
    }
    const auto* text = reinterpret_cast<const std::uint8_t*>(file->data());
    storeSensorProperties(text, kPropertyTextBytes);
    parseProperties(text);
    return 0;
}

short SystemUtilityC::storeSensorProperties(const void* data, std::size_t length)
{
    if (data == nullptr || length > kPropertyTagAt) {
        return 4;
    }
    std::vector<std::uint8_t> image(4096);
    std::memcpy(image.data(), data, length);
    writeU32(image.data() + kPropertyTagAt, kPropertyTag);
    std::uint32_t crc = 0;
    crc32(data, length, crc);
    writeU32(image.data() + kPropertyCrcAt, crc);
    if (!writeDataFlash(image.data(), kPropertyBlockBytes, kPropertyBlockOffset)) {
        platform::Debug::print(kCategory, "Fail:%s, %d SetHWProperties Error= %d!\n", kSourceName, __LINE__,
                               static_cast<int>(platform::FileSystem::lastError()));
        return 4;
    }
    return 0;
}

std::uint8_t SystemUtilityC::takeIdleFlag() { return m_idleFlag.exchange(1); }
void SystemUtilityC::clearIdleFlag() { m_idleFlag = 0; }

int SystemUtilityC::powerDown()
{
    // A temporary unit override must not outlive the power-off; restoring saves the pool.
    CPLMgr::getInstance()->restoreUnits();
    const std::shared_ptr<platform::Device> battery = platform::Devices::open(L"BAT1:");
    if (!battery) {
        platform::Debug::print(kCategory, "IOCTL_HAL_OEM_POWERDOWN Failed!\r\n");
        return 1;
    }
    std::size_t returned = 0;
    battery->ioControl(kPowerDownCode, nullptr, 0, nullptr, 0, &returned);
    return 1;
}

short SystemUtilityC::signalRestart() { return FSMgrC::getInstance()->reboot(); }

std::size_t SystemUtilityC::hexToBytes(const char* text, std::uint8_t* bytes, std::size_t size)
{
    if (text == nullptr || bytes == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    if (length < 2 || length % 2 != 0 || length / 2 > size) {
        return 0;
    }
    auto nibble = [](char c) -> std::uint8_t {
        if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
        return 15;
    };
    for (std::size_t i = 0; i < length / 2; ++i) {
        bytes[i] = static_cast<std::uint8_t>((nibble(text[2 * i]) << 4) | nibble(text[2 * i + 1]));
    }
    return length / 2;
}

std::uint32_t SystemUtilityC::digitsToNumber(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A character that is not a digit counts as 0, so a damaged field stays small.
        const std::uint32_t digit = bytes[i] >= '0' && bytes[i] <= '9' ? bytes[i] - '0' : 0;
        value = value * 10 + digit;
    }
    return value;
}

void SystemUtilityC::crc32(const void* data, std::size_t length, std::uint32_t& out)
{
    // zlib's crc32 takes a uInt length, so long buffers go in slices.
    const auto* bytes = static_cast<const Bytef*>(data);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (length > 0) {
        const uInt slice = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        crc = ::crc32(crc, bytes, slice);
        bytes += slice;
        length -= slice;
    }
    out = static_cast<std::uint32_t>(crc);
}

bool SystemUtilityC::checkCrc32(std::uint32_t expected, const void* data, std::size_t length)
{
    std::uint32_t computed = 0;
    crc32(data, length, computed);
    return computed == expected;
}
