/*
 * Lets the surveyor decide between the station height already held and the newly computed one. The
 * figures are copied into members when the dialog opens, and the keys work on those copies. A key
 * does not switch dialogs itself: it hands back a command that either returns to the result dialog
 * or leaves the program, after applyStationHeight where a height is to be set.
 */
#include "programs/setup/HgtExistDlgC.h"

#include "instrument/SystemMessageBoxes.h"
#include "programs/setup/HeightTransferModelC.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtResultDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

// Nothing has to be passed on, since the result dialog fills itself from the model when it opens.
CommandC* backToResult()
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new HgtResultDlgC(), DlgCmdC::Replace);
    return replace;
}

CommandC* leaveProgram()
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    return leave;
}
} // namespace

HgtExistDlgC::HgtExistDlgC()
    : UserDialogAdgC(kDialogId, 0),
      model_(topHeightTransferModel()),
      existingHeight_(kNoValue),
      newHeight_(kNoValue),
      difference_(kNoValue),
      stationIdField_(kStationId, &stationId_, nullptr),
      existingHeightField_(kExistingHeight, &existingHeight_, nullptr, kNoValue),
      newHeightField_(kNewHeight, &newHeight_, nullptr, kNoValue),
      differenceField_(kDifference, &difference_, nullptr, kNoValue),
      softkeys_(kSoftkeys)
{
    // The fields are bound directly to the members that the keys later write to the instrument, so
    // an editable field would change the height being set.
    for (LeafAdgC* field : {static_cast<LeafAdgC*>(&stationIdField_), static_cast<LeafAdgC*>(&existingHeightField_),
                            static_cast<LeafAdgC*>(&newHeightField_), static_cast<LeafAdgC*>(&differenceField_)}) {
        field->setReadOnly(true);
    }
    // The five keys share one command object, so a command alone does not tell which key was
    // pressed; handleCommand asks the softkeys for it.
    for (const std::int16_t key : {kSetNewKey, kLeaveKey, kSetMeanKey, kKeepOldKey, kBackKey}) {
        softkeys_.addKey(key, &sharedCommand_);
    }
}

HgtExistDlgC::~HgtExistDlgC()
{
    // The widgets go before the fields they show.
    close();
}

void HgtExistDlgC::onOpened()
{
    double display = kNoValue;
    double existing = kNoValue;
    teskGetSysValue(systemValue::stationHeight, kRelationCurrent, display, existing);
    existingHeight_ = existing;
    if (model_ != nullptr) {
        stationId_ = model_->solution.stationId;
        newHeight_ = model_->solution.height;
    }
    // Positive when the new height is above the held one: 412.350 against 412.300 gives 0.050. An
    // unknown height on either side gives kNoValue, since subtracting the marker would look like a
    // real difference.
    difference_ = newHeight_ == kNoValue || existingHeight_ == kNoValue ? kNoValue : newHeight_ - existingHeight_;
    UserDialogAdgC::onOpened();
}

void HgtExistDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() != ui_keys::kEsc) {
            return;
        }
        // Confirming ESC does not end the program but goes back to the result dialog. Declining
        // returns an empty command addressed to this dialog, which stays open.
        SureToTerminateDlgC box;
        if (box.doModal() != 0 && model_ != nullptr) {
            // Prepares the model for a new target, so a measuring dialog opened later numbers it
            // as targetCount + 1.
            model_->newTargetNumbering = 1;
            model_->existingTarget = 0;
            replaceCommand(command, backToResult());
            return;
        }
        replaceCommand(command, new NopCmdC(0));
        (*command)->setTarget(this);
    });
}

void HgtExistDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &softkeys_) {
        onKey(softkeys_.getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool HgtExistDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

void HgtExistDlgC::onKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kSetNewKey:
        if (model_ != nullptr) {
            applyStationHeight(*model_, stationId_, newHeight_);
        }
        replaceCommand(command, leaveProgram());
        return;
    case kSetMeanKey:
        if (model_ != nullptr) {
            // The plain average: 412.350 and 412.300 set 412.325. The model's solution keeps the
            // computed height.
            applyStationHeight(*model_, stationId_, (newHeight_ + existingHeight_) * 0.5);
        }
        replaceCommand(command, leaveProgram());
        return;
    // Both keys leave the instrument's station height as it is. The result and residual records
    // were already handled by storeAll before this dialog was opened, so keeping the old height
    // does not undo them.
    case kLeaveKey:
    case kKeepOldKey: replaceCommand(command, leaveProgram()); return;
    case kBackKey: replaceCommand(command, backToResult()); return;
    default: return;
    }
}
