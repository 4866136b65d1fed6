/*
 * Runs the measure dialog that supplies one input point of a COGO calculation. Fields show live
 * angles and coordinates next to values held from the last distance, and measurement events
 * refresh them. Keys and softkeys lead to measuring, recording or taking, and the taking paths
 * meet in handOver, which picks the work-area slot from the point field code and closes the
 * dialog. The work area's distanceMeasured flag links a separate distance measurement to a later
 * take: opening clears it, measureDist sets it, and the take softkey refuses while it is 0.
 */
#include "programs/cogo/COGOMeaDlgC.h"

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
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr double kNoValue = COGOWorkAreaC::kNoValue;
// EDM modes in which every finished distance is taken at once.
constexpr short kTrackingEdmMode = 5;
constexpr short kFastTrackingEdmMode = 9;

// Returns kNoValue for a failed read as well as for a value that is not below kNoValue. The
// negated comparison also catches NaN, which compares false with everything, so callers need only
// the one test "value < kNoValue".
double readValue(unsigned short id, VALUE_RELATION relation)
{
    double display = kNoValue;
    double value = kNoValue;
    if (teskGetSysValue(id, relation, display, value) != 0 || !(value < kNoValue)) {
        return kNoValue;
    }
    return value;
}

bool distanceIsValid()
{
    return readStatus(status::distanceValid, 0) == 1;
}

// Empties the text first, so an unreadable value shows as blank instead of leaving the previous
// number standing.
void roundedText(unsigned short id, UIStringC& text)
{
    const double value = readValue(id, kRelationCurrent);
    text = UIStringC();
    if (value < kNoValue) {
        formatRoundedValue(value, text);
    }
}

} // namespace

// The fields are bound to the addresses of this dialog's members, so the code below changes a
// display by assigning the member. The point id and target height fields and the softkeys share
// confirm_ as their command; the display-only fields get none.
COGOMeaDlgC::COGOMeaDlgC(COGOApplC& program)
    : UserDialogAdgC(kDialogId, 0), program_(program), pointIdField_(kPointIdField, &pointId_, &confirm_),
      targetHeightField_(kTargetHeightField, &targetHeight_, &confirm_, kNoValue),
      vField_(11051, &v_, nullptr, systemValue::verticalAngle),
      hzField_(11052, &hz_, nullptr, systemValue::horizontalAngle),
      distanceField_(11053, &horizontalDistance_, nullptr, kNoValue),
      keptDistanceField_(11054, &keptDistance_, nullptr, kNoValue),
      liveEastField_(11055, &liveEast_, nullptr, kNoValue), liveNorthField_(11056, &liveNorth_, nullptr, kNoValue),
      heldEastField_(11057, &heldEast_, nullptr, kNoValue), heldNorthField_(11058, &heldNorth_, nullptr, kNoValue),
      atmosphericPpmField_(11059, &atmosphericPpmText_, nullptr),
      reflectorField_(11060, &reflectorText_, nullptr), prismConstantField_(11061, &prismConstantText_, nullptr),
      projectionPpmField_(11062, &projectionPpmText_, nullptr)
{
    // All five keys send the same command, so onUserCommand has to ask the softkeys which key was
    // pressed.
    for (const std::int16_t key : {kMeasureTakeKey, kEdmKey, kTakeKey, kDistKey, kRecordTakeKey}) {
        softkeys_.addKey(key, &confirm_);
    }
    // A measurement started from the FNC menu keeps its distance.
    const DialogAdgC* top = program_.topDialog();
    // The old distance is dropped only when the top dialog is not the FNC menu and no measurement
    // is running (state 0). With no dialog on top, the state alone decides.
    if ((top == nullptr || top->getId() != FncDlgC::kDialogId) && readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
}

bool COGOMeaDlgC::isValid()
{
    if (!UserDialogAdgC::isValid()) {
        return false;
    }
    for (AdgetC* field : std::initializer_list<AdgetC*>{
             &pointIdField_, &targetHeightField_, &vField_, &hzField_, &distanceField_, &keptDistanceField_,
             &liveEastField_, &liveNorthField_, &heldEastField_, &heldNorthField_, &atmosphericPpmField_,
             &reflectorField_, &prismConstantField_, &projectionPpmField_, &softkeys_}) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void COGOMeaDlgC::onOpened()
{
    // The height is read here and not in fillFields, so a refill does not replace a height being
    // edited.
    targetHeight_ = readValue(systemValue::targetHeight, kRelationCurrent);
    if (const DialogAdgC* top = program_.topDialog()) {
        program_.setCurrentDialogId(top->getId());
    }
    // The fields are filled before angle measurement is started and before the base class opens
    // the dialog, so they already have contents when it appears.
    fillFields();
    teskMeasAngle();
    // A distance from before the opening does not count for the take softkey; measureDist has to
    // succeed in this dialog first.
    program_.getWorkArea().distanceMeasured = 0;
    UserDialogAdgC::onOpened();
}

// Proposes the id already held for the input point whose field had the focus. A field code that
// belongs to no point gives 0, and pointId_ then stays as it is.
void COGOMeaDlgC::fillFields()
{
    if (const int point = COGOApplC::pointOfFieldCode(program_.getPointFieldCode()); point != 0) {
        pointId_ = program_.getWorkArea().pointId(point);
    }
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    roundedText(systemValue::atmosphericPpm, atmosphericPpmText_);
    getReflectorTypeText(reflectorText_, -1);
    formatMillimetreValue(readValue(systemValue::prismConstant, kRelationCurrent), prismConstantText_);
    roundedText(systemValue::projectionPpm, projectionPpmText_);
    readAnglesAndCoordinates();
    readDistance(true);
}

// Refreshes the live values. Angles are read every time, but coordinates only while the distance
// is valid; otherwise both become kNoValue, so no coordinates stand beside angles they do not
// belong to.
void COGOMeaDlgC::readAnglesAndCoordinates()
{
    v_ = readValue(systemValue::verticalAngle, kRelationCurrent);
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    const bool valid = distanceIsValid();
    liveEast_ = valid ? readValue(systemValue::pointEast, kRelationCurrent) : kNoValue;
    liveNorth_ = valid ? readValue(systemValue::pointNorth, kRelationCurrent) : kNoValue;
}

// Refreshes the values held from the last distance. Status 1 fills the distance, its kept copy and
// the held coordinates. Any other status clears the held coordinates, and the kept distance
// changes only on opening: status 0 gives kNoValue, another status such as 2 gives the last
// distance. Later calls leave the kept distance alone, so it outlives the loss of the valid one.
void COGOMeaDlgC::readDistance(bool onOpening)
{
    const short distance = readStatus(status::distanceValid, 0);
    if (distance == 1) {
        horizontalDistance_ = readValue(systemValue::horizontalDistance, kRelationLastDistance);
        keptDistance_ = horizontalDistance_;
        heldEast_ = readValue(systemValue::pointEast, kRelationLastDistance);
        heldNorth_ = readValue(systemValue::pointNorth, kRelationLastDistance);
    } else {
        heldEast_ = heldNorth_ = kNoValue;
        if (onOpening) {
            keptDistance_ =
                distance == 0 ? kNoValue : readValue(systemValue::horizontalDistance, kRelationLastDistance);
        }
    }
    program_.getWorkArea().measureOption = 1;
}

void COGOMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Measurement) {
        // The next handler sees the event first, and the values are read only afterwards, so the
        // display reflects whatever that handling changed.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        readAnglesAndCoordinates();
        const short mode = readStatus(status::edmMode, 0);
        // In the two tracking modes the held values follow each measurement event. In other modes
        // only the live values do, and the held ones change when a key or a command calls
        // readDistance.
        if (mode == kTrackingEdmMode || mode == kFastTrackingEdmMode) {
            readDistance(false);
        }
        // A command produced by the next handler is dealt with here, because this branch returns
        // without going through routeEvent. One without a target is addressed to this dialog
        // first.
        if (*command != nullptr) {
            if ((*command)->getTarget() == nullptr) {
                (*command)->setTarget(this);
            }
            handleCommand(command);
        }
        return;
    }
    cogo::routeEvent(
        *this, event, command, [&](std::uint32_t code) { handleKey(code, command); },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGOMeaDlgC::handleKey(std::uint32_t code, CommandC** command)
{
    // A command already present means the key has been answered, so it must not trigger a second
    // action.
    if (*command != nullptr) {
        return;
    }
    switch (code) {
    case ui_keys::kEsc:
        // The flag is cleared before the dialog closes, which tells the program that no point came
        // back.
        program_.setPointTaken(false);
        cogo::popDialog(command);
        return;
    case ui_keys::kUser1:
    case ui_keys::kUser2: handleUserKey(code, command); return;
    case ui_keys::kDistance:
        measureDist();
        cogo::consumeKey(command);
        return;
    case ui_keys::kAll:
        measureAndAccept(command);
        // A command left by measureAndAccept, such as the one that closes the dialog, must not be
        // overwritten; the key is consumed only if there is none.
        if (*command == nullptr) {
            cogo::consumeKey(command);
        }
        return;
    default: return;
    }
}

// Switching the EDM target is handled here and not by runFncFunction, because the distance, angles
// and coordinates have to be read again after the switch.
void COGOMeaDlgC::handleUserKey(std::uint32_t code, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(code);
    if (function == kFncEdmTarget) {
        switchEdmTarget(COGOApplC::kProgramId, true, false);
        cogo::consumeKey(command);
        readDistance(false);
        readAnglesAndCoordinates();
        return;
    }
    runFncFunction(function, COGOApplC::kProgramId, command);
}

// Only user commands, the ones confirm_ sends, are handled here; a null command or another type
// goes to the base class.
void COGOMeaDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onUserCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

// Writes the entered height to the system. If it is missing or the system refuses it, the field
// goes back to the system's value and an error box appears. The held distance values are read
// again in both cases.
void COGOMeaDlgC::writeTargetHeight()
{
    if (!(targetHeight_ < kNoValue) || teskSetSysValue(systemValue::targetHeight, targetHeight_, false) != 0) {
        targetHeight_ = readValue(systemValue::targetHeight, kRelationCurrent);
        ErrInvalidEntryDlgC box;
        box.doModal();
    }
    readDistance(false);
}

void COGOMeaDlgC::onUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kMeasureTakeKey: measureAndAccept(command); break;
        case kEdmKey: callEdmSettings(command); return;
        case kTakeKey:
            // Taking does not measure, so it needs an earlier success of measureDist. Without one
            // the box is shown and the dialog stays open.
            if (program_.getWorkArea().distanceMeasured == 0) {
                CheckDist1DlgC box;
                box.doModal();
                cogo::consumeKey(command);
                return;
            }
            acceptMeasuredPoint(command);
            return;
        case kDistKey: measureDist(); break;
        case kRecordTakeKey: recordAndAccept(command); return;
        default: break;
        }
        // Consumes the key only if the command is still the softkey's own or is gone. A command of
        // another type was put there by the action just run and has to survive.
        if (*command == nullptr || (*command)->getType() == CommandC::User) {
            cogo::consumeKey(command);
        }
        return;
    }
    // Confirming the point id also writes the target height, so a height typed but not confirmed
    // itself takes effect too.
    if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, false);
        writeTargetHeight();
    } else if (target == &targetHeightField_) {
        writeTargetHeight();
    }
    cogo::consumeKey(command);
}

// Passes the measured point to the take method for the current field code, then marks it taken and
// closes the dialog. If the distance, a coordinate or the take method fails, the key is consumed
// and the dialog stays open.
void COGOMeaDlgC::handOver(CommandC** command)
{
    // Only a good distance with every coordinate read hands the point over.
    if (!distanceIsValid()) {
        CheckDist1DlgC box;
        box.doModal();
        cogo::consumeKey(command);
        return;
    }
    if (!(readValue(systemValue::pointEast, kRelationCurrent) < kNoValue) ||
        !(readValue(systemValue::pointNorth, kRelationCurrent) < kNoValue)) {
        ErrMeasFailedDlgC box;
        box.doModal();
        cogo::consumeKey(command);
        return;
    }
    // Field codes run through the calculations in blocks, and subtracting the block's offset gives
    // the point number within the calculation. Code 12 becomes four-point point 12 - 9 = 3, and
    // code 22 becomes plane-offset point 22 - 20 = 2.
    const std::int32_t code = program_.getPointFieldCode();
    // Starts as true because only the plane-offset method reports whether it accepted the point.
    bool taken = true;
    if (code == 1 || code == 2) {
        program_.takeMeasuredInversePoint(code);
    } else if (code == 3) {
        program_.takeMeasuredTraversePoint(1);
    } else if (code == 4 || code == 5) {
        program_.takeMeasuredBBPoint(code - 3);
    } else if (code == 6 || code == 7) {
        program_.takeMeasuredBDPoint(code - 5);
    } else if (code == 8 || code == 9) {
        program_.takeMeasuredDDPoint(code - 7);
    } else if (code >= 10 && code <= 13) {
        program_.takeMeasuredFPPoint(code - 9);
    } else if (code >= 14 && code <= 16) {
        program_.takeMeasuredDOPoint(code - 13);
    } else if (code == 17 || code == 18) {
        program_.takeMeasuredSPDOPoint(code - 16);
    } else if (code == 19 || code == 20) {
        program_.takeMeasuredExtensionPoint(code - 18);
    } else if (code >= 21 && code <= 24) {
        taken = program_.takeMeasuredPlaneOffsetPoint(code - 20);
    }
    if (!taken) {
        cogo::consumeKey(command);
        return;
    }
    program_.setPointTaken(true);
    cogo::popDialog(command);
}

void COGOMeaDlgC::measureAndAccept(CommandC** command)
{
    UIStringC pointId = pointId_;
    // The order matters: with an id that fails the check, the second test is skipped and nothing
    // is measured. After either failure the fields are refreshed and the dialog stays open.
    if (checkPointId(pointId, true) != 1 || measureDistance(0) != 1) {
        cogo::consumeKey(command);
        readAnglesAndCoordinates();
        readDistance(false);
        return;
    }
    // Recording comes before handOver, so the measurement is recorded even if handOver then
    // refuses the point.
    recordMeasurement(COGOApplC::kProgramId, 0, false, pointId_, nullptr, true, true);
    handOver(command);
    keptDistance_ = kNoValue;
    // The reset has to follow handOver, which still needs the valid distance and its coordinates.
    // It is left out while a measurement is running.
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    checkDoublePointId(pointId_, 0, true, false);
}

// Measures without recording or taking. The fields are refreshed whether or not it worked, and
// distanceMeasured becomes 1 only if the measurement answered 1 and the distance status is valid;
// a failed attempt withdraws an earlier permission to take.
void COGOMeaDlgC::measureDist()
{
    const int measured = measureDistance(0);
    readAnglesAndCoordinates();
    readDistance(false);
    // Only a good distance may be taken.
    program_.getWorkArea().distanceMeasured = measured == 1 && distanceIsValid() ? 1 : 0;
}

void COGOMeaDlgC::acceptMeasuredPoint(CommandC** command)
{
    const UIStringC pointId = pointId_;
    const bool valid = checkPointId(pointId, true) == 1;
    // Consuming the key first gives the early return an answer too; handOver replaces it when the
    // dialog closes.
    cogo::consumeKey(command);
    if (!valid) {
        return;
    }
    checkDoublePointId(pointId_, 0, true, false);
    handOver(command);
}

// Records and takes the distance that is already there, without measuring again. It tests the
// distance status itself and does not look at distanceMeasured, so a distance kept from before the
// opening is accepted as well.
void COGOMeaDlgC::recordAndAccept(CommandC** command)
{
    cogo::consumeKey(command);
    if (!distanceIsValid()) {
        CheckDist1DlgC box;
        box.doModal();
        readDistance(false);
        return;
    }
    UIStringC pointId = pointId_;
    recordMeasurement(COGOApplC::kProgramId, 0, false, pointId, nullptr, true, true);
    checkDoublePointId(pointId, 0, true, false);
    handOver(command);
    readDistance(false);
}

// Replaces the softkey's command by a call of the EDM settings application. The caller returns at
// once afterwards, since consuming the key would discard this call.
void COGOMeaDlgC::callEdmSettings(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
    replaceCommand(command, call);
}
