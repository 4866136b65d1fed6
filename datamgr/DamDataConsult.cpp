#include "datamgr/DamDataConsult.h"

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"

namespace {
// The point search from the data check: the data manager's program id, every point kind.
constexpr std::uint8_t kDataCheckProgram = program_id::kBasicSurvey;
constexpr int kAllPointKinds = 2;
} // namespace

DamDataConsult::DamDataConsult(DamApplC* application) : UserDialogAdgC(kDialogId, 0), application_(application)
{
    for (std::int16_t key : {kRecordsKey, kPointSearchKey, kCodeCheckKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

void DamDataConsult::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kRecordsKey:
        if (FSStorageManagerC::getInstance()->hasJobs(false)) {
            dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
        } else {
            DamNoJobFoundDlgC box;
            box.doModal();
            dam::replaceByNop(command);
        }
        break;
    case kPointSearchKey: startPointSearch(command); break;
    case kCodeCheckKey: dam::replaceTopDialog(command, new DamCodeCheck(application_)); break;
    default: break;
    }
}

void DamDataConsult::startPointSearch(CommandC** command)
{
    // The request is the data manager's: the point search runs over it after this dialog has gone with the
    // data manager's stop.
    auto* call = new ApplCmdC(0);
    application_->getPointSearch().start(&call, UIStringC("1"), kDataCheckProgram, 0, kAllPointKinds, 0, 0);
    call->setTarget(this);
    delete *command;
    *command = call;
}

DamCodeCheck::DamCodeCheck(DamApplC* application) : UserDialogAdgC(kDialogId, 0), application_(application)
{
    for (std::int16_t key = kFirstKey; key < kFirstKey + 3; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
}

void DamCodeCheck::handleCommand(CommandC** command)
{
    // The soft keys are read and change nothing.
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        softkeys_.getPressedKey();
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
