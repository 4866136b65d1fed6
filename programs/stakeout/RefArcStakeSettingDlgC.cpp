/*
 * Lets the operator choose how the next point on the arc is fixed, then collects the values for it
 * and passes them on through the shared RefLineModelC. The choice dialog records the stake method
 * and opens one of four dialogs: one takes the arc length and offset directly, the other three
 * share a base class that divides the arc and steps from point to point. Entries come back after a
 * measurement if keepStakeValues is set, and the choice dialog clears that flag. Model values have
 * to be written before gotoStepAndConsume, which creates the next dialog and replaces the command
 * being handled.
 */
#include "programs/stakeout/RefArcStakeSettingDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

// Marks a field without a value. As positive infinity it is not below zero, so a check for a
// negative length does not catch it and has to test for it separately.
constexpr double kNoValue = HUGE_VAL;
// The two codes form a closed range, so a key code that ui_keys places between them is refused as
// well.
constexpr std::uint32_t kFirstMeasuringKey = ui_keys::kUser1;
constexpr std::uint32_t kLastMeasuringKey = ui_keys::kFnc;
// The box is modal, so callers reset their values and move the focus after the user has closed it.
void showArcError()
{
    Err2REFARCDlgC box;
    box.doModal();
}

} // namespace

// --- Method choice -----------------------------------------------------------------------------------------------

RefStakeChDlgC::RefStakeChDlgC(RefLineApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      model_(RefLineModelC::getInstance()),
      lines_{{kPointLine, &prototype_}, {kArcLengthLine, &prototype_}, {kChordLine, &prototype_},
             {kAngleLine, &prototype_}},
      program_(program)
{
    // The key ids must stay consecutive, 12709 to 12712. All four share one command, so
    // handleCommand() asks the bar which key was pressed.
    for (std::int16_t key = kPointKey; key <= kAngleKey; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
    resetDistance();
}

bool RefStakeChDlgC::isValid()
{
    for (AutoNumTextAdgC& line : lines_) {
        if (!line.isValid()) {
            return false;
        }
    }
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void RefStakeChDlgC::handleEvent(EventC* event, CommandC** command)
{
    // A child may already have answered the key when the lambda runs; its command is then left
    // alone.
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command != nullptr) {
            return;
        }
        if (code == ui_keys::kEsc) {
            // Back to the arc's result as it stands.
            *command = new NopCmdC(0);
            // With a command set, RefLineApplC::handleEvent() does not pass the same Esc on to its
            // own onEscape().
            program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcResult, command);
        } else if (code >= kFirstMeasuringKey && code <= kLastMeasuringKey) {
            // The empty command marks the key as used, which keeps the program from starting its
            // user key or FNC function from this dialog.
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void RefStakeChDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // A newly chosen method starts with zeros. The flag is set again on the way back from the
    // measurement.
    model_.keepStakeValues = false;
    const EventHandlerC* target = (*command)->getTarget();
    std::int16_t key = 0;
    if (target == &softkeys_) {
        key = softkeys_.getPressedKey();
    }
    // The lines stand in the same order as the keys: lines_[2], the chord line, gives 12709 + 2 =
    // 12711, the chord key.
    for (int i = 0; i < 4; ++i) {
        if (target == &lines_[i]) {
            key = static_cast<std::int16_t>(kPointKey + i);
        }
    }
    // The key is still 0 if the command came from neither the bar nor a line.
    if (key < kPointKey || key > kAngleKey) {
        return;
    }
    // Methods count from 1, so the chord key 12711 gives 3 and the step two after
    // kArcStakeByPoint. The four step numbers must therefore follow the order of the keys.
    const int method = key - kPointKey + 1;
    model_.builder = RefLineApplC::kArcBuilder;
    model_.arcStakeMethod = method;
    program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcStakeByPoint + method - 1, command);
}

// --- A point by arc length and offset ----------------------------------------------------------------------------

RefArcStakePTDlgC::RefArcStakePTDlgC(RefLineApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      along_(0.0),
      offset_(0.0),
      reflectorHeight_(kNoValue),
      pointIdField_(kPointId, &pointId_, &prototype_),
      alongField_(kAlong, &along_, &prototype_, kNoValue),
      offsetField_(kOffset, &offset_, nullptr, kNoValue),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      program_(program),
      model_(RefLineModelC::getInstance())
{
    softkeys_.addKey(kContinueKey, &prototype_);
    softkeys_.addKey(kClearKey, &prototype_);
    // Without the flag the values stay at zero, even though the model still holds those of the
    // last point.
    if (model_.keepStakeValues) {
        along_ = model_.stakeAlong;
        offset_ = model_.stakeOffset;
    }
}

// Writes to the model, so the model has to outlive the dialog. A cleared or refused entry arrives
// there as zeros.
RefArcStakePTDlgC::~RefArcStakePTDlgC()
{
    model_.stakeAlong = along_;
    model_.stakeOffset = offset_;
    close();
}

bool RefArcStakePTDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && alongField_.isValid() && offsetField_.isValid() &&
           reflectorHeightField_.isValid() && softkeys_.isValid();
}

void RefArcStakePTDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    double display = kNoValue;
    // Only a result of 1 counts as a reading. Otherwise the height is set back to empty, whatever
    // the call left in it.
    if (readMeasurementValue(systemValue::targetHeight, kRelationCurrent, display, reflectorHeight_) != 1) {
        reflectorHeight_ = kNoValue;
    }
    UserDialogAdgC::onOpened();
}

void RefArcStakePTDlgC::handleEvent(EventC* event, CommandC** command)
{
    // No keys of its own: an Esc that no child answers ends in RefLineApplC::onEscape(), which
    // leads back to the choice of method.
    routeKey(event, command, [](const KeyEvtC&) {});
}

// Takes the offset back to zero along with the refused length, so the entry starts over at the
// arc's start point.
void RefArcStakePTDlgC::refuse()
{
    showArcError();
    along_ = offset_ = 0.0;
    focusField(&alongField_);
}

void RefArcStakePTDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, true);
    } else if (target == &alongField_) {
        // An empty length passes while the user is still editing; the continue key refuses it.
        if (along_ != kNoValue && along_ < 0.0) {
            refuse();
        }
    } else if (target == &reflectorHeightField_) {
        // The height takes effect as soon as the field is confirmed, even if the dialog is then
        // left without continuing.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kClearKey) {
        along_ = offset_ = 0.0;
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kContinueKey) {
        // Both an empty length and a negative one, such as -2.5, keep the dialog open.
        if (along_ == kNoValue || along_ < 0.0) {
            refuse();
            return;
        }
        model_.pointReflectorHeight = reflectorHeight_;
        model_.stakeAlong = along_;
        model_.stakeOffset = offset_;
        program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcStakeoutMeasuring, command);
    }
}

// --- Steps by angle, chord or arc length -------------------------------------------------------------------------

RefArcStakeIncrementDlgC::RefArcStakeIncrementDlgC(std::int16_t dialogId, RefArcIncrementKindT kind,
                                                   RefLineApplC* program)
    : UserDialogAdgC(dialogId, 0),
      kind_(kind),
      model_(RefLineModelC::getInstance()),
      along_(0.0),
      offset_(0.0),
      increment_(0.0),
      distributionText_(model_.distributionText),
      choice_(kArcRemainderAtEnd),
      stepCount_(model_.stepCount),
      pointIdField_(fieldId(kPointIdOffset), &pointId_, &prototype_),
      distributionField_(fieldId(kDistributionOffset)),
      offsetField_(fieldId(kOffsetOffset), &offset_, nullptr, kNoValue),
      alongField_(fieldId(kAlongOffset), &along_, nullptr, kNoValue),
      softkeys_(fieldId(kSoftkeysOffset)),
      program_(program)
{
    // Key ids are the dialog id plus 7 to 10, so the chord dialog 12750 has the keys 12757 to
    // 12760.
    for (std::int16_t offset = kClearKeyOffset; offset <= kContinueKeyOffset; ++offset) {
        softkeys_.addKey(fieldId(offset), &prototype_);
    }
    // The list holds a single item; stepChoice() swaps its text instead of moving through several
    // items.
    distributionField_.addItem(&distributionText_, &choiceCommand_);
    distributionField_.selectInitial(0);
    // The model keeps the choice as text, so its index is found by comparison. A text that matches
    // none leaves the remainder at the end.
    for (int i = 0; i < 4; ++i) {
        if (distributionText_ == UIStringC(kArcChoiceTextIds[i])) {
            choice_ = i;
        }
    }
    if (model_.keepStakeValues) {
        increment_ = keptIncrement();
        offset_ = model_.stakeOffset;
        along_ = model_.stakeAlong;
    }
}

// Returns a reference into the model, so assigning to the result changes the model even though the
// method is const.
double& RefArcStakeIncrementDlgC::keptIncrement() const
{
    switch (kind_) {
    case kArcByChord: return model_.chordIncrement;
    case kArcByLength: return model_.arcIncrement;
    default: return model_.angleIncrement;
    }
}

// The increment field is null until the derived constructor has set it, and until then the dialog
// counts as invalid.
bool RefArcStakeIncrementDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && distributionField_.isValid() &&
           incrementField_ != nullptr && incrementField_->isValid() && offsetField_.isValid() &&
           alongField_.isValid() && softkeys_.isValid();
}

void RefArcStakeIncrementDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    UserDialogAdgC::onOpened();
}

// Collects the division from the model, so acceptIncrement() must have written it there first. For
// chord and angle the step length is angle times radius: 0.5 rad on a radius of 20 gives 10.
RefArcStepsT RefArcStakeIncrementDlgC::steps() const
{
    const double R = model_.arcRadius;
    const double length = kind_ == kArcByLength ? model_.arcIncrement : model_.stepAngle * R;
    return RefArcStepsT{kind_, R, model_.stepAngle, length, model_.remainderShare, model_.stepCount, model_.arcLength};
}

// Empties the entries only; the division already stored in the model stays.
void RefArcStakeIncrementDlgC::clearValues() { increment_ = along_ = offset_ = 0.0; }

bool RefArcStakeIncrementDlgC::acceptIncrement()
{
    const RLICoordPointC* points = model_.points;
    const RLICoordPointC& centre = points[RefLineModelC::kCentre];
    const RLICoordPointC& start = points[RefLineModelC::kStartPoint];
    const RLICoordPointC& end = points[RefLineModelC::kEndPoint];
    const RLICoordPointC& middle = points[RefLineModelC::kMiddlePoint];
    const double arcAngle = refArcAngle(model_.arcMethod, centre.getEast(), centre.getNorth(), start.getEast(),
                                        start.getNorth(), end.getEast(), end.getNorth(), middle.getEast(),
                                        middle.getNorth());
    const RefArcDivisionT division = divideRefArc(kind_, increment_, model_.arcRadius, arcAngle);
    // The arc length is kept even if the increment is then refused, because it depends on the arc
    // and not on the increment.
    if (division.arcLength != kNoValue) {
        model_.arcLength = division.arcLength;
    }
    if (!division.accepted) {
        showArcError();
        clearValues();
        focusField(incrementField_);
        return false;
    }
    remainder_ = division.remainder;
    stepCount_ = division.stepCount;
    if (kind_ != kArcByLength) {
        model_.stepAngle = division.stepAngle;
    }
    if (kind_ != kArcByAngle) {
        keptIncrement() = increment_;
    }
    // Spreads the remainder evenly: 2.0 left over 8 steps gives 0.25 for each. An accepted
    // division must therefore have a step count other than zero.
    model_.remainderShare = division.remainder / division.stepCount;
    model_.stepCount = division.stepCount;
    // Comes last because steps() reads the values just written to the model.
    along_ = refArcFirstPoint(steps(), choice_);
    return true;
}

void RefArcStakeIncrementDlgC::stepChoice(bool forward)
{
    choice_ = refArcNextChoice(choice_, forward);
    distributionText_ = UIStringC(kArcChoiceTextIds[choice_]);
    distributionField_.setItemText(0, &distributionText_);
    distributionField_.select(0);
    // Another placing of the remainder shifts the points, so the walk along the arc begins again
    // at the first one.
    along_ = refArcFirstPoint(steps(), choice_);
}

// Works from the along value on display, so a value typed by hand is also a starting point.
// lastStepAlong lives in the model and outlasts this dialog.
void RefArcStakeIncrementDlgC::previousPoint()
{
    along_ = refArcPreviousPoint(steps(), choice_, along_, model_.lastStepAlong);
}

void RefArcStakeIncrementDlgC::nextPoint()
{
    along_ = refArcNextPoint(steps(), choice_, along_, model_.lastStepAlong);
}

void RefArcStakeIncrementDlgC::continueToMeasuring(CommandC** command)
{
    model_.stepCount = stepCount_;
    model_.distributionText = distributionText_;
    keptIncrement() = increment_;
    model_.stakeAlong = along_;
    model_.stakeOffset = offset_;
    program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcStakeoutMeasuring, command);
}

void RefArcStakeIncrementDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // A command aimed at the distribution list shows that the arrow key was pressed there;
        // arrows in other fields leave the choice alone.
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
            (*command)->getTarget() == &distributionField_) {
            stepChoice(code == ui_keys::kRight);
        }
    });
}

void RefArcStakeIncrementDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, true);
        return;
    }
    if (target == incrementField_) {
        acceptIncrement();
        return;
    }
    if (target != &softkeys_) {
        return;
    }
    // Subtracting the dialog id lets one switch serve all three dialogs: key 12758 in the chord
    // dialog 12750 gives 8, the previous point.
    switch (softkeys_.getPressedKey() - getId()) {
    case kClearKeyOffset: clearValues(); return;
    case kPreviousKeyOffset: previousPoint(); return;
    case kNextKeyOffset: nextPoint(); return;
    case kContinueKeyOffset: continueToMeasuring(command); return;
    default: return;
    }
}

RefArcStakeANGLEDlgC::RefArcStakeANGLEDlgC(RefLineApplC* program)
    : RefArcStakeIncrementDlgC(kDialogId, kArcByAngle, program),
      field_(kDialogId + kIncrementOffset, incrementValue(), fieldCommand(), 0)
{
    // The base compares command targets with this pointer, so without it a confirmed increment
    // would never reach acceptIncrement().
    setIncrementField(&field_);
}

RefArcStakeCHORDDlgC::RefArcStakeCHORDDlgC(RefLineApplC* program)
    : RefArcStakeIncrementDlgC(kDialogId, kArcByChord, program),
      field_(kDialogId + kIncrementOffset, incrementValue(), fieldCommand(), kNoValue)
{
    setIncrementField(&field_);
}

RefArcStakeARCDlgC::RefArcStakeARCDlgC(RefLineApplC* program)
    : RefArcStakeIncrementDlgC(kDialogId, kArcByLength, program),
      field_(kDialogId + kIncrementOffset, incrementValue(), fieldCommand(), kNoValue)
{
    setIncrementField(&field_);
}
