#include "shell/SharedSettings.h"

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace shared_settings {

bool isLanguageChoiceOn()
{
    short choice = 0;
    return teskGetStatus(status::languageChoiceAtStart, choice) == 0 && choice == 1;
}

short setLanguageChoiceOn(bool on) { return teskSetStatus(status::languageChoiceAtStart, on ? 1 : 0); }

std::int16_t getGradeUnit()
{
    std::int16_t unit = 0;
    return readGradeUnit(unit) ? unit : 0;
}

bool readGradeUnit(std::int16_t& unit)
{
    short value = 0;
    if (teskGetStatus(status::gradeUnit, value) != 0) {
        return false;
    }
    unit = value;
    return true;
}

short setGradeUnit(short unit) { return teskSetStatus(status::gradeUnit, unit); }

} // namespace shared_settings
