/*
 * Reads and writes user settings straight through the tesk status and system text services and
 * keeps no copy, so a getter asks the service again on each call. A service result of 0 means
 * success, and the setters hand that result back to the caller. The grade unit, the affix mode and
 * the double point check come in two forms: a read method that reports failure and leaves its
 * argument alone, and a plain getter built on it that turns failure into a default.
 */
#include "system/UserSettingsStoreC.h"

#include <cstring>

#include "shell/TeskWrappers.h"

namespace {
constexpr unsigned short kStatusGradeUnit = 300;
constexpr unsigned short kStatusAffixMode = 301;
constexpr unsigned short kStatusLanguageChoice = 302;
constexpr unsigned short kStatusSearchSecond = 303;
constexpr unsigned short kStatusSearchFirst = 309;
constexpr unsigned short kStatusDoublePointCheck = 310;
constexpr unsigned short kTextAffix = 405;
// The services write at most this many bytes of a system text.
constexpr std::size_t kSysTextBytes = 256;
} // namespace

UserSettingsStoreC& UserSettingsStoreC::getInstance()
{
    // Built on the first call and shared by later callers, who get a reference and must not delete
    // it.
    static UserSettingsStoreC store;
    return store;
}

bool UserSettingsStoreC::isLanguageChoiceOn() const
{
    short choice = 0;
    return teskGetStatus(kStatusLanguageChoice, choice) == 0 && choice == 1;
}

short UserSettingsStoreC::setLanguageChoiceOn(bool on) { return teskSetStatus(kStatusLanguageChoice, on ? 1 : 0); }

std::int16_t UserSettingsStoreC::getGradeUnit() const
{
    std::int16_t unit = 0;
    // A failed read and a stored 0 look the same here; readGradeUnit tells them apart.
    return readGradeUnit(unit) ? unit : 0;
}

bool UserSettingsStoreC::readGradeUnit(std::int16_t& unit) const
{
    short value = 0;
    if (teskGetStatus(kStatusGradeUnit, value) != 0) {
        return false;
    }
    unit = value;
    return true;
}

short UserSettingsStoreC::setGradeUnit(short unit) { return teskSetStatus(kStatusGradeUnit, unit); }

std::int16_t UserSettingsStoreC::getPointIdAffixMode() const
{
    std::int16_t mode = 0;
    return readPointIdAffixMode(mode) ? mode : 0;
}

bool UserSettingsStoreC::readPointIdAffixMode(std::int16_t& mode) const
{
    short value = 0;
    if (teskGetStatus(kStatusAffixMode, value) != 0) {
        return false;
    }
    mode = value;
    return true;
}

short UserSettingsStoreC::setPointIdAffixMode(short mode) { return teskSetStatus(kStatusAffixMode, mode); }

// Copies as much of the affix as fits and returns the full stored length, not the copied one: with
// size 4 at most three characters are copied, yet a stored "ABCDEF" returns 6. A failed read or an
// unusable buffer returns -1.
int UserSettingsStoreC::getPointIdAffix(char* text, std::size_t size) const
{
    if (text == nullptr || size == 0) {
        return -1;
    }
    char stored[kSysTextBytes] = {};
    if (teskGetSysAscii(kTextAffix, stored) != 0) {
        text[0] = '\0';
        return -1;
    }
    stored[sizeof stored - 1] = '\0';
    const std::size_t length = std::strlen(stored);
    std::size_t kept = length < kAffixLength ? length : kAffixLength;
    // One byte of the caller's buffer is reserved for the terminator.
    if (kept > size - 1) {
        kept = size - 1;
    }
    std::memcpy(text, stored, kept);
    text[kept] = '\0';
    return static_cast<int>(length);
}

short UserSettingsStoreC::setPointIdAffix(const char* text)
{
    // The extra zeroed byte keeps the text terminated when strncpy fills the rest; a null text
    // stores an empty affix.
    char affix[kAffixLength + 1] = {};
    if (text != nullptr) {
        std::strncpy(affix, text, kAffixLength);
    }
    return teskSetSysAscii(kTextAffix, affix);
}

// The two statuses are read independently: one failure makes the result false, but the other value
// is still delivered.
bool UserSettingsStoreC::getSearchSettings(int& first, int& second) const
{
    short value = 0;
    bool read = true;
    if (teskGetStatus(kStatusSearchFirst, value) == 0) {
        first = value;
    } else {
        read = false;
    }
    if (teskGetStatus(kStatusSearchSecond, value) == 0) {
        second = value;
    } else {
        read = false;
    }
    return read;
}

short UserSettingsStoreC::setSearchSettings(short first, short second)
{
    const short result = teskSetStatus(kStatusSearchFirst, first);
    // The second write is tried even when the first fails; the first error wins, so results 0 and
    // 3 return 3.
    const short other = teskSetStatus(kStatusSearchSecond, second);
    return result != 0 ? result : other;
}

bool UserSettingsStoreC::isDoublePointCheckOff() const
{
    bool off = false;
    return readDoublePointCheckOff(off) && off;
}

bool UserSettingsStoreC::readDoublePointCheckOff(bool& off) const
{
    short check = 1;
    if (teskGetStatus(kStatusDoublePointCheck, check) != 0) {
        return false;
    }
    // The sense is inverted: 0 means the check is off, and other values leave it on.
    off = check == 0;
    return true;
}

short UserSettingsStoreC::setDoublePointCheckOff(bool off)
{
    return teskSetStatus(kStatusDoublePointCheck, off ? 0 : 1);
}
