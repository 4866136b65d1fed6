/*
 * Shows the computed orientation in two dialogs, one for the overall result and one for the
 * residuals of a single backsight. Both work on the same orientation object, which the caller
 * passes in and which must outlive them, because some fields point straight at its numbers. Texts
 * are copied out of it when a dialog opens. Keys arrive through handleEvent and softkey presses
 * through handleCommand; either way the exit code is written first and only then does the pop
 * command go into the slot, so the program finds the choice when the dialog closes.
 */
#include "programs/setup/SorResultsDlgC.h"

#include "programs/setup/SOR_OrientationC.h"
#include "programs/setup/SorMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;

constexpr std::int16_t kBusyIndicatorId = 21;

// The EDM-target keys, DIST, ALL and FNC only beep in the result dialogs.
bool isRefusedKey(std::uint32_t key) { return key >= ui_keys::kUser1 && key <= ui_keys::kFnc; }

// The pop command is registered with the softkeys under the dialog's own id, so type and id alone
// could also match another dialog command. Comparing the target ties the command to this softkey
// bar.
bool isSoftkeyCommand(CommandC** command, std::int16_t dialogId, const SoftkeysAdgC& softkeys)
{
    return command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg &&
           (*command)->getId() == dialogId && (*command)->getTarget() == &softkeys;
}

// Overwrites the slot without looking at it, so call it only while the slot is empty; both key
// handlers return earlier when it is filled.
void refuse(CommandC** command)
{
    teskBeepAlarm();
    *command = new NopCmdC(0);
}
} // namespace

bool askToLeaveOrientation(const SOR_OrientationC* orientation)
{
    // Once the orientation is set there is nothing left to lose, so the question is skipped. A
    // null orientation still asks.
    if (orientation != nullptr && orientation->isOrientationSet()) {
        return true;
    }
    SorExitMsgBoxC box;
    return box.doModal() == 1;
}

// With a null orientation the two number fields are bound to spare_ instead, so they still have a
// value to point at, and isValid then reports the dialog as unusable.
SorResultsDlgC::SorResultsDlgC(SOR_OrientationC* orientation)
    : UserDialogAdgC(kDialogId, 0),
      orientation_(orientation),
      spare_{kNoValue, kNoValue},
      popCommand_(kDialogId),
      pointCountField_(kPointCount, &pointCount_, nullptr),
      stationIdField_(kStationId, &stationId_, nullptr),
      correctionField_(kCorrection, orientation != nullptr ? &orientation->orientationCorrection : &spare_[0],
                       nullptr, 0),
      deviationField_(kDeviation, orientation != nullptr ? &orientation->standardDeviation : &spare_[1], nullptr,
                      0),
      softkeys_(kSoftkeys)
{
    makePopCommand(popCommand_);
    // All three keys send the same pop command, so the command does not tell which was pressed;
    // onSoftkey asks the softkeys for that.
    for (const std::int16_t key : {kResidualsKey, kMeasureKey, kSetKey}) {
        softkeys_.addKey(key, &popCommand_);
    }
    LeafAdgC* const shown[] = {&pointCountField_, &stationIdField_, &correctionField_, &deviationField_};
    for (LeafAdgC* field : shown) {
        field->setReadOnly(true);
    }
}

SorResultsDlgC::~SorResultsDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorResultsDlgC::isValid()
{
    return UserDialogAdgC::isValid() && orientation_ != nullptr && softkeys_.isValid() && getKind() == kDialogKind;
}

void SorResultsDlgC::onOpened()
{
    // The texts are filled before the base class opens the dialog, so that it finds them ready.
    if (orientation_ != nullptr) {
        stationId_ = UIStringC(orientation_->station.pointId);
        pointCount_.format("%1d", orientation_->numCompleted);
    }
    UserDialogAdgC::onOpened();
}

void SorResultsDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // A command already in the slot means the key has been dealt with, so it is left alone.
        if (*command != nullptr) {
            return;
        }
        if (key.getKeyCode() == ui_keys::kEsc) {
            *command = new NopCmdC(0);
            // The no-op placed beforehand keeps ESC consumed when the surveyor decides to stay;
            // only a yes turns it into the pop.
            if (askToLeaveOrientation(orientation_)) {
                exitCode_ = kLeave;
                replaceByPop(command, popCommand_, this);
            }
        } else if (isRefusedKey(key.getKeyCode())) {
            refuse(command);
        }
    });
}

void SorResultsDlgC::handleCommand(CommandC** command)
{
    if (isSoftkeyCommand(command, kDialogId, softkeys_)) {
        onSoftkey(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void SorResultsDlgC::onSoftkey(CommandC** command)
{
    switch (softkeys_.getPressedKey()) {
    case kResidualsKey: exitCode_ = kShowResiduals; break;
    case kMeasureKey: exitCode_ = kMeasureAnother; break;
    case kSetKey: {
        bool set = false;
        if (orientation_ != nullptr) {
            BusyStateAdgC busy(kBusyIndicatorId);
            busy.start();
            // The order matters: if storing fails, the && stops there and the instrument is not
            // touched. The busy display is confined to this block, so it has ended before the beep
            // or the pop.
            set = orientation_->storeResults() && orientation_->setInstrumentOrientation();
        }
        if (!set) {
            // Nothing of the table is lost; the surveyor may try again.
            teskBeepAlarm();
            // The exit code stays as it was and the dialog remains open.
            replaceByNop(command, this);
            return;
        }
        exitCode_ = kOrientationSet;
        break;
    }
    default: replaceByNop(command, this); return;
    }
    replaceByPop(command, popCommand_, this);
}

// The residuals start as kNoValue and keep it until a current target supplies real ones.
SorResidualsDlgC::SorResidualsDlgC(SOR_OrientationC* orientation)
    : UserDialogAdgC(kDialogId, 0),
      orientation_(orientation),
      residuals_{kNoValue, kNoValue, kNoValue, kNoValue},
      popCommand_(kDialogId),
      stepCommand_(CommandC::User, static_cast<std::uint16_t>(kDialogId)),
      counterField_(kCounter, &counter_, nullptr),
      pointField_(kPoint),
      codeField_(kCode, &code_, nullptr),
      hzResidualField_(kHzResidual, &residuals_[0], nullptr, 0),
      distanceResidualField_(kDistanceResidual, &residuals_[1], nullptr, kNoValue),
      lateralDeviationField_(kLateralDeviation, &residuals_[2], nullptr, kNoValue),
      heightResidualField_(kHeightResidual, &residuals_[3], nullptr, kNoValue),
      correctionField_(kCorrection, orientation != nullptr ? &orientation->orientationCorrection : &spare_, nullptr,
                       0),
      softkeys_(kSoftkeys)
{
    makePopCommand(popCommand_);
    softkeys_.addKey(kResultsKey, &popCommand_);
    // The choice field holds one item only. Stepping does not move through a list but rewrites the
    // text of item 0 for the new point.
    pointField_.addItem(&pointText_, &stepCommand_);
    pointField_.selectInitial(0);
    LeafAdgC* const shown[] = {&counterField_,          &codeField_,          &hzResidualField_,
                               &distanceResidualField_, &lateralDeviationField_, &heightResidualField_,
                               &correctionField_};
    // The point field is left out of this loop because it has to keep taking the step keys.
    for (LeafAdgC* field : shown) {
        field->setReadOnly(true);
        field->setExcluded(true);
    }
}

SorResidualsDlgC::~SorResidualsDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorResidualsDlgC::isValid()
{
    return UserDialogAdgC::isValid() && orientation_ != nullptr && softkeys_.isValid() && getKind() == kDialogKind;
}

// Any field that is not one of the four residuals gives kNoValue.
double SorResidualsDlgC::getResidual(FieldT field) const
{
    switch (field) {
    case kHzResidual: return residuals_[0];
    case kDistanceResidual: return residuals_[1];
    case kLateralDeviation: return residuals_[2];
    case kHeightResidual: return residuals_[3];
    default: return kNoValue;
    }
}

void SorResidualsDlgC::onOpened()
{
    refreshResiduals();
    UserDialogAdgC::onOpened();
}

void SorResidualsDlgC::refreshResiduals()
{
    if (orientation_ == nullptr) {
        return;
    }
    // Without a current target the point, code and residual values are left unchanged, while the
    // counter below is still written.
    if (const SOR_TargetT* target = orientation_->getCurrentTarget()) {
        pointText_ = UIStringC(target->point.pointId);
        pointField_.setItemText(0, &pointText_);
        code_ = UIStringC(target->point.code);
        residuals_[0] = target->residuals.hz;
        residuals_[1] = target->residuals.distance;
        residuals_[2] = target->residuals.lateral;
        residuals_[3] = target->residuals.height;
    }
    // Current point, then completed points: the second of three reads 2/3.
    counter_.format("%1d/%1d", orientation_->currentPoint, orientation_->numCompleted);
}

void SorResidualsDlgC::stepPoint(bool next)
{
    if (orientation_ == nullptr) {
        return;
    }
    pointText_ = UIStringC();
    const int completed = orientation_->numCompleted;
    int index = orientation_->currentPoint + (next ? 1 : -1);
    // Points count from 1. With three completed, next from 3 gives 4 and wraps to 1, and back from
    // 1 gives 0 and wraps to 3.
    if (index < 1 || index > completed) {
        index = next ? 1 : completed;
    }
    // The selection is made in the shared orientation, so it outlasts this dialog; the refresh
    // must follow it, as it reads the current target.
    orientation_->selectPoint(index);
    refreshResiduals();
}

void SorResidualsDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // Unlike in the results dialog, a filled slot is not always left alone: for left and right
        // the field's command is swapped for a no-op once the step is done, so it goes no further.
        if (*command != nullptr) {
            // The choice field steps through the points.
            if (code == ui_keys::kLeft || code == ui_keys::kRight) {
                stepPoint(code == ui_keys::kRight);
                replaceByNop(command, this);
            }
            return;
        }
        if (code == ui_keys::kEsc) {
            *command = new NopCmdC(0);
            if (askToLeaveOrientation(orientation_)) {
                exitCode_ = kLeave;
                replaceByPop(command, popCommand_, this);
            }
        } else if (isRefusedKey(code)) {
            refuse(command);
        }
    });
}

void SorResidualsDlgC::handleCommand(CommandC** command)
{
    if (isSoftkeyCommand(command, kDialogId, softkeys_)) {
        // Only the results key closes the dialog; any other press is turned into a no-op and the
        // exit code is kept.
        if (softkeys_.getPressedKey() == kResultsKey) {
            exitCode_ = kBackToResults;
            replaceByPop(command, popCommand_, this);
        } else {
            replaceByNop(command, this);
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
