#pragma once
// Stand-in for the user settings store until the system programs are built: only the grade unit.
#include <cstdint>

class UserSettingsStoreC {
public:
    static UserSettingsStoreC& getInstance();

    // Status 300 (0 ratio h:v, 1 percent, 2 ratio v:h); 0 when it cannot be read.
    std::int16_t getGradeUnit() const;
    // True when status 310 is 0; a status that cannot be read leaves the check on.
    bool isDoublePointCheckOff() const;
};
