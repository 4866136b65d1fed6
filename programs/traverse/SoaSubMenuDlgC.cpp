#include "programs/traverse/SoaSubMenuDlgC.h"

#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaModelC.h"

SoaSubMenuDlgC::SoaSubMenuDlgC(SoaApplC* program) : UserDialogAdgC(kDialogId, 0), model_(program->getModel())
{
    for (int i = 0; i < 4; ++i) {
        lines_[i] = std::make_unique<AutoNumTextAdgC>(static_cast<std::int16_t>(kFirstLineId + i), &command_);
    }
    for (int i = 0; i < 4; ++i) {
        softkeys_.addKey(static_cast<std::int16_t>(kFirstKeyId + i), &command_);
    }
}

void SoaSubMenuDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    auto* issued = static_cast<UserDlgCmdC*>(*command);
    if (issued->getValue() == SoaApplC::kDone) {
        return;
    }
    const AdgetC* sender = AdgetC::castFromHandler(issued->getTarget());
    std::int16_t key = sender != nullptr ? sender->getId() : 0;
    if (key == kBarId) {
        key = softkeys_.getPressedKey();
    } else if (key >= kFirstLineId && key < kFirstLineId + 4) {
        key = static_cast<std::int16_t>(kFirstKeyId + (key - kFirstLineId));
    }
    const int choice = key - kFirstKeyId;
    if (choice < 0 || choice > 3) {
        return;
    }
    if (choice == 2) {
        if (!model_.isLimitsSet()) {
            SoaNotSetTolMsgBoxC box;
            box.doModal();
            return;
        }
        if (!model_.isStationSet()) {
            SoaNotSetStnMsgBoxC box;
            box.doModal();
            return;
        }
        if (!model_.isTargetsSet()) {
            SoaNotSetTgMsgBoxC box;
            box.doModal();
            return;
        }
    } else if (choice == 3) {
        TmsTsmMsgBoxC box;
        box.doModal();
    }
    choice_ = choice;
    issued->setValue(SoaApplC::kChosen);
    issued->setTarget(this);
}
