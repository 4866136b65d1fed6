/*
 * Shows how a point lies relative to the reference arc and stores that result, for a freshly
 * measured point as well as for one picked from the job. Both kinds go through
 * computeRefArcOffsets, which leaves offset, arc length and height difference in result slots that
 * the line dialogs use too. pointFromJob_ tells the two kinds apart: while it is set,
 * updateResults leaves the values alone and recordPoint stores no measurement. A point search
 * leaves this dialog through a command, and searchStarted_ makes the next onOpened collect what
 * was found.
 */
#include "programs/stakeout/RarcMeaDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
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

constexpr double kNoValue = HUGE_VAL;
constexpr int kSearchKind = 2;

// Gives kNoValue unless the read reports 1, so callers need no status of their own. The display
// value is read along with it and dropped.
double readValue(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    return readMeasurementValue(id, kRelationCurrent, display, value) == 1 ? value : kNoValue;
}

} // namespace

RarcMeaDlgC::RarcMeaDlgC(RefLineApplC*)
    : UserDialogAdgC(kDialogId, 0),
      model_(RefLineModelC::getInstance()),
      reflectorHeight_(kNoValue),
      offset_(kNoValue),
      along_(kNoValue),
      heightDifference_(kNoValue),
      east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue),
      pointIdField_(kPointId, &pointId_, &prototype_),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      offsetField_(kOffset, &offset_, nullptr, kNoValue),
      alongField_(kAlong, &along_, nullptr, kNoValue),
      heightDifferenceField_(kHeightDifference, &heightDifference_, nullptr, kNoValue)
{
    // The key without a function stays off the bar.
    for (std::int16_t key : {kMeasureKey, kRecordKey, kEdmKey, kSearchKey, kPage1Key, kPage0Key}) {
        softkeys_.addKey(key, &prototype_);
    }
    model_.station.refresh();
    // The line stake-out puts its stake values into these same slots, so they are cleared before
    // this dialog reads offsets from them.
    resetRefLineResults12();
    resetRefLineResult3();
}

bool RarcMeaDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && reflectorHeightField_.isValid() &&
           offsetField_.isValid() && alongField_.isValid() && heightDifferenceField_.isValid() && softkeys_.isValid();
}

// Runs at the start and again when a point search comes back. The next free id is set first, so
// that an id from the search can replace it.
void RarcMeaDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readValue(systemValue::targetHeight);
    if (readStatus(status::measurementState, 0) == 0) {
        distanceMeasured_ = false;
    }
    if (searchStarted_) {
        // Cleared before the result is taken, so a later opening does not collect the same point
        // again.
        searchStarted_ = false;
        pointSearch_.takeResult(&pointId_);
        const FSRecordKeyT key = pointSearch_.getFoundKey();
        // An invalid key means that no point was chosen, and the dialog goes on without a message.
        if (key.isValid()) {
            if (takeStoredPoint(key, pointSearch_.getFoundItemType())) {
                pointFromJob_ = true;
                reflectorHeight_ = readValue(systemValue::targetHeight);
            } else {
                RLiErrCoordInpDlgC box;
                box.doModal();
            }
        }
    }
    // A stored point already has its results, so neither an update nor an angle measurement is
    // started for it.
    if (!pointFromJob_) {
        updateResults();
        teskMeasAngle();
    }
    UserDialogAdgC::onOpened();
}

void RarcMeaDlgC::onClosing()
{
    storePointIdSetting(pointId_, 0);
    UserDialogAdgC::onClosing();
}

void RarcMeaDlgC::updateResults()
{
    if (pointFromJob_) {
        return;
    }
    // Both conditions are needed: the system must hold a valid distance, and it must have been
    // measured for this dialog and not yet used up. If either is missing, the slots are cleared as
    // well, because the results below are read from them in both cases.
    if (readStatus(status::distanceValid, 0) == 1 && distanceMeasured_) {
        east_ = readValue(systemValue::pointEast);
        north_ = readValue(systemValue::pointNorth);
        height_ = readValue(systemValue::pointHeight);
        computeRefArcOffsets(model_.points[RefLineModelC::kCentre], model_.points[RefLineModelC::kStartPoint],
                             model_.arcRadius, east_, north_, height_);
    } else {
        east_ = north_ = height_ = kNoValue;
        resetRefLineResults12();
        resetRefLineResult3();
    }
    // Slot 1 is the offset from the circle, slot 2 the arc length and slot 3 the height
    // difference.
    offset_ = getRefLineResult1();
    along_ = getRefLineResult2();
    heightDifference_ = getRefLineResult3();
}

bool RarcMeaDlgC::takeStoredPoint(const FSRecordKeyT& key, int itemType)
{
    // The old values go first, so a point that cannot be read leaves nothing of its predecessor on
    // display.
    offset_ = along_ = heightDifference_ = east_ = north_ = height_ = kNoValue;
    char id[kPointIdBufferSize] = {};
    if (itemType == 0 || getPointDataFromRecord(key, id, &east_, &north_, &height_, nullptr, nullptr, nullptr,
                                                false) == 0) {
        return false;
    }
    // The id is taken over only after the record has been read.
    pointId_ = UIStringC(id);
    computeRefArcOffsets(model_.points[RefLineModelC::kCentre], model_.points[RefLineModelC::kStartPoint],
                         model_.arcRadius, east_, north_, height_);
    offset_ = getRefLineResult1();
    along_ = getRefLineResult2();
    heightDifference_ = getRefLineResult3();
    // Offset and arc length belong together, so a result with just one of them is refused.
    return (offset_ != kNoValue) == (along_ != kNoValue);
}

void RarcMeaDlgC::measureOnly()
{
    // The switch back to measuring has to come before updateResults, which returns at once while a
    // stored point is shown.
    pointFromJob_ = false;
    reflectorHeight_ = readValue(systemValue::targetHeight);
    distanceMeasured_ = measureDistance(0) == 1;
    updateResults();
}

void RarcMeaDlgC::measureAndRecord()
{
    pointFromJob_ = false;
    reflectorHeight_ = readValue(systemValue::targetHeight);
    // A failed attempt keeps an earlier distance usable, whereas measureOnly would drop it.
    if (measureDistance(0) == 1) {
        distanceMeasured_ = true;
    }
    recordPoint();
    updateResults();
}

void RarcMeaDlgC::recordPoint()
{
    // Assumed to succeed and taken back by whichever store fails. The value decides below whether
    // the distance counts as used up.
    recorded_ = true;
    const UIStringC recordedId = pointId_;
    if (!pointFromJob_) {
        if (checkCompensatorInRange(1) == 0) {
            return;
        }
        if (!distanceMeasured_) {
            ErrNoDistanceDlgC box;
            box.doModal();
            return;
        }
        recordMeasurement(RefLineApplC::kProgramId, 0, false, pointId_, nullptr, distanceMeasured_, false);
        // An unchanged id shows that the measurement was not recorded, as recordMeasurement moves
        // pointId_ on when it succeeds.
        if (pointId_ == recordedId) {
            recorded_ = false;
        }
    } else {
        // A stored point is not measured again: only its result goes into the job.
        teskBeepLong();
    }
    updateResults();

    // Stored whether or not the measurement went through.
    if (!RefLineModelC::storeResult(recordedId, reflectorHeight_, along_, offset_, heightDifference_)) {
        recorded_ = false;
    } else {
        RLiMsgStoreResDlgC box;
        box.doModal();
    }
    // The stored point is finished. With the flag cleared, the update further down works on
    // measurements again.
    pointFromJob_ = false;
    reflectorHeight_ = readValue(systemValue::targetHeight);
    // If a store failed, the distance is kept so that the user can record again without measuring.
    if (readStatus(status::measurementState, 0) == 0 && recorded_) {
        distanceMeasured_ = false;
    }
    RefLineModelC::advancePointId(pointId_);
    updateResults();
    // The fields stay empty until the next measurement.
    offset_ = along_ = heightDifference_ = east_ = north_ = kNoValue;
}

void RarcMeaDlgC::startPointSearch(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    ApplCmdC* request = call;
    pointSearch_.startSearch(&request, pointId_, RefLineApplC::kProgramId, 1, kSearchKind,
                             PointSearchRequestC::kCoordinateEntryDialog, 0);
    call->setTarget(this);
    replaceCommand(command, call);
    // Tells the next onOpened that a search result is waiting.
    searchStarted_ = true;
}

void RarcMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    // The three callbacks serve the measure key, the key that measures and records, and new
    // measurement data. What the router does not take goes to the base class.
    if (!routeArcMeasuringEvent(
            *this, event, command, [this] { measureOnly(); }, [this] { measureAndRecord(); },
            [this] { updateResults(); })) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void RarcMeaDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // Edits of the id or the reflector height are dealt with in the helper; after that only
    // softkey commands are of interest.
    if (takeArcFieldCommand(**command, pointIdField_, pointId_, reflectorHeightField_, reflectorHeight_,
                            [this] { updateResults(); }) ||
        (*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kMeasureKey:
        measureOnly();
        replaceCommand(command, new NopCmdC(0));
        return;
    // Records what is already there, a measured distance or a stored point, without measuring
    // first.
    case kRecordKey:
        recordPoint();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case kPage1Key:
        showPage(1);
        replaceCommand(command, new NopCmdC(0));
        return;
    case kPage0Key:
        showPage(0);
        replaceCommand(command, new NopCmdC(0));
        return;
    case kSearchKey: startPointSearch(command); return;
    default: return;
    }
}
