/*
 * Exchanges the active EDM settings for the set remembered for the other kind of target.
 * switchEdmTarget first reads both modes, then lets two checks turn the request down before any
 * setting is written, and takes the new mode from otherMode. The reflector match and the prism
 * constant come last because they read the mode and reflector type stored just before.
 */
#include "appsvc/EdmTargetSwitch.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"


namespace {

constexpr short kDefaultReflectorlessMode = 7;
constexpr short kDefaultPrismMode = 0;

bool isPrismGroup(short mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10: return true;
    default: return false;
    }
}

bool isReflectorlessGroup(short mode)
{
    return mode == 6 || mode == 7 || mode == 9 || mode == 11 || mode == 12;
}

// The mode of the other target kind: the remembered one when it belongs to that kind.
short otherMode(short current, short remembered)
{
    // Current 2 with 9 remembered gives 9; with 3 remembered, which is no reflectorless mode, it
    // gives 7. Modes 11 and 12 count as reflectorless when current but are not restored from
    // memory.
    if (isPrismGroup(current)) {
        return remembered == 6 || remembered == 7 || remembered == 9 ? remembered : kDefaultReflectorlessMode;
    }
    if (isReflectorlessGroup(current)) {
        return remembered == 0 || remembered == 1 || remembered == 5 || remembered == 10 ? remembered
                                                                                         : kDefaultPrismMode;
    }
    return kDefaultPrismMode;
}

double readValue(unsigned short id)
{
    double shown = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, VALUE_RELATION(22), shown, value) == 0 ? value : 0.0;
}

} // namespace

void switchEdmTarget(int, bool showNotice, bool keepTargetHeight)
{
    resetDistance();
    const short remembered = readStatus(status::otherEdmMode, 0);
    const short current = readStatus(status::edmMode, 0);
    if (isStatusFixed(status::edmMode)) {
        InfoFixDlgC box;
        box.doModal();
        return;
    }
    if (!isReflectorlessEdmAvailable()) {
        NoRLInstalledDlgC box;
        box.doModal();
        return;
    }
    // The result is one of 0, 1, 5, 6, 7, 9 and 10.
    const short next = otherMode(current, remembered);
    // An unknown mode goes to the prism.
    const bool toReflectorless = isPrismGroup(current);
    teskSetStatus(status::otherEdmMode, current);
    teskSetStatus(status::edmMode, next);

    // Both heights are read before either is written. With 1.5 active, the switch to reflectorless
    // stores 0 and remembers 1.5, and the switch back restores 1.5.
    const double targetHeight = readValue(systemValue::targetHeight);
    const double otherTargetHeight = readValue(systemValue::otherTargetHeight);
    const bool reflectorless = isReflectorlessMode(next);
    if (!keepTargetHeight) {
        teskSetSysValue(systemValue::targetHeight, reflectorless ? 0.0 : otherTargetHeight, false);
        teskSetSysValue(systemValue::otherTargetHeight, targetHeight, false);
    }

    const short reflectorType = readStatus(status::reflectorType, 0);
    const short otherReflectorType = readStatus(status::otherReflectorType, 0);
    teskSetStatus(status::reflectorType, otherReflectorType);
    teskSetStatus(status::otherReflectorType, reflectorType);

    matchReflectorTypeToEdmMode();
    applyPrismConstant(reflectorless);
    // The notice tells the mode is set: it is, and on the flash, when the notice shows.
    if (showNotice) {
        if (toReflectorless) {
            QteSetRLDlgC box;
            showOnceSaved(box);
        } else {
            QteSetIRDlgC box;
            showOnceSaved(box);
        }
    }
}
