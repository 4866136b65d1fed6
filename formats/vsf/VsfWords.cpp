#include "formats/vsf/VsfWords.h"

#include <bitset>
#include <cmath>
#include <cstring>

#include "formats/frt/CAdaptorOrv12.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

namespace {
// The measurement writer stores its angle decimals here before its angle words.
constexpr int kAngleDecimalsWord = 1004;
constexpr char kNoDecimals = -1;
// The services' angle unit for degrees, minutes and seconds packed as d.mmss.
constexpr short kDmsAngleUnit = 2;
constexpr int kHzLeftText = 1822;
constexpr int kHzRightText = 1823;

constexpr VsfWordEntryT kIndexWords[] = {
    {311, kVsfPlainNumber, kVsfPlainNumber},
    {312, kVsfPlainNumber, kVsfPlainNumber},
    {0, SPL_UNIT_TEXT, SPL_UNIT_TEXT},
};

// The whole part of a number cut to a signed byte, as the services keep decimals.
char toSignedByte(double value)
{
    if (!std::isfinite(value)) {
        return kNoDecimals;
    }
    const int lowByte = static_cast<int>(std::fmod(std::trunc(value), 256.0)) & 0xFF;
    return static_cast<char>(static_cast<signed char>(lowByte));
}

char angleDecimals()
{
    double value = 0.0;
    if (CAdaptorOrv12::getInstance().getValue(kAngleDecimalsWord, &value, CAdaptorOrv12::kNumber) !=
        CAdaptorOrv12::kDelivered) {
        return kNoDecimals;
    }
    return toSignedByte(value);
}

unsigned short poolId(std::int16_t wordId)
{
    // A negative id becomes one far above the pool's last entry, which the pool refuses.
    return static_cast<unsigned short>(wordId);
}

// The words whose last VSF store had no value: as the pool entries, kept from
// record to record until a store gives them one or an export clears the pool.
constexpr std::size_t kWordIds = 2200;
std::bitset<kWordIds> missingWords;

// What the last VSF store under the point id word held, and wrote.
VsfPointIdT lastPointId;

bool isWordId(std::int16_t wordId) { return wordId >= 0 && static_cast<std::size_t>(wordId) < kWordIds; }

void markMissing(std::int16_t wordId, bool missing)
{
    if (isWordId(wordId)) {
        missingWords[static_cast<std::size_t>(wordId)] = missing;
    }
}
} // namespace

short setVsfWordValue(std::int16_t wordId, double value, SPL_UNIT userFormatUnit, SPL_UNIT vsfLineUnit, int mode)
{
    char decimals = kNoDecimals;
    SPL_UNIT unit = userFormatUnit;
    markMissing(wordId, mode == kVsfLineMode && value == HUGE_VAL);
    if (mode == kVsfLineMode) {
        if (value == HUGE_VAL) {
            value = 0.0;
        }
        unit = vsfLineUnit;
        if (unit == SPL_UNIT_ANGLE) {
            decimals = angleDecimals();
        }
    }
    // The value stays in system units: the reader converts it by its unit code.
    return teskSetTempPoolData(poolId(wordId), "", value, unit, decimals, false);
}

short storeTempPoolValue(std::int16_t wordId, const char* text, int mode)
{
    if (text == nullptr) {
        return kVsfMissing;
    }
    const char* stored = text;
    if (mode == kVsfLineMode && text[0] != '\0') {
        if (*stored == '+' || *stored == '-') {
            ++stored;
        }
        while (*stored == ' ' || *stored == '0') {
            ++stored;
        }
        if (*stored == '\0') {
            --stored;
        }
    }
    markMissing(wordId, false);
    if (mode == kVsfLineMode && wordId == tempEntry::dataWordPointId) {
        const std::size_t length = std::strlen(text);
        const auto dropped = static_cast<std::size_t>(stored - text);
        lastPointId.stored.assign(text, length);
        lastPointId.written.assign(stored, length - dropped);
    }
    return teskSetTempPoolData(poolId(wordId), stored, 0.0, SPL_UNIT_TEXT, kNoDecimals, false);
}

const VsfPointIdT& lastVsfPointId() { return lastPointId; }

bool isVsfWordMissing(std::int16_t wordId)
{
    return isWordId(wordId) && missingWords[static_cast<std::size_t>(wordId)];
}

bool anyVsfWordMissing(const std::vector<std::int16_t>& wordIds)
{
    for (const std::int16_t wordId : wordIds) {
        if (isWordId(wordId) && missingWords[static_cast<std::size_t>(wordId)]) {
            return true;
        }
    }
    return false;
}

short clearVsfWords()
{
    missingWords.reset();
    lastPointId = VsfPointIdT{};
    return teskCleanTempPool();
}

short setVsfDateTimeWords(const DateTimeC* dateTime, int mode)
{
    if (dateTime == nullptr) {
        return kVsfMissing;
    }
    const struct {
        std::int16_t wordId;
        int value;
    } words[] = {
        {111, dateTime->getSecond()},
        {112, dateTime->getMinute()},
        {114, dateTime->getHour()},
        {121, dateTime->getDay()},
        {122, dateTime->getMonth()},
        {123, dateTime->getYear() % 100},
        {124, dateTime->getYear()},
    };
    for (const auto& word : words) {
        const short result =
            setVsfWordValue(word.wordId, static_cast<double>(word.value), kVsfPlainNumber, kVsfPlainNumber, mode);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

short splitAngleToDms(double angleRad, double& degrees, double& minutes, double& seconds)
{
    degrees = HUGE_VAL;
    minutes = HUGE_VAL;
    seconds = HUGE_VAL;
    if (angleRad == HUGE_VAL) {
        return 1;
    }
    double packed = 0.0;
    // An angle the services cannot convert has no parts, as the no-value double has none.
    if (teskConvertSystemToUnit(0, angleRad, SPL_UNIT_ANGLE, kDmsAngleUnit, packed) != 0 || !std::isfinite(packed)) {
        return 1;
    }
    const bool negative = packed < 0.0;
    const double fraction = std::modf(packed, &degrees);
    const double minuteCount = std::fabs(std::fmod(fraction * 100.0, 60.0));
    const double minuteFraction = std::modf(minuteCount, &minutes);
    // The services pack the seconds to a tenth at the finest and add 0.000001, so that a truncation
    // cannot fall one digit short; in the seconds that guard is 0.01", which the tenth takes out.
    seconds = std::round(minuteFraction * 1000.0) / 10.0;

    // Each carry is tested only after the one before it carried.
    if (seconds + 0.5 > 60.0) {
        seconds = 0.0;
        minutes += 1.0;
        if (minutes + 0.5 > 60.0) {
            minutes = 0.0;
            degrees += negative ? -1.0 : 1.0;
            if (std::fabs(degrees) + 0.5 > 360.0) {
                degrees = 0.0;
            }
        }
    }
    // A reader still sees the sign of an angle below one degree.
    if (negative && degrees == 0.0) {
        degrees = -1e-15;
    }
    return 0;
}

short setVsfWordByIndex(double first, double second, int mode)
{
    const double values[] = {first, second};
    for (int i = 0; kIndexWords[i].wordId != 0; ++i) {
        const VsfWordEntryT& entry = kIndexWords[i];
        const short result = setVsfWordValue(entry.wordId, values[i], entry.userFormatUnit, entry.vsfLineUnit, mode);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

void getHzDirectionText(char* buffer, bool hzRight)
{
    if (buffer == nullptr) {
        return;
    }
    if (!UIStringC(hzRight ? kHzRightText : kHzLeftText).toAscii(buffer, kVsfLanguageTextSize)) {
        buffer[0] = '\0';
    }
}
