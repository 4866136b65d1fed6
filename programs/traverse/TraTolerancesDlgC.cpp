/*
 * Shows the closure tolerances in one angle field and four distance fields and, unless opened for
 * viewing, lets them be edited. The fields work on the dialog's own numbers; a confirmed input is
 * checked and passed to tolerances_, and a refused one is overwritten from there. Nothing reaches
 * the job before the confirm key calls storeInJob, so leaving with ESC drops the edits. All
 * controls issue the same command, and handleCommand tells them apart by its target.
 */
#include "programs/traverse/TraTolerancesDlgC.h"

#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kYes = 17001;
constexpr std::int16_t kNo = 17002;
constexpr int kFirstLabelTextId = 17007;
} // namespace

// The fields and labels are given the addresses of angle_, distances_ and labels_, so these
// members must live as long as the controls and must not move.
TraTolerancesDlgC::TraTolerancesDlgC(bool viewOnly)
    : CommonBaseDlgC(kDialogId),
      viewOnly_(viewOnly ? 1 : 0),
      angle_(HUGE_VAL),
      distances_{HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL},
      focusValue_(HUGE_VAL),
      angleLabel_(17017, &labels_[0], nullptr),
      angleField_(17012, &angle_, &command_, 0),
      linearLabel_(17018, &labels_[1], nullptr),
      linearField_(17013, &distances_[kLinear], &command_, HUGE_VAL),
      eastLabel_(17019, &labels_[2], nullptr),
      eastField_(17014, &distances_[kEast], &command_, HUGE_VAL),
      northLabel_(17020, &labels_[3], nullptr),
      northField_(17015, &distances_[kNorth], &command_, HUGE_VAL),
      heightLabel_(17021, &labels_[4], nullptr),
      heightField_(17016, &distances_[kHeight], &command_, HUGE_VAL),
      focusField_(17025, &focusValue_, nullptr, HUGE_VAL)
{
    tolerances_.loadFromJob();
    checkList_.addItemById(kYes, &command_);
    checkList_.addItemById(kNo, &command_);
    // Position 0 is the yes entry and 1 the no entry, as added just above; a change of that order
    // has to be followed here and in the defaults key, which selects 0.
    checkList_.selectInitial(tolerances_.isCheckOn() ? 0 : 1);
    int index = 0;
    // The order of this list has to match the labels_ elements bound in the constructor's
    // initializers. The texts run from 17007 for the angle to 17011 for the height.
    for (StringAdgC* label : {&angleLabel_, &linearLabel_, &eastLabel_, &northLabel_, &heightLabel_}) {
        labels_[index] = UIStringC(kFirstLabelTextId + index);
        label->setAlignment(StringAdgC::kPadRight);
        label->setReadOnly(true);
        ++index;
    }
    focusField_.setReadOnly(true);
    softkeys_.addKey(kConfirmKey, &command_);
    softkeys_.addKey(kDefaultsKey, &command_);
    showTolerances();
}

bool TraTolerancesDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && checkList_.isValid() && angleLabel_.isValid() && angleField_.isValid() &&
           linearLabel_.isValid() && linearField_.isValid() && eastLabel_.isValid() && eastField_.isValid() &&
           northLabel_.isValid() && northField_.isValid() && heightLabel_.isValid() && heightField_.isValid() &&
           focusField_.isValid() && softkeys_.isValid();
}

// Copies the accepted values into the numbers the fields are bound to, which also throws away any
// input that was refused or not yet confirmed.
void TraTolerancesDlgC::showTolerances()
{
    angle_ = tolerances_.getAngleTolerance();
    distances_[kLinear] = tolerances_.getLinearTolerance();
    distances_[kEast] = tolerances_.getEastTolerance();
    distances_[kNorth] = tolerances_.getNorthTolerance();
    distances_[kHeight] = tolerances_.getHeightTolerance();
}

// Has to run after each change of the selection, by the user or by the defaults key, since the
// fields do not follow the list by themselves. Switching the check off makes the fields inactive
// but keeps their values.
void TraTolerancesDlgC::applyCheckState()
{
    const std::uint32_t state = checkList_.getSelectedTextId() == kNo ? LeafAdgC::kInactive : LeafAdgC::kNormal;
    for (LeafAdgC* field : {static_cast<LeafAdgC*>(&angleLabel_), static_cast<LeafAdgC*>(&angleField_),
                            static_cast<LeafAdgC*>(&linearLabel_), static_cast<LeafAdgC*>(&linearField_),
                            static_cast<LeafAdgC*>(&eastLabel_), static_cast<LeafAdgC*>(&eastField_),
                            static_cast<LeafAdgC*>(&northLabel_), static_cast<LeafAdgC*>(&northField_),
                            static_cast<LeafAdgC*>(&heightLabel_), static_cast<LeafAdgC*>(&heightField_)}) {
        field->setDisplayState(this, state);
    }
}

void TraTolerancesDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    applyCheckState();
    if (viewOnly_ != 0) {
        // All inputs are taken out of the focus order, so the focus is given to the otherwise
        // unused focusField_.
        for (LeafEdAdgC* field : {static_cast<LeafEdAdgC*>(&angleField_), static_cast<LeafEdAdgC*>(&linearField_),
                                  static_cast<LeafEdAdgC*>(&eastField_), static_cast<LeafEdAdgC*>(&northField_),
                                  static_cast<LeafEdAdgC*>(&heightField_)}) {
            field->setReadOnly(true);
            excludeFromFocus(field);
        }
        checkList_.setReadOnly(true);
        excludeFromFocus(&checkList_);
        focusField(&focusField_);
        softkeys_.setKeyState(kDefaultsKey, 2);
    }
}

void TraTolerancesDlgC::confirmAngle()
{
    // An input of 0.2 exceeds the limit of 0.157079633 and the field returns to the last accepted
    // angle. HUGE_VAL, the no-value double, fails the same test.
    if (isAngleAccepted(angle_)) {
        tolerances_.setAngleTolerance(angle_);
    } else {
        angle_ = tolerances_.getAngleTolerance();
    }
}

void TraTolerancesDlgC::confirmDistance(int which)
{
    const double value = distances_[which];
    // A refused distance, such as -1 or 99.5, refreshes all fields and not just its own; an
    // accepted one goes into the setting that belongs to the index.
    if (!isDistanceAccepted(value)) {
        showTolerances();
        return;
    }
    switch (which) {
    case kLinear: tolerances_.setLinearTolerance(value); break;
    case kEast: tolerances_.setEastTolerance(value); break;
    case kNorth: tolerances_.setNorthTolerance(value); break;
    default: tolerances_.setHeightTolerance(value); break;
    }
}

void TraTolerancesDlgC::popSelf(CommandC** command)
{
    // The slot owns its command, so the old one is deleted before the pop request takes its place.
    // Callers must not use the earlier command after this call.
    delete *command;
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    *command = pop;
}

void TraTolerancesDlgC::handleEvent(EventC* event, CommandC** command)
{
    CommonBaseDlgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    // ESC counts only when the base class has not already made a command of the event; otherwise
    // that command would be lost.
    if (*command != nullptr || key == nullptr || key->getKeyCode() != ui_keys::kEsc) {
        return;
    }
    // ESC leaves without storing: back to the results, or off the begin panel's stack.
    if (viewOnly_ != 0) {
        sendValue(command, kBack);
    } else {
        popSelf(command);
    }
}

void TraTolerancesDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    // Only user commands carrying this dialog's id come from its own controls; the rest belongs to
    // the base class.
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getId() != kDialogId) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = issued->getTarget();
    if (target == &softkeys_) {
        if (softkeys_.getPressedKey() == kConfirmKey) {
            if (viewOnly_ != 0) {
                sendValue(command, kBack);
                return;
            }
            // A failed store is reported, but the dialog closes all the same.
            if (!tolerances_.storeInJob()) {
                ErrNoInsertInFldDlgC box;
                box.doModal();
            }
            popSelf(command);
            return;
        }
        // The defaults also switch the check on, so the list and the state of the fields have to
        // be brought in line with them. In view-only mode the key is ignored here too.
        if (softkeys_.getPressedKey() == kDefaultsKey && viewOnly_ == 0) {
            tolerances_.setDefaults();
            showTolerances();
            checkList_.select(0);
            applyCheckState();
        }
        consume(command);
        return;
    }
    if (target == &checkList_) {
        // The switch is passed on at once but, like the numbers, stays in the dialog's copy of the
        // settings until it is confirmed.
        tolerances_.setCheckOn(checkList_.getSelectedTextId() == kYes);
        applyCheckState();
    } else if (target == &angleField_) {
        confirmAngle();
    } else if (target == &linearField_) {
        confirmDistance(kLinear);
    } else if (target == &eastField_) {
        confirmDistance(kEast);
    } else if (target == &northField_) {
        confirmDistance(kNorth);
    } else if (target == &heightField_) {
        confirmDistance(kHeight);
    }
    consume(command);
}
