/*
 * Measures points against the reference line, shows the results on several pages and records them.
 * computeFromMeasurement() reads the measured coordinates by system value id, hands them to the
 * line geometry functions and copies their results into the members that the fields point to.
 * Those functions keep the line and the latest results outside the dialog, so defineRefLine() has
 * to run before the first computation and again when the base points change. Keys arrive through
 * handleEvent(), soft keys and edited fields through handleCommand(), and both lead to the same
 * measuring and recording methods. While distanceMeasured_ is false the results stay blank and
 * recordPoint() refuses.
 */
#include "programs/stakeout/RLiRefMeaDlgC.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSRefLineRecords.h"
#include "platform/Angles.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

// Marks a value as unknown. It compares equal to itself, unlike a NaN, so known() can be a plain
// comparison; the distance and coordinate fields are given the same mark.
constexpr double kNoValue = HUGE_VAL;

// Labels and the crossing's side texts.
constexpr int kLevelAlongLabel = 13938;
constexpr int kInclinedAlongLabel = 13939;
constexpr int kLevelHeightLabel = 13913;
constexpr int kInclinedHeightLabel = 13945;
constexpr int kCrossingBetweenText = 13931;
constexpr int kCrossingBeyondText = 13932;
constexpr int kBelowLineText = 13933;
constexpr int kAboveLineText = 13934;

// Up and Down go round pages 0 to 3; the side pages and the crossing page lie outside this ring.
constexpr int kLastMainPage = 3;
constexpr std::int16_t kFirstSidePage = 5;
constexpr std::int16_t kSecondSidePage = 6;

bool known(double value) { return value != kNoValue; }

// Falls back to kNoValue when the read does not return 1, so a failed read shows up as unknown
// instead of as an old number.
double readValue(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    return readMeasurementValue(id, kRelationCurrent, display, value) == 1 ? value : kNoValue;
}

// For a slot that already holds a command: it is swapped for one that does nothing. handleKey()
// fills an empty slot and so assigns directly.
void consume(CommandC** command) { replaceCommand(command, new NopCmdC(0)); }

} // namespace

// Works in plan from the signed offsets of station and point: the crossing's distance follows from
// similar triangles, its height from following the line's grade over that distance. Unknown
// offsets or distance return an empty crossing; unknown angles or heights still give the distance
// and the side text.
RefLineSightCrossingT computeRefLineSightCrossing(double stationOffset, double pointOffset,
                                                  double horizontalDistance, double hz, double lineDirection,
                                                  double grade, double measuredHeight, double heightToLine)
{
    RefLineSightCrossingT crossing{kNoValue, kNoValue, 0, 0};
    const double s = stationOffset;
    const double o = pointOffset;
    const double d = horizontalDistance;
    if (!known(s) || !known(o) || !known(d)) {
        return crossing;
    }
    // Tested before the parallel case: with both station and point on the line the difference is
    // zero too, and the point itself then counts as the crossing.
    if (std::fabs(o) < 1e-5) {
        // The point lies on the line.
        crossing.distance = 0.0;
        crossing.height = heightToLine;
        crossing.whereTextId = kCrossingBetweenText;
        crossing.heightTextId = !known(heightToLine) || heightToLine >= 0.0 ? kAboveLineText : kBelowLineText;
        return crossing;
    }
    // Keeps the division by |o - s| below away from zero. The distance stays unknown and the
    // height text id stays 0.
    if (std::fabs(o - s) < 1e-5) {
        // The line of sight runs parallel to the line.
        crossing.whereTextId = kCrossingBeyondText;
        return crossing;
    }
    double phi = hz;
    // Opposite signs put the line between the two: s = -4, o = 2, d = 12 gives 2 * 12 / (4 + 2) =
    // 4 from the point. A station exactly on the line also comes here and gives d, the crossing
    // being at the station.
    if (!((o > 0.0 && s > 0.0) || (o < 0.0 && s < 0.0))) {
        // The line lies between the station and the point.
        crossing.distance = std::fabs(o) * d / (std::fabs(s) + std::fabs(o));
        crossing.whereTextId = kCrossingBetweenText;
        // phi points from the measured point to the crossing. Here that is back towards the
        // station, half a turn from hz.
        phi = hz + angles::kTruncatedPi;
    } else {
        // Both on one side: s = 6, o = 2, d = 8 gives 2 / 4 * 8 = 4, reached by going on past the
        // point. With s = 2 and o = 6 it is 6 / 4 * 8 = 12, which lies behind the station.
        crossing.distance = std::fabs(o) / std::fabs(o - s) * d;
        crossing.whereTextId = kCrossingBeyondText;
        // The nearer of the two to the line decides the direction: on past the point when the
        // point is nearer, back through the station when the station is.
        phi = std::fabs(s) >= std::fabs(o) ? hz : hz + angles::kTruncatedPi;
    }
    if (!known(hz) || !known(lineDirection) || !known(grade) || !known(measuredHeight) || !known(heightToLine)) {
        return crossing;
    }
    // The line's height abreast of the point, not at the crossing.
    const double lineHeight = measuredHeight - heightToLine;
    const double delta = refLineAngleDifference(phi, lineDirection);
    // cos(delta) turns the way to the crossing into a way along the line, which the grade turns
    // into a rise. With a measured height of 101.0, 0.5 above the line, grade 0.1, distance 4 and
    // delta 60 degrees, the line is at 100.5 + 0.1 * 4 * 0.5 = 100.7 and the point 0.3 above it.
    const double height = measuredHeight - (grade * crossing.distance * std::cos(delta) + lineHeight);
    crossing.heightTextId = height >= 0.0 ? kAboveLineText : kBelowLineText;
    crossing.height = std::fabs(height);
    return crossing;
}

// The fields receive the addresses of the value members, so those must be declared before the
// fields: members are destroyed in reverse order, and a field must not outlive its value. Fields
// built with prototype_ are the ones whose edits handleUserCommand() answers.
RLiRefMeaDlgC::RLiRefMeaDlgC()
    : LiteCodingDlgC(kDialogId, kDialogId),
      model_(RefLineModelC::getInstance()),
      reflectorHeight_(kNoValue),
      offset_(kNoValue),
      shownAlong_(kNoValue),
      shownHeight_(kNoValue),
      along_(kNoValue),
      slopeAlong_(kNoValue),
      heightDifference_(kNoValue),
      chosenHeightDifference_(kNoValue),
      slopeOffset_(kNoValue),
      measuredEast_(kNoValue),
      measuredNorth_(kNoValue),
      measuredHeight_(kNoValue),
      hz_(kNoValue),
      v_(kNoValue),
      heightToBasePoint1_(kNoValue),
      heightToBasePoint2_(kNoValue),
      crossingDistance_(kNoValue),
      crossingHeight_(kNoValue),
      crossingWhereText_(kCrossingBetweenText),
      crossingHeightText_(kBelowLineText),
      alongLabel_(kLevelAlongLabel),
      heightLabel_(kLevelHeightLabel),
      pointIdField_(kPointId, &pointId_, &prototype_),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      offsetField_(kOffset, &offset_, nullptr, kNoValue),
      alongField_(kAlong, &shownAlong_, nullptr, kNoValue),
      heightField_(kHeight, &shownHeight_, nullptr, kNoValue),
      measuredNorthField_(kMeasuredNorth, &measuredNorth_, nullptr, kNoValue),
      measuredEastField_(kMeasuredEast, &measuredEast_, nullptr, kNoValue),
      measuredHeightField_(kMeasuredHeight, &measuredHeight_, nullptr, kNoValue),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      heightToBasePoint1Field_(kBasePoint1Height, &heightToBasePoint1_, nullptr, kNoValue),
      heightToBasePoint2Field_(kBasePoint2Height, &heightToBasePoint2_, nullptr, kNoValue),
      crossingWhereField_(kCrossingWhere, &crossingWhereText_, nullptr),
      crossingHeightTextField_(kCrossingHeightText, &crossingHeightText_, nullptr),
      crossingDistanceField_(kCrossingDistance, &crossingDistance_, nullptr, kNoValue),
      crossingHeightField_(kCrossingHeight, &crossingHeight_, nullptr, kNoValue),
      alongLabelField_(kAlongLabel, &alongLabel_, nullptr),
      heightLabelField_(kHeightLabel, &heightLabel_, nullptr)
{
    // Relies on the key ids being consecutive, 5680 to 5688; a key numbered outside this range
    // would not be added.
    for (std::int16_t key = kDistanceKey; key <= kInclinedKey; ++key) {
        getSoftkeys().addKey(key, &prototype_);
    }
    for (StringAdgC* label : {&crossingWhereField_, &crossingHeightTextField_, &alongLabelField_, &heightLabelField_}) {
        label->setAlignment(StringAdgC::kPadRight);
    }
    // The station is brought up to date first because defineRefLine() takes it as input.
    model_.station.refresh();
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    // The geometry's results are shared, so values from earlier use must not pass for results of
    // this line.
    resetRefLineResults12();
    resetRefLineHeightValue();
    resetRefLineSlopeValues();
}

RLiRefMeaDlgC::~RLiRefMeaDlgC()
{
    // The widgets go before the fields they show.
    close();
}

// Stops at the first invalid field, so the fields after it are not checked in that pass.
bool RLiRefMeaDlgC::refresh()
{
    if (!LiteCodingDlgC::refresh()) {
        return false;
    }
    LeafAdgC* const fields[] = {&pointIdField_,          &reflectorHeightField_,    &offsetField_,
                                &alongField_,            &heightField_,             &measuredNorthField_,
                                &measuredEastField_,     &measuredHeightField_,     &hzField_,
                                &vField_,                &heightToBasePoint1Field_, &heightToBasePoint2Field_,
                                &crossingWhereField_,    &crossingHeightTextField_, &crossingDistanceField_,
                                &crossingHeightField_,   &alongLabelField_,         &heightLabelField_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RLiRefMeaDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readValue(systemValue::targetHeight);
    // After a recorded point, a measurement state of 0 ends the use of its distance, and the
    // computation below then blanks the results.
    if (readStatus(status::measurementState, 0) == 0 && recorded_) {
        distanceMeasured_ = false;
    }
    computeFromMeasurement();
    readAngles();
    teskMeasAngle();
    LiteCodingDlgC::onOpened();
}

void RLiRefMeaDlgC::onClosing()
{
    storePointIdSetting(pointId_, 0);
    LiteCodingDlgC::onClosing();
}

void RLiRefMeaDlgC::readAngles()
{
    hz_ = readValue(systemValue::horizontalAngle);
    v_ = readValue(systemValue::verticalAngle);
}

// Fills the result members for all pages at once, so changing the page or the display needs no new
// computation. It may be called at any time after the line is defined; without a usable distance
// it clears what is shown and the shared geometry results.
void RLiRefMeaDlgC::computeFromMeasurement()
{
    const RLICoordPointC& first = model_.points[RefLineModelC::kBasePoint1];
    const RLICoordPointC& second = model_.points[RefLineModelC::kBasePoint2];
    // Both conditions count: a distance that the system holds from before this dialog is not
    // shown, since distanceMeasured_ starts false and is set by measuring here.
    if (readStatus(status::distanceValid, 0) != 1 || !distanceMeasured_) {
        measuredEast_ = measuredNorth_ = measuredHeight_ = kNoValue;
        offset_ = shownAlong_ = shownHeight_ = kNoValue;
        heightToBasePoint1_ = heightToBasePoint2_ = crossingDistance_ = crossingHeight_ = kNoValue;
        resetRefLineResults12();
        resetRefLineResult3();
        resetRefLineSlopeValues();
        return;
    }
    measuredEast_ = readValue(systemValue::pointEast);
    measuredNorth_ = readValue(systemValue::pointNorth);
    measuredHeight_ = readValue(systemValue::pointHeight);
    // Leaves the offset across the line in result 1 and the distance along it in result 2. They
    // are copied at once because computeSightCrossing() later overwrites both.
    computeRefLineOffsets(first, measuredEast_, measuredNorth_);
    offset_ = getRefLineResult1();
    along_ = getRefLineResult2();
    // Every height mode in turn, the inclined line last for the inclined values; then the height the line
    // definition chose, which the level display shows and records and the other pages go on with.
    const std::int32_t chosenMode = getRefLineHeightMode();
    // The mode is shared state too, and result 3 holds one height difference at a time. Each pass
    // therefore sets the mode, computes and copies result 3 before the next pass replaces it.
    setRefLineHeightMode(kHeightToBasePoint1);
    computeRefLinePointOffsets(first, second, measuredHeight_);
    heightToBasePoint1_ = getRefLineResult3();
    setRefLineHeightMode(kHeightToBasePoint2);
    computeRefLinePointOffsets(first, second, measuredHeight_);
    heightToBasePoint2_ = getRefLineResult3();
    setRefLineHeightMode(kHeightToInclinedLine);
    computeRefLinePointOffsets(first, second, measuredHeight_);
    heightDifference_ = getRefLineResult3();
    convertRefLineToSlope();
    slopeAlong_ = getRefLineSlopeAlong();
    slopeOffset_ = getRefLineSlopeOffset();
    // Without this the mode would stay on the inclined line, and computeSightCrossing(), which
    // reads it, would apply the grade even when a base point's height was chosen.
    setRefLineHeightMode(chosenMode);
    computeRefLinePointOffsets(first, second, measuredHeight_);
    chosenHeightDifference_ = getRefLineResult3();
    shownAlong_ = inclinedDisplay_ ? slopeAlong_ : along_;
    shownHeight_ = inclinedDisplay_ ? slopeOffset_ : chosenHeightDifference_;
    computeSightCrossing();
}

// Needs offset_, measuredHeight_ and chosenHeightDifference_ to be set already, so it runs at the
// end of computeFromMeasurement().
void RLiRefMeaDlgC::computeSightCrossing()
{
    const RLICoordPointC& first = model_.points[RefLineModelC::kBasePoint1];
    const RLICoordPointC& second = model_.points[RefLineModelC::kBasePoint2];
    // This overwrites the geometry's line values with the station's; the dialog keeps the point's.
    computeRefLineOffsets(first, model_.station.getEast(), model_.station.getNorth());
    const double stationOffset = getRefLineResult1();
    const double horizontalDistance = readValue(systemValue::horizontalDistance);
    double direction = refLineBearing(first.getNorth(), first.getEast(), second.getNorth(), second.getEast());
    // An unknown bearing must skip the reduction: fmod() of infinity is NaN, which known() would
    // take for a real value.
    if (known(direction)) {
        // The added full turn keeps a small negative sum from staying negative, as fmod() keeps
        // the sign: bearing 0.2 with rotation -0.5 becomes about 5.98 rad.
        direction = std::fmod(direction + model_.rotation + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    }
    // The height above the line is the vertical one in either display, against the chosen height: a base
    // point's height is level, only the inclined line rises with the grade.
    const double grade = getRefLineHeightMode() == kHeightToInclinedLine ? getRefLineGrade() : 0.0;
    const RefLineSightCrossingT crossing = computeRefLineSightCrossing(
        stationOffset, offset_, horizontalDistance, hz_, direction, grade, measuredHeight_, chosenHeightDifference_);
    crossingDistance_ = crossing.distance;
    crossingHeight_ = crossing.height;
    if (crossing.whereTextId != 0) {
        crossingWhereText_ = UIStringC(crossing.whereTextId);
    }
    if (crossing.heightTextId != 0) {
        crossingHeightText_ = UIStringC(crossing.heightTextId);
    }
}

// Swaps labels and shown values between two sets that are already computed. The crossing is left
// alone because it does not depend on the display.
void RLiRefMeaDlgC::toggleInclined()
{
    inclinedDisplay_ = !inclinedDisplay_;
    alongLabel_ = UIStringC(inclinedDisplay_ ? kInclinedAlongLabel : kLevelAlongLabel);
    heightLabel_ = UIStringC(inclinedDisplay_ ? kInclinedHeightLabel : kLevelHeightLabel);
    if (distanceMeasured_) {
        shownAlong_ = inclinedDisplay_ ? slopeAlong_ : along_;
        shownHeight_ = inclinedDisplay_ ? slopeOffset_ : chosenHeightDifference_;
    }
}

void RLiRefMeaDlgC::measureOnly()
{
    reflectorHeight_ = readValue(systemValue::targetHeight);
    // The flag takes the outcome either way, so a failed measurement blanks the previous results
    // in the next call.
    distanceMeasured_ = measureDistance(0) == 1;
    computeFromMeasurement();
    readAngles();
}

void RLiRefMeaDlgC::recordPoint()
{
    recorded_ = true;
    if (checkCompensatorInRange(1) == 0) {
        return;
    }
    // Needs a distance measured beforehand; it does not start a measurement itself.
    if (!distanceMeasured_) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return;
    }
    // Kept because recordMeasurement() can move pointId_ on to another id. The line result below
    // must go under the id that was measured, and the comparison after the call uses the change as
    // the sign of a recorded point: if the id is still the same, recorded_ is cleared.
    const UIStringC recordedId = pointId_;
    recordMeasurement(RefLineApplC::kProgramId, 0, false, pointId_, &getCodingState(), distanceMeasured_, true);
    if (pointId_ == recordedId) {
        recorded_ = false;
    }
    checkDoublePointId(pointId_, 0, true, false);
    computeFromMeasurement();

    // Stored whether or not the measurement went through.
    if (!RefLineModelC::storeResult(recordedId, reflectorHeight_, along_, offset_, shownHeight_)) {
        recorded_ = false;
    }
    reflectorHeight_ = readValue(systemValue::targetHeight);
    // Ends the use of the recorded distance, so that the computation after it clears the pages for
    // the next point.
    if (readStatus(status::measurementState, 0) == 0 && recorded_) {
        distanceMeasured_ = false;
    }
    computeFromMeasurement();
    if (recorded_) {
        PseDataSavedDlgC box;
        box.doModal();
        // savedPage_ is the page from which the crossing page was last opened, or 0 if it has not
        // been opened.
        showPage(savedPage_);
    }
}

void RLiRefMeaDlgC::measureAndRecord()
{
    reflectorHeight_ = readValue(systemValue::targetHeight);
    if (measureDistance(0) == 1) {
        distanceMeasured_ = true;
    }
    recordPoint();
    computeFromMeasurement();
    readAngles();
}

// Swaps the points in the model itself, so the change reaches whatever else uses that model. The
// shifts and the rotation keep their values and now apply to the reversed line.
void RLiRefMeaDlgC::swapBasePoints()
{
    std::swap(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2]);
    // The geometry holds its own definition of the line, and without this call would go on
    // computing with the old order.
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    resetRefLineResults12();
    resetRefLineHeightValue();
    resetRefLineSlopeValues();
    computeFromMeasurement();
    readAngles();
}

// Remembers the page so that Esc, Left and Right can return to it from a side page.
void RLiRefMeaDlgC::showMainPage(std::int16_t page)
{
    mainPage_ = page;
    showPage(page);
}

void RLiRefMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    // Acts only while no command is waiting, which handleKey() relies on as it writes to the slot
    // without looking. Keys it does not know go on to the coding keys.
    const auto ownKey = [&](const KeyEvtC& key) {
        if (*command == nullptr && !handleKey(key.getKeyCode(), command)) {
            handleCodingKeys(event, command);
        }
    };
    // The angles follow each such event, but the line results are recomputed only while the
    // distance is tracking.
    const auto onMeasurement = [this] {
        readAngles();
        if (edmIsTracking()) {
            computeFromMeasurement();
        }
    };
    if (!routeMeasuringEvent(*this, event, command, ownKey, onMeasurement)) {
        LiteCodingDlgC::handleEvent(event, command);
    }
}

bool RLiRefMeaDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t page = getPageIndex();
    switch (key) {
    // Goes back one level: from a side page to the last main page, from the crossing page to the
    // page that opened it, and otherwise out of the dialog.
    case ui_keys::kEsc:
        if (page == kFirstSidePage || page == kSecondSidePage) {
            showPage(mainPage_);
        } else if (page == kCrossingPage) {
            showPage(savedPage_);
        } else {
            auto* back = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kBackValue);
            back->setTarget(this);
            *command = back;
            // Returns here because the end of the method would overwrite the back command with an
            // empty one.
            return true;
        }
        break;
    case ui_keys::kUp:
        if (page >= 0 && page <= kLastMainPage) {
            showMainPage(static_cast<std::int16_t>(page == 0 ? kLastMainPage : page - 1));
        }
        break;
    case ui_keys::kDown:
        if (page >= 0 && page <= kLastMainPage) {
            showMainPage(static_cast<std::int16_t>(page == kLastMainPage ? 0 : page + 1));
        }
        break;
    // Left runs main page, 6, 5, main page; Right runs the other way. On the crossing page neither
    // moves, yet the key still counts as used.
    case ui_keys::kLeft:
        if (page == kFirstSidePage) {
            showPage(mainPage_);
        } else if (page == kSecondSidePage) {
            showPage(kFirstSidePage);
        } else if (page >= 0 && page < kFirstSidePage) {
            showPage(kSecondSidePage);
        }
        break;
    case ui_keys::kRight:
        if (page == kFirstSidePage) {
            showPage(kSecondSidePage);
        } else if (page == kSecondSidePage) {
            showPage(mainPage_);
        } else if (page >= 0 && page < kFirstSidePage) {
            showPage(kFirstSidePage);
        }
        break;
    case ui_keys::kDistance: measureOnly(); break;
    case ui_keys::kAll:
        measureAndRecord();
        break;
    // False leaves the slot empty for the coding keys. The known keys get a command that does
    // nothing, which marks them as handled.
    default: return false;
    }
    *command = new NopCmdC(0);
    return true;
}

void RLiRefMeaDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // Id 0 is the id of prototype_, so these are the commands of this dialog's own fields and soft
    // keys; the rest belongs to the base class.
    if ((*command)->getType() == CommandC::User && (*command)->getId() == 0) {
        handleUserCommand(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

void RLiRefMeaDlgC::handleUserCommand(CommandC** command)
{
    // The sender is told by its address, since the commands made from prototype_ share one id.
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &getSoftkeys()) {
        onSoftkey(getSoftkeys().getPressedKey(), command);
    } else if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, true);
    } else if (target == &reflectorHeightField_) {
        // The system must have the new target height before the computation, which reads the
        // point's height back from there.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        computeFromMeasurement();
    }
}

void RLiRefMeaDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kDistanceKey: measureOnly(); break;
    case kRecordKey: recordPoint(); break;
    // This case and the EDM one put a command of their own in the slot and return, so that
    // consume() does not replace it.
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case kEdmTargetKey: switchEdmTarget(RefLineApplC::kProgramId, true, false); break;
    case kBackPageKey: showPage(savedPage_); break;
    case kCrossingKey:
        if (distanceMeasured_) {
            // Noted before the page changes, since afterwards getPageIndex() would no longer give
            // the page to return to.
            savedPage_ = getPageIndex();
            showPage(kCrossingPage);
        } else {
            ErrNoDistanceDlgC box;
            box.doModal();
        }
        break;
    case kSwapKey: swapBasePoints(); break;
    case kInclinedKey: toggleInclined(); break;
    // An unknown key leaves the command as it came.
    default: return;
    }
    consume(command);
}
