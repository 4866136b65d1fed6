/*
 * Runs the operator's side of setting out along a base line: measure or type the two base points,
 * compare their lengths, then lay out points, check them as built and shift the line. The dialogs
 * share one CnsDataC, which holds the values between them and does the computing. A key or
 * measurement event goes first to the fields and softkeys, then to the dialog's own onKey or
 * onMeasurement, and the resulting command ends in onSoftkey or onField. A dialog is left by
 * writing the next state or a sub-application request into the shared data and returning a
 * command; otherwise stay() consumes the command. A base point is measured even when its
 * coordinates are typed, and the two lengths are compared only if both points were typed.
 */
#include "programs/cogo/CnsDialogs.h"

#include <initializer_list>

#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "programs/cogo/CnsDataC.h"
#include "programs/cogo/CnsMessageBoxes.h"
#include "programs/cogo/ConstructionApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr std::uint8_t kProgramId = ConstructionApplC::kProgramId;
constexpr int kSearchMode = 2;

bool allValid(std::initializer_list<LeafAdgC*> fields, bool valid)
{
    for (LeafAdgC* field : fields) {
        // The field is asked before the running result, so every field gets its isValid() call
        // even after an earlier one has failed. With the operands swapped, && would skip the
        // remaining fields.
        valid = field->isValid() && valid;
    }
    return valid;
}

void readOnly(std::initializer_list<LeafAdgC*> fields)
{
    for (LeafAdgC* field : fields) {
        field->setReadOnly(true);
    }
}

// HUGE_VAL is the no-value mark. It is only ever assigned, never computed here, so the exact
// comparison is reliable.
bool isSet(double value) { return value != HUGE_VAL; }

// Records the measurement under the id: true when it was stored or sent to the interface.
bool recordUnder(UIStringC& id) { return recordMeasurement(kProgramId, 0, false, id, nullptr, true, true); }

} // namespace

// The shared part.

CnsDialogC::CnsDialogC(std::int16_t dialogId, ConstructionApplC* application, std::int16_t barId)
    : UserDialogAdgC(dialogId, 0), application_(application), data_(application->getData()), softkeys_(barId)
{
}

// Handles key and measurement events itself and leaves all other events to the base class. The
// command is made and carried out within this one call, so an override of onKey or onMeasurement
// only has to leave its result in the command.
void CnsDialogC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    const bool measurement = event != nullptr && event->getType() == EventC::Measurement;
    if (key == nullptr && !measurement) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (key != nullptr) {
        // A key that a field or softkey has already turned into a command normally does not reach
        // onKey. The layout dialog sets alwaysOwnKeys_ because it has to react to those commands
        // as well.
        if (*command == nullptr || alwaysOwnKeys_) {
            onKey(key->getKeyCode(), command);
        }
    } else {
        onMeasurement();
        // The hook may leave no command after a measurement; the no-op one makes the event pass
        // through handleCommand below like a key.
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
    }
    if (*command != nullptr) {
        // Only a missing target is filled in. One that is already set must stay, because
        // handleCommand tells softkeys and fields apart by it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

// Sorts User commands by their target: the softkey bar leads to onSoftkey with the pressed key,
// any other target to onField. Commands of other types go to the base class.
void CnsDialogC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
        return;
    }
    onField((*command)->getTarget(), command);
}

void CnsDialogC::onField(EventHandlerC*, CommandC** command) { stay(command); }

// Adds every key id from first to last, both included, so the ids must be consecutive and in the
// bar's order. With last below first nothing is added.
void CnsDialogC::addKeys(std::int16_t first, std::int16_t last)
{
    for (std::int16_t key = first; key <= last; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
}

// The command is built with 0 whatever the state is, so the state has to be in the shared data
// before the command is handed back.
void CnsDialogC::nextState(std::int32_t state, CommandC** command)
{
    data_->setState(state);
    replaceCommand(command, new DlgCmdC(0));
    (*command)->setTarget(this);
}

void CnsDialogC::stay(CommandC** command) { consumeCommand(command, this); }

// Works like nextState: the request (1 job selection, 2 EDM settings) travels in the shared data,
// not in the command.
void CnsDialogC::requestSubApplication(std::int32_t request, CommandC** command)
{
    data_->subApplicationRequest = request;
    replaceCommand(command, new ApplCmdC(0));
    (*command)->setTarget(this);
}

// Hands the given result back unchanged, so it can stand directly in a condition; the alarm and
// the box come only on false.
bool CnsDialogC::checkId(bool valid)
{
    if (!valid) {
        teskBeepAlarm();
        CnsInvalidDataEnteredDlgC box;
        box.doModal();
    }
    return valid;
}

void CnsDialogC::storeTargetHeight()
{
    // Any result but 0 means the system did not take the height. It is then set to the no-value,
    // so that the field does not show a height that is not in force.
    if (teskSetSysValue(systemValue::targetHeight, data_->targetHeight, false) != 0) {
        data_->targetHeight = HUGE_VAL;
    }
}

// Returns true when the command is settled, either towards the layout or by staying. False means
// that no station could be computed and the box was answered with 1: the command is untouched, and
// the caller has to choose the next state.
bool CnsDialogC::setUpLine(CommandC** command)
{
    bool stored = false;
    if (data_->computeStationAndLine(&stored)) {
        // Records that could not be stored only raise a message; the station and line are
        // computed, so the layout still follows.
        if (!stored) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        nextState(ConstructionApplC::kLayout, command);
        return true;
    }
    CnsNoStationCalcPossibleMsgBoxC box;
    if (box.doModal() == 1) {
        return false;
    }
    stay(command);
    return true;
}

// The start menu.

CnsStartDlgC::CnsStartDlgC(ConstructionApplC* application) : CnsDialogC(kDialogId, application, 9501)
{
    addKeys(kJobKey, kStoredLineKey);
}

void CnsStartDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kJobKey: requestSubApplication(1, command); return;
    case kEdmKey: requestSubApplication(2, command); return;
    case kNewLineKey:
        // Tested before anything is changed, so a refused start leaves the station, instrument
        // height and base points as they were.
        if (checkCompensatorInRange(1) != 1) {
            stay(command);
            return;
        }
        // The station has to be kept before it is zeroed, otherwise the zeros would be what is
        // kept.
        data_->saveInstrumentStation();
        data_->zeroInstrumentStation();
        data_->suspendInstrumentHeight();
        data_->resetBasePoints();
        nextState(ConstructionApplC::kMeasureStart, command);
        return;
    case kStoredLineKey: {
        if (!data_->loadBaseLine()) {
            CnsNoSiteMeasuredDlgC box;
            box.doModal();
            stay(command);
            return;
        }
        if (checkCompensatorInRange(1) != 1) {
            stay(command);
            return;
        }
        bool stored = false;
        // Unlike setUpLine, the answer to the box is not looked at: there are no fresh
        // measurements to repeat, so each failure stays in the menu.
        if (!data_->continueWithStoredBaseLine(&stored)) {
            CnsNoStationCalcPossibleMsgBoxC box;
            box.doModal();
            stay(command);
            return;
        }
        if (!stored) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        nextState(ConstructionApplC::kLayout, command);
        return;
    }
    default: stay(command); return;
    }
}

// Measuring the base points.

CnsMeasPntDlgC::CnsMeasPntDlgC(ConstructionApplC* application, const IdsT& ids, bool endPoint)
    : CnsDialogC(ids.dialog, application, ids.bar),
      ids_(ids),
      endPoint_(endPoint),
      pointId_(endPoint ? data_->endId : data_->startId),
      hd_(endPoint ? data_->endHd : data_->startHd),
      dh_(endPoint ? data_->endDh : data_->startDh),
      idField_(ids.id, &pointId_, &prototype_),
      targetHeightField_(ids.targetHeight, &data_->targetHeight, &prototype_, HUGE_VAL),
      hdField_(ids.hd, &hd_, nullptr, HUGE_VAL),
      dhField_(ids.dh, &dh_, nullptr, HUGE_VAL)
{
    // One class serves both base points; endPoint selects whether the id, distance and height
    // difference of the start or of the end point are used.
    idField_.addOptions(1);
    readOnly({&hdField_, &dhField_});
    addKeys(ids.edm, ids.page0);
    // Distances from an earlier visit are cleared, so a value in these fields comes from this
    // dialog's own measurement.
    hd_ = dh_ = HUGE_VAL;
    // keepIds is set when the operator measures again after the plausibility check, and the ids
    // then stay. Otherwise the start point gets the next free id, and the end point an id counted
    // on from the start point's.
    if (!data_->keepIds) {
        if (endPoint) {
            pointId_ = data_->startId;
            incrementPointId(pointId_, true);
            checkDoublePointId(pointId_, 0, true, false);
        } else {
            getNextFreePointId(pointId_, 0, false);
        }
    }
}

bool CnsMeasPntDlgC::isValid()
{
    return allValid({&idField_, &targetHeightField_, &hdField_, &dhField_, &softkeys_}, CnsDialogC::isValid());
}

void CnsMeasPntDlgC::onOpened()
{
    // The dialog also opens again after a sub-application, so the target height is read afresh,
    // and before a held measurement is taken over again with it.
    data_->readTargetHeight();
    if (distanceMeasured_) {
        takeMeasurement();
    }
    CnsDialogC::onOpened();
}

void CnsMeasPntDlgC::takeMeasurement()
{
    if (endPoint_) {
        data_->takeEndMeasurement();
    } else {
        data_->takeStartMeasurement();
    }
}

void CnsMeasPntDlgC::measure()
{
    // Any result but 1 clears the flag, even if an earlier distance was good; the record key then
    // refuses until a distance succeeds again.
    distanceMeasured_ = measureDistance(0) == 1;
    if (distanceMeasured_) {
        takeMeasurement();
    }
}

bool CnsMeasPntDlgC::idValid() const { return CnsDataC::isIdValid(pointId_); }

void CnsMeasPntDlgC::onMeasurement()
{
    // Angle-only events are ignored until a distance is held.
    if (distanceMeasured_) {
        takeMeasurement();
    }
}

// Records the point and moves on: from the start point to measuring the end point, from the end
// point to finishing the base line. The end point is recorded before the line's length is checked,
// so a line found too short does not undo that record.
void CnsMeasPntDlgC::recordAndGoOn(CommandC** command)
{
    // Recording and the double-id check take the id by reference. They work on a copy, so the base
    // point keeps the id it was measured under.
    UIStringC copy = pointId_;
    if (!recordUnder(copy)) {
        stay(command);
        return;
    }
    checkDoublePointId(copy, 0, true, false);
    if (endPoint_) {
        finishBaseLine(command);
    } else {
        nextState(ConstructionApplC::kMeasureEnd, command);
    }
}

// Chooses between three ways on: stay and measure the end point again if the line is too short, go
// to the plausibility check if both points were typed, or set up the line at once. With only one
// point typed there is no given length to compare the measured one with.
void CnsMeasPntDlgC::finishBaseLine(CommandC** command)
{
    if (!data_->isBaseLineLongEnough()) {
        CnsBaseLineTooShortDlgC box;
        box.doModal();
        stay(command);
        return;
    }
    if (data_->areBothPointsEntered()) {
        nextState(ConstructionApplC::kPlausibility, command);
        return;
    }
    if (setUpLine(command)) {
        return;
    }
    // Reached when no station could be computed and the operator chose to repeat. Both entered
    // flags are dropped, so typed coordinates count only if they are accepted again.
    data_->resetBasePoints();
    data_->startEntered = data_->endEntered = false;
    nextState(ConstructionApplC::kMeasureStart, command);
}

void CnsMeasPntDlgC::onKey(std::uint32_t key, CommandC** command)
{
    if (key == measure_keys::kDistance) {
        measure();
        stay(command);
        return;
    }
    if (key != measure_keys::kAll) {
        return;
    }
    // The id is checked before measuring, so no distance is taken for a point that could not be
    // recorded.
    if (!checkId(idValid())) {
        stay(command);
        return;
    }
    measure();
    if (!distanceMeasured_) {
        stay(command);
        return;
    }
    recordAndGoOn(command);
}

void CnsMeasPntDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    if (key == ids_.edm) {
        requestSubApplication(2, command);
    } else if (key == ids_.all) {
        onKey(measure_keys::kAll, command);
    } else if (key == ids_.distance) {
        measure();
        stay(command);
    } else if (key == ids_.record) {
        // Unlike the all key, this one records the distance already held and never starts a
        // measurement.
        if (!distanceMeasured_) {
            ErrNoDistanceDlgC box;
            box.doModal();
            stay(command);
        } else if (checkId(idValid())) {
            recordAndGoOn(command);
        } else {
            stay(command);
        }
    } else if (key == ids_.enter) {
        nextState(endPoint_ ? ConstructionApplC::kEnterEnd : ConstructionApplC::kEnterStart, command);
    } else if (key == ids_.page1 || key == ids_.page0) {
        showPage(key == ids_.page1 ? 1 : 0);
        stay(command);
    } else {
        stay(command);
    }
}

void CnsMeasPntDlgC::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &targetHeightField_) {
        // The height is stored first because a refused one becomes the no-value; the held
        // measurement is then taken over again with what is really in force.
        storeTargetHeight();
        if (distanceMeasured_) {
            takeMeasurement();
        }
    } else if (field == &idField_) {
        checkDoublePointId(pointId_, 0, true, true);
    }
    stay(command);
}

// The ids fill IdsT by position. The softkey ids from edm to page0 must form an unbroken run,
// because addKeys counts through them.
CnsMeasStartPntDlgC::CnsMeasStartPntDlgC(ConstructionApplC* application)
    : CnsMeasPntDlgC(application,
                     {kDialogId, 9521, 9522, 9523, 9524, 9525, 9526, 9527, 9528, 9529, 9530, 9531, 9533}, false)
{
}

CnsMeasEndPntDlgC::CnsMeasEndPntDlgC(ConstructionApplC* application)
    : CnsMeasPntDlgC(application,
                     {kDialogId, 9541, 9542, 9543, 9544, 9545, 9546, 9547, 9548, 9549, 9550, 9551, 9552}, true)
{
}

// Typing the base points.

CnsEnterPntDlgC::CnsEnterPntDlgC(ConstructionApplC* application, const IdsT& ids, bool endPoint)
    : CnsDialogC(ids.dialog, application, ids.bar),
      ids_(ids),
      endPoint_(endPoint),
      pointId_(endPoint ? data_->endId : data_->startId),
      east_(endPoint ? data_->endE : data_->startE),
      north_(endPoint ? data_->endN : data_->startN),
      height_(endPoint ? data_->endH : data_->startH),
      idField_(ids.id, &pointId_, &prototype_),
      eastField_(ids.east, &east_, &prototype_, HUGE_VAL),
      northField_(ids.north, &north_, &prototype_, HUGE_VAL),
      heightField_(ids.height, &height_, &prototype_, HUGE_VAL)
{
    idField_.addOptions(1);
    addKeys(ids.search, ids.accept);
}

bool CnsEnterPntDlgC::isValid()
{
    return allValid({&idField_, &eastField_, &northField_, &heightField_, &softkeys_}, CnsDialogC::isValid());
}

void CnsEnterPntDlgC::onOpened()
{
    // searchPending_ separates the return from a point search from any other opening; it is
    // cleared at once so that a result is taken only once.
    if (searchPending_) {
        searchPending_ = false;
        data_->pointSearch.takeResult(&pointId_);
        const FSRecordKeyT key = data_->pointSearch.getFoundKey();
        if (key.isValid()) {
            char id[kPointIdBufferSize] = {};
            double east = HUGE_VAL;
            double north = HUGE_VAL;
            double height = HUGE_VAL;
            // The record is read into locals and copied only on success, so a failed read leaves
            // the coordinates in the fields untouched.
            if (getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) == 1) {
                pointId_ = UIStringC(id);
                east_ = east;
                north_ = north;
                height_ = height;
            }
            // Only east and north are required; a point without a height is accepted.
            if (!isSet(east_) || !isSet(north_)) {
                ErrPtDataInvDlgC box;
                box.doModal();
            }
        }
    }
    CnsDialogC::onOpened();
}

void CnsEnterPntDlgC::startSearch(const UIStringC& pattern, CommandC** command)
{
    auto* call = new ApplCmdC(0);
    // The search gets the address of the command pointer, so the pointer must be read again
    // afterwards: what it holds then is handed on.
    data_->pointSearch.start(&call, pattern, kProgramId, 0, kSearchMode, 0, 0);
    replaceCommand(command, call);
    (*command)->setTarget(this);
    searchPending_ = true;
}

void CnsEnterPntDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    if (key == ids_.search) {
        startSearch(pointId_, command);
    } else if (key == ids_.list) {
        startSearch(UIStringC("*"), command);
    } else if (key == ids_.accept) {
        // Plan coordinates and a valid id are needed before the point counts as typed. The height
        // may stay unset.
        if (!isSet(east_) || !isSet(north_) || checkPointId(pointId_, false) != 1) {
            ErrPtnCrdDlgC box;
            box.doModal();
            stay(command);
            return;
        }
        if (endPoint_) {
            // Typing does not replace measuring: the way leads back to measuring the same point.
            // The flag is what later sends finishBaseLine to the plausibility check, once both are
            // set.
            data_->endEntered = true;
            nextState(ConstructionApplC::kMeasureEnd, command);
        } else {
            // Checked on a copy, so the accepted start id stays as typed.
            UIStringC copy = pointId_;
            checkDoublePointId(copy, 0, true, false);
            data_->startEntered = true;
            nextState(ConstructionApplC::kMeasureStart, command);
        }
    } else {
        stay(command);
    }
}

void CnsEnterPntDlgC::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &idField_) {
        checkDoublePointId(pointId_, 0, true, true);
    }
    stay(command);
}

CnsEnterStartPntEnhC::CnsEnterStartPntEnhC(ConstructionApplC* application)
    : CnsEnterPntDlgC(application, {kDialogId, 9561, 9562, 9563, 9564, 9565, 9566, 9567, 9568}, false)
{
}

CnsEnterEndPntEnhC::CnsEnterEndPntEnhC(ConstructionApplC* application)
    : CnsEnterPntDlgC(application, {kDialogId, 9581, 9582, 9583, 9584, 9585, 9586, 9587, 9588}, true)
{
}

// The plausibility check.

CnsPlausibilityCheckDlgC::CnsPlausibilityCheckDlgC(ConstructionApplC* application)
    : CnsDialogC(kDialogId, application, 9604),
      givenField_(9601, &data_->givenLength, &prototype_, HUGE_VAL),
      measuredField_(9602, &data_->measuredLength, &prototype_, HUGE_VAL),
      differenceField_(9603, &data_->lengthDifference, &prototype_, HUGE_VAL)
{
    readOnly({&givenField_, &measuredField_, &differenceField_});
    addKeys(kMeasureAgainKey, kAcceptKey);
}

bool CnsPlausibilityCheckDlgC::isValid()
{
    return allValid({&givenField_, &measuredField_, &differenceField_, &softkeys_}, CnsDialogC::isValid());
}

void CnsPlausibilityCheckDlgC::onOpened()
{
    // Both lengths have to be there before their difference is formed, and all three before the
    // base class opens the dialog with them.
    data_->computeDesignBaseLine();
    data_->computeMeasuredBaseLine();
    data_->computeLengthDifference();
    CnsDialogC::onOpened();
}

void CnsPlausibilityCheckDlgC::measureAgain(CommandC** command)
{
    // Makes the measuring dialogs leave the ids alone instead of proposing new ones. With both
    // entered flags cleared, the next round skips this check unless both points are typed again.
    data_->keepIds = true;
    data_->resetBasePoints();
    data_->startEntered = data_->endEntered = false;
    nextState(ConstructionApplC::kMeasureStart, command);
}

void CnsPlausibilityCheckDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    if (key == kMeasureAgainKey) {
        measureAgain(command);
        return;
    }
    if (key != kAcceptKey) {
        stay(command);
        return;
    }
    // False leaves the command to this dialog, and the only way on is to measure both points
    // again.
    if (!setUpLine(command)) {
        measureAgain(command);
    }
}

// The layout.

CnsLayoutDlgC::CnsLayoutDlgC(ConstructionApplC* application)
    : CnsDialogC(kDialogId, application, 9627),
      idField_(kLayoutId, &data_->layoutId, &prototype_),
      targetHeightField_(kTargetHeight, &data_->targetHeight, &prototype_, HUGE_VAL),
      alongField_(kAlong, &data_->designAlong, &prototype_, HUGE_VAL),
      offsetField_(kOffset, &data_->designOffset, &prototype_, HUGE_VAL),
      heightField_(kHeight, &data_->designDh, &prototype_, HUGE_VAL),
      longitudinalField_(kLongitudinal, &data_->longitudinal, &prototype_, HUGE_VAL),
      heightDifferenceField_(kHeightDifference, &data_->heightDiff, &prototype_, HUGE_VAL),
      turnAngleField_(kTurnAngle, &data_->turnAngle, &prototype_, systemValue::horizontalAngle),
      lateralField_(kLateral, &data_->lateral, &prototype_, HUGE_VAL)
{
    // confirmKey needs the command a field has made of the Enter key, and onKey has to notice Ed
    // commands; without this flag handleEvent would keep both back.
    alwaysOwnKeys_ = true;
    idField_.addOptions(1);
    readOnly({&longitudinalField_, &heightDifferenceField_, &turnAngleField_, &lateralField_});
    softkeys_.addKey(kPage1Key, &prototype_);
    addKeys(kAsBuiltKey, kPage1bKey);
    // Only the differences of the last layout are cleared. The design point stays, so it is
    // offered again when the dialog comes back.
    data_->longitudinal = data_->lateral = data_->heightDiff = HUGE_VAL;
}

bool CnsLayoutDlgC::isValid()
{
    return allValid({&idField_, &targetHeightField_, &alongField_, &offsetField_, &heightField_,
                     &longitudinalField_, &heightDifferenceField_, &turnAngleField_, &lateralField_, &softkeys_},
                    CnsDialogC::isValid());
}

void CnsLayoutDlgC::onOpened()
{
    data_->readTargetHeight();
    // A distance does not outlast leaving the dialog, so the layout starts with the turn angle
    // alone.
    distanceMeasured_ = false;
    data_->computeLayout(1);
    if (searchPending_) {
        searchPending_ = false;
        UIStringC found;
        data_->pointSearch.takeResult(&found);
        const FSRecordKeyT key = data_->pointSearch.getFoundKey();
        // An id without a record is taken as a name only and leaves the design values as they are.
        // With neither, the search brought nothing and the id from before it is put back.
        if (!found.isEmpty() || key.isValid()) {
            if (!found.isEmpty()) {
                data_->layoutId = found;
            }
            if (key.isValid()) {
                char id[kPointIdBufferSize] = {};
                double east = HUGE_VAL;
                double north = HUGE_VAL;
                double height = HUGE_VAL;
                if (getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) == 1) {
                    data_->layoutId = UIStringC(id);
                    // The base line runs along North in the line system, so north is the distance
                    // along the line and east the offset from it. A point with east 2.0 and north
                    // 15.0 is laid out 15.0 along and 2.0 off the line.
                    data_->designOffset = east;
                    data_->designAlong = north;
                    data_->designDh = height;
                }
            }
            idCopy_ = data_->layoutId;
            if (isSet(data_->designOffset) && isSet(data_->designAlong)) {
                data_->computeLayout(1);
            } else {
                ErrPtDataInvDlgC box;
                box.doModal();
            }
        } else {
            data_->layoutId = idCopy_;
        }
    }
    // These copies are what confirmKey compares with to notice that the design point was edited.
    alongCopy_ = data_->designAlong;
    offsetCopy_ = data_->designOffset;
    heightCopy_ = data_->designDh;
    CnsDialogC::onOpened();
}

void CnsLayoutDlgC::measure()
{
    distanceMeasured_ = measureDistance(0) == 1;
    // The layout is computed again after a failed attempt too, since the flag has changed either
    // way.
    data_->computeLayout(mode());
}

void CnsLayoutDlgC::record()
{
    // With status 185 set the recording keeps the design point's id.
    const short previous = readStatus(status::pointIdSeries, 0);
    teskSetStatus(status::pointIdSeries, 1);
    // Recording takes the id by reference; the copy keeps the design point's own id unchanged.
    UIStringC id = data_->layoutId;
    recordUnder(id);
    // Put back whether or not the recording succeeded, so the setting holds for this one record
    // only.
    teskSetStatus(status::pointIdSeries, previous);
}

void CnsLayoutDlgC::measureAndRecord()
{
    if (!checkId(data_->isLayoutIdValid())) {
        return;
    }
    measure();
    if (distanceMeasured_ && data_->isLayoutIdValid()) {
        record();
    }
}

void CnsLayoutDlgC::startPointSearch(const UIStringC& pattern, CommandC** command)
{
    auto* call = new ApplCmdC(0);
    data_->pointSearch.start(&call, pattern, kProgramId, 0, kSearchMode, 0, 0);
    replaceCommand(command, call);
    (*command)->setTarget(this);
    searchPending_ = true;
}

// Runs on the Enter key, before handleCommand passes the same command to onField. Confirming the
// id looks the point up; confirming another field recomputes the layout and notes whether the
// design point has changed.
void CnsLayoutDlgC::confirmKey(CommandC** command)
{
    EventHandlerC* confirmed = *command != nullptr && (*command)->getType() == CommandC::User
                                   ? (*command)->getTarget()
                                   : nullptr;
    // The differences stay meaningful only while the design point is the same. With a distance
    // held, Enter on the target height or on no field gives mode 0, while Enter on the distance
    // along the line gives mode 1, the turn angle alone. Without a distance it is always 1.
    const int recomputeMode =
        distanceMeasured_ && (confirmed == nullptr || confirmed == &targetHeightField_) ? 0 : 1;
    bool taken = false;
    if (confirmed == &idField_) {
        const bool fixed = data_->findFixedPoint(data_->layoutId);
        const bool measured = data_->findMeasuredPoint(data_->layoutId);
        // The id exists both as a fixed and as a measured point, so the operator has to choose.
        // Returning here leaves idCopy_ at the earlier id, which onOpened restores if nothing is
        // chosen.
        if (fixed && measured) {
            startPointSearch(data_->layoutId, command);
            return;
        }
        if (!fixed && !measured) {
            ErrPtNotFoundDlgC box;
            box.doModal();
            startPointSearch(UIStringC("*"), command);
            return;
        }
        // Exactly one of the two was found at this point, so the one flag decides for all three
        // values.
        data_->designAlong = fixed ? data_->foundFixedN : data_->foundMeasN;
        data_->designOffset = fixed ? data_->foundFixedE : data_->foundMeasE;
        data_->designDh = fixed ? data_->foundFixedH : data_->foundMeasH;
        taken = true;
    }
    data_->computeLayout(recomputeMode);
    // The id is dropped once its values are edited, because it would name a different point:
    // loaded with 10.0 along and changed to 12.5, the point loses its id. Values just fetched by
    // id set taken and keep it. Exact comparison is right since the copies are plain assignments,
    // and two unset values count as equal.
    const bool changed = data_->designAlong != alongCopy_ || data_->designOffset != offsetCopy_ ||
                         data_->designDh != heightCopy_;
    if (changed && !taken) {
        data_->layoutId = UIStringC();
    }
    idCopy_ = data_->layoutId;
    alongCopy_ = data_->designAlong;
    offsetCopy_ = data_->designOffset;
    heightCopy_ = data_->designDh;
}

void CnsLayoutDlgC::onKey(std::uint32_t key, CommandC** command)
{
    // An Ed command gives up the held distance before the key itself is acted on, so an Enter in
    // the same call already finds no distance.
    if (*command != nullptr && (*command)->getType() == CommandC::Ed) {
        resetDistance();
        distanceMeasured_ = false;
    }
    switch (key) {
    case ui_keys::kEnter: confirmKey(command); return;
    case measure_keys::kDistance:
        measure();
        // This dialog also sees keys that a field has turned into a command, so only an empty slot
        // is filled and the field's command is kept.
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
        return;
    case measure_keys::kAll:
        measureAndRecord();
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
        return;
    default: return;
    }
}

// Follows every measurement event, with or without a distance, so the turn angle keeps up while
// the instrument is turned.
void CnsLayoutDlgC::onMeasurement() { data_->computeLayout(mode()); }

void CnsLayoutDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kPage1Key:
    case kPage1bKey: showPage(1); break;
    case kPage2Key: showPage(2); break;
    // Keys that leave the dialog return at once; the stay() after the switch would replace their
    // command.
    case kAsBuiltKey: nextState(ConstructionApplC::kAsBuilt, command); return;
    case kShiftKey: nextState(ConstructionApplC::kShiftLine, command); return;
    case kAllKey: measureAndRecord(); break;
    case kDistanceKey: measure(); break;
    case kRecordKey:
        // Without a distance the key does nothing; the id is checked, with its box, only when
        // there is something to record.
        if (distanceMeasured_ && checkId(data_->isLayoutIdValid())) {
            record();
        }
        break;
    case kEdmKey: requestSubApplication(2, command); return;
    default: break;
    }
    stay(command);
}

void CnsLayoutDlgC::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &targetHeightField_) {
        storeTargetHeight();
        data_->computeLayout(mode());
    }
    stay(command);
}

// The as-built check.

CnsAsBuiltCheckDlgC::CnsAsBuiltCheckDlgC(ConstructionApplC* application)
    : CnsDialogC(kDialogId, application, 9647),
      idField_(9641, &data_->asBuiltId, &prototype_),
      targetHeightField_(9642, &data_->targetHeight, &prototype_, HUGE_VAL),
      alongField_(9643, &data_->asBuiltAlong, &prototype_, HUGE_VAL),
      offsetField_(9644, &data_->asBuiltOffset, &prototype_, HUGE_VAL),
      heightField_(9645, &data_->asBuiltDh, &prototype_, HUGE_VAL),
      plan_(std::make_unique<ReflectorPositionAdgC>(9646, &data_->asBuiltOffset, &data_->asBuiltAlong,
                                                    &data_->stationOffset, &data_->stationAlong))
{
    idField_.addOptions(1);
    readOnly({&alongField_, &offsetField_, &heightField_});
    addKeys(kLayoutKey, kPage0Key);
    // Each new dialog starts with a free id and no values, so an earlier check is not shown as the
    // current one.
    getNextFreePointId(data_->asBuiltId, 0, false);
    data_->asBuiltAlong = data_->asBuiltOffset = data_->asBuiltDh = HUGE_VAL;
}

bool CnsAsBuiltCheckDlgC::isValid()
{
    return allValid({&idField_, &targetHeightField_, &alongField_, &offsetField_, &heightField_, plan_.get(),
                     &softkeys_},
                    CnsDialogC::isValid());
}

void CnsAsBuiltCheckDlgC::onOpened()
{
    data_->readTargetHeight();
    if (distanceMeasured_) {
        data_->computeAsBuilt();
    }
    CnsDialogC::onOpened();
}

void CnsAsBuiltCheckDlgC::measure()
{
    distanceMeasured_ = measureDistance(0) == 1;
    if (distanceMeasured_) {
        data_->computeAsBuilt();
    }
}

void CnsAsBuiltCheckDlgC::record()
{
    if (data_->isAsBuiltIdValid()) {
        // The id itself is passed and not a copy, so a change made to it while recording stays in
        // the field. The validity test is needed here because the record key comes without one.
        recordUnder(data_->asBuiltId);
    }
    checkDoublePointId(data_->asBuiltId, 0, true, false);
}

void CnsAsBuiltCheckDlgC::onKey(std::uint32_t key, CommandC** command)
{
    if (key == measure_keys::kDistance) {
        measure();
    } else if (key == measure_keys::kAll) {
        // A wrong id stops before measuring. The distance key needs no id, since it only shows the
        // values.
        if (checkId(data_->isAsBuiltIdValid())) {
            measure();
            if (distanceMeasured_) {
                record();
            }
        }
    } else {
        // Other keys leave the command as the fields made it.
        return;
    }
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

void CnsAsBuiltCheckDlgC::onMeasurement()
{
    if (distanceMeasured_) {
        data_->computeAsBuilt();
    }
}

void CnsAsBuiltCheckDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kLayoutKey: nextState(ConstructionApplC::kLayout, command); return;
    case kShiftKey: nextState(ConstructionApplC::kShiftLine, command); return;
    case kEdmKey: requestSubApplication(2, command); return;
    case kAllKey: onKey(measure_keys::kAll, command); break;
    case kDistanceKey: measure(); break;
    case kRecordKey:
        if (distanceMeasured_) {
            record();
        }
        break;
    case kPage1Key: showPage(1); break;
    case kPage0Key: showPage(0); break;
    default: break;
    }
    stay(command);
}

void CnsAsBuiltCheckDlgC::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &targetHeightField_) {
        storeTargetHeight();
        // The new target height changes the as-built values only if there is a distance to compute
        // them from.
        if (distanceMeasured_) {
            data_->computeAsBuilt();
        }
    } else if (field == &idField_) {
        checkDoublePointId(data_->asBuiltId, 0, true, true);
    }
    stay(command);
}

// The line shift.

CnsShiftLineDlgC::CnsShiftLineDlgC(ConstructionApplC* application)
    : CnsDialogC(kDialogId, application, 9664),
      offsetField_(9661, &data_->shiftOffset, &prototype_, HUGE_VAL),
      alongField_(9662, &data_->shiftAlong, &prototype_, HUGE_VAL),
      heightField_(9663, &data_->shiftHeight, &prototype_, HUGE_VAL)
{
    addKeys(kZeroKey, kApplyKey);
}

bool CnsShiftLineDlgC::isValid()
{
    return allValid({&offsetField_, &alongField_, &heightField_, &softkeys_}, CnsDialogC::isValid());
}

// Zero and negate change only the three entries; the base line itself moves when the apply key is
// pressed.
void CnsShiftLineDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kZeroKey: data_->shiftOffset = data_->shiftAlong = data_->shiftHeight = 0.0; break;
    case kNegateKey:
        for (double* shift : {&data_->shiftOffset, &data_->shiftAlong, &data_->shiftHeight}) {
            // An unset value must be skipped: negated, it would become minus infinity, which no
            // longer equals the no-value and would pass as a real shift. A set 0.25 becomes -0.25,
            // and a second press brings it back.
            if (isSet(*shift)) {
                *shift = -*shift;
            }
        }
        break;
    case kApplyKey:
        data_->shiftBaseLine();
        // The shift can be called from both the layout and the as-built check, so the way back is
        // read from the shared data and not fixed here.
        nextState(data_->previousState, command);
        return;
    default: break;
    }
    stay(command);
}
