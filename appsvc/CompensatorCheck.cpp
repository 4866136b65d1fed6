/*
 * Judges the compensator by one status value: below 2 it is in range, from 2 on the caller gets 0
 * and, if asked for, a box that can lead to the level.
 */
#include "appsvc/MeasureService.h"
#include "appsvc/SurveyHandIns.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

// A status that cannot be read counts as 0, hence as in range.
short compensatorState()
{
    short state = 0;
    return teskGetStatus(status::compensatorState, state) == 0 ? state : 0;
}
} // namespace

void showCompensatorOutOfRange()
{
    ErrCompensatorOutOfRangeDlgC box;
    if (box.doModal() != 1) {
        return;
    }
    // The electronic level belongs to the system, which hands it in.
    if (const SurveyHandInsT* handIns = surveyHandIns()) {
        handIns->showLevel();
    } else {
        teskBeepAlarm();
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

