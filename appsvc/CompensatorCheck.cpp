#include "appsvc/MeasureService.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "system/shared/SystemMessageBoxes.h"

namespace {

short compensatorState()
{
    short state = 0;
    return teskGetStatus(status::compensatorState, state) == 0 ? state : 0;
}
} // namespace

void showCompensatorOutOfRange()
{
    ErrCompensatorOutOfRangeDlgC box;
    if (box.doModal() == 1) {
        LvlLplumDlgC level;
        level.doModal();
    }
}

int checkCompensatorInRange(int showBox)
{
    if (compensatorState() < 2) {
        return 1;
    }
    if (showBox == 1) {
        showCompensatorOutOfRange();
    }
    return 0;
}

