#include "programs/stakeout/StoManualComputeDlgC.h"

#include <cmath>

#include "appsvc/MeasureService.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "programs/stakeout/StoMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

void setNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

} // namespace

StoManualComputeDlgC::StoManualComputeDlgC(StakeOutApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      program_(program),
      record_(program->getStakeoutRecord()),
      shownDistance_(HUGE_VAL),
      pointIdField_(4221, &record_.polarPointId, nullptr),
      reflectorField_(kReflectorHeightId, &record_.reflectorHeight, &command_, HUGE_VAL),
      directionField_(4223, &record_.directionDifference, nullptr, 0),
      distanceField_(4224, &shownDistance_, nullptr, HUGE_VAL),
      bearingField_(4225, &record_.polarBearing, nullptr, 0),
      polarDistanceField_(4226, &record_.polarDistance, nullptr, HUGE_VAL),
      directionTextField_(4233, &directionText_, nullptr),
      distanceTextField_(4234, &distanceText_, nullptr)
{
    for (const std::int16_t key : {kBackKey, kLeaveKey, kDistKey, kRecordKey, kAllKey}) {
        softkeys_.addKey(key, &command_);
    }
}

bool StoManualComputeDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && reflectorField_.isValid() &&
           directionField_.isValid() && distanceField_.isValid() && bearingField_.isValid() &&
           polarDistanceField_.isValid() && softkeys_.isValid() && directionTextField_.isValid() &&
           distanceTextField_.isValid();
}

bool StoManualComputeDlgC::isPolarTargetValid() { return record_.isPolarTargetValid(); }

void StoManualComputeDlgC::onOpened()
{
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    teskMeasAngle();
    record_.refreshAllAndComputePolar();
    refreshDisplay();
    UserDialogAdgC::onOpened();
    entering_ = 0;
}

void StoManualComputeDlgC::refreshDisplay()
{
    using namespace sto_texts;
    shownDistance_ = noDistanceYet_ != 0 ? record_.polarDistance : record_.distanceDifference;
    // Counted counter-clockwise, a positive turn is to the left.
    const bool counterClockwise = readStatus(status::hzCounterClockwise, 0) == 1;
    directionText_ = counterClockwise ? bySign(record_.directionDifference, kLeft, kRight, false)
                                      : bySign(record_.directionDifference, kRight, kLeft, false);
    distanceText_ = bySign(shownDistance_, kUp, kDown, true);
}

void StoManualComputeDlgC::measure()
{
    noDistanceYet_ = 0;
    measureDistance(0);
    record_.updatePolarFromMeasurement();
    refreshDisplay();
}

bool StoManualComputeDlgC::recordPoint()
{
    if (!isPolarTargetValid()) {
        teskBeepAlarm();
        StoErrorManualEntryDlgC box;
        box.doModal();
        return false;
    }
    if (!record_.refreshAllAndComputePolar()) {
        ErrMeasFailedDlgC box;
        box.doModal();
        return false;
    }
    StoGivenPointC point;
    char id[StoGivenPointC::kTextSize] = {};
    if (!record_.polarPointId.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    point.setPointId(id);
    point.east = record_.polarEast;
    point.north = record_.polarNorth;
    point.height = record_.polarHeight;
    const bool stored = readStatus(status::recordTarget, 0) != 0 ? program_->outputMeasurement(record_.polarPointId)
                                                              : program_->recordStakeout(point);
    if (!stored) {
        teskBeepAlarm();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    program_->refreshAfterRecord();
    refreshDisplay();
    teskBeepLong();
    return true;
}

void StoManualComputeDlgC::measureAndRecord()
{
    noDistanceYet_ = 0;
    if (!isPolarTargetValid()) {
        teskBeepAlarm();
        StoErrorManualEntryDlgC box;
        box.doModal();
        return;
    }
    if (measureDistance(0) == 1) {
        record_.updatePolarFromMeasurement();
        refreshDisplay();
        if (recordPoint()) {
            StoRecordDlgC box;
            box.doModal();
        }
    }
}

void StoManualComputeDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Measurement) {
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        record_.updatePolarFromMeasurement();
        refreshDisplay();
        setNop(command);
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command != nullptr) {
            return;
        }
        if (key.getKeyCode() == ui_keys::kDistance) {
            measure();
            *command = new NopCmdC(0);
        } else if (key.getKeyCode() == ui_keys::kAll) {
            measureAndRecord();
            *command = new NopCmdC(0);
        }
    });
}

void StoManualComputeDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != StoCmdC::kBearingStakeout) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    auto* issued = static_cast<StoCmdC*>(*command);
    if (issued->getTarget() == &reflectorField_) {
        sto_texts::storeReflectorHeight(record_.reflectorHeight);
        record_.computePolarDifferences();
        refreshDisplay();
        setNop(command);
        return;
    }
    if (issued->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey:
    case kLeaveKey:
        result_ = softkeys_.getPressedKey() == kBackKey ? 1 : 2;
        issued->result = result_;
        issued->setTarget(this);
        return;
    case kDistKey: measure(); break;
    case kRecordKey: recordPoint(); break;
    case kAllKey: measureAndRecord(); break;
    default: break;
    }
    setNop(command);
}
