#include "system/MnuSeqDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "system/MenuApplC.h"
#include "system/MnuToolsDlgC.h"

MnuSeqDlgC::MnuSeqDlgC() : UserDialogAdgC(kDialogId, 0)
{
    choice_.addItemById(kOffText, &prototype_);
    choice_.addItemById(kOnText, &prototype_);
    for (std::int16_t key : {kRecordKey, kPlayKey, kNoActionKey, kAcceptKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

MnuSeqDlgC::~MnuSeqDlgC() { close(); }

bool MnuSeqDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuSeqDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    on_ = isKeySequenceEnabled() ? 1 : 0;
    choice_.selectInitial(on_ != 0 ? 1 : 0);
}

void MnuSeqDlgC::applyChoice()
{
    if (on_ != 0) {
        enableKeySequence();
    } else {
        disableKeySequence();
    }
}

void MnuSeqDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            backToTools(command);
        }
    });
}

void MnuSeqDlgC::backToTools(CommandC** command)
{
    auto* back = new DlgCmdC(0);
    if (MenuApplC* menu = MenuApplC::topMenu()) {
        back->setRequest(new MnuToolsDlgC(menu), DlgCmdC::Replace);
    } else {
        back->setRequest(nullptr, DlgCmdC::Pop);
    }
    back->setTarget(this);
    delete *command;
    *command = back;
}

void MnuSeqDlgC::returnToBottom(CommandC** command)
{
    auto* bottom = new ApplCmdC(0);
    bottom->setRequest(nullptr, ApplCmdC::ReturnToBottom);
    delete *command;
    *command = bottom;
}

void MnuSeqDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &choice_) {
        // Taken when a key applies it.
        on_ = choice_.getSelectedTextId() == kOnText ? 1 : 0;
    } else if (source == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kRecordKey: {
            applyChoice();
            MnuSeqStartRecordMsgBoxC box;
            if (box.doModal() != 1) {
                break;
            }
            returnToBottom(command);
            clearKeySequence();
            startKeySequenceRecording();
            countApplicationUse(kUsageId);
            return;
        }
        case kPlayKey: {
            MnuSeqStartPlaybackMsgBoxC box;
            box.doModal();
            returnToBottom(command);
            enableKeySequence();
            loadKeySequence();
            startKeySequencePlayback();
            countApplicationUse(kUsageId);
            return;
        }
        case kAcceptKey:
            applyChoice();
            backToTools(command);
            countApplicationUse(kUsageId);
            return;
        default: break;
        }
    }
    delete *command;
    *command = new NopCmdC(0);
}
