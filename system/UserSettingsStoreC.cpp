#include "system/UserSettingsStoreC.h"

#include "shell/TeskWrappers.h"

UserSettingsStoreC& UserSettingsStoreC::getInstance()
{
    static UserSettingsStoreC store;
    return store;
}

std::int16_t UserSettingsStoreC::getGradeUnit() const
{
    short unit = 0;
    return teskGetStatus(300, unit) == 0 ? unit : 0;
}

bool UserSettingsStoreC::isDoublePointCheckOff() const
{
    short check = 1;
    return teskGetStatus(310, check) == 0 && check == 0;
}

bool UserSettingsStoreC::isLanguageChoiceOn() const
{
    short choice = 0;
    return teskGetStatus(302, choice) == 0 && choice == 1;
}

short UserSettingsStoreC::setLanguageChoiceOn(bool on)
{
    return teskSetStatus(302, on ? 1 : 0);
}
