/*
 * Passes a handful of user settings straight through to the status pool and one system text. It
 * keeps no copy, so a getter answers what is stored at the moment of the call. Language choice and
 * grade unit are delegated to shared_settings, the rest goes through the tesk wrappers, where 0
 * means success. The read functions report a failed read, while the plain getters put a default in
 * its place.
 */
#include "appsvc/UserSettingsStoreC.h"

#include <cstring>

#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/SharedSettings.h"
#include "shell/TeskWrappers.h"

namespace {
// The services write at most this many bytes of a system text.
constexpr std::size_t kSysTextBytes = 256;
} // namespace

UserSettingsStoreC& UserSettingsStoreC::getInstance()
{
    static UserSettingsStoreC store;
    return store;
}

bool UserSettingsStoreC::isLanguageChoiceOn() const { return shared_settings::isLanguageChoiceOn(); }

short UserSettingsStoreC::setLanguageChoiceOn(bool on) { return shared_settings::setLanguageChoiceOn(on); }

std::int16_t UserSettingsStoreC::getGradeUnit() const { return shared_settings::getGradeUnit(); }

bool UserSettingsStoreC::readGradeUnit(std::int16_t& unit) const { return shared_settings::readGradeUnit(unit); }

short UserSettingsStoreC::setGradeUnit(short unit) { return shared_settings::setGradeUnit(unit); }

std::int16_t UserSettingsStoreC::getPointIdAffixMode() const
{
    // The fallback 0 is also a valid mode, so a caller that must tell a failed read from a stored
    // 0 has to use readPointIdAffixMode.
    std::int16_t mode = 0;
    return readPointIdAffixMode(mode) ? mode : 0;
}

bool UserSettingsStoreC::readPointIdAffixMode(std::int16_t& mode) const
{
    short value = 0;
    if (teskGetStatus(status::pointIdAffixMode, value) != 0) {
        return false;
    }
    mode = value;
    return true;
}

short UserSettingsStoreC::setPointIdAffixMode(short mode) { return teskSetStatus(status::pointIdAffixMode, mode); }

int UserSettingsStoreC::getPointIdAffix(char* text, std::size_t size) const
{
    if (text == nullptr || size == 0) {
        return -1;
    }
    char stored[kSysTextBytes] = {};
    if (teskGetSysAscii(systemText::pointIdAffix, stored) != 0) {
        text[0] = '\0';
        return -1;
    }
    // Ends a text that filled all 256 bytes; strlen below needs the terminator.
    stored[sizeof stored - 1] = '\0';
    const std::size_t length = std::strlen(stored);
    std::size_t kept = length < kAffixLength ? length : kAffixLength;
    // The size is at least 1 here, so size - 1 cannot wrap. With a size of 4 and ABCDEFG stored,
    // kept goes from 7 to 5 to 3, the buffer gets ABC and the answer is 7.
    if (kept > size - 1) {
        kept = size - 1;
    }
    std::memcpy(text, stored, kept);
    text[kept] = '\0';
    return static_cast<int>(length);
}

short UserSettingsStoreC::setPointIdAffix(const char* text)
{
    // One byte more than strncpy may fill, and zeroed, so five copied characters stay terminated.
    // A null text writes an empty affix.
    char affix[kAffixLength + 1] = {};
    if (text != nullptr) {
        std::strncpy(affix, text, kAffixLength);
    }
    return teskSetSysAscii(systemText::pointIdAffix, affix);
}

bool UserSettingsStoreC::getSearchSettings(int& first, int& second) const
{
    short value = 0;
    // Both statuses are read even when the first fails, so one output can be fresh although the
    // answer is false.
    bool read = true;
    if (teskGetStatus(status::searchByPointId, value) == 0) {
        first = value;
    } else {
        read = false;
    }
    if (teskGetStatus(status::searchAscending, value) == 0) {
        second = value;
    } else {
        read = false;
    }
    return read;
}

short UserSettingsStoreC::setSearchSettings(short first, short second)
{
    // Both values are written in any case; the first error wins.
    const short result = teskSetStatus(status::searchByPointId, first);
    const short other = teskSetStatus(status::searchAscending, second);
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
    if (teskGetStatus(status::doublePointCheck, check) != 0) {
        return false;
    }
    // The status holds the check itself, the flag its negation: every value but 0 means the check
    // is on.
    off = check == 0;
    return true;
}

short UserSettingsStoreC::setDoublePointCheckOff(bool off)
{
    return teskSetStatus(status::doublePointCheck, off ? 0 : 1);
}
