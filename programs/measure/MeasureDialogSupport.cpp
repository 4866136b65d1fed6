/*
 * Gathers what the measuring programs' dialogs share beyond the inline helpers of the header: plan
 * distances, handling of the dialog stack, station data, the stamping of result records and the
 * user keys. Values come from the system pool at each call and nothing is kept between calls. A
 * coordinate or distance that cannot be had is passed on as HUGE_VAL, so callers test with
 * hasValue before they calculate.
 */
#include "programs/measure/MeasureDialogSupport.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSFieldbookItemC.h"
#include "platform/SightReduction.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/OstDataC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

// Differences of 3 m and 4 m give a plan distance of 5 m. With a grid scale of 0.9995 the grid
// distance stays 5 m and the ground distance becomes 5 / 0.9995, about 5.0025 m.
void planDistances(double eastDifferenceM, double northDifferenceM, double& groundM, double& gridM)
{
    const double plan = std::sqrt(northDifferenceM * northDifferenceM + eastDifferenceM * eastDifferenceM);
    const double seaLevelPpm = readMeasured(systemValue::seaLevelPpm);
    const double projectionPpm = readMeasured(systemValue::projectionPpm);
    if (!hasValue(seaLevelPpm) || !hasValue(projectionPpm)) {
        groundM = plan;
        gridM = HUGE_VAL;
        return;
    }
    groundM = plan / sight_reduction::gridScale(seaLevelPpm, projectionPpm);
    gridM = plan;
}

CommandC* newFncMenuCommand(int programNumber)
{
    return newDialogCommand(new FncDlgC(programNumber, programNumber), DlgCmdC::Push);
}

void dropFncMenu(ApplicationC& application)
{
    if (application.topDialog() != nullptr && application.topDialog()->getId() == FncDlgC::kDialogId) {
        delete application.popDialog();
    }
}

void deleteDialogsExcept(ApplicationC& application, const DialogAdgC* kept)
{
    // The kept dialog leaves the stack too, but its pointer stays valid for its owner. With a null
    // kept, every dialog is deleted.
    while (application.topDialog() != nullptr) {
        DialogAdgC* dialog = application.popDialog();
        if (dialog != kept) {
            delete dialog;
        }
    }
}

OSTCoordPointC readInstrumentStation()
{
    // A failed read yields HUGE_VAL whatever the call left in value, so one missing coordinate
    // does not spoil the others.
    const auto read = [](unsigned short id) {
        double value = HUGE_VAL;
        double second = 0.0;
        return getSysValueWithRetry(id, kRelationCurrent, value, second) == 0 ? value : HUGE_VAL;
    };
    OSTCoordPointC station;
    station.east = read(systemValue::stationEast);
    station.north = read(systemValue::stationNorth);
    station.height = read(systemValue::stationHeight);
    double display = 0.0;
    double instrumentHeight = HUGE_VAL;
    if (teskGetSysValue(systemValue::instrumentHeight, kRelationCurrent, display, instrumentHeight) != 0) {
        instrumentHeight = HUGE_VAL;
    }
    station.instrumentHeight = instrumentHeight;
    return station;
}

void stampResultRecord(FSFieldbookItemC& record, int programNumber)
{
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(static_cast<std::uint8_t>(programNumber));
    record.setApplicationSubId(0);
    record.setFlag(false);
    // System texts hold up to 60 characters; a job name is at most 16.
    char job[64] = {};
    if (teskGetSysAscii(systemText::currentJob, job) != 0) {
        // Without a readable job the record is stamped with an empty job name.
        job[0] = '\0';
    }
    job[sizeof job - 1] = '\0';
    record.setJobName(job);
}

bool resultGoesToJob() { return readStatus(status::recordTarget, 0) == 0; }

void showResultNotStoredNotice()
{
    ResultNotStoredDlgC box;
    box.doModal();
}

void runUserKey(std::uint32_t key, int programNumber, CommandC** command, void (*onSwitch)(void*), void* context)
{
    const int function = getUserKeyFunction(key);
    // Any other function fills the command slot itself, and onSwitch is not called.
    if (function != kFncEdmTarget) {
        runFncFunction(function, programNumber, command);
        return;
    }
    switchEdmTarget(programNumber, true, false);
    // The key is consumed before the callback, so onSwitch runs with a command already in the
    // slot. It runs before this function returns, which lets the template overload pass the
    // address of its own parameter as context.
    consumeCommand(command);
    onSwitch(context);
}
