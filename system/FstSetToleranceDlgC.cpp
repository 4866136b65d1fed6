/*
 * Lets the user switch the free station tolerance check on or off and edit its four limits. The
 * constructor copies the stored status and limits into members, the fields work on these copies,
 * and only confirm() writes them back. The soft keys and the choice list both change the flag that
 * confirm() reads. Closing by key or ESC without confirming leaves the stored values as they were.
 */
#include "system/FstSetToleranceDlgC.h"

#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/FstPageCommands.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

} // namespace

// A stored status other than 1 counts as off. The fields receive the addresses of the value
// members, so these must live as long as the fields show them.
FstSetToleranceDlgC::FstSetToleranceDlgC(FreeStationModelC* model)
    : UserDialogAdgC(kDialogId, 0),
      flag_(readStatus(status::freeStationTolerance, 0) == 1 ? 1 : 0),
      east_(fst::currentValue(systemValue::freeStationToleranceEast)),
      north_(fst::currentValue(systemValue::freeStationToleranceNorth)),
      height_(fst::currentValue(systemValue::freeStationToleranceHeight)),
      orientation_(fst::currentValue(systemValue::freeStationToleranceOrientation)),
      onOffText_(flag_ == 1 ? kOnText : kOffText),
      model_(model),
      softkeys_(kSoftkeys),
      choice_(kChoice),
      onOffField_(kOnOffText, &onOffText_, nullptr),
      eastField_(kEast, &east_, nullptr, kNoValue),
      northField_(kNorth, &north_, nullptr, kNoValue),
      heightField_(kHeight, &height_, nullptr, kNoValue),
      orientationField_(kOrientation, &orientation_, nullptr, AngleBaseAdgC::kNoValueId)
{
    // The keys and the choice items share one prototype command, so handleCommand() tells them
    // apart by the command's target and then by the pressed key or the selected text.
    for (const std::int16_t key : {kCloseKey, kConfirmKey, kOnKey, kOffKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    // The order fixes the indexes: off is 0 and on is 1, as selectInitial() expects here and in
    // handleCommand().
    choice_.addItemById(kOffText, &prototype_);
    choice_.addItemById(kOnText, &prototype_);
    choice_.selectInitial(flag_ == 1 ? 1 : 0);
    onOffField_.setReadOnly(true);
}

FstSetToleranceDlgC::~FstSetToleranceDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool FstSetToleranceDlgC::isValid()
{
    // Besides the widgets, the dialog needs a complete model; with a null model the test ends
    // before the model is used.
    return UserDialogAdgC::isValid() && getKind() == kDialogKind && model_ != nullptr && model_->isComplete();
}

void FstSetToleranceDlgC::showTolerances(bool on)
{
    const std::uint32_t state = on ? LeafAdgC::kNormal : LeafAdgC::kInactive;
    for (LeafAdgC* field : {static_cast<LeafAdgC*>(&eastField_), static_cast<LeafAdgC*>(&northField_),
                            static_cast<LeafAdgC*>(&heightField_), static_cast<LeafAdgC*>(&orientationField_)}) {
        field->setDisplayState(this, state);
    }
}

void FstSetToleranceDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The constructor only reads the flag; the fields get their matching display state here, after
    // the base has opened the dialog.
    showTolerances(flag_ == 1);
}

void FstSetToleranceDlgC::switchTo(bool on)
{
    onOffText_ = UIStringC(on ? kOnText : kOffText);
    flag_ = on ? 1 : 0;
    showTolerances(on);
    if (on) {
        // The focus moves only after showTolerances() has set the field back to its normal state.
        // Switching off does not move it.
        focusField(&northField_);
    }
}

void FstSetToleranceDlgC::confirm()
{
    // When off, only the status is written. The four stored limits keep their old values, and
    // edits made in the fields are dropped with the dialog.
    if (flag_ != 1) {
        teskSetStatus(status::freeStationTolerance, 0);
        FstTolOffMsgBoxC box;
        box.doModal();
        return;
    }
    // The status and all four limits are written before the box appears, so its message tells of a
    // finished change.
    teskSetStatus(status::freeStationTolerance, 1);
    teskSetSysValue(systemValue::freeStationToleranceEast, east_, false);
    teskSetSysValue(systemValue::freeStationToleranceNorth, north_, false);
    teskSetSysValue(systemValue::freeStationToleranceHeight, height_, false);
    teskSetSysValue(systemValue::freeStationToleranceOrientation, orientation_, false);
    FstTolOnMsgBoxC box;
    box.doModal();
}

void FstSetToleranceDlgC::replaceByClose(CommandC** command)
{
    // Hands back a pop request instead of closing the dialog in the middle of its own handler.
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    replaceCommand(command, pop, this);
}

void FstSetToleranceDlgC::handleEvent(EventC* event, CommandC** command)
{
    // A key for which a command is already set is left alone. ESC closes; the keys from kUser1 to
    // kFnc are refused with a beep, and the empty command marks them as dealt with, so no quick
    // function starts from here.
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (*command != nullptr) {
            return;
        }
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            // Nothing is written: the changes are dropped.
            replaceByClose(command);
        } else if (code >= ui_keys::kUser1 && code <= ui_keys::kFnc) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void FstSetToleranceDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kCloseKey: replaceByClose(command); return;
        case kConfirmKey:
            // The values are stored while the dialog is still open, and the box is answered before
            // the pop request is made.
            confirm();
            replaceByClose(command);
            return;
        case kOnKey: switchTo(true); break;
        case kOffKey: switchTo(false); break;
        default: break;
        }
        // The on and off keys, and a key without a case, end here: the dialog stays open and the
        // command is used up.
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    if (target == &choice_) {
        const bool on = choice_.getSelectedTextId() == kOnText;
        flag_ = on ? 1 : 0;
        choice_.selectInitial(on ? 1 : 0);
        // With the check off, the four limits are taken out of the focus order, so the user cannot
        // step into them; choosing on puts them back.
        for (LeafAdgC* field : {static_cast<LeafAdgC*>(&eastField_), static_cast<LeafAdgC*>(&northField_),
                                static_cast<LeafAdgC*>(&heightField_), static_cast<LeafAdgC*>(&orientationField_)}) {
            if (on) {
                includeInFocus(field);
            } else {
                excludeFromFocus(field);
            }
        }
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
