#pragma once
// The user settings that the language manager and the toolkit's fields read
// themselves: the language choice at start-up and the grade unit. They live
// here, below both; the settings pages' store (instrument/UserSettingsStoreC)
// reads and writes them through here too.
#include <cstdint>

namespace shared_settings {

// Status 302 is 1 when the language is chosen at start-up; a failed read counts as off.
bool isLanguageChoiceOn();
// Writes 1 or 0 to status 302; the pool write's result.
short setLanguageChoiceOn(bool on);

// Status 300 (0 ratio h:v, 1 percent, 2 ratio v:h); 0 when it cannot be read.
std::int16_t getGradeUnit();
// False when status 300 cannot be read; the unit is then left alone.
bool readGradeUnit(std::int16_t& unit);
// The pool write's result.
short setGradeUnit(short unit);

} // namespace shared_settings
