/*
 * Gives the measuring dialogs for the start, end and current point their common fields, keys and
 * recording steps; data_.pointRole tells which point is being obtained. Distances are shown in
 * three groups: live values follow the instrument, held values belong to the last valid distance,
 * and kept values stay visible after the held ones are emptied. Hard keys arrive through
 * handleEvent and softkeys through handleCommand, and both lead to the same measuring and
 * recording methods. These consume the command or turn it into a change of dialog. Results for the
 * current point are written to data_, which the program and its other dialogs share.
 */
#include "programs/road/RoadBaseMeaDlgC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/ValueFormatting.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/RoaCoordViewDlgC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMer2DlgC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/road/RoadSelDlgC.h"
#include "programs/road/RoadValues.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

using road::kNoValue;

namespace {
// EDM modes in which every finished distance is taken as held at once.
constexpr short kTrackingEdmMode = 5;
constexpr short kFastTrackingEdmMode = 9;

double readValue(unsigned short id, VALUE_RELATION relation)
{
    // The call delivers two numbers, of which the display one is discarded. A nonzero return code
    // gives kNoValue, so callers have a single missing value to test for.
    double display = kNoValue;
    double value = kNoValue;
    return teskGetSysValue(id, relation, display, value) == 0 ? road::valueOrNone(value) : kNoValue;
}

bool distanceIsValid()
{
    // Status 1 alone counts as valid; readHeldValues also tells 0 apart from the remaining states.
    return readStatus(status::distanceValid, 0) == 1;
}

// A whole-number text of a value; empty without one.
void roundedText(unsigned short id, UIStringC& text)
{
    const double value = readValue(id, kRelationCurrent);
    text = UIStringC();
    if (road::isValue(value)) {
        formatRoundedValue(value, text);
    }
}
} // namespace

// The fields are bound to the addresses of members and of values in data_, so the code updates the
// variables and not the fields. The four fields given confirm_ are those whose entries
// handleUserCommand processes; the others get null.
RoadBaseMeaDlgC::RoadBaseMeaDlgC(std::int16_t baseId, RoadApplC& program) :
    UserDialogAdgC(baseId, 0),
    program_(program),
    data_(program.getData()),
    startIdField_(fieldId(kStartIdField), &data_.startId, &confirm_),
    endIdField_(fieldId(kEndIdField), &data_.endId, &confirm_),
    currentIdField_(fieldId(kCurrentIdField), &data_.currentId, &confirm_),
    targetHeightField_(fieldId(kTargetHeightField), &targetHeight_, &confirm_, kNoValue),
    hzField_(fieldId(kHzField), &hz_, nullptr, 21),
    vField_(fieldId(kVField), &v_, nullptr, 22),
    heldHorizontalDistanceField_(fieldId(7), &heldHorizontalDistance_, nullptr, kNoValue),
    keptHorizontalDistanceField_(fieldId(8), &keptHorizontalDistance_, nullptr, kNoValue),
    heldSlopeDistanceField_(fieldId(9), &heldSlopeDistance_, nullptr, kNoValue),
    keptSlopeDistanceField_(fieldId(10), &keptSlopeDistance_, nullptr, kNoValue),
    liveSlopeDistanceField_(fieldId(11), &liveSlopeDistance_, nullptr, kNoValue),
    liveHeightDifferenceField_(fieldId(12), &liveHeightDifference_, nullptr, kNoValue),
    heldHeightDifferenceField_(fieldId(13), &heldHeightDifference_, nullptr, kNoValue),
    keptHeightDifferenceField_(fieldId(14), &keptHeightDifference_, nullptr, kNoValue),
    liveEastField_(fieldId(15), &liveEast_, nullptr, kNoValue),
    liveNorthField_(fieldId(16), &liveNorth_, nullptr, kNoValue),
    heldHeightField_(fieldId(17), &heldHeight_, nullptr, kNoValue),
    heldEastField_(fieldId(18), &heldEast_, nullptr, kNoValue),
    heldNorthField_(fieldId(19), &heldNorth_, nullptr, kNoValue),
    liveHeightField_(fieldId(20), &liveHeight_, nullptr, kNoValue),
    chainageField_(fieldId(kChainageField), &data_.currentChainage, nullptr, kNoValue),
    offsetField_(fieldId(kOffsetField), &data_.currentOffset, nullptr, kNoValue),
    alongField_(fieldId(kAlongField), &data_.currentAlong, nullptr, kNoValue),
    heightField_(fieldId(kHeightField), &data_.currentHeight, nullptr, kNoValue),
    atmosphericPpmField_(fieldId(25), &atmosphericPpmText_, nullptr),
    reflectorField_(fieldId(26), &reflectorText_, nullptr),
    prismConstantField_(fieldId(27), &prismConstantText_, nullptr),
    projectionPpmField_(fieldId(28), &projectionPpmText_, nullptr),
    softkeys_(fieldId(kSoftkeysField))
{
    // All softkeys share one command, so handleUserCommand has to ask softkeys_ which of them was
    // pressed.
    for (const std::int16_t key : {kMeasureRecordKey, kDistKey, kRecordKey, kSearchAllKey, kSearchKey, kSearchOptionKey,
                                   kEdmKey, kEntryKey, kViewKey}) {
        softkeys_.addKey(fieldId(key), &confirm_);
    }
    // A new measuring dialog starts without the distance of the one before, unless it comes from the FNC menu.
    const DialogAdgC* shown = program_.topDialog();
    // With no dialog on the stack, or a measurementState other than 0, the distance is left alone.
    if (shown != nullptr && shown->getId() != FncDlgC::kDialogId && readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    // These results live in the shared data_, so those of an earlier point would otherwise appear
    // in the new dialog.
    clearCurrentValues();
}

RoadBaseMeaDlgC::~RoadBaseMeaDlgC()
{
    // Closes while the field members still exist; by the time the base destructor runs they are
    // already destroyed.
    close();
}

bool RoadBaseMeaDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid()) {
        return false;
    }
    // One invalid field makes the whole dialog invalid. A field added to the class has to be added
    // here too, or its failure goes unnoticed.
    for (AdgetC* field : std::initializer_list<AdgetC*>{&startIdField_,
                                                        &endIdField_,
                                                        &currentIdField_,
                                                        &targetHeightField_,
                                                        &hzField_,
                                                        &vField_,
                                                        &heldHorizontalDistanceField_,
                                                        &keptHorizontalDistanceField_,
                                                        &heldSlopeDistanceField_,
                                                        &keptSlopeDistanceField_,
                                                        &liveSlopeDistanceField_,
                                                        &liveHeightDifferenceField_,
                                                        &heldHeightDifferenceField_,
                                                        &keptHeightDifferenceField_,
                                                        &liveEastField_,
                                                        &liveNorthField_,
                                                        &heldHeightField_,
                                                        &heldEastField_,
                                                        &heldNorthField_,
                                                        &liveHeightField_,
                                                        &chainageField_,
                                                        &offsetField_,
                                                        &alongField_,
                                                        &heightField_,
                                                        &atmosphericPpmField_,
                                                        &reflectorField_,
                                                        &prismConstantField_,
                                                        &projectionPpmField_}) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

// Empties the results derived from the current point; its id and measured coordinates in data_
// stay.
void RoadBaseMeaDlgC::clearCurrentValues()
{
    data_.currentChainage = kNoValue;
    data_.currentOffset = kNoValue;
    data_.currentAlong = kNoValue;
    data_.currentHeight = kNoValue;
}

void RoadBaseMeaDlgC::onOpened()
{
    targetHeight_ = readValue(systemValue::targetHeight, kRelationCurrent);
    // Runs before the base class's onOpened, so the variables behind the fields are already filled
    // by then.
    readAllValues();
    teskMeasAngle();
    program_.setLastMeasuringDialog(getId());
    UserDialogAdgC::onOpened();
}

void RoadBaseMeaDlgC::readAllValues()
{
    double display = kNoValue;
    // Any result but 1 empties the target height, whatever the call may have written into it.
    if (readMeasurementValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight_) != 1) {
        targetHeight_ = kNoValue;
    }
    v_ = readValue(systemValue::verticalAngle, kRelationCurrent);
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    roundedText(systemValue::atmosphericPpm, atmosphericPpmText_);
    getReflectorTypeText(reflectorText_, -1);
    formatMillimetreValue(readValue(systemValue::prismConstant, kRelationCurrent), prismConstantText_);
    roundedText(systemValue::projectionPpm, projectionPpmText_);
    readLiveValues();
    // True marks the opening of the dialog, when the kept distances need a first value even
    // without a valid distance.
    readHeldValues(true);
}

void RoadBaseMeaDlgC::readLiveValues()
{
    v_ = readValue(systemValue::verticalAngle, kRelationCurrent);
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    // The status is read once and applied to all five distance-dependent values. The angles above
    // need no distance and are refreshed regardless.
    const bool valid = distanceIsValid();
    const auto live = [valid](unsigned short id) { return valid ? readValue(id, kRelationCurrent) : kNoValue; };
    liveSlopeDistance_ = live(systemValue::slopeDistance);
    liveHeightDifference_ = live(systemValue::heightDifference);
    liveEast_ = live(systemValue::pointEast);
    liveNorth_ = live(systemValue::pointNorth);
    liveHeight_ = live(systemValue::pointHeight);
}

// With a valid distance, held and kept values are filled alike. Without one the held values are
// emptied, and the kept ones change only on opening. For example, a slope distance of 25.300 is
// stored in both; once the status drops to 0, a call with false empties the held value and leaves
// 25.300 in the kept one.
void RoadBaseMeaDlgC::readHeldValues(bool firstOpen)
{
    const short distance = readStatus(status::distanceValid, 0);
    if (distance == 1) {
        heldSlopeDistance_ = readValue(systemValue::slopeDistance, kRelationLastDistance);
        heldHorizontalDistance_ = readValue(systemValue::horizontalDistance, kRelationLastDistance);
        heldHeightDifference_ = readValue(systemValue::heightDifference, kRelationLastDistance);
        keptSlopeDistance_ = heldSlopeDistance_;
        keptHorizontalDistance_ = heldHorizontalDistance_;
        keptHeightDifference_ = heldHeightDifference_;
        heldEast_ = readValue(systemValue::pointEast, kRelationLastDistance);
        heldNorth_ = readValue(systemValue::pointNorth, kRelationLastDistance);
        heldHeight_ = readValue(systemValue::pointHeight, kRelationLastDistance);
        // Computes the station without a message, since this method also runs on plain display
        // updates; measure() is where a refused element is reported.
        if (data_.pointRole == RoadStoDataC::kCurrentPoint) {
            data_.readPointFromInstrument(RoadStoDataC::kCurrentPoint);
            data_.computeStation();
        }
        return;
    }
    for (double* held : {&heldHorizontalDistance_, &heldSlopeDistance_, &heldHeightDifference_, &heldEast_, &heldNorth_,
                         &heldHeight_}) {
        *held = kNoValue;
    }
    if (!firstOpen) {
        return;
    }
    // On opening, status 0 means there is no last distance to show. In other states that are not 1
    // the last distance is still read, but into the kept fields only.
    const bool none = distance == 0;
    keptSlopeDistance_ = none ? kNoValue : readValue(systemValue::slopeDistance, kRelationLastDistance);
    keptHorizontalDistance_ = none ? kNoValue : readValue(systemValue::horizontalDistance, kRelationLastDistance);
    keptHeightDifference_ = none ? kNoValue : readValue(systemValue::heightDifference, kRelationLastDistance);
}

void RoadBaseMeaDlgC::measure()
{
    // The result is not looked at: the values are read again either way, and a missing distance
    // shows up as empty live and held fields.
    measureDistance(0);
    readLiveValues();
    readHeldValues(false);
    // readHeldValues has already computed the station silently; this second call brings up the box
    // if the element is refused.
    if (data_.pointRole == RoadStoDataC::kCurrentPoint && distanceIsValid()) {
        computeStationAndReport(data_);
    }
}

// Returns a reference into data_, so a change made through it reaches the stored id and the field
// bound to it. Roles other than start and end count as the current point.
UIStringC& RoadBaseMeaDlgC::rolePointId()
{
    switch (data_.pointRole) {
    case RoadStoDataC::kStartPoint: return data_.startId;
    case RoadStoDataC::kEndPoint: return data_.endId;
    default: return data_.currentId;
    }
}

bool RoadBaseMeaDlgC::measureRolePoint()
{
    // The id is checked first, so a refused id prevents the measurement. Either failure returns
    // false without a box from this method.
    if (checkPointId(rolePointId(), true) != 1 || measureDistance(0) != 1) {
        return false;
    }
    // The measurement succeeded but its coordinates could not be read into data_; this is the one
    // failure reported here.
    if (data_.readPointFromInstrument(data_.pointRole) != 1) {
        ErrMeasFailedDlgC box;
        box.doModal();
        return false;
    }
    return true;
}

bool RoadBaseMeaDlgC::recordUnder(UIStringC& pointId)
{
    return recordMeasurement(RoadStoDataC::kProgramId, 0, false, pointId, nullptr, true, true);
}

void RoadBaseMeaDlgC::forgetDistance()
{
    // Of the kept distances just the horizontal one is emptied. The instrument's distance is reset
    // under the same state condition as in the constructor.
    keptHorizontalDistance_ = kNoValue;
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
}

void RoadBaseMeaDlgC::moveOnAfterEndPoint(CommandC** command)
{
    // Null means an element type without a following dialog; the key is then used up and this
    // dialog stays.
    if (DialogAdgC* next = dialogAfterEndPoint(program_)) {
        replaceDialogBy(command, next);
    } else {
        consumeKey(command);
    }
}

void RoadBaseMeaDlgC::checkRange(CommandC** command)
{
    if (data_.pointRole != RoadStoDataC::kCurrentPoint) {
        return;
    }
    // Without a question the command stays as the caller left it, though checkCurrentPointRange
    // may have emptied the chainage.
    if (DialogAdgC* question = checkCurrentPointRange(program_)) {
        replaceDialogBy(command, question);
    }
}

void RoadBaseMeaDlgC::recordPoint(CommandC** command)
{
    // Consumed at the start, so the refusals below need no handling of the command; a successful
    // start or end point later replaces it by a change of dialog.
    consumeKey(command);
    // A copy, so whatever the checks and the recording do to this id does not reach data_.
    UIStringC pointId = rolePointId();
    if (!distanceIsValid()) {
        CheckDistDlgC box;
        box.doModal();
    } else if (checkPointId(pointId, true) == 1) {
        const std::int32_t role = data_.pointRole;
        // The current point needs no reading here, as readHeldValues fetches its coordinates
        // whenever the distance is valid. Start and end points are read now and must succeed
        // before anything is recorded.
        const bool read = role == RoadStoDataC::kCurrentPoint || data_.readPointFromInstrument(role) == 1;
        if (!read) {
            ErrMeasFailedDlgC box;
            box.doModal();
        } else if (recordUnder(pointId)) {
            checkDoublePointId(pointId, 0, true, false);
            if (role == RoadStoDataC::kCurrentPoint) {
                // Stored while currentId is still the id just recorded; only then does the id move
                // on to the next point and get checked for a duplicate.
                data_.storeMeasuredRecord();
                incrementPointId(data_.currentId, true);
                checkDoublePointId(data_.currentId, 0, true, false);
            } else if (role == RoadStoDataC::kStartPoint) {
                replaceDialogBy(command, new RoadMer2DlgC(program_));
            } else {
                moveOnAfterEndPoint(command);
            }
        }
    }
    // Reached after refusals as well as after recording. The order matters: for the current point
    // readHeldValues computes the station again, so clearing first would let the old results come
    // back.
    readHeldValues(false);
    clearCurrentValues();
}

void RoadBaseMeaDlgC::handleUserKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(key);
    // Switching the EDM target is handled here and not by runFncFunction, because the distances on
    // display have to be read again afterwards.
    if (function == kFncEdmTarget) {
        switchEdmTarget(RoadStoDataC::kProgramId, true, false);
        consumeKey(command);
        readHeldValues(false);
        readLiveValues();
        return;
    }
    runFncFunction(function, RoadStoDataC::kProgramId, command);
}

void RoadBaseMeaDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc:
        // ESC goes one step back: from the start point to the element selection, from the end
        // point to the start point, from the current point to the chainage entry.
        switch (data_.pointRole) {
        case RoadStoDataC::kStartPoint: replaceDialogBy(command, new RoadSelDlgC(program_)); return;
        case RoadStoDataC::kEndPoint: replaceDialogBy(command, new RoadMer1DlgC(program_)); return;
        default: replaceDialogBy(command, new ChainageEnterDlgC(program_)); return;
        }
    case ui_keys::kUser1:
    case ui_keys::kUser2: handleUserKey(key, command); return;
    case ui_keys::kDistance:
        // The key is consumed before measuring so that checkRange can still turn the command into
        // the range question.
        consumeKey(command);
        measure();
        checkRange(command);
        return;
    case ui_keys::kAll:
        consumeKey(command);
        measureAndRecord(command);
        checkRange(command);
        // Cleared after checkRange has examined the point, so the fields are empty for the next
        // one. Start and end points do not use these values.
        if (data_.pointRole == RoadStoDataC::kCurrentPoint) {
            clearCurrentValues();
        }
        return;
    case ui_keys::kFnc:
        pushDialogBy(command, new FncDlgC(RoadStoDataC::kProgramId, RoadStoDataC::kProgramId));
        return;
    case ui_keys::kRecord: recordPoint(command); return;
    default: return;
    }
}

void RoadBaseMeaDlgC::writeTargetHeight()
{
    // A missing value is not sent to the instrument, and a nonzero return code means it was
    // refused. Both empty the entry and show the same box.
    if (!road::isValue(targetHeight_) || teskSetSysValue(systemValue::targetHeight, targetHeight_, false) != 0) {
        targetHeight_ = kNoValue;
        ErrInvalidEntryDlgC box;
        box.doModal();
    }
    // The height of the held point depends on the target height, so the held values are read
    // again.
    readHeldValues(false);
}

void RoadBaseMeaDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        // Subtracting the dialog's own id gives the key's offset, so the cases fit any base id: in
        // a dialog with id 500, pressed key 530 is offset 30.
        switch (softkeys_.getPressedKey() - getId()) {
        case kMeasureRecordKey: handleKey(ui_keys::kAll, command); return;
        case kDistKey: handleKey(ui_keys::kDistance, command); return;
        case kRecordKey: recordPoint(command); return;
        // The three searches turn the command into the call of the search themselves, so it must
        // not be consumed afterwards.
        case kSearchKey: program_.searchPoint(command); return;
        case kSearchAllKey: program_.searchAllPoints(command); return;
        case kSearchOptionKey: program_.searchPointWithOption(command); return;
        case kEdmKey: {
            auto* call = new ApplCmdC(0);
            call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
            // The pointer is overwritten directly below, so the old command has to be deleted here
            // or it would leak.
            delete *command;
            *command = call;
            return;
        }
        case kEntryKey: replaceDialogBy(command, new ChainageEnterDlgC(program_)); return;
        case kViewKey: {
            PointSearchRequestC& search = program_.getPointSearch();
            const FSRecordKeyT key = search.getFoundKey();
            // Pushed and not replaced, so this dialog remains underneath. The view gets the
            // current id along with the key found last, which may belong to another point.
            pushDialogBy(command, new RoaCoordViewDlgC(data_.currentId, key.word, key.type,
                                                       search.getResultKind() != PointSearchRequestC::kNothing));
            return;
        }
        default: consumeKey(command); return;
        }
    }
    // The field that was confirmed selects the id, not pointRole. The reference lets the duplicate
    // check work on the stored id itself.
    if (target == &startIdField_ || target == &endIdField_ || target == &currentIdField_) {
        UIStringC& id =
            target == &startIdField_ ? data_.startId : (target == &endIdField_ ? data_.endId : data_.currentId);
        checkDoublePointId(id, 0, true, true);
    } else if (target == &targetHeightField_) {
        writeTargetHeight();
    }
    // Ends the handling of confirmed fields and also swallows User commands from targets not
    // listed above.
    consumeKey(command);
}

void RoadBaseMeaDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    // User commands end here and do not reach the base class; other types go directly to
    // DialogAdgC's handling.
    if ((*command)->getType() == CommandC::User) {
        handleUserCommand(command);
        return;
    }
    DialogAdgC::handleCommand(command);
}

void RoadBaseMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    // Supplies two callbacks: one for keys, one for refreshing the values on display.
    routeMeasuringEvent(
        *this, event, command,
        [&](std::uint32_t key) {
            // A key counts here only if no command has been set for it yet, so an earlier
            // handler's reaction takes precedence.
            if (*command == nullptr) {
                handleKey(key, command);
            }
        },
        [&] {
            // Live values follow every refresh. Held values are renewed along with them only in
            // the two tracking modes; in other modes they wait for a measurement or another action
            // that reads them.
            readLiveValues();
            const short mode = readStatus(status::edmMode, 0);
            if (mode == kTrackingEdmMode || mode == kFastTrackingEdmMode) {
                readHeldValues(false);
            }
        });
}
