/*
 * Runs the dialogs of two offset methods. For a distance offset, the entry dialog hands three
 * offsets to distanceData, the measuring dialog applies them to a measured point and records the
 * measurement, and the result dialog shows and stores the computed point. For a plane, one dialog
 * class, told apart by its dialog id, puts three points into planeData, and the plane result
 * dialog has a new result computed there at each angle update. The dialogs do not call one
 * another: they share data through the application and leave a step command whose number tells
 * where to go next.
 */
#include "programs/measure/OffsetDistancePlaneDialogs.h"

#include <cstdio>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/O3dMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/StringAdgC.h"

namespace {
constexpr std::uint32_t kPaddedRight = 1;
constexpr short kDistanceHeld = 1;

// Held distances and coordinates are read through this one helper, so the figures of a point share
// the same relation. Live values use readMeasured without it.
double readHeld(unsigned short id) { return readMeasured(id, kRelationLastDistance); }

bool distanceHeld() { return readStatus(status::distanceValid, 0) == kDistanceHeld; }

void haltUnlessMeasuring()
{
    // Leaves the distance alone while the state is other than 0. The ESC branch of
    // OffsetDialogC::onKey makes the same test.
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
}

template <class Box>
void show()
{
    Box box;
    box.doModal();
}

// The plane dialogs' caption: the first two characters of the Hz caption and a colon.
UIStringC shortCaption(const UIStringC& caption)
{
    char text[UIStringC::kCapacity + 1] = {};
    if (!caption.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
    // Two characters, four spaces and the colon make 7, which with the terminator fills the 8
    // bytes exactly. A caption starting with "Hz" gives "Hz    :"; a longer format would be cut
    // off.
    char shortened[8] = {};
    std::snprintf(shortened, sizeof shortened, "%.2s    :", text);
    return UIStringC(shortened);
}
} // namespace

// ---------------------------------------------------------------------------
// Offsets entry

OCNEntryDlgC::OCNEntryDlgC(ChineseOffsetMeasureApplC* application)
    : UserDialogAdgC(kDialogId, 0), data_(application->distanceData),
      across_(kAcross, &values_[0], &prototype_, HUGE_VAL), along_(kAlong, &values_[1], &prototype_, HUGE_VAL),
      height_(kHeight, &values_[2], &prototype_, HUGE_VAL), softkeys_(kSoftkeys)
{
    // Keys and entry fields issue the same prototype_, so onCommand has to tell them apart by the
    // command's target.
    for (const std::int16_t key : {kBackKey, kContinueKey, kTargetHeightKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool OCNEntryDlgC::isValid()
{
    return UserDialogAdgC::isValid() && across_.isValid() && along_.isValid() && height_.isValid() &&
           softkeys_.isValid();
}

void OCNEntryDlgC::onOpened()
{
    // Read at the first opening alone, so offsets typed but not yet confirmed with kContinueKey
    // survive a box or the target height dialog.
    if (firstOpening_) {
        firstOpening_ = false;
        // Index 0 is across, 1 along and 2 height. The leaves, checkLimit and onCommand rely on
        // the same order, so a change here has to be made there too.
        const unsigned short ids[] = {systemValue::acrossOffset, systemValue::alongOffset, systemValue::heightOffset};
        for (int i = 0; i < 3; ++i) {
            values_[i] = accepted_[i] = readMeasured(ids[i]);
        }
    }
    UserDialogAdgC::onOpened();
}

void OCNEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void OCNEntryDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void OCNEntryDlgC::checkLimit(int index)
{
    // Both limits are themselves allowed. With 1.5 accepted last, an empty entry or one beyond
    // kLimit brings the alarm and the box, and the field goes back to 1.5.
    if (hasValue(values_[index]) && values_[index] >= -kLimit && values_[index] <= kLimit) {
        accepted_[index] = values_[index];
        return;
    }
    teskBeepAlarm();
    show<O3dOverLimDlgC>();
    values_[index] = accepted_[index];
}

void OCNEntryDlgC::onCommand(CommandC** command)
{
    // Fetched first, because the next line replaces the command that carries the target.
    const EventHandlerC* source = (*command)->getTarget();
    replaceCommand(command, new NopCmdC(0));
    if (source == &across_ || source == &along_ || source == &height_) {
        checkLimit(source == &across_ ? 0 : source == &along_ ? 1 : 2);
        return;
    }
    if (source != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: replaceCommand(command, newStepCommand(this, 2)); return;
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    case kContinueKey:
        // Along is passed before across, hence the indices 1, 0, 2. The limits are not tested
        // again here; that happens when a field is confirmed.
        data_->setOffsets(values_[1], values_[0], values_[2]);
        teskSetSysValue(systemValue::acrossOffset, values_[0], false);
        teskSetSysValue(systemValue::alongOffset, values_[1], false);
        teskSetSysValue(systemValue::heightOffset, values_[2], false);
        replaceCommand(command, newStepCommand(this, 3));
        return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// Distance offset measuring

DistanceOffsetMeasDlgC::DistanceOffsetMeasDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {false, false, kProgramNumber, kNoUserKeys, false})
{
    addSoftkeys(kSoftkeys, {kBackKey, kMeasureKey, kApplyKey, kEdmTargetKey});
    addString(kHzCaption, &caption_).setAlignment(kPaddedRight);
    addAngle(kHz, systemValue::horizontalAngle);
    addAngle(kV, systemValue::verticalAngle);
    // Needs the ids from kSlope to kHeightDiffCopy to be consecutive distance fields. An id of
    // another kind placed between them would become a distance field as well.
    for (std::int16_t id = kSlope; id <= kHeightDiffCopy; ++id) {
        addDistance(id);
    }
}

void DistanceOffsetMeasDlgC::onOpened()
{
    caption_ = hzCaption();
    OffsetDialogC::onOpened();
    readLive();
    readMeasured();
}

void DistanceOffsetMeasDlgC::readLive()
{
    readAngles(kHz, kV);
    // A distance held from before this dialog does not count: measured_ becomes true through a
    // successful kMeasureKey here.
    const bool live = distanceHeld() && measured_;
    // The leading :: is required, since the member readMeasured() hides the free function of that
    // name.
    value(kSlopeLive) = live ? ::readMeasured(systemValue::slopeDistance) : HUGE_VAL;
    value(kHorizontalLive) = live ? ::readMeasured(systemValue::horizontalDistance) : HUGE_VAL;
    value(kHeightDiffLive) = live ? ::readMeasured(systemValue::heightDifference) : HUGE_VAL;
}

void DistanceOffsetMeasDlgC::readMeasured()
{
    if (!distanceHeld() || !measured_) {
        // The copy fields and pointCopy_ are left out on purpose of this clearing: they keep the
        // last complete reading, and apply works from pointCopy_.
        value(kSlope) = value(kHorizontal) = value(kHeightDiff) = HUGE_VAL;
        point_.reset();
        return;
    }
    value(kSlope) = value(kSlopeCopy) = readHeld(systemValue::slopeDistance);
    value(kHorizontal) = value(kHorizontalCopy) = readHeld(systemValue::horizontalDistance);
    value(kHeightDiff) = value(kHeightDiffCopy) = readHeld(systemValue::heightDifference);
    point_.east = readHeld(systemValue::pointEast);
    point_.north = readHeld(systemValue::pointNorth);
    point_.height = readHeld(systemValue::pointHeight);
    pointCopy_ = point_;
}

void DistanceOffsetMeasDlgC::onAngles()
{
    readLive();
    const short mode = readStatus(status::edmMode, 0);
    // In these two modes the held figures are read again at each angle update. In other modes they
    // change on opening or with kMeasureKey.
    if (mode == 5 || mode == 9) {
        readMeasured();
    }
}

void DistanceOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    switch (key) {
    case kBackKey:
        haltUnlessMeasuring();
        replaceCommand(command, newStepCommand(this, 5));
        return;
    case kMeasureKey:
        // Set before the two reads, as both test measured_. A failed measurement therefore empties
        // the live and the held fields.
        measured_ = measureDistance(0) == 1;
        readMeasured();
        readLive();
        return;
    case kApplyKey: apply(command); return;
    case kEdmTargetKey: switchEdmTarget(kProgramNumber, true, false); return;
    default: return;
    }
}

void DistanceOffsetMeasDlgC::apply(CommandC** command)
{
    // Passing this test means pointCopy_ was offered a reading by kMeasureKey. The direction for
    // the offsets is the Hz shown when kApplyKey is pressed, not one stored with the point.
    if (!measured_) {
        show<ErrNoDistanceDlgC>();
        return;
    }
    // Offsets without a value move nothing; nothing is recorded then.
    if (application_->distanceData->apply(pointCopy_.east, pointCopy_.north, pointCopy_.height, value(kHz),
                                          presentSightCorrections().gridScale) != 1) {
        show<NoComputationPossibleDlgC>();
        return;
    }
    record();
    // Without a successful recording the dialog stays open, so kApplyKey can be pressed again.
    if (recorded_ && measured_) {
        replaceCommand(command, newStepCommand(this, 3));
    }
}

void DistanceOffsetMeasDlgC::record()
{
    if (checkCompensatorInRange(1) != 1) {
        return;
    }
    UIStringC id;
    getCurrentPointIdText(id);
    // The measurement goes with its offsets.
    const short offsetActive = readStatus(status::offsetActive, 0);
    // Set to 1 just around the recording and put back whether or not it succeeds. An early return
    // between the two writes would leave the status changed for later measurements.
    teskSetStatus(status::offsetActive, 1);
    const bool recorded = recordCurrentMeasurement(id, measured_);
    teskSetStatus(status::offsetActive, offsetActive);
    recorded_ = recorded_ || recorded;
}

// ---------------------------------------------------------------------------
// Distance offset result

DistanceOffsetResDlgC::DistanceOffsetResDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {false, true, 0, kNoUserKeys, false})
{
    addSoftkeys(kSoftkeys, {kRecordKey, kBackKey});
    addCoordinate(kNorth);
    addCoordinate(kEast);
    addDistance(kHeight);
    addPointId(kPointIdField);
    // The result shown below comes from distanceData, where the measuring dialog had it computed,
    // so it does not depend on the distance dropped here.
    resetDistance();
    const ChineseOSTCoordPointC result = application_->distanceData->getResult();
    value(kNorth) = result.north;
    value(kEast) = result.east;
    value(kHeight) = result.height;
}

void DistanceOffsetResDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    if (key == kBackKey) {
        replaceCommand(command, newStepCommand(this, 5));
        return;
    }
    if (key != kRecordKey) {
        return;
    }
    // Stored whatever the recording target.
    if (reportRecord(recordResultPoint(value(kEast), value(kNorth), value(kHeight), kProgramNumber, nullptr, false))) {
        // Reached after kRecorded; kNotStored cannot occur because the target is not checked.
        // After a failed store the dialog stays, with the id unchanged.
        replaceCommand(command, newStepCommand(this, 3));
    }
}

// ---------------------------------------------------------------------------
// Plane points

PlaneOffsetMeasDlgC::PlaneOffsetMeasDlgC(ChineseOffsetMeasureApplC* application, std::int16_t dialogId)
    : OffsetDialogC(dialogId, application, {true, true, kProgramNumber, kOwnUserKeys, true})
{
    addSoftkeys(kSoftkeys, {kMeasureAndTakeKey, kMeasureKey, kRecordKey, kVerticalPlaneKey, kEdmSettingsKey});
    addPointId(kPointIdField, &prototype_);
    addAngle(kHz, systemValue::horizontalAngle);
    addAngle(kV, systemValue::verticalAngle);
    addDistance(kSlope);
    addDistance(kHorizontal);
    addCoordinate(kNorth);
    addCoordinate(kEast);
    addCoordinate(kHeight);
    addString(kHzCaption, &caption_);
    // Drops a distance still held from the point before, which kRecordKey could otherwise take a
    // second time.
    resetDistance();
}

void PlaneOffsetMeasDlgC::onOpened()
{
    caption_ = shortCaption(hzCaption());
    OffsetDialogC::onOpened();
    readAngles(kHz, kV);
    readValues();
    // Each opening withdraws the choice of a vertical plane; kVerticalPlaneKey in the third dialog
    // makes it again.
    application_->planeData.verticalPlane = 0;
}

void PlaneOffsetMeasDlgC::readValues()
{
    const short state = readStatus(status::distanceValid, 0);
    if (state == 0) {
        value(kSlope) = value(kHorizontal) = value(kNorth) = value(kEast) = value(kHeight) = HUGE_VAL;
        return;
    }
    value(kSlope) = readHeld(systemValue::slopeDistance);
    value(kHorizontal) = readHeld(systemValue::horizontalDistance);
    // Three cases: state 0 has cleared the fields above, kDistanceHeld fills distances and
    // coordinates, and another state fills the two distances but leaves the coordinates empty.
    const bool held = state == kDistanceHeld;
    value(kNorth) = held ? readHeld(systemValue::pointNorth) : HUGE_VAL;
    value(kEast) = held ? readHeld(systemValue::pointEast) : HUGE_VAL;
    value(kHeight) = held ? readHeld(systemValue::pointHeight) : HUGE_VAL;
}

void PlaneOffsetMeasDlgC::onAngles()
{
    readAngles(kHz, kV);
    readValues();
}

void PlaneOffsetMeasDlgC::afterUserFunction(int function)
{
    if (function == kFncEdmTarget || function == kFncDistanceUnit || function == kFncAngleUnit) {
        readValues();
    }
}

bool PlaneOffsetMeasDlgC::storePoint()
{
    // Works on the values behind the fields and not on the instrument, so readValues has to run
    // after a measurement and before this.
    ChineseOSTCoordPointC point;
    point.east = value(kEast);
    point.north = value(kNorth);
    point.height = value(kHeight);
    switch (application_->planeData.setPoint(pointIndex(), point)) {
    case ChinesePlaneOffsetDataC::kAccepted: return true;
    case ChinesePlaneOffsetDataC::kCoincides:
        // The first point has no earlier one to coincide with, so for index 0 this answer is shown
        // as a missing position.
        if (pointIndex() == 0) {
            show<OCNNotPosC>();
        } else {
            show<OCNIdenticalPointC>();
        }
        return false;
    default: show<OCNNotPosC>(); return false;
    }
}

// The flag follows the instrument: a third point given by kVerticalPlaneKey may have no distance
// held and is then recorded without one.
void PlaneOffsetMeasDlgC::recordPoint() { recordCurrentMeasurement(pointId_, distanceHeld()); }

int PlaneOffsetMeasDlgC::afterThirdPoint(bool staysWithoutPlane)
{
    if (application_->planeData.isPlaneDefined()) {
        show<OCNPlaneDefinedC>();
        return 3;
    }
    show<OCNPlaneNotDefinedC>();
    // The number is the next step, and -1 means stay. If the points give no plane, a measured
    // third point leads to step 1, while kVerticalPlaneKey keeps the third dialog open.
    return staysWithoutPlane ? -1 : 1;
}

int PlaneOffsetMeasDlgC::takePoint()
{
    // Comes before the recording, so a refused point is not recorded and does not use up an id.
    if (!storePoint()) {
        return -1;
    }
    recordPoint();
    if (getId() == kFirstPointId) {
        haltUnlessMeasuring();
    }
    return getId() == kThirdPointId ? afterThirdPoint(false) : 3;
}

void PlaneOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    // Stays -1 unless a branch chooses a step; a negative value leaves the dialog open at the end.
    int next = -1;
    switch (key) {
    case kMeasureAndTakeKey:
        // A refused id shows its own box only.
        if (checkPointId(pointId_, true) != 1) {
            return;
        }
        // The id has been checked by now, so a refused one costs no measurement.
        if (measureDistance(0) != 1) {
            teskBeepAlarm();
            show<ErrNoDistanceDlgC>();
            return;
        }
        readValues();
        next = takePoint();
        break;
    case kMeasureKey:
        if (measureDistance(0) == 1) {
            readValues();
            // Checks and keeps the point without recording it or moving on. A bad one is reported
            // at once and can be measured again.
            storePoint();
        }
        break;
    case kRecordKey:
        if (checkPointId(pointId_, true) != 1 || checkCompensatorInRange(1) != 1) {
            return;
        }
        autoSwitchToPrismMode(kProgramNumber, false);
        if (!distanceHeld()) {
            teskBeepAlarm();
            show<ErrNoDistanceDlgC>();
            return;
        }
        readValues();
        next = takePoint();
        break;
    case kVerticalPlaneKey:
        if (getId() != kThirdPointId) {
            next = 3;
            break;
        }
        // The flag is set before setPoint, which then gets a default-constructed third point in
        // place of a measured one.
        application_->planeData.verticalPlane = 1;
        if (application_->planeData.setPoint(2, ChineseOSTCoordPointC()) != ChinesePlaneOffsetDataC::kAccepted) {
            show<OCNIdenticalPointC>();
            break;
        }
        recordPoint();
        next = afterThirdPoint(true);
        break;
    case kEdmSettingsKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    default: break;
    }
    // Reads once more because takePoint may have dropped the distance of the first point, and the
    // fields should follow that.
    readValues();
    if (next >= 0) {
        replaceCommand(command, newStepCommand(this, static_cast<std::uint32_t>(next)));
    }
}

// ---------------------------------------------------------------------------
// Plane result

ChinesePlaneOffsetResDlgC::ChinesePlaneOffsetResDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {true, true, kProgramNumber, kOwnUserKeys, true})
{
    addSoftkeys(kSoftkeys, {kExitKey, kNewPlaneKey, kRecordKey});
    addPointId(kPointIdField);
    addAngle(kHz, systemValue::horizontalAngle);
    addAngle(kV, systemValue::verticalAngle);
    addDistance(kDistance);
    addCoordinate(kNorth);
    addCoordinate(kEast);
    addCoordinate(kHeight);
    addString(kHzCaption, &caption_);
    resetDistance();
}

void ChinesePlaneOffsetResDlgC::onOpened()
{
    caption_ = shortCaption(hzCaption());
    OffsetDialogC::onOpened();
    readAngles(kHz, kV);
}

// Bound to the first opening, so a result on display outlasts a box shown over the dialog, such as
// the one for a failed record.
void ChinesePlaneOffsetResDlgC::onFirstOpening() { clearResult(); }

void ChinesePlaneOffsetResDlgC::clearResult()
{
    value(kDistance) = value(kNorth) = value(kEast) = value(kHeight) = HUGE_VAL;
}

void ChinesePlaneOffsetResDlgC::onAngles()
{
    readAngles(kHz, kV);
    // A reference to the shared data, so sight, station and corrections are stored there. The
    // three must be set before compute. If it fails, the fields keep what they showed.
    ChinesePlaneOffsetDataC& plane = application_->planeData;
    ChineseOstPlaneMeasDataC sight;
    sight.hz = value(kHz);
    sight.v = value(kV);
    plane.setSight(sight);
    plane.setStation(readStation());
    plane.corrections = presentSightCorrections();
    if (plane.compute()) {
        value(kNorth) = plane.getResult().north;
        value(kEast) = plane.getResult().east;
        value(kHeight) = plane.getResult().height;
        value(kDistance) = plane.distance;
    }
}

void ChinesePlaneOffsetResDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    switch (key) {
    case kExitKey: replaceCommand(command, newStepCommand(this, 5)); return;
    case kNewPlaneKey: replaceCommand(command, newStepCommand(this, 3)); return;
    case kRecordKey:
        // Height is not asked for, so a point with just East and North can be recorded.
        if (!hasValue(value(kNorth)) || !hasValue(value(kEast))) {
            show<OCNNotPosC>();
            return;
        }
        // True for kNotStored as well, so the fields are also cleared when the record target is
        // not the job. Until the next angle update a second press ends in the box above instead of
        // storing the point twice.
        if (reportRecord(recordResultPoint(value(kEast), value(kNorth), value(kHeight), kProgramNumber, nullptr, true))) {
            // Shown again with the next turn of the telescope.
            clearResult();
        }
        return;
    default: return;
    }
}
