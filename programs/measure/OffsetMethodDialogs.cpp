/*
 * Holds three measuring dialogs that work out a point from a sighting near it: by turning the
 * sight after a distance, by an entered angle and distance, and from the two edges and one
 * distance of a cylinder. Each one collects its input in its fields, passes it to a data object
 * owned by the application, has that compute, and writes the result back into the fields. The two
 * entry-based dialogs record the point from those fields, while the turning one stores a
 * measurement. Softkeys that leave a dialog do so by replacing the command with a numbered step
 * for the application.
 */
#include "programs/measure/OffsetMethodDialogs.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/RememberedValues.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSMeasurementC.h"
#include "platform/Angles.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/StringAdgC.h"

namespace {
constexpr std::uint32_t kPaddedRight = 1;
constexpr short kDistanceHeld = 1;

// The angle dialog has four page states but three pages: states 0 and 2 both show kMeasurePage and
// differ in their hint, state 1 shows kFirstPointPage and state 3 kTargetPage.
enum AnglePageT { kMeasurePage = 0, kFirstPointPage = 1, kTargetPage = 2 };

// Reads a value as it belongs to the last distance, so that it does not depend on where the sight
// points now.
double readHeld(unsigned short id) { return readMeasured(id, kRelationLastDistance); }

} // namespace

// ---------------------------------------------------------------------------
// Angle offset

AngleOffsetMeasDlgC::AngleOffsetMeasDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {false, true, ChineseOffsetMeasureApplC::kProgramId, kSharedUserKeys,
                                             false})
{
    addPointId(kPointIdField);
    addAngle(kHz, systemValue::horizontalAngle);
    addAngle(kV, systemValue::verticalAngle);
    for (const std::int16_t id : {kSlope, kSlopeCopy, kHorizontal, kHorizontalCopy, kTargetHeight}) {
        addDistance(id);
    }
    for (const std::int16_t id : {kNorth, kEast, kHeight}) {
        addCoordinate(id);
    }
    addSoftkeys(kSoftkeys, {kMeasureKey, kRecordKey, kExitKey, kBackKey, kEdmTargetKey, kNextKey, kTargetHeightKey});
    addString(kHzCaption, &caption_).setAlignment(kPaddedRight);
    addString(kHint, &hint_);
    addDistance(kHeightDiff);
    addDistance(kHeightDiffCopy);
    application_->angleData.pageState = 0;
    hint_.loadText(kMeasureHint);
    resetDistance();
    // The target height stays aside for as long as the dialog exists.
    keptTargetHeight_ = readMeasured(systemValue::targetHeight);
    // A missing target height is not remembered here and not put back by the destructor; both test
    // the same member, which keeps remembering and forgetting paired.
    if (hasValue(keptTargetHeight_)) {
        rememberSysValue(systemValue::targetHeight, keptTargetHeight_, false);
    }
    // Must come after the old height has been read, or zero would be what the destructor restores.
    teskSetSysValue(systemValue::targetHeight, 0.0, false);
}

AngleOffsetMeasDlgC::~AngleOffsetMeasDlgC()
{
    // Closed here and not left to the base destructor, because by then a virtual call would no
    // longer reach this class's onClosing().
    close();
    if (hasValue(keptTargetHeight_)) {
        teskSetSysValue(systemValue::targetHeight, keptTargetHeight_, false);
        forgetSysValue(systemValue::targetHeight);
    }
}

int AngleOffsetMeasDlgC::getPageState() const { return application_->angleData.pageState; }

void AngleOffsetMeasDlgC::onOpened()
{
    // The offset status is off while the dialog is open and restored in onClosing(). It has to be
    // read before it is cleared, and it is cleared before the base class opens the dialog.
    keptOffsetActive_ = readStatus(status::offsetActive, 0);
    rememberStatusValue(status::offsetActive, keptOffsetActive_);
    teskSetStatus(status::offsetActive, 0);
    OffsetDialogC::onOpened();
    // In page state 1 the fields hold the angles of the first point, so reopening the dialog there
    // must not replace them with the present direction.
    if (!frozen_) {
        readAngles(kHz, kV);
    }
    caption_ = hzCaption();
}

void AngleOffsetMeasDlgC::onClosing()
{
    teskSetStatus(status::offsetActive, keptOffsetActive_);
    forgetStatusValue(status::offsetActive);
    OffsetDialogC::onClosing();
}

// Sets everything that depends on the page state in one place. A hint of 0 keeps the text loaded
// last, and frozen stops onAngles() from overwriting the two angle fields.
void AngleOffsetMeasDlgC::setPageState(int state, bool frozen, int page, std::int16_t hint)
{
    application_->angleData.pageState = state;
    frozen_ = frozen;
    if (hint != 0) {
        hint_.loadText(hint);
    }
    showPage(static_cast<std::int16_t>(page));
}

void AngleOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    // Consumed up front, so that keys which stay in the dialog can just return; keys that leave it
    // put a step command in its place.
    consumeCommand(command);
    switch (key) {
    case kMeasureKey: measureFirstPoint(); return;
    case kRecordKey:
        // The record key answers with step 5, whereas next() on the last page answers with step 3
        // after the same recordTarget().
        if (recordTarget(command)) {
            replaceCommand(command, newStepCommand(this, 5));
        }
        return;
    case kExitKey: replaceCommand(command, newStepCommand(this, 5)); return;
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    case kEdmTargetKey: switchEdmTarget(kTargetSwitchProgram, true, false); return;
    case kBackKey: back(command); return;
    case kNextKey: next(command); return;
    default: return;
    }
}

void AngleOffsetMeasDlgC::back(CommandC** command)
{
    // Has to run before the cases below, since readMeasuredAgain() fills the fields from whatever
    // distance is still held.
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    switch (getPageState()) {
    case 0: replaceCommand(command, newStepCommand(this, 2)); return;
    case 1:
        // Going back from state 1 or 2 gives up the measured point: recordFirstPoint() and
        // recordTarget() both refuse until a distance has been measured again. Going back from
        // state 3 to 2 keeps it.
        measured_ = false;
        readMeasuredAgain();
        setPageState(0, false, kMeasurePage, kMeasureHint);
        return;
    case 2:
        measured_ = false;
        readMeasuredAgain();
        setPageState(1, true, kFirstPointPage, 0);
        return;
    default: setPageState(2, false, kMeasurePage, kTurnHint); return;
    }
}

void AngleOffsetMeasDlgC::next(CommandC** command)
{
    switch (getPageState()) {
    case 0: setPageState(1, true, kFirstPointPage, 0); return;
    case 1:
        if (recordFirstPoint()) {
            // The angles are released only once the first point is recorded; from then on the
            // fields follow the sight to the target. If recording fails, the page and the frozen
            // angles stay.
            setPageState(2, false, kMeasurePage, kTurnHint);
        }
        return;
    case 2: setPageState(3, frozen_, kTargetPage, 0); return;
    default:
        // The program ends once the target sight is stored; otherwise the page stays.
        if (recordTarget(command)) {
            replaceCommand(command, newStepCommand(this, 3));
        }
        return;
    }
}

void AngleOffsetMeasDlgC::measureFirstPoint()
{
    if (measureDistance(0) == 1) {
        measured_ = true;
        const std::pair<std::int16_t, unsigned short> read[] = {
            {kSlope, systemValue::slopeDistance},     {kHorizontal, systemValue::horizontalDistance},
            {kHeightDiff, systemValue::heightDifference}, {kNorth, systemValue::pointNorth},
            {kEast, systemValue::pointEast},          {kHeight, systemValue::pointHeight}};
        for (const auto& [field, id] : read) {
            value(field) = readMeasured(id);
        }
    }
    OCNAngMeasDataC first;
    first.hz = value(kHz);
    first.v = value(kV);
    first.horizontalDistance = value(kHorizontal);
    first.slopeDistance = value(kSlope);
    first.heightDifference = value(kHeightDiff);
    // Index 0 is the first point, index 1 the target. onAngles() later takes the horizontal
    // distance from index 0, so this must be set before a target can be computed.
    application_->angleData.setMeasurement(0, first);
}

// Refills the distance and coordinate fields from the last distance after a step back.
void AngleOffsetMeasDlgC::readMeasuredAgain()
{
    const short state = readStatus(status::distanceValid, 0);
    const std::pair<std::int16_t, unsigned short> read[] = {
        {kSlope, systemValue::slopeDistance},     {kHorizontal, systemValue::horizontalDistance},
        {kHeightDiff, systemValue::heightDifference}, {kNorth, systemValue::pointNorth},
        {kEast, systemValue::pointEast},          {kHeight, systemValue::pointHeight}};
    for (const auto& [field, id] : read) {
        // The main fields need the state to be exactly kDistanceHeld, while the copies below go
        // blank only at 0. In any other nonzero state the main fields are therefore empty and the
        // copies still show the last distance.
        value(field) = state == kDistanceHeld ? readHeld(id) : HUGE_VAL;
    }
    const std::pair<std::int16_t, unsigned short> copies[] = {{kSlopeCopy, systemValue::slopeDistance},
                                                              {kHorizontalCopy, systemValue::horizontalDistance},
                                                              {kHeightDiffCopy, systemValue::heightDifference}};
    for (const auto& [field, id] : copies) {
        value(field) = state == 0 ? HUGE_VAL : readHeld(id);
    }
}

// Runs the live part of the dialog: the fields follow the sight unless frozen, and once a distance
// is measured the target is computed anew on each call.
void AngleOffsetMeasDlgC::onAngles()
{
    const double hz = readMeasured(systemValue::horizontalAngle);
    const double v = readMeasured(systemValue::verticalAngle);
    value(kTargetHeight) = readMeasured(systemValue::targetHeight);
    if (!frozen_) {
        value(kHz) = hz;
        value(kV) = v;
    }
    if (!measured_) {
        return;
    }
    OCNAngOffsetDataC& data = application_->angleData;
    OCNAngMeasDataC target;
    target.hz = value(kHz);
    target.v = value(kV);
    // No distance is measured to the target; it borrows the horizontal distance of the first point
    // and takes its angles from the fields.
    target.horizontalDistance = data.measurements[0].horizontalDistance;
    data.setMeasurement(1, target);
    // Station and corrections are taken afresh before each computation, so a change to them while
    // the dialog is open reaches the next result.
    data.setStation(readStation());
    data.corrections = presentSightCorrections();
    if (data.compute()) {
        value(kNorth) = data.getResult().north;
        value(kEast) = data.getResult().east;
        const double height = data.getResult().height;
        // The computed height is reduced by the target height: 102.50 with a target height of 1.50
        // shows 101.00. If either value is missing the field is left without one, since a sum with
        // HUGE_VAL would be meaningless.
        value(kHeight) = hasValue(height) && hasValue(value(kTargetHeight)) ? height - value(kTargetHeight) : HUGE_VAL;
    }
}

bool AngleOffsetMeasDlgC::recordFirstPoint()
{
    if (checkCompensatorInRange(1) != 1) {
        return false;
    }
    if (!measured_) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    UIStringC id;
    getCurrentPointIdText(id);
    if (!recordCurrentMeasurement(id, measured_)) {
        return false;
    }
    // Taken over only after the measurement was recorded; recordTarget() checks this id and
    // storeTargetSight() stores the target under it.
    pointId_ = id;
    return true;
}

// Returns true when the dialog may be left, false when it has to stay open. Every refusal comes
// before anything is stored.
bool AngleOffsetMeasDlgC::recordTarget(CommandC** command)
{
    consumeCommand(command);
    if (checkPointId(pointId_, true) != 1 || checkCompensatorInRange(1) != 1) {
        return false;
    }
    autoSwitchToPrismMode(kRecordApplicationId, false);
    if (!measured_) {
        teskBeepAlarm();
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    // When results do not go to the job the user gets a notice and the step still counts as done,
    // so true does not prove that a record exists.
    if (!resultGoesToJob()) {
        showResultNotStoredNotice();
        measured_ = false;
        return true;
    }
    // On failure measured_ stays set, so the user can try again without a new distance. After
    // success it is cleared, and the same distance cannot be recorded twice.
    if (!storeTargetSight()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    measured_ = false;
    OCNRecResultC box;
    box.doModal();
    return true;
}

// Stores the target as a measurement with angles and slope distance, not as coordinates. The
// values come from index 1, as onAngles() last left it, and the flags from the instrument's status
// at this moment.
bool AngleOffsetMeasDlgC::storeTargetSight()
{
    const OCNAngMeasDataC& target = application_->angleData.measurements[1];
    FSMeasurementC record;
    char id[kPointIdBufferSize] = {};
    // An id that cannot be converted is stored as an empty one, not as a partly filled buffer.
    if (!pointId_.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    record.setPointId(id);
    stampResultRecord(record, kRecordApplicationId);
    record.setHz(target.hz);
    record.setV(target.v);
    record.setSlopeDistance(target.slopeDistance);
    record.setTargetHeight(value(kTargetHeight));
    record.setMode(0);
    // Can be set without a test because recordTarget() gets here only with a measured distance.
    record.setDistanceFlag(true);
    record.setCompensatorFlag(readStatus(status::compensatorOn, 0) != 0);
    record.setSecondCorrectionFlag(readStatus(status::secondCorrection, 0) != 0);
    record.setHzCorrectionFlag(readStatus(status::hzCorrection, 0) != 0);
    record.setThirdCorrectionFlag(readStatus(status::standingAxisCorrection, 0) != 0);
    // The status and the flag have opposite senses: status 0, not counter-clockwise, sets the
    // flag.
    record.setHzRightFlag(readStatus(status::hzCounterClockwise, 0) == 0);
    record.setPrismConstant(readMeasured(systemValue::prismConstant));
    record.setEdmMode(readStatus(status::edmMode, 0));
    record.setPrismType(readStatus(status::reflectorType, 0));
    record.setMeasureCode(0);
    if (!record.store()) {
        return false;
    }
    // The id moves on only after a successful store, so a failed attempt keeps its id for the next
    // try.
    incrementPointId(pointId_, true);
    storeIdSetting(pointId_);
    return true;
}

// ---------------------------------------------------------------------------
// Single-distance offset

SingleDisOffsetMeasDlgC::SingleDisOffsetMeasDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {true, true, ChineseOffsetMeasureApplC::kProgramId, kSharedUserKeys,
                                             true})
{
    addSoftkeys(kSoftkeys, {kAllKey, kDistKey, kRecordKey, kBackKey});
    addPointId(kPointIdField);
    addAngle(kHz, systemValue::horizontalAngle);
    addAngle(kV, systemValue::verticalAngle);
    addDistance(kSlope);
    addAngle(kOffsetAngle, 0, &prototype_);
    addDistance(kOffsetDistance, &prototype_);
    addString(kCode, &code_);
    addCoordinate(kNorth);
    addCoordinate(kEast);
    // The sign is a separate read-only text beside the offset angle; the minus key flips it in
    // onOwnKey() and measure() applies it.
    addString(kSign, &sign_).setReadOnly(true);
    makeEditable({kOffsetAngle, kOffsetDistance});
    northField_ = kNorth;
    eastField_ = kEast;
    // The data belongs to the application and can outlive a dialog, so what an earlier one left is
    // cleared.
    application_->singleDistanceData.measurement.reset();
    resetDistance();
}

void SingleDisOffsetMeasDlgC::onOpened()
{
    OffsetDialogC::onOpened();
    readAngles(kHz, kV);
}

void SingleDisOffsetMeasDlgC::onAngles() { readAngles(kHz, kV); }

void SingleDisOffsetMeasDlgC::onOwnKey(std::uint32_t key, CommandC** command)
{
    LeafAdgC* angle = field(kOffsetAngle);
    // The minus key counts only while the offset angle has the focus. In other cases the command
    // is left unconsumed for others to handle.
    if (key != kMinusKey || angle == nullptr || !angle->hasFocus()) {
        return;
    }
    // Works as a toggle, so pressing the key twice brings back the plus.
    sign_ = sign_ == UIStringC("+") ? UIStringC("-") : UIStringC("+");
    consumeCommand(command);
}

void SingleDisOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    switch (key) {
    case kAllKey:
        if (!measure(true)) {
            return;
        }
        if (reportRecord(storeResult())) {
            replaceCommand(command, newStepCommand(this, 5));
        }
        return;
    case kDistKey: measure(false); return;
    case kRecordKey:
        // Without a held result the key reports a failed record through the same path, and the
        // dialog stays open unless reportRecord() returns true.
        if (reportRecord(hasHeldResult() ? storeResult() : kRecordFailed)) {
            replaceCommand(command, newStepCommand(this, 5));
        }
        return;
    case kBackKey: replaceCommand(command, newStepCommand(this, 2)); return;
    default: return;
    }
}

void SingleDisOffsetMeasDlgC::onFirstOpening()
{
    value(kSlope) = value(kNorth) = value(kEast) = HUGE_VAL;
    sign_ = UIStringC("+");
}

// Measures the distance and computes the offset point into the fields. The point id is checked
// either way, but a refusal stops only the key that also records; a distance alone stores nothing
// under the id.
bool SingleDisOffsetMeasDlgC::measure(bool stopOnRefusedId)
{
    const bool accepted = checkPointId(pointId_, true) == 1;
    if (!hasValue(value(kOffsetAngle)) || !hasValue(value(kOffsetDistance))) {
        OCNInsertInfoC box;
        box.doModal();
        return false;
    }
    if (!accepted && stopOnRefusedId) {
        return false;
    }
    // The entered value itself is not changed: 30 with the sign at minus is passed on as -30 while
    // the field still shows 30.
    const double angle = sign_ == UIStringC("-") ? -value(kOffsetAngle) : value(kOffsetAngle);
    if (measureDistance(0) != 1) {
        return false;
    }
    // The coordinates of the measured point go through the same fields as the result. They are
    // copied into the measurement before compute(), then overwritten with the offset point that
    // storeResult() records.
    value(kSlope) = readHeld(systemValue::slopeDistance);
    value(kNorth) = readHeld(systemValue::pointNorth);
    value(kEast) = readHeld(systemValue::pointEast);
    SingleDisMeasDataC measurement;
    measurement.hz = value(kHz);
    measurement.v = value(kV);
    measurement.east = value(kEast);
    measurement.north = value(kNorth);
    measurement.offsetAngle = angle;
    measurement.offsetDistance = value(kOffsetDistance);
    SingleDisOffsetDataC& data = application_->singleDistanceData;
    data.setMeasurement(measurement);
    if (!data.compute()) {
        return false;
    }
    value(kNorth) = data.getResult().north;
    value(kEast) = data.getResult().east;
    return true;
}

OffsetDialogC::RecordT SingleDisOffsetMeasDlgC::storeResult()
{
    // HUGE_VAL stands for no height, as this method computes only north and east.
    return recordResultPoint(value(kEast), value(kNorth), HUGE_VAL, kRecordApplicationId, &code_, true);
}

// ---------------------------------------------------------------------------
// Cylinder offset

ChineseCylinderOffsetMeasDlgC::ChineseCylinderOffsetMeasDlgC(ChineseOffsetMeasureApplC* application)
    : OffsetDialogC(kDialogId, application, {true, true, kProgramNumber, kSharedUserKeys, true})
{
    addSoftkeys(kSoftkeys, {kCentreKey, kLeftKey, kRightKey, kRecordKey, kExitKey});
    addPointId(kPointIdField);
    // The two edge angles are given 0 where kV gets a system value; takeEdge() fills them, and
    // they must hold still while the sight turns.
    addAngle(kLeftHz, 0);
    addAngle(kRightHz, 0);
    addAngle(kV, systemValue::verticalAngle);
    addDistance(kSlope);
    addAngleDifference(kTurnDifference);
    addString(kCode, &code_);
    for (const std::int16_t id : {kNorth, kEast, kHeight}) {
        addCoordinate(id);
    }
    addDistance(kRadius);
    addDistance(kSurfaceDistance);
    makeEditable({kSurfaceDistance});
    northField_ = kNorth;
    eastField_ = kEast;
    application_->cylinderData.reset();
    resetDistance();
}

void ChineseCylinderOffsetMeasDlgC::onOpened()
{
    OffsetDialogC::onOpened();
    value(kV) = readMeasured(systemValue::verticalAngle);
}

void ChineseCylinderOffsetMeasDlgC::onFirstOpening()
{
    value(kNorth) = value(kEast) = value(kHeight) = value(kRadius) = value(kSlope) = HUGE_VAL;
    switch (readStatus(status::edmMode, -1)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
        // A reflector: the distance from it to the cylinder's face is entered first.
        value(kSurfaceDistance) = HUGE_VAL;
        focusField(field(kSurfaceDistance));
        break;
    case 6:
    case 7:
    case 9:
    case 11:
    // In these modes the surface distance starts at zero, so measureCentre() can run without an
    // entry.
    case 12: value(kSurfaceDistance) = 0.0; break;
    // Another mode, or a status that cannot be read and comes back as -1, leaves the field as it
    // is.
    default: break;
    }
}

// Gives the angle from the middle of the two edges to the present sight, positive when the sight
// is past the middle in the counting direction. It is HUGE_VAL until both edges and a current
// angle are there.
double ChineseCylinderOffsetMeasDlgC::turnDifference() const
{
    const double left = shown(kLeftHz);
    const double right = shown(kRightHz);
    if (!edgesTaken() || !hasValue(left) || !hasValue(right) || !hasValue(currentHz_)) {
        return HUGE_VAL;
    }
    double centre = (left + right) * 0.5;
    // A right edge smaller than the left means that the span crosses zero. In degrees, left 350
    // and right 20 give (350 + 380) / 2 = 365, brought back to 5. The order matters: left 20 and
    // right 10 give 195, on the far side.
    if (right < left) {
        centre = (left + (right + angles::kTruncatedTwoPi)) * 0.5;
        if (centre > angles::kTruncatedTwoPi) {
            centre -= angles::kTruncatedTwoPi;
        }
    }
    double difference = currentHz_ - centre;
    // Brings the difference into the half turn on either side of the centre. In degrees, a sight
    // at 358 with the centre at 5 gives 353, which becomes -7.
    if (difference > angles::kTruncatedPi) {
        difference -= angles::kTruncatedTwoPi;
    } else if (difference < -angles::kTruncatedPi) {
        difference += angles::kTruncatedTwoPi;
    }
    return difference;
}

void ChineseCylinderOffsetMeasDlgC::onAngles()
{
    // This dialog has no field for the present horizontal angle, so it is kept in a member that
    // takeEdge(), turnDifference() and measureCentre() work from.
    currentHz_ = readMeasured(systemValue::horizontalAngle);
    value(kV) = readMeasured(systemValue::verticalAngle);
    value(kTurnDifference) = turnDifference();
}

void ChineseCylinderOffsetMeasDlgC::takeEdge(bool left)
{
    const bool accepted = checkPointId(pointId_, true) == 1;
    if (hasValue(currentHz_)) {
        value(left ? kLeftHz : kRightHz) = currentHz_;
    }
    // With a refused point id the angle is shown but the edge is not marked as taken by this
    // press.
    if (accepted) {
        (left ? leftTaken_ : rightTaken_) = true;
    }
    // Worked out at once, so the field is right without waiting for the next angle update.
    value(kTurnDifference) = turnDifference();
}

void ChineseCylinderOffsetMeasDlgC::measureCentre()
{
    const bool accepted = checkPointId(pointId_, true) == 1;
    const double difference = turnDifference();
    // The aim is tested before a distance is measured. Comparing with the edges matters on a
    // narrow cylinder: when they lie within kAimTolerance of the centre, the tolerance alone would
    // accept a sight still resting on an edge.
    if (!hasValue(difference) || currentHz_ == value(kLeftHz) || currentHz_ == value(kRightHz) ||
        std::fabs(difference) > kAimTolerance) {
        OCNNotPosC box;
        box.doModal();
        return;
    }
    if (!hasValue(value(kSurfaceDistance))) {
        OCNInsertInfoC box;
        box.doModal();
        return;
    }
    // A refused id takes effect only here, after the boxes for a wrong aim or a missing surface
    // distance have had their turn.
    if (!accepted || measureDistance(0) != 1) {
        return;
    }
    value(kSlope) = readHeld(systemValue::slopeDistance);
    ChineseCylinderMeasDataC measurement;
    measurement.setMeasuredHz(currentHz_);
    measurement.setLeftHz(value(kLeftHz));
    measurement.setRightHz(value(kRightHz));
    measurement.setMeasuredV(value(kV));
    measurement.setSlopeDistance(value(kSlope));
    measurement.setAdditionalDistance(value(kSurfaceDistance));
    ChineseCylinderOffsetDataC& data = application_->cylinderData;
    data.setMeasurement(measurement);
    data.setStation(readStation());
    data.setCorrections(presentSightCorrections());
    if (!data.compute()) {
        NoComputationPossibleDlgC box;
        box.doModal();
        return;
    }
    // Must be filled before storeResult(), which records from the fields and not from the data
    // object.
    value(kNorth) = data.getCentre().north;
    value(kEast) = data.getCentre().east;
    value(kHeight) = data.getCentre().height;
    value(kRadius) = data.radius();
    if (!reportRecord(storeResult())) {
        // The edges stay for another try.
        return;
    }
    // The next cylinder needs both edges taken anew. The old angles remain visible in their
    // fields, but they no longer count as taken.
    leftTaken_ = rightTaken_ = false;
    value(kTurnDifference) = HUGE_VAL;
}

void ChineseCylinderOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    consumeCommand(command);
    switch (key) {
    case kLeftKey:
    case kRightKey: takeEdge(key == kLeftKey); return;
    case kCentreKey: measureCentre(); return;
    case kRecordKey:
        // A record made with this key leaves the dialog by step 5, whereas measureCentre() records
        // and stays for the next cylinder.
        if (reportRecord(hasHeldResult() ? storeResult() : kRecordFailed)) {
            replaceCommand(command, newStepCommand(this, 5));
        }
        return;
    case kExitKey: replaceCommand(command, newStepCommand(this, 5)); return;
    default: return;
    }
}

OffsetDialogC::RecordT ChineseCylinderOffsetMeasDlgC::storeResult()
{
    // Here the height is recorded too, since the centre is computed with all three coordinates.
    return recordResultPoint(value(kEast), value(kNorth), value(kHeight), kRecordApplicationId, &code_, true);
}
