#pragma once
// The settings that live in statuses 300 to 310 and in system text 405: the
// grade unit, the point-id affix, the record-search settings, the double-point
// check and the language choice at start-up. Setters answer the pool write's result.
#include <cstddef>
#include <cstdint>

class UserSettingsStoreC {
public:
    static constexpr std::size_t kAffixLength = 5;

    static UserSettingsStoreC& getInstance();

    // Status 302 is 1 when the language is chosen at start-up; a failed read counts as off.
    bool isLanguageChoiceOn() const;
    // Writes 1 or 0 to status 302.
    short setLanguageChoiceOn(bool on);

    // Status 300 (0 ratio h:v, 1 percent, 2 ratio v:h); 0 when it cannot be read.
    std::int16_t getGradeUnit() const;
    // False when status 300 cannot be read; the unit is then left alone.
    bool readGradeUnit(std::int16_t& unit) const;
    short setGradeUnit(short unit);

    // Status 301: 0 no affix, 1 before and 2 after the point id; 0 when it cannot be read.
    std::int16_t getPointIdAffixMode() const;
    bool readPointIdAffixMode(std::int16_t& mode) const;
    short setPointIdAffixMode(short mode);

    // System text 405 into the buffer, cut to at most five characters (and to
    // the buffer); the length read before cutting, -1 when the text cannot be read.
    int getPointIdAffix(char* text, std::size_t size) const;
    // Writes at most the first five characters.
    short setPointIdAffix(const char* text);

    // Statuses 309 (first) and 303 (second); false when either cannot be read,
    // the outputs of a failed read are left alone.
    bool getSearchSettings(int& first, int& second) const;
    short setSearchSettings(short first, short second);

    // True when status 310 is 0; a status that cannot be read leaves the check on.
    bool isDoublePointCheckOff() const;
    // False when status 310 cannot be read; the flag is then left alone.
    bool readDoublePointCheckOff(bool& off) const;
    // Writes the negation: 0 turns the check off.
    short setDoublePointCheckOff(bool off);
};
