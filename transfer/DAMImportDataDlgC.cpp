#include "transfer/DAMImportDataDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/FileLocationC.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/TeskWrappers.h"
#include "transfer/FileManagerApplC.h"

namespace {
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::uint32_t kImportSelectionMode = 1;
constexpr int kImportFunctionId = 202;
} // namespace

DAMImportDataDlgC::DAMImportDataDlgC() : UserDialogAdgC(kDialogId, 0)
{
    for (int line = 0; line < 3; ++line) {
        lines_[line] = UIStringC(7848 + line);
    }
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kGoOnKey, &prototype_);
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    location->resetIndex();
    location->setListRow(0);
    location->setPath(L"");
}

bool DAMImportDataDlgC::isValid()
{
    return UserDialogAdgC::isValid() && firstLine_.isValid() && secondLine_.isValid() && thirdLine_.isValid() &&
           softkeys_.isValid();
}

void DAMImportDataDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            leave(command);
        }
    });
}

void DAMImportDataDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kBackKey) {
            leave(command);
        } else if (softkeys_.getPressedKey() == kGoOnKey) {
            chooseFile(command);
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DAMImportDataDlgC::leave(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    delete *command;
    *command = pop;
}

void DAMImportDataDlgC::chooseFile(CommandC** command)
{
    delete *command;
    *command = nullptr;
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        const std::int32_t answer = box.doModal();
        if (answer == 0) {
            *command = new NopCmdC(0);
            return;
        }
        if (answer != 1) {
            break;
        }
    }
    setFileLocationMode(kImportSelectionMode);
    auto* call = new ApplCmdC(0);
    call->setRequest(new FileManagerApplC(), ApplCmdC::Call);
    *command = call;
    countApplicationUse(kImportFunctionId);
}
