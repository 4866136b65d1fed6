#pragma once
// Stand-in for the user settings store until the system programs are built: only the
// settings other parts already read.
#include <cstdint>

class UserSettingsStoreC {
public:
    static UserSettingsStoreC& getInstance();

    // Status 300 (0 ratio h:v, 1 percent, 2 ratio v:h); 0 when it cannot be read.
    std::int16_t getGradeUnit() const;
    // True when status 310 is 0; a status that cannot be read leaves the check on.
    bool isDoublePointCheckOff() const;
    // Status 302 is 1 when the language is chosen at start-up; a failed read counts as off.
    bool isLanguageChoiceOn() const;
    // Writes 1 or 0 to status 302; the status write's result.
    short setLanguageChoiceOn(bool on);
};
