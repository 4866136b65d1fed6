/*
 * Serves the values of the system pool's items from four sources: memory in the object, the local
 * clock, the device info block and, for the prism constant, the reflector type. Getters put one
 * number into both outputs, so any difference between display and system units has to arise in the
 * caller. Results are short codes: 0 for success, 2 for a refused argument, and 5 or 26 when a
 * source or the clock fails. Clock setters read the present time, replace their own fields and
 * store the whole again, so the other fields survive.
 */
#include "services/SPLMgr/SplItemC.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "services/CPLMgr.h"
#include "services/StatusIds.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {
constexpr std::size_t kInfoBlockBytes = 512;
constexpr std::size_t kDeviceTextAt = 128;

// The platform keeps the set clock below the root, so that it survives a restart.
bool setLocalClock(const platform::LocalTime& time)
{
    if (!platform::Clock::setLocalTime(time)) {
        platform::Debug::print("SPLMgr", "Fail: the local clock was not set to %04d-%02d-%02d %02d:%02d:%02d.\n",
                               time.year, time.month, time.day, time.hour, time.minute, time.second);
        return false;
    }
    return true;
}

// Turns the clock's answer into a pool code, so that a setter reports 26 for a failed store and 2
// for a value it refused itself.
short storeClock(const platform::LocalTime& time) { return setLocalClock(time) ? 0 : 26; }

// The whole part of a non-negative value, refusing what no clock field can hold.
bool wholePart(double value, int& out)
{
    // The finite test must stand beside the range tests, because NaN compares false with both
    // limits. The upper limit also keeps the cast to int from overflowing. On refusal out keeps
    // its old value.
    if (!std::isfinite(value) || value < 0.0 || value > 100000.0) {
        return false;
    }
    // A hair above the whole number, so that 12.3045 yields 45 seconds, not 44.
    out = static_cast<int>(std::floor(value + 1e-6));
    return true;
}
} // namespace

// Only the flags passed in are set here; readable and persist keep the defaults of the class, both
// 1.
SplItemC::SplItemC(std::uint16_t itemId, std::uint32_t itemUnit, bool isWritable, bool isMeasured,
                   std::int8_t itemFormat)
    : unit(itemUnit), id(itemId), measured(isMeasured ? 1 : 0), writable(isWritable ? 1 : 0), format(itemFormat)
{
}

SplItemC::~SplItemC() = default;
// The base methods report success without touching their outputs. A numeric read of a text item
// therefore returns 0 and leaves the caller's variables as they were, so the kind must be known
// from isText first.
short SplItemC::getValue(double&, double&, VALUE_RELATION) { return 0; }
short SplItemC::setValue(double, VALUE_RELATION) { return 0; }
short SplItemC::getText(char*) { return 0; }
short SplItemC::setText(const char*) { return 0; }

SplTextItemC::SplTextItemC(std::uint16_t itemId, bool isWritable, std::int8_t itemFormat, const char* initial)
    : SplItemC(itemId, 0, isWritable, false, itemFormat)
{
    // The result is not looked at: an initial text of more than 17 characters is refused and the
    // item starts empty.
    if (initial != nullptr) {
        setText(initial);
    }
}

short SplTextItemC::getText(char* buffer)
{
    if (buffer == nullptr) {
        return 2;
    }
    // Copies all 18 bytes, terminator included, so the caller's buffer must be that large even for
    // a short text.
    std::memcpy(buffer, m_text, kTextBufferBytes);
    return 0;
}

short SplTextItemC::setText(const char* text)
{
    if (text == nullptr) {
        return 2;
    }
    // Looks at no more than 18 bytes, so an unterminated field is not read beyond them. A length
    // of 18 means no terminator was found in time, and the text is refused with the old one still
    // in place.
    const std::size_t length = strnlen(text, kTextBufferBytes);
    if (length > kTextChars) {
        return 2;
    }
    // Clearing first removes the tail of a longer old text and supplies the terminator: "AB" after
    // "ABCDE" leaves no "CDE" behind.
    std::memset(m_text, 0, sizeof m_text);
    std::memcpy(m_text, text, length);
    return 0;
}

short SplValueItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    out1 = m_value;
    out2 = m_value;
    return 0;
}

short SplValueItemC::setValue(double value, VALUE_RELATION)
{
    m_value = value;
    return 0;
}

short SplDualValueItemC::getValue(double& out1, double& out2, VALUE_RELATION relation)
{
    // Relation 23 picks slot 1; any other number, not just 22, falls to slot 0. The setter below
    // must choose the same way, or a value would be read back from the wrong slot.
    const double value = m_values[relation == kRelationLastDistance ? 1 : 0];
    out1 = value;
    out2 = value;
    return 0;
}

short SplDualValueItemC::setValue(double value, VALUE_RELATION relation)
{
    m_values[relation == kRelationLastDistance ? 1 : 0] = value;
    return 0;
}

short SplDeviceValueItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    // One byte more than the block and zeroed, so that strtod finds an end even when all 512 bytes
    // hold digits. A block that does not begin with a number gives 0.0 and still counts as
    // success.
    char block[kInfoBlockBytes + 1] = {};
    if (!SystemUtilityC::getInstance()->readInfoBlock(block)) {
        return 26;
    }
    const double value = std::strtod(block, nullptr);
    out1 = value;
    out2 = value;
    return 0;
}

short SplDeviceTextItemC::getText(char* buffer)
{
    if (buffer == nullptr) {
        return 2;
    }
    std::uint8_t block[kInfoBlockBytes] = {};
    if (!SystemUtilityC::getInstance()->readInfoBlock(block)) {
        platform::Debug::print("SPLMgr", "GetDeviceInfo fail!\r\n");
        return 5;
    }
    // The text field is bytes 128 to 144 of the block and need not carry a terminator, so one is
    // added behind the 17 characters.
    std::memcpy(buffer, block + kDeviceTextAt, kTextChars);
    buffer[kTextChars] = '\0';
    // A block the factory never wrote is erased flash, whose bytes 0xFF are no text.
    if (char* erased = static_cast<char*>(std::memchr(buffer, 0xFF, kTextChars)); erased != nullptr) {
        *erased = '\0';
    }
    return 0;
}

// The reflector type decides at each read which constant applies, so the result can change without
// a call of setValue.
short SplPrismConstItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    std::int16_t reflector = 0;
    if (CPLMgr::getInstance()->getStatus(status::reflectorType, reflector) != 0) {
        return 5;
    }
    // Fixed constants of the reflector types, metres.
    double value = 0.0;
    // Types 0 and 8 use the constant the user set. With type 1 the answer is -0.0344 even if the
    // user constant is 0.01, and a type not listed gives 0.0.
    switch (reflector) {
    case 0:
    case 8: value = m_userConstant; break;
    case 1: value = -0.0344; break;
    case 2: value = -0.0169; break;
    case 3: value = -0.0113; break;
    case 7: value = -0.0044; break;
    default: value = 0.0; break;
    }
    out1 = value;
    out2 = value;
    return 0;
}

short SplPrismConstItemC::setValue(double value, VALUE_RELATION)
{
    // Stored whatever the reflector type is; it shows in getValue once the type is 0 or 8.
    m_userConstant = value;
    return 0;
}

// Time as hour + minute * 0.01 + second * 0.0001.
short SplTimeItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    const platform::LocalTime now = platform::Clock::localTime();
    // The decimals are digit pairs, not a fraction of an hour: 12:30:45 gives 12 + 0.30 + 0.0045 =
    // 12.3045.
    const double value = now.hour + now.minute * 0.01 + now.second * 0.0001;
    out1 = value;
    out2 = value;
    return 0;
}

short SplTimeItemC::setValue(double value, VALUE_RELATION)
{
    platform::LocalTime time = platform::Clock::localTime();
    int hour = 0;
    int minute = 0;
    int second = 0;
    const double fraction = value - std::floor(value);
    const double minutes = fraction * 100.0;
    // All fields are checked before any is assigned, so a refused value leaves the clock alone:
    // 24.0 fails on the hour, 12.60 on the minute.
    if (!wholePart(value, hour) || !wholePart(minutes, minute) ||
        !wholePart((minutes - std::floor(minutes)) * 100.0, second) || hour > 23 || minute > 59 || second > 59) {
        return 2;
    }
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return storeClock(time);
}

// Date as month + day * 0.01.
short SplDateItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    const platform::LocalTime now = platform::Clock::localTime();
    // The day takes two decimals: 7 March gives 3.07 and 31 December 12.31.
    const double value = now.month + now.day * 0.01;
    out1 = value;
    out2 = value;
    return 0;
}

short SplDateItemC::setValue(double value, VALUE_RELATION)
{
    platform::LocalTime time = platform::Clock::localTime();
    int month = 0;
    int day = 0;
    // Month and day start at 1, so a value such as 3.0, whose day is 0, is refused.
    if (!wholePart(value, month) || !wholePart((value - std::floor(value)) * 100.0, day) || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        return 2;
    }
    time.month = month;
    time.day = day;
    return storeClock(time);
}

short SplYearItemC::getValue(double& out1, double& out2, VALUE_RELATION)
{
    const double value = platform::Clock::localTime().year;
    out1 = value;
    out2 = value;
    return 0;
}

short SplYearItemC::setValue(double value, VALUE_RELATION)
{
    platform::LocalTime time = platform::Clock::localTime();
    int year = 0;
    // A fraction is dropped, so 2024.7 sets 2024.
    if (!wholePart(value, year)) {
        return 2;
    }
    time.year = year;
    return storeClock(time);
}
