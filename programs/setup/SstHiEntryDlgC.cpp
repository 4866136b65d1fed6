#include "programs/setup/SstHiEntryDlgC.h"

#include "programs/setup/HgtApplC.h"
#include "ui/adapters/FieldUnits.h"

namespace {
// Started from set station, the height transfer leaves the distance to the set-up.
constexpr int kKeepDistance = 0;
constexpr int kFromSetStation = 2;
} // namespace

SstHiEntryDlgC::SstHiEntryDlgC()
    : UserDialogAdgC(kDialogId, 0),
      popCommand_(kDialogId),
      instrumentHeightField_(kInstrumentHeight, &instrumentHeight_, nullptr, field_units::kNoValue),
      softkeys_(kSoftkeys)
{
    // The pop request names no dialog: the program pops this one once it has read the result.
    popCommand_.setRequest(nullptr, DlgCmdC::Pop);
    for (const std::int16_t key : {kBackKey, kContinueKey, kHeightTransferKey}) {
        softkeys_.addKey(key, &popCommand_);
    }
}

SstHiEntryDlgC::~SstHiEntryDlgC()
{
    // The widgets go before the fields they show.
    close();
}

void SstHiEntryDlgC::handleEvent(EventC* event, CommandC** command) { UserDialogAdgC::handleEvent(event, command); }

void SstHiEntryDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg) {
        handleSoftkey(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool SstHiEntryDlgC::isValid() { return UserDialogAdgC::isValid() && getKind() == kDialogKind; }

void SstHiEntryDlgC::onOpened()
{
    if (opening_ != 0) {
        return;
    }
    opening_ = 1;
    UserDialogAdgC::onOpened();
    opening_ = 0;
}

void SstHiEntryDlgC::handleSoftkey(CommandC** command)
{
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: result_ = kBack; break;
    case kContinueKey: result_ = kContinue; break;
    case kHeightTransferKey: startHeightTransfer(command); break;
    default: break;
    }
}

void SstHiEntryDlgC::startHeightTransfer(CommandC** command)
{
    delete *command;
    auto* call = new ApplCmdC(0);
    call->setRequest(new HgtApplC(kKeepDistance, kFromSetStation), ApplCmdC::Call);
    call->setTarget(this);
    *command = call;
}
