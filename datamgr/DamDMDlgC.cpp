#include "datamgr/DamDMDlgC.h"

#include "datamgr/DAMFormatMgrDlgC.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamDataConsult.h"
#include "datamgr/DamEvd11DlgC.h"
#include "datamgr/DamEvd21DlgC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd41DlgC.h"
#include "datamgr/DamInit1DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamSt1DlgC.h"
#include "datamgr/DamStarts.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
// The instrument property of the file manager.
constexpr int kFileManagerProperty = 2;
} // namespace

DamDMDlgC::DamDMDlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      lines_{{kLineIds[0], &prototype_}, {kLineIds[1], &prototype_}, {kLineIds[2], &prototype_},
             {kLineIds[3], &prototype_}, {kLineIds[4], &prototype_}, {kLineIds[5], &prototype_},
             {kLineIds[6], &prototype_}, {kLineIds[7], &prototype_}, {kLineIds[8], &prototype_}},
      fileManager_(teskHasProperty(kFileManagerProperty) ? 1 : 0), application_(application)
{
    for (std::int16_t key : kKeyIds) {
        softkeys_.addKey(key, &prototype_);
    }
    softkeys_.addKey(kConsultKey, &prototype_);
}

bool DamDMDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void DamDMDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (fileManager_ == 0) {
        lines_[7].setDisplayState(this, LeafAdgC::kHidden);
        softkeys_.setKeyState(kFileManagerKey, LeafAdgC::kHidden);
    }
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void DamDMDlgC::handleEvent(EventC* event, CommandC** command)
{
    EventHandlerC* next = getNextHandler();
    if (next == nullptr) {
        *command = nullptr;
        return;
    }
    next->handleEvent(event, command);
    handleCommand(command);
}

std::int16_t DamDMDlgC::entryOfCommand(const CommandC& command) const
{
    const AdgetC* source = AdgetC::castFromHandler(command.getTarget());
    if (source == nullptr) {
        return 0;
    }
    std::int16_t id = source->getId();
    if (id == kBarId) {
        id = softkeys_.getPressedKey();
    }
    if (id == kConsultKey) {
        return kConsultKey;
    }
    for (int i = 0; i < kLineCount; ++i) {
        if (kLineIds[i] == id || kKeyIds[i] == id) {
            return kLineIds[i];
        }
    }
    return 0;
}

void DamDMDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    runEntry(entryOfCommand(**command), command);
}

bool DamDMDlgC::refuseWithoutJobs(CommandC** command)
{
    if (FSStorageManagerC::getInstance()->hasJobs(false)) {
        return false;
    }
    DamNoJobFoundDlgC box;
    box.doModal();
    dam::replaceByNop(command);
    return true;
}

void DamDMDlgC::runEntry(std::int16_t entry, CommandC** command)
{
    switch (entry) {
    case 7881: dam::replaceTopDialog(command, new DamEvd11DlgC(application_)); return;
    case 7882:
        if (!refuseWithoutJobs(command)) {
            application_->setFixedPointSearchText("");
            application_->getFixedPointDisplayText() = UIStringC();
            application_->setFixedPointPattern("*");
            dam::replaceTopDialog(command, new DamEvd21DlgC(application_, UIStringC(), 0));
        }
        return;
    case 7883:
        if (!refuseWithoutJobs(command)) {
            dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
        }
        return;
    case 7884: dam::replaceTopDialog(command, new DamEvd41DlgC(application_)); return;
    case 7885: dam::replaceTopDialog(command, new DAMFormatMgrDlgC(application_)); return;
    case 7886: dam::replaceTopDialog(command, new DamInit1DlgC(application_)); return;
    case 7887: dam::replaceTopDialog(command, new DamSt1DlgC(application_)); return;
    case 7888:
        if (fileManager_ != 0) {
            openFileManager(command);
            return;
        }
        break;
    case 7899:
        if (isKeySequenceRecording()) {
            removeLastKeySequenceKey();
            teskBeepAlarm();
            dam::replaceByNop(command);
            return;
        }
        if (const DamStartsT* starts = damStarts()) {
            dam::replaceTopDialog(command, starts->dataTransferMenu(application_));
            application_->setMode(DamApplC::kTransferMode);
            return;
        }
        teskBeepAlarm();
        break;
    case kConsultKey: dam::replaceTopDialog(command, new DamDataConsult(application_)); return;
    default: break;
    }
    dam::replaceByNop(command);
}

void DamDMDlgC::openFileManager(CommandC** command)
{
    const DamStartsT* starts = damStarts();
    if (starts == nullptr) {
        teskBeepAlarm();
        dam::replaceByNop(command);
        return;
    }
    // The services answer 0 while the stick's folder is there; without it the surveyor may plug it in and check again.
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        if (box.doModal() != 1) {
            dam::replaceByNop(command);
            return;
        }
    }
    auto* call = new ApplCmdC(0);
    call->setRequest(starts->fileManager(), ApplCmdC::Call);
    delete *command;
    *command = call;
}
