#include "programs/stakeout/StoDisplayTexts.h"

#include <cmath>

#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace sto_texts {

UIStringC bySign(double value, int atLeastZeroText, int belowZeroText, bool dashesWhenMissing)
{
    if (value == HUGE_VAL && dashesWhenMissing) {
        return UIStringC("---");
    }
    return UIStringC(value >= kSignThreshold ? atLeastZeroText : belowZeroText);
}

void storeReflectorHeight(double& height)
{
    if (teskSetSysValue(systemValue::targetHeight, height, false) != 0) {
        height = HUGE_VAL;
    }
}

} // namespace sto_texts
