/*
 * Finds the centre of a cylinder from two edge directions and one distance. Angle events keep the
 * current direction fresh, and the edge keys copy it into the left or right edge. Once both edges
 * are there, the direction halfway between them becomes the aim, and the remaining turn is updated
 * with each angle event. A measuring key works only near that aim; it passes the edges, distance,
 * station and corrections to the application's data, which computes the centre. HUGE_VAL marks a
 * value not yet known throughout.
 */
#include "programs/measure/CylinderOffsetMeasDlgC.h"

#include <cmath>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/Geometry.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "platform/Angles.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/OffsetMeasureApplC.h"
#include "programs/measure/OstMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The texts of the two turn directions.
constexpr std::int16_t kTurnLeftText = 16;
constexpr std::int16_t kTurnRightText = 17;
} // namespace

// The additional distance is loaded from the application's data and written back in onClosing(),
// so an entry outlasts the dialog.
CylinderOffsetMeasDlgC::CylinderOffsetMeasDlgC(OffsetMeasureApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      application_(application),
      additionalDistance_(application->getData().getAdditionalDistance()),
      leftHzField_(kLeftHz, &leftHz_, nullptr, systemValue::horizontalAngle),
      rightHzField_(kRightHz, &rightHz_, nullptr, systemValue::horizontalAngle),
      slopeDistanceField_(kSlopeDistance, &slopeDistance_, nullptr, HUGE_VAL),
      turnDifferenceField_(kTurnDifference, &turnDifference_, nullptr, systemValue::horizontalAngle),
      additionalDistanceField_(kAdditionalDistance, &additionalDistance_, nullptr, 0.0),
      turnHintField_(kTurnHint, &turnHint_, nullptr),
      softkeys_(kSoftkeys)
{
    // The additional distance is left out because it is the one field the user may edit.
    for (LeafAdgC* shown :
         std::initializer_list<LeafAdgC*>{&leftHzField_, &rightHzField_, &slopeDistanceField_, &turnDifferenceField_,
                                          &turnHintField_}) {
        shown->setReadOnly(true);
    }
    // All keys share one prototype command, so onSoftkey() has to tell them apart by the pressed
    // key.
    for (const std::int16_t key : {kMeasureKey, kLeftEdgeKey, kRightEdgeKey, kContinueKey, kEdmKey, kMeasureOnlyKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    updateTurnHint();
}

bool CylinderOffsetMeasDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&leftHzField_, &rightHzField_, &slopeDistanceField_,
                                                            &turnDifferenceField_, &additionalDistanceField_,
                                                            &turnHintField_, &softkeys_}) {
        // Asks the field first, so that each one is checked even after an earlier one has failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

void CylinderOffsetMeasDlgC::onOpened()
{
    teskMeasAngle();
    UserDialogAdgC::onOpened();
}

void CylinderOffsetMeasDlgC::onClosing()
{
    application_->getData().setAdditionalDistance(additionalDistance_);
    UserDialogAdgC::onClosing();
}

bool CylinderOffsetMeasDlgC::isSameFace(double firstV, double secondV)
{
    return (firstV < angles::kPi && secondV < angles::kPi) || (firstV > angles::kPi && secondV > angles::kPi);
}

// With left 6.2 and right 0.2 the difference of -6.0 becomes 0.2832, and the aim is 0.2 - 0.1416 =
// 0.0584, correct across zero. Swapped edges give 6.0, more than half a turn, and are refused.
bool CylinderOffsetMeasDlgC::computeAimDirection(double leftHz, double rightHz)
{
    // Cleared first, so that a refused pair of edges leaves no earlier aim behind.
    aimDirection_ = HUGE_VAL;
    double difference = rightHz - leftHz;
    normalizeAngle(difference);
    if (difference < kMinimumEdgeAngle) {
        OstIdenticalPointMsgC box;
        box.doModal();
        return false;
    }
    if (difference < angles::kPi) {
        double aim = rightHz - difference * 0.5;
        normalizeAngle(aim);
        aimDirection_ = aim;
        return hasValue(aimDirection_);
    }
    OstNotPosC box;
    box.doModal();
    return false;
}

void CylinderOffsetMeasDlgC::updateTurnDifference()
{
    if (!hasValue(aimDirection_) || !hasValue(currentHz_)) {
        turnDifference_ = HUGE_VAL;
        return;
    }
    double difference = aimDirection_ - currentHz_;
    // Takes the shorter way round: aim 0.1 and current 6.2 give -6.1, which becomes 0.1832, a
    // small turn to the right.
    normalizeAngleSymmetric(difference);
    turnDifference_ = difference;
}

void CylinderOffsetMeasDlgC::updateTurnHint()
{
    if (!hasValue(turnDifference_)) {
        turnHint_ = UIStringC("---");
    } else {
        // The small negative margin keeps rounding noise around zero from flipping the text to the
        // left.
        turnHint_.loadText(turnDifference_ >= -0.000001 ? kTurnRightText : kTurnLeftText);
    }
}

// The order matters: the difference is formed from the new angles, and the hint from the new
// difference.
void CylinderOffsetMeasDlgC::onAngles()
{
    currentHz_ = readMeasured(systemValue::horizontalAngle);
    currentV_ = readMeasured(systemValue::verticalAngle);
    updateTurnDifference();
    updateTurnHint();
}

void CylinderOffsetMeasDlgC::readStation()
{
    // A station without height leaves the centre without one; the pool keeps its no-value.
    application_->getData().setStation(readInstrumentStation());
}

bool CylinderOffsetMeasDlgC::checkAim()
{
    // Missing edges are caught first, so the tolerance box appears only when both edges are known.
    // A turn of 0.0001 rad is 5 mm sideways at 50 m.
    if (!hasValue(leftHz_) || !hasValue(rightHz_)) {
        ErrCheckDataMsgC box(true);
        box.doModal();
        return false;
    }
    if (!hasValue(turnDifference_) || std::fabs(turnDifference_) > kAimTolerance) {
        ErrToleranceExceededMsgC box(true);
        box.doModal();
        return false;
    }
    return true;
}

// Taking an edge again overwrites it, and the aim is recomputed if the other edge is known.
// Without a current direction nothing is taken.
void CylinderOffsetMeasDlgC::takeEdge(bool left)
{
    if (!hasValue(currentHz_)) {
        updateTurnHint();
        return;
    }
    // References to the chosen side let one piece of code serve both keys.
    double& hz = left ? leftHz_ : rightHz_;
    double& v = left ? leftV_ : rightV_;
    const double otherV = left ? rightV_ : leftV_;
    const double otherHz = left ? rightHz_ : leftHz_;
    hz = currentHz_;
    v = currentV_;
    if (hasValue(otherV) && !isSameFace(v, otherV)) {
        // Drops the edge just taken and keeps the other, so the user can change face and take this
        // one again.
        hz = v = turnDifference_ = aimDirection_ = HUGE_VAL;
        ErrChangeFaceMsgC box(currentV_ > angles::kPi ? 1 : 0);
        box.doModal();
        return;
    }
    if (hasValue(otherHz)) {
        // Left goes first whichever edge was just taken, because the result depends on the
        // clockwise order.
        if (!computeAimDirection(leftHz_, rightHz_)) {
            hz = turnDifference_ = HUGE_VAL;
            return;
        }
        updateTurnDifference();
    }
    updateTurnHint();
}

// True says only that a distance was measured. Whether a centre came out of it is for the caller
// to ask through getCentre().
bool CylinderOffsetMeasDlgC::measureOnAim()
{
    if (measureDistance(0) != 1) {
        return false;
    }
    slopeDistance_ = readMeasured(systemValue::slopeDistance, kRelationLastDistance);
    // The direction stored is the one last read from the instrument, which checkAim() has found
    // within tolerance of the aim, not the aim itself.
    measurement_.setMeasuredHz(currentHz_);
    measurement_.setMeasuredV(currentV_);
    measurement_.setSlopeDistance(slopeDistance_);
    measurement_.setLeftHz(leftHz_);
    measurement_.setRightHz(rightHz_);
    measurement_.setAdditionalDistance(additionalDistance_);
    // Measurement, station and corrections are all set before computeCentre(), so that it works
    // with the values of this shot.
    OstDataC& data = application_->getData();
    data.setMeasurement(measurement_);
    readStation();
    data.setCorrections(presentSightCorrections());
    data.computeCentre();
    return true;
}

void CylinderOffsetMeasDlgC::handleEvent(EventC* event, CommandC** command)
{
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] { onAngles(); });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void CylinderOffsetMeasDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc:
        // The distance is reset only when the measurement state reads 0. The command is left
        // untouched either way.
        if (readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
        // The program's ESC ends it.
        return;
    case measure_keys::kUser1:
    case measure_keys::kUser2: runUserKey(key, kUserKeyProgram, command, [] {}); return;
    case measure_keys::kFnc: replaceCommand(command, newFncMenuCommand(OffsetMeasureApplC::kProgramId)); return;
    default: return;
    }
}

void CylinderOffsetMeasDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void CylinderOffsetMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kLeftEdgeKey:
    case kRightEdgeKey:
        // Consumed at once, so the dialog stays open after an edge is taken.
        consumeCommand(command);
        takeEdge(key == kLeftEdgeKey);
        return;
    case kMeasureKey:
    case kMeasureOnlyKey: {
        consumeCommand(command);
        // The order counts: no distance is measured off the aim. kMeasureOnlyKey stops here with
        // the centre already computed, and kContinueKey can then go on from it.
        if (!checkAim() || !measureOnAim() || key == kMeasureOnlyKey) {
            return;
        }
        if (!application_->getData().getCentre().isPositionValid()) {
            NoComputationPossibleDlgC box;
            box.doModal();
            return;
        }
        // Passes 1, where kContinueKey passes 0, so the two ways of leaving can be told apart.
        replaceCommand(command, newStepCommand(this, 1));
        return;
    }
    case kContinueKey:
        // Nothing is measured here; the key relies on an earlier distance that is still valid and
        // on the centre computed from it.
        if (readStatus(status::distanceValid, 0) != 1) {
            consumeCommand(command);
            OstErrInfoC box;
            box.doModal();
            return;
        }
        if (!application_->getData().getCentre().isPositionValid()) {
            consumeCommand(command);
            NoComputationPossibleDlgC box;
            box.doModal();
            return;
        }
        replaceCommand(command, newStepCommand(this, 0));
        return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    default: consumeCommand(command); return;
    }
}
