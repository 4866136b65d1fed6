/*
 * Guides the surveyor to a computed point by showing the turn, the distance and the height still
 * missing, and records those differences. Opening the dialog loads the point list, the corrections
 * and the orientation face; update() then picks the target, rereads station and measurement, and
 * calls computeStakeOut(). Measurement events, confirmed entries and a new choice in the list all
 * lead back to update(), so the members it fills are what the fields show and what
 * recordStakeOut() stores. Missing numbers travel through the calculation as kNoValue.
 */
#include "programs/cogo/COGOStoDlgC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSCogoRecords.h"
#include "platform/Angles.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr double kNoValue = COGOWorkAreaC::kNoValue;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kSysTextSize = 256;
// Direction words: the turn to the left or right, the target nearer or farther (up or down).
constexpr int kTextIncrease = 14;
constexpr int kTextDecrease = 15;
constexpr int kTextLeft = 16;
constexpr int kTextRight = 17;
// Differences down to this count as zero for their direction word.
constexpr double kDirectionTolerance = -0.000001;

// Each value is tested with this before it enters a calculation. NaN also counts as not set,
// because a comparison with it is false.
bool isSet(double value)
{
    return value < kNoValue;
}

// Turns a failed read and an unset result into the same kNoValue, so callers need no error code.
// The second number is required by the call but not used.
double readValue(unsigned short id)
{
    double value = kNoValue;
    double second = kNoValue;
    if (getSysValueWithRetry(id, kRelationCurrent, value, second) != 0 || !isSet(value)) {
        return kNoValue;
    }
    return value;
}

void directionText(double difference, UIStringC& text)
{
    if (!isSet(difference)) {
        text = UIStringC("---");
        return;
    }
    // The small negative tolerance keeps rounding noise from flipping the word: -0.0000005 still
    // gives kTextIncrease, while -0.01 gives kTextDecrease.
    text = UIStringC(difference >= kDirectionTolerance ? kTextIncrease : kTextDecrease);
}
} // namespace

// The two height fields carry confirm_, so an entry in them comes back to onUserCommand() and
// triggers a new calculation. The three difference fields have no command, as they only show
// results.
COGOStoDlgC::COGOStoDlgC(COGOApplC& program)
    : UserDialogAdgC(kDialogId, 0), program_(program),
      targetHeightField_(kTargetHeightField, &targetHeight_, &confirm_, kNoValue),
      pointHeightField_(kPointHeightField, &pointHeight_, &confirm_, kNoValue),
      turnField_(11349, &turnAngle_, nullptr, 0), distanceField_(11350, &distanceDifference_, nullptr, kNoValue),
      heightField_(11351, &heightDifference_, nullptr, kNoValue), turnTextField_(11352, &turnText_, nullptr),
      distanceTextField_(11353, &distanceText_, nullptr), heightTextField_(11354, &heightText_, nullptr)
{
    for (const std::int16_t key : {kAllKey, kEdmKey, kBackKey, kDistKey, kRecordKey}) {
        softkeys_.addKey(key, &confirm_);
    }
    resetDistance();
}

bool COGOStoDlgC::isValid()
{
    return UserDialogAdgC::isValid() && targetHeightField_.isValid() && pointHeightField_.isValid() &&
           turnField_.isValid() && distanceField_.isValid() && heightField_.isValid() && softkeys_.isValid();
}

void COGOStoDlgC::onOpened()
{
    if (const DialogAdgC* top = program_.topDialog()) {
        program_.setCurrentDialogId(top->getId());
    }
    COGOWorkAreaC& area = program_.getWorkArea();
    title_ = program_.getResultTitle();
    pointList_.setItem(0, &area.resultPointId, &confirm_);
    // Under these two titles the result can have a second point, so its id becomes the second list
    // item. update() later tells the two solutions apart by the selected id.
    if (title_ == UIStringC(169) || title_ == UIStringC(170)) {
        pointList_.setItem(1, &area.secondResultPointId, &confirm_);
    }
    // An existing selection is kept, so opening the dialog again does not jump back to the first
    // point.
    if (pointList_.getSelectedIndex() == SelectionListAdgC::kNone) {
        pointList_.selectInitial(0);
    }
    targetHeight_ = readValue(systemValue::targetHeight);
    seaLevelPpm_ = readValue(systemValue::seaLevelPpm);
    projectionPpm_ = readValue(systemValue::projectionPpm);
    // Stored as 0 when the status reads 1, otherwise as 1; computeStakeOut() relies on this
    // coding. The face and the corrections are read only at opening, and must be there before
    // update() uses them.
    face_ = readStatus(status::orientationFace, 0) == 1 ? 0 : 1;
    update();
    UserDialogAdgC::onOpened();
}

void COGOStoDlgC::readStation()
{
    stationEast_ = readValue(systemValue::stationEast);
    stationNorth_ = readValue(systemValue::stationNorth);
}

void COGOStoDlgC::readMeasurement()
{
    measuredHz_ = readValue(systemValue::horizontalAngle);
    measuredV_ = readValue(systemValue::verticalAngle);
    measuredDistance_ = readValue(systemValue::horizontalDistance);
    measuredHeight_ = readValue(systemValue::pointHeight);
}

// Gives the shortest turn from angle to azimuth, above -pi and up to pi, positive to the right.
// Adding two full turns keeps the fmod() argument from going negative. In degrees, angle 350 and
// azimuth 10 give 380, then 20, a turn of 20 to the right; angle 10 and azimuth 350 give 340, then
// -20, a turn to the left.
double COGOStoDlgC::angleDifference(double angle, double azimuth)
{
    if (!isSet(angle) || !isSet(azimuth)) {
        return kNoValue;
    }
    double difference = std::fmod(azimuth - angle + 4.0 * angles::kPi, 2.0 * angles::kPi);
    if (difference > angles::kPi) {
        difference -= 2.0 * angles::kPi;
    }
    return difference;
}

// Each result needs all of its own inputs and otherwise becomes kNoValue, so a missing distance
// still leaves the turn usable. Differences are target minus measured: a positive one means
// farther away or higher up.
void COGOStoDlgC::computeStakeOut()
{
    const bool located = isSet(targetEast_) && isSet(targetNorth_) && isSet(stationEast_) && isSet(stationNorth_);
    // East comes first in atan2() so that the angle counts clockwise from north: 10 east and 10
    // north of the station give 45 degrees.
    azimuthToTarget_ = located ? std::atan2(targetEast_ - stationEast_, targetNorth_ - stationNorth_) : kNoValue;
    // The two corrections are parts per million and are added before scaling. A distance of 100
    // with corrections of 20 and 30 becomes 100 * 1.00005 = 100.005.
    reducedDistance_ = isSet(measuredDistance_) && isSet(seaLevelPpm_) && isSet(projectionPpm_)
                           ? measuredDistance_ * (1.0 + (projectionPpm_ + seaLevelPpm_) * 0.000001)
                           : kNoValue;
    stationToTarget_ = located ? std::hypot(targetEast_ - stationEast_, targetNorth_ - stationNorth_) : kNoValue;
    // The direction to the target is compared in the face in which the orientation was set.
    double hz = measuredHz_;
    // A vertical angle above pi means the second telescope face. When the current face differs
    // from the one coded in face_, half a turn is added to the direction; angleDifference()
    // removes any full turn that results.
    if (isSet(hz) && isSet(measuredV_) &&
        ((measuredV_ > angles::kPi && face_ == 1) || (measuredV_ <= angles::kPi && face_ == 0))) {
        hz += angles::kPi;
    }
    turnAngle_ = angleDifference(hz, azimuthToTarget_);
    distanceDifference_ =
        isSet(stationToTarget_) && isSet(reducedDistance_) ? stationToTarget_ - reducedDistance_ : kNoValue;
    heightDifference_ = isSet(pointHeight_) && isSet(measuredHeight_) ? pointHeight_ - measuredHeight_ : kNoValue;
}

// The slot of the target follows from the calculation, and a kind without a computed point leaves
// it 0, which makes the coordinates kNoValue. The target has to be set before computeStakeOut()
// runs.
void COGOStoDlgC::update()
{
    COGOWorkAreaC& area = program_.getWorkArea();
    int target = 0;
    switch (area.calculationType) {
    case COGOWorkAreaC::kTraverse: target = 2; break;
    case COGOWorkAreaC::kBearingBearing:
    case COGOWorkAreaC::kSetPoint:
    case COGOWorkAreaC::kExtension: target = 3; break;
    case COGOWorkAreaC::kBearingDistance:
    case COGOWorkAreaC::kDistanceDistance: {
        const UIStringC* selected = pointList_.getSelectedText();
        // The solution is recognised by comparing ids, which works because the result dialog
        // refuses the same id for both. Without a selection the first solution, slot 3, is used.
        target = selected == nullptr || *selected == area.resultPointId ? 3 : 4;
        break;
    }
    case COGOWorkAreaC::kFourPoint: target = 5; break;
    case COGOWorkAreaC::kDistanceOffset: target = 4; break;
    case COGOWorkAreaC::kPlaneOffset:
        target = 5;
        // The plane offset also computes a height, so the height to stake out is taken from the
        // point again at every update.
        pointHeight_ = area.point(5).height;
        break;
    default: break;
    }
    targetEast_ = target != 0 ? area.point(target).east : kNoValue;
    targetNorth_ = target != 0 ? area.point(target).north : kNoValue;
    readMeasurement();
    readStation();
    computeStakeOut();
    // Before the first distance the whole way from the station is shown.
    if (noDistanceYet_ != 0) {
        // Has to come after computeStakeOut(), which has just set the difference from the measured
        // distance, and before the direction words are chosen from it.
        distanceDifference_ = stationToTarget_;
    }
    turnText_ = UIStringC(isSet(turnAngle_) && turnAngle_ < kDirectionTolerance ? kTextLeft : kTextRight);
    directionText(distanceDifference_, distanceText_);
    directionText(heightDifference_, heightText_);
}

// Stores the differences as they stand in the members without measuring or calculating, so a
// caller with a new measurement must run update() first. True also covers the case where records
// go to the interface and nothing is stored here; false means that the error box has been shown.
bool COGOStoDlgC::recordStakeOut()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    if (recordsGoToInterface()) {
        return true;
    }
    char job[kSysTextSize] = {};
    if (teskGetSysAscii(systemText::currentJob, job) != 0) {
        job[0] = '\0';
    }
    // Job name and point id are both cut to 16 characters for the record, whatever the larger
    // buffers hold. An unreadable job name or a missing selection leaves an empty text, and the
    // record is still written.
    job[16] = '\0';
    char pointId[64] = {};
    if (const UIStringC* selected = pointList_.getSelectedText()) {
        selected->toAscii(pointId, sizeof pointId);
    }
    pointId[16] = '\0';
    FSCOGOStoResultC record;
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(COGOApplC::kProgramId);
    record.setApplicationSubId(0);
    record.setFlag(false);
    record.setJobName(job);
    record.setText1(pointId);
    record.setValue1(pointHeight_);
    record.setValue2(targetHeight_);
    record.setValue3(distanceDifference_);
    record.setValue4(heightDifference_);
    record.setValue5(turnAngle_);
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    teskBeepLong();
    return true;
}

void COGOStoDlgC::measureDistanceOnly()
{
    // From here on update() shows the remaining distance instead of the whole way. The fields are
    // not refreshed in this method; handleEvent() does that when a Measurement event arrives.
    noDistanceYet_ = 0;
    measureDistance(0);
}

void COGOStoDlgC::measureAndRecord()
{
    noDistanceYet_ = 0;
    // Any result but 1 means there is no new distance, so nothing is recorded.
    if (measureDistance(0) != 1) {
        return;
    }
    // The record holds the differences of this measurement.
    update();
    if (recordStakeOut()) {
        showRecordedNotice();
    }
}

void COGOStoDlgC::openEdmSettings(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
    replaceCommand(command, call);
}

// Builds a new result dialog for the calculation still held in the work area; nothing is computed
// again here.
void COGOStoDlgC::backToResult(CommandC** command)
{
    cogo::replaceDialogBy(command, program_.newResultDialog(program_.getWorkArea().calculationType));
}

void COGOStoDlgC::handleEvent(EventC* event, CommandC** command)
{
    // The next handler sees the measurement first. If it answers with a command, that command
    // stands and no update follows; otherwise the fields are refreshed and the event is marked as
    // used.
    if (event->getType() == EventC::Measurement) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            update();
            cogo::consumeKey(command);
        }
        return;
    }
    cogo::routeEvent(
        *this, event, command, [&](std::uint32_t code) { handleKey(code, command); },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGOStoDlgC::handleKey(std::uint32_t code, CommandC** command)
{
    // A command already present means that a field has used the key, so it must not trigger a
    // second action. The left and right keys of the point list are the one case that still needs a
    // new calculation.
    if (*command != nullptr) {
        // Another point chosen in the list.
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && (*command)->getTarget() == &pointList_) {
            update();
        }
        return;
    }
    switch (code) {
    case ui_keys::kEsc: backToResult(command); return;
    case ui_keys::kUser1:
    case ui_keys::kUser2: handleUserKey(code, command); return;
    case ui_keys::kDistance:
        cogo::consumeKey(command);
        measureDistanceOnly();
        return;
    case ui_keys::kAll:
        cogo::consumeKey(command);
        measureAndRecord();
        return;
    default: return;
    }
}

void COGOStoDlgC::handleUserKey(std::uint32_t code, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(code);
    // Switching the target is handled here because the differences must be refreshed afterwards.
    // Other functions get the command slot and may fill it themselves.
    if (function == kFncEdmTarget) {
        switchEdmTarget(COGOApplC::kProgramId, true, false);
        cogo::consumeKey(command);
        update();
        return;
    }
    runFncFunction(function, COGOApplC::kProgramId, command);
}

void COGOStoDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onUserCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void COGOStoDlgC::onUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kAllKey:
            cogo::consumeKey(command);
            measureAndRecord();
            return;
        // These two keys put their own command in the slot, so consumeKey() is left out; it
        // belongs to the keys that stay in this dialog.
        case kEdmKey: openEdmSettings(command); return;
        case kBackKey: backToResult(command); return;
        case kDistKey:
            cogo::consumeKey(command);
            measureDistanceOnly();
            return;
        case kRecordKey:
            cogo::consumeKey(command);
            // Records the differences now on display, without a new measurement.
            if (recordStakeOut()) {
                showRecordedNotice();
            }
            return;
        default: cogo::consumeKey(command); return;
        }
    }
    // The new height goes to the system before update() reads the measured values back, so they
    // are read with the height already in force.
    if (target == &targetHeightField_) {
        teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    }
    if (target == &pointList_ || target == &targetHeightField_ || target == &pointHeightField_) {
        update();
    }
    cogo::consumeKey(command);
}
