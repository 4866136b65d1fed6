#include "programs/stakeout/StoDisplayTexts.h"

#include <cmath>

#include "shell/TeskWrappers.h"

namespace sto_texts {

namespace {
constexpr unsigned short kValueReflectorHeight = 87;
} // namespace

UIStringC bySign(double value, int atLeastZeroText, int belowZeroText, bool dashesWhenMissing)
{
    if (value == HUGE_VAL && dashesWhenMissing) {
        return UIStringC("---");
    }
    return UIStringC(value >= kSignThreshold ? atLeastZeroText : belowZeroText);
}

void storeReflectorHeight(double& height)
{
    if (teskSetSysValue(kValueReflectorHeight, height, false) != 0) {
        height = HUGE_VAL;
    }
}

} // namespace sto_texts
