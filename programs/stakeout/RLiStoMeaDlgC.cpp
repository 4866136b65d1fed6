/*
 * Guides the user to a point given by its values along and across a reference line and records how
 * far the measured point lies from it. The constructor turns the stake values of the shared model
 * into target coordinates and puts them into stakeout_. After a measurement, a recording or a new
 * reflector height, updateFromMeasurement copies the differences from stakeout_ into the members
 * behind the fields. Hard keys come in through handleEvent, softkeys and edited fields through
 * handleCommand, and both lead to the same measuring and recording methods. recordPoint stores
 * nothing until distanceMeasured_ is set.
 */
#include "programs/stakeout/RLiStoMeaDlgC.h"

#include <cmath>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kNoValue = HUGE_VAL;

// An id that does not convert to ASCII within the buffer becomes an empty string, so no
// half-converted text reaches a record.
void toRecordId(const UIStringC& pointId, char (&id)[RefLineModelC::kJobNameSize])
{
    if (!pointId.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
}

} // namespace

RLiStoMeaDlgC::RLiStoMeaDlgC()
    : LiteCodingDlgC(kDialogId, kDialogId),
      model_(RefLineModelC::getInstance()),
      reflectorHeight_(kNoValue),
      acrossOffset_(kNoValue),
      alongOffset_(kNoValue),
      heightDifference_(kNoValue),
      directionDifference_(kNoValue),
      distanceDifference_(kNoValue),
      hz_(kNoValue),
      v_(kNoValue),
      measuredEast_(kNoValue),
      measuredNorth_(kNoValue),
      measuredHeight_(kNoValue),
      pointIdField_(kPointId, &pointId_, &prototype_),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      directionTextField_(kDirectionText, &directionText_, nullptr),
      directionField_(kDirection, &directionDifference_, nullptr, 0),
      distanceField_(kDistance, &distanceDifference_, nullptr, kNoValue),
      heightField_(kHeight, &heightDifference_, nullptr, kNoValue),
      alongField_(kAlong, &alongOffset_, nullptr, kNoValue),
      acrossField_(kAcross, &acrossOffset_, nullptr, kNoValue),
      distanceTextField_(kDistanceText, &distanceText_, nullptr),
      heightTextField_(kHeightText, &heightText_, nullptr),
      alongTextField_(kAlongText, &alongText_, nullptr),
      acrossTextField_(kAcrossText, &acrossText_, nullptr),
      measuredEastField_(kMeasuredEast, &measuredEast_, nullptr, kNoValue),
      measuredNorthField_(kMeasuredNorth, &measuredNorth_, nullptr, kNoValue),
      measuredHeightField_(kMeasuredHeight, &measuredHeight_, nullptr, kNoValue),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle)
{
    // The keys share one prototype command, so a command does not say which key was pressed;
    // handleUserCommand asks the softkey bar for that.
    for (std::int16_t key : {kDistanceKey, kRecordKey, kStakeoutPageKey, kTargetHeightKey, kBackPageKey, kEdmKey,
                             kEdmTargetKey}) {
        getSoftkeys().addKey(key, &prototype_);
    }
    // The station has to be current before the line is defined, because the definition takes it as
    // an input.
    model_.station.refresh();
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    // The target's height difference is taken against the height that the line definition chose.
    setRefLineResult1(model_.stakeOffset);
    // Slot 1 takes the offset and slot 2 the value along the line. The target record in
    // recordPoint holds them the other way round, along first.
    setRefLineResult2(model_.stakeAlong);
    setRefLineResult3(model_.stakeHeightDifference);
    computeRefLineStakeTarget(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2]);
    // The slots have served as inputs for the target. They are cleared so that no stake value
    // stays behind to be read as a measured result.
    resetRefLineResults12();
    resetRefLineResult3();
    resetRefLineSlopeValues();
    // The reset comes before the three assignments, so the target goes into a fresh stake-out
    // record.
    stakeout_.reset();
    stakeout_.targetEast = getRefLineTargetEast();
    stakeout_.targetNorth = getRefLineTargetNorth();
    stakeout_.targetHeight = getRefLineTargetHeight();
}

RLiStoMeaDlgC::~RLiStoMeaDlgC() { close(); }

bool RLiStoMeaDlgC::refresh()
{
    if (!LiteCodingDlgC::refresh()) {
        return false;
    }
    LeafAdgC* const fields[] = {&pointIdField_,       &reflectorHeightField_, &directionTextField_,
                                &directionField_,     &distanceField_,        &heightField_,
                                &alongField_,         &acrossField_,          &distanceTextField_,
                                &heightTextField_,    &alongTextField_,       &acrossTextField_,
                                &measuredEastField_,  &measuredNorthField_,   &measuredHeightField_,
                                &hzField_,            &vField_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RLiStoMeaDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readRefLineValue(systemValue::targetHeight);
    // The distance is given up only if a recording has used it. One that was measured but not yet
    // recorded survives a reopening and can still be stored.
    if (readStatus(status::measurementState, 0) == 0 && recorded_) {
        distanceMeasured_ = false;
    }
    updateFromMeasurement();
    teskMeasAngle();
    LiteCodingDlgC::onOpened();
}

void RLiStoMeaDlgC::onClosing()
{
    storePointIdSetting(pointId_, 0);
    LiteCodingDlgC::onClosing();
}

// The fields hold pointers to these members, so a new value must be written here to be seen. The
// angle and the offsets are copied in both cases, while distance and height stay at kNoValue until
// a distance has been tried for the first time.
void RLiStoMeaDlgC::updateFromMeasurement()
{
    using namespace sto_texts;
    hz_ = readRefLineValue(systemValue::horizontalAngle);
    v_ = readRefLineValue(systemValue::verticalAngle);
    stakeout_.updateFromMeasurement();
    directionDifference_ = stakeout_.directionDifference;
    alongOffset_ = stakeout_.alongOffset;
    acrossOffset_ = stakeout_.acrossOffset;
    measuredEast_ = stakeout_.measuredEast;
    measuredNorth_ = stakeout_.measuredNorth;
    measuredHeight_ = stakeout_.measuredHeight;
    if (!noDistanceYet_) {
        distanceDifference_ = stakeout_.distanceDifference;
        heightDifference_ = stakeout_.heightDifference;
    } else {
        distanceDifference_ = heightDifference_ = kNoValue;
    }
    // The words are chosen last because they depend on the final values: a distance or height just
    // set to kNoValue must not keep the word of an older one.
    directionText_ = bySign(directionDifference_, kRight, kLeft, false);
    alongText_ = bySign(alongOffset_, kUp, kDown, true);
    acrossText_ = bySign(acrossOffset_, kRight, kLeft, true);
    distanceText_ = bySign(distanceDifference_, kUp, kDown, true);
    heightText_ = bySign(heightDifference_, kUp, kDown, true);
}

// noDistanceYet_ is cleared before the outcome is known and is not set again, so even a failed
// attempt ends the blanking of distance and height. A failure also clears distanceMeasured_, and
// recordPoint then refuses until a new distance succeeds.
void RLiStoMeaDlgC::measureOnly()
{
    noDistanceYet_ = false;
    distanceMeasured_ = measureDistance(0) == 1;
    updateFromMeasurement();
}

// Stores three records in turn: the target's line values, the measurement and the stake-out
// differences. A false result comes from the two checks at the top, before anything is stored.
// Past them the result is true, even if a record did not go in and was reported.
bool RLiStoMeaDlgC::recordPoint()
{
    if (checkCompensatorInRange(1) == 0) {
        return false;
    }
    if (!distanceMeasured_) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    char id[RefLineModelC::kJobNameSize] = {};
    toRecordId(pointId_, id);
    FSRefLineOffsetC target;
    RefLineModelC::stampRecord(target);
    target.setPointId(id);
    target.setValue1(model_.stakeAlong);
    target.setValue2(model_.stakeOffset);
    target.setValue3(model_.stakeHeightDifference);
    bool everyRecordStored = target.store();

    // recordMeasurement reports success through the id, which it changes once the point is stored.
    // With "12" on display, coming back with another id means recorded, and coming back with "12"
    // means not recorded. The copy is needed for this test and for the result record below.
    const UIStringC recordedId = pointId_;
    recordMeasurement(RefLineApplC::kProgramId, 0, false, pointId_, &getCodingState(), distanceMeasured_, true);
    if (pointId_ != recordedId) {
        recorded_ = true;
    } else {
        everyRecordStored = false;
    }
    checkDoublePointId(pointId_, 0, true, false);
    // The result record takes its values from the display members, so they are brought up to date
    // before it is filled.
    updateFromMeasurement();

    FSRefLineResultC result;
    RefLineModelC::stampRecord(result);
    // pointId_ may already name the next point. The copied id keeps the result under the same id
    // as the target record.
    toRecordId(recordedId, id);
    result.setPointId(id);
    result.setValue1(reflectorHeight_);
    result.setValue2(alongOffset_);
    result.setValue3(acrossOffset_);
    result.setValue4(heightDifference_);
    result.setValue5(directionDifference_);
    result.setValue6(distanceDifference_);
    // Clearing recorded_ keeps distanceMeasured_ set further down, so the user can try again
    // without a new measurement.
    if (!result.store()) {
        recorded_ = false;
        everyRecordStored = false;
    }
    // The notice says only what is true: a record that did not go in is reported instead.
    if (everyRecordStored) {
        RLiMsgStoreResDlgC box;
        box.doModal();
    } else {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
    // A recorded distance is used up here: the next recording needs its own measurement, or
    // recordPoint shows the missing distance message.
    if (readStatus(status::measurementState, 0) == 0 && recorded_) {
        distanceMeasured_ = false;
        updateFromMeasurement();
    }
    return true;
}

void RLiStoMeaDlgC::measureAndRecord()
{
    noDistanceYet_ = false;
    // Unlike measureOnly, a failure here leaves distanceMeasured_ as it was. An earlier distance
    // can then still be recorded, and without one recordPoint reports the lack.
    if (measureDistance(0) == 1) {
        distanceMeasured_ = true;
    }
    recordPoint();
    // recordPoint returns early when a check fails and then updates nothing, so the new
    // measurement is brought to the fields here.
    updateFromMeasurement();
}

void RLiStoMeaDlgC::showStakeoutPage()
{
    if (!distanceMeasured_) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return;
    }
    // The page is remembered only when coming from another one. From page 1, savedPage_ becomes 1,
    // and a second press on the stake-out page leaves it at 1; otherwise the way back would lead
    // to the stake-out page itself.
    if (getPageIndex() != kStakeoutPage) {
        savedPage_ = getPageIndex();
    }
    showPage(kStakeoutPage);
}

void RLiStoMeaDlgC::handleEscape(CommandC** command)
{
    const std::int16_t page = getPageIndex();
    if (page == 1 || page == 2) {
        showPage(0);
    } else if (page == kStakeoutPage) {
        showPage(savedPage_);
    } else {
        // Only the first page leaves the dialog. This command carries the dialog id instead of 0,
        // so handleCommand passes it to the base class and not to handleUserCommand.
        auto* back = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kBackValue);
        back->setTarget(this);
        replaceCommand(command, back);
        return;
    }
    replaceCommand(command, new NopCmdC(0));
}

// Expects *command to be null, since the new command is assigned without releasing an old one;
// handleEvent checks this before the call.
bool RLiStoMeaDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc: handleEscape(command); return true;
    case ui_keys::kDistance:
        measureOnly();
        *command = new NopCmdC(0);
        return true;
    case ui_keys::kAll:
        // Left unconsumed: the program goes back to the definition for the next point.
        measureAndRecord();
        return true;
    case ui_keys::kEdmTarget: showPage(1); break;
    case ui_keys::kPageToggle: showPage(0); break;
    case ui_keys::kHome: showPage(2); break;
    default: return false;
    }
    *command = new NopCmdC(0);
    return true;
}

void RLiStoMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    const auto ownKey = [&](const KeyEvtC& key) {
        // The coding keys get their turn only if the dialog did not take the key and no command
        // has been set.
        if (*command == nullptr && !handleKey(key.getKeyCode(), command) && *command == nullptr) {
            handleCodingKeys(event, command);
        }
    };
    const auto onMeasurement = [this] {
        updateFromMeasurement();
        if (edmIsTracking()) {
            updateFromMeasurement();
        }
    };
    if (!routeMeasuringEvent(*this, event, command, ownKey, onMeasurement)) {
        LiteCodingDlgC::handleEvent(event, command);
    }
}

void RLiStoMeaDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // Id 0 is that of prototype_, which the fields and softkeys send. Other commands belong to the
    // base class.
    if ((*command)->getType() == CommandC::User && (*command)->getId() == 0) {
        handleUserCommand(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

void RLiStoMeaDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, true);
        return;
    }
    if (target == &reflectorHeightField_) {
        // The height has to reach the system value first, because the update is not given
        // reflectorHeight_.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        updateFromMeasurement();
        return;
    }
    if (target != &getSoftkeys()) {
        return;
    }
    switch (getSoftkeys().getPressedKey()) {
    case kDistanceKey: measureOnly(); break;
    case kRecordKey:
        recordPoint();
        showPage(savedPage_);
        break;
    // This case and the target height case put their own command in place and return at once, as
    // the NopCmdC after the switch would replace it.
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    case kEdmTargetKey: switchEdmTarget(RefLineApplC::kProgramId, true, false); break;
    case kStakeoutPageKey: showStakeoutPage(); break;
    case kBackPageKey: showPage(savedPage_); break;
    default: return;
    }
    replaceCommand(command, new NopCmdC(0));
}
