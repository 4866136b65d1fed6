/*
 * Lets the surveyor take one end of a line by a new measurement, the distance held or a point
 * search. Keys and soft keys lead to the same few actions in the base class; the four derived
 * dialogs supply which end is taken, the first point ids and the neighbouring dialogs. A point
 * taken goes to the shared MlnDataC, its measurement is recorded, and a replace command brings the
 * next dialog. A search leaves through another program instead, and MlnApplC picks up its result
 * on return.
 */
#include "programs/measure/MlnMeasDialogs.h"

#include <initializer_list>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/MlnApplC.h"
#include "programs/measure/MlnDataC.h"
#include "programs/measure/MlnResultDialogs.h"
#include "programs/measure/MlnSelectDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr short kTrackingMode = 5;
constexpr short kReflectorlessTrackingMode = 9;
constexpr int kSearchMode = 2;

bool distanceValid() { return readStatus(status::distanceValid, 0) == 1; }
} // namespace

// The fields are bound to values_ by address, at their offset less kTargetHeight: kHz is 11 - 3 =
// 8, the last of nine entries. Ids are the dialog id plus the offset, so kHz in dialog 4610 is
// 4621. The dialog ids lie 30 apart, so an offset of 30 would run into the next dialog.
MlnMeasBaseDlgC::MlnMeasBaseDlgC(std::int16_t dialogId, MlnDataC* data)
    : UserDialogAdgC(dialogId, 0),
      data_(data),
      startIdField_(fieldId(kStartId), &startId_, &prototype_),
      endIdField_(fieldId(kEndId), &endId_, &prototype_),
      targetHeightField_(fieldId(kTargetHeight), &values_[0], &prototype_, HUGE_VAL),
      horizontalAtDistanceField_(fieldId(kHorizontalAtDistance), &values_[kHorizontalAtDistance - kTargetHeight],
                                 nullptr, HUGE_VAL),
      slopeAtDistanceField_(fieldId(kSlopeAtDistance), &values_[kSlopeAtDistance - kTargetHeight], nullptr, HUGE_VAL),
      heightDifferenceAtDistanceField_(fieldId(kHeightDifferenceAtDistance),
                                       &values_[kHeightDifferenceAtDistance - kTargetHeight], nullptr, HUGE_VAL),
      horizontalField_(fieldId(kHorizontal), &values_[kHorizontal - kTargetHeight], nullptr, HUGE_VAL),
      slopeField_(fieldId(kSlope), &values_[kSlope - kTargetHeight], nullptr, HUGE_VAL),
      heightDifferenceField_(fieldId(kHeightDifference), &values_[kHeightDifference - kTargetHeight], nullptr,
                             HUGE_VAL),
      vField_(fieldId(kV), &values_[kV - kTargetHeight], nullptr, systemValue::verticalAngle),
      hzField_(fieldId(kHz), &values_[kHz - kTargetHeight], nullptr, systemValue::horizontalAngle),
      softkeys_(fieldId(kSoftkeys))
{
    for (double& value : values_) {
        value = HUGE_VAL;
    }
    startIdField_.addOptions(1);
    endIdField_.addOptions(1);
    // These values come from the instrument; the point ids and the target height stay open for
    // input.
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&horizontalAtDistanceField_, &slopeAtDistanceField_,
                                                            &heightDifferenceAtDistanceField_, &horizontalField_,
                                                            &slopeField_, &heightDifferenceField_, &vField_, &hzField_}) {
        shown->setReadOnly(true);
    }
    // The keys are added by a run of offsets, 13 to 22, so a new soft key must extend this range
    // without a gap.
    for (std::int16_t offset = kMeasureKey; offset <= kSecondPageKey; ++offset) {
        softkeys_.addKey(fieldId(offset), &prototype_);
    }
    resetDistance();
}

MlnMeasBaseDlgC::~MlnMeasBaseDlgC()
{
    // The widgets go before the fields they show.
    close();
}

// The offset must lie between kTargetHeight and kHz; it is not checked.
double MlnMeasBaseDlgC::getValue(std::int16_t offset) const { return values_[offset - kTargetHeight]; }

bool MlnMeasBaseDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{
             &startIdField_, &endIdField_, &targetHeightField_, &horizontalAtDistanceField_, &slopeAtDistanceField_,
             &heightDifferenceAtDistanceField_, &horizontalField_, &slopeField_, &heightDifferenceField_, &vField_,
             &hzField_, &softkeys_}) {
        // The field is asked before the result so far is looked at, so each field gets its check
        // even after one has failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

// Refreshes the current angles and distances but not the values at the distance. Without a valid
// distance the three distance fields are emptied, while the angles are still shown.
void MlnMeasBaseDlgC::readHeldValues()
{
    auto value = [this](std::int16_t offset) -> double& { return values_[offset - kTargetHeight]; };
    value(kHz) = readMeasured(systemValue::horizontalAngle);
    value(kV) = readMeasured(systemValue::verticalAngle);
    const bool valid = distanceValid();
    value(kHorizontal) = valid ? readMeasured(systemValue::horizontalDistance) : HUGE_VAL;
    value(kSlope) = valid ? readMeasured(systemValue::slopeDistance) : HUGE_VAL;
    value(kHeightDifference) = valid ? readMeasured(systemValue::heightDifference) : HUGE_VAL;
}

// The full refresh: first the values that belong to the last distance, read with
// kRelationLastDistance, then the current ones. Turning the telescope changes the second group, so
// the two can differ.
void MlnMeasBaseDlgC::readValues()
{
    auto value = [this](std::int16_t offset) -> double& { return values_[offset - kTargetHeight]; };
    const bool valid = distanceValid();
    value(kHorizontalAtDistance) = valid ? readMeasured(systemValue::horizontalDistance, kRelationLastDistance) : HUGE_VAL;
    value(kSlopeAtDistance) = valid ? readMeasured(systemValue::slopeDistance, kRelationLastDistance) : HUGE_VAL;
    value(kHeightDifferenceAtDistance) =
        valid ? readMeasured(systemValue::heightDifference, kRelationLastDistance) : HUGE_VAL;
    readHeldValues();
}

void MlnMeasBaseDlgC::onOpened()
{
    // A dialog can be opened again after another program has covered it. The flag keeps the ids
    // already entered from being replaced by fresh proposals.
    if (firstOpening_ != 0) {
        firstOpening_ = 0;
        onFirstOpening();
    }
    teskMeasAngle();
    // Read on each opening, since the target height may have been changed elsewhere in the
    // meantime.
    values_[0] = readMeasured(systemValue::targetHeight);
    readValues();
    UserDialogAdgC::onOpened();
}

void MlnMeasBaseDlgC::handleEvent(EventC* event, CommandC** command)
{
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] {
            readHeldValues();
            // While tracking, new distances keep arriving, so the values at the distance must
            // follow as well; in other modes they stay until something calls readValues.
            const short mode = readStatus(status::edmMode, 0);
            if (mode == kTrackingMode || mode == kReflectorlessTrackingMode) {
                readValues();
            }
        });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void MlnMeasBaseDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: {
        SureToTermDataLostDlgC question;
        // Answer 0 means stay: the key is consumed and the dialog remains.
        if (question.doModal() == 0) {
            consumeCommand(command, this);
        }
        // Otherwise the program shows the begin panel again.
        return;
    }
    case measure_keys::kUser1:
    case measure_keys::kUser2: runUserKey(key, MlnApplC::kProgramId, command, [this] { readValues(); }); return;
    case measure_keys::kDistance: measure(command); return;
    case measure_keys::kAll: takePoint(true, command); return;
    case measure_keys::kFnc: replaceCommand(command, newFncMenuCommand(MlnApplC::kProgramId)); return;
    default: return;
    }
}

void MlnMeasBaseDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* target = (*command)->getTarget();
    // The pressed key is a full id; less the dialog id it becomes an offset, as 4624 - 4610 = 14,
    // kTakeHeldKey. onSoftkey sets or consumes the command itself, hence the early return.
    if (target == &softkeys_) {
        onSoftkey(static_cast<std::int16_t>(softkeys_.getPressedKey() - getId()), command);
        return;
    }
    if (target == &startIdField_) {
        checkDoublePointId(startId_, 0, true, true);
    } else if (target == &endIdField_) {
        checkDoublePointId(endId_, 0, true, true);
    } else if (target == &targetHeightField_) {
        // An edited target height is passed on to the system value; onOpened reads it back from
        // there.
        teskSetSysValue(systemValue::targetHeight, values_[0], false);
    }
    consumeCommand(command);
}

// The outcome needs no test here, because readValues empties the distance fields when no valid
// distance is there.
void MlnMeasBaseDlgC::measure(CommandC** command)
{
    measureDistance(MlnApplC::kProgramId);
    readValues();
    consumeCommand(command);
}

// Takes the point in a fixed order: check the id, make sure of a distance, hand the point to the
// data, record the measurement, then go on to the next dialog. When an early check fails the
// dialog stays, its values are read again and nothing is recorded.
void MlnMeasBaseDlgC::takePoint(bool measureFirst, CommandC** command)
{
    UIStringC& id = takesStart() ? startId_ : endId_;
    if (measureFirst) {
        // The id is checked first, so a refused id does not start a measurement.
        if (checkPointId(id, true) != 1 || measureDistance(MlnApplC::kProgramId) != 1) {
            readValues();
            consumeCommand(command);
            return;
        }
    } else if (!distanceValid() || checkPointId(id, true) != 1) {
        ErrNoDistanceDlgC box;
        box.doModal();
        readValues();
        consumeCommand(command);
        return;
    }
    // The point as frozen at its distance, so that it matches its recorded measurement.
    const double east = readMeasured(systemValue::pointEast, kRelationLastDistance);
    const double north = readMeasured(systemValue::pointNorth, kRelationLastDistance);
    double height = readMeasured(systemValue::pointHeight, kRelationLastDistance);
    bool relative = false;
    FSRecordKeyT stationKey;
    // Without an absolute height the point keeps its height difference and the key of the last
    // station. setPoint accepts such an end only if the start is of the same kind and from the
    // same station.
    if (height == HUGE_VAL) {
        height = readMeasured(systemValue::heightDifference, kRelationLastDistance);
        relative = true;
        getLastStationKey(stationKey, "");
    }
    const bool usable =
        data_->setPoint(takesStart() ? MlnDataC::kStart : MlnDataC::kEnd, id, east, north, height, relative, stationKey);
    // id refers to the member behind the field; the steps below get a copy, so the entry on the
    // screen is left alone.
    UIStringC copy = id;
    recordMeasurement(MlnApplC::kProgramId, 0, false, copy, nullptr, true, true);
    // The answer of setPoint decides only for an end point, which has a start to match. A start
    // goes on to the next dialog in any case.
    if (takesStart() || usable) {
        if (takesStart() && data_->getMethod() == MlnDataC::kRadial) {
            checkDoublePointId(copy, 0, true, false);
        } else {
            storePointIdSetting(copy, 0);
        }
        // The data must hold the point by now, as the next dialog proposes its ids from the start
        // and end stored there.
        replaceCommand(command, newDialogCommand(newNextDialog(), DlgCmdC::Replace));
        return;
    }
    // The measurement of a refused end is recorded already; only the line cannot be formed with
    // it. The dialog stays open for another end.
    NoComputationPossibleDlgC box;
    box.doModal();
    readValues();
    consumeCommand(command);
}

void MlnMeasBaseDlgC::startPointSearch(std::int16_t keyOffset, CommandC** command)
{
    // The search-all key ignores the entered id and looks for every point; the other two search
    // with the id of the end being taken.
    const UIStringC pattern = keyOffset == kSearchAllKey ? UIStringC("*") : (takesStart() ? startId_ : endId_);
    auto* call = new ApplCmdC(0);
    // start gets the address of request, so the command itself stays reachable through call.
    ApplCmdC* request = call;
    data_->start(&request, pattern, static_cast<std::uint8_t>(MlnApplC::kProgramId), 1, kSearchMode,
                 keyOffset == kSearchOptionKey ? 1 : 0, 0);
    call->setTarget(this);
    replaceCommand(command, call);
    // MlnApplC::start looks at this flag when the program returns, and only then takes the result
    // for the dialog it kept.
    data_->searchPending = 1;
}

void MlnMeasBaseDlgC::onSoftkey(std::int16_t offset, CommandC** command)
{
    switch (offset) {
    case kMeasureKey: measure(command); return;
    case kTakeHeldKey:
    case kTakeHeldKey2: takePoint(false, command); return;
    // Going back builds a new dialog, so its point ids are proposed afresh.
    case kBackKey: replaceCommand(command, newDialogCommand(newBackDialog(), DlgCmdC::Replace)); return;
    case kSearchKey:
    case kSearchOptionKey:
    case kSearchAllKey: startPointSearch(offset, command); return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    case kSecondPageKey:
        // The second-page key also measures at once, so the page appears together with a new
        // attempt at a distance.
        showPage(1);
        measure(command);
        return;
    default: consumeCommand(command); return;
    }
}

MlnMeasPolygonal1DlgC::MlnMeasPolygonal1DlgC(MlnDataC* data) : MlnMeasBaseDlgC(kDialogId, data)
{
    // The method is set when a start dialog is created; the end dialogs do not set it and rely on
    // it. Going back and choosing the other method therefore overwrites it.
    data->setMethod(MlnDataC::kPolygonal);
}

void MlnMeasPolygonal1DlgC::onFirstOpening() { getNextFreePointId(startId_, 0, false); }
DialogAdgC* MlnMeasPolygonal1DlgC::newNextDialog() { return new MlnMeasPolygonal2DlgC(data_); }
DialogAdgC* MlnMeasPolygonal1DlgC::newBackDialog() { return new MlnSelectDlgC(data_); }

void MlnMeasPolygonal2DlgC::onFirstOpening()
{
    // The next point after the start, which is the last line's end.
    startId_ = data_->getStartPointId();
    // The end's id starts as a copy, so that counting on leaves the start's id unchanged.
    endId_ = startId_;
    incrementPointId(endId_, false);
    checkDoublePointId(endId_, 0, true, false);
}
DialogAdgC* MlnMeasPolygonal2DlgC::newNextDialog() { return new MlnPolyResultDlgC(data_); }
DialogAdgC* MlnMeasPolygonal2DlgC::newBackDialog() { return new MlnMeasPolygonal1DlgC(data_); }

MlnMeasRadial1DlgC::MlnMeasRadial1DlgC(MlnDataC* data) : MlnMeasBaseDlgC(kDialogId, data)
{
    data->setMethod(MlnDataC::kRadial);
}

void MlnMeasRadial1DlgC::onFirstOpening() { getNextFreePointId(startId_, 0, false); }
DialogAdgC* MlnMeasRadial1DlgC::newNextDialog() { return new MlnMeasRadial2DlgC(data_); }
DialogAdgC* MlnMeasRadial1DlgC::newBackDialog() { return new MlnSelectDlgC(data_); }

void MlnMeasRadial2DlgC::onFirstOpening()
{
    // The next point after the last line's end, or after the start for the first line.
    startId_ = data_->getStartPointId();
    // nextLine leaves the end's id in place, so the count goes on from there: with start 1 and
    // last end 4 the proposal starts from 4, not from 1. The id is empty before the first line,
    // and the start's id serves instead.
    endId_ = data_->getEndPointId();
    if (endId_.isEmpty()) {
        endId_ = startId_;
    }
    incrementPointId(endId_, false);
    checkDoublePointId(endId_, 0, true, false);
}
DialogAdgC* MlnMeasRadial2DlgC::newNextDialog() { return new MlnRadialResultDlgC(data_); }
// The way back leads to a new start dialog, which sets the radial method again and proposes a free
// id for another start.
DialogAdgC* MlnMeasRadial2DlgC::newBackDialog() { return new MlnMeasRadial1DlgC(data_); }
