/*
 * Runs the program as a small state machine in which step_ names the current step and enterStep
 * makes, stacks and deletes the dialog that belongs to it. Key events go to the next handler
 * first, and a command that comes out of them is handled here; the dialogs report back with step
 * commands that onDialogResult turns into the next step. Commands that have done their work are
 * replaced by a neutral one, so they have no second effect. stop remembers the step for the next
 * start.
 */
#include "programs/traverse/SoaApplC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/setup/InitDlgC.h"
#include "programs/traverse/SoaExportDlgC.h"
#include "programs/traverse/SoaMeasureDlgC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaSetLimitDlgC.h"
#include "programs/traverse/SoaSetStationDlgC.h"
#include "programs/traverse/SoaSetTargetDlgC.h"
#include "programs/traverse/SoaSubMenuDlgC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kFncDialogId = 4000;

// The test relies on the dialog steps being numbered without gaps from kBeginPanel to kExport; the
// same numbers index dialogs_.
bool isDialogStep(std::uint32_t step) { return step >= SoaApplC::kBeginPanel && step <= SoaApplC::kExport; }

} // namespace

SoaApplC::SoaApplC() : title_(kTitleTextId), model_(SoaModelC::instance()) {}

// The program's own dialogs are closed through enterStep first, which also takes the current one
// off the stack, so deleteAllDialogs does not meet a dialog that dialogs_ still points at.
SoaApplC::~SoaApplC()
{
    if (started_ != 0 || step_ != kClosed) {
        enterStep(kClosed);
        UserApplicationC::stop();
        if (step_ != kClosed) {
            enterStep(kClosed);
        }
    }
    started_ = 0;
    model_.reset();
    deleteAllDialogs();
    for (DialogAdgC*& dialog : dialogs_) {
        delete dialog;
        dialog = nullptr;
    }
}

// Returns null for a step without a dialog, which enterStep reports as false. The caller stores
// the new dialog in dialogs_, where it stays owned by the program.
DialogAdgC* SoaApplC::createDialog(std::uint32_t step)
{
    switch (step) {
    case kBeginPanel: return new InitDlgC(kBeginPanelId, title_, InitDlgC::kStartKeyId, &startCommand_, kProgramId);
    case kSubMenu: return new SoaSubMenuDlgC(this);
    case kLimits: return new SoaSetLimitDlgC(this);
    case kStation: return new SoaSetStationDlgC(this);
    case kMeasuring: return new SoaMeasureDlgC(this);
    case kTargets: return new SoaSetTargetDlgC(this);
    case kExport: return new SoaExportDlgC(this);
    default: return nullptr;
    }
}

// The FNC menu is recognised by its id because it is pushed by a command and has no place in
// dialogs_.
bool SoaApplC::isFncOnTop() const
{
    const DialogAdgC* top = topDialog();
    return top != nullptr && top->getId() == kFncDialogId;
}

// Leaves the old step before it makes the new dialog, so entering the current step again gives a
// fresh dialog. step_ is changed before the push, and a false result does not bring the old step
// back.
bool SoaApplC::enterStep(std::uint32_t step)
{
    // The menu has to go first, because the test below expects the step's own dialog on top.
    if (isFncOnTop()) {
        delete popDialog();
    }
    const std::uint32_t from = step_;
    if (isDialogStep(from)) {
        DialogAdgC* popped = topDialog() == dialogs_[from] ? popDialog() : nullptr;
        // Suspending takes the dialog off the stack but keeps it and current_, so that start can
        // push the same dialog again.
        if (step != kSuspended) {
            if (popped == nullptr && dialogs_[from] != nullptr) {
                // Not on top: nothing else may still point at it.
                while (DialogAdgC* other = popDialog()) {
                    if (other == dialogs_[from]) {
                        break;
                    }
                    delete other;
                }
            }
            // By now the dialog is off the stack, popped either directly or by the loop, so it is
            // deleted exactly once.
            delete dialogs_[from];
            dialogs_[from] = nullptr;
            current_ = nullptr;
        }
    }
    step_ = step;
    if (isDialogStep(step)) {
        if (dialogs_[step] == nullptr) {
            dialogs_[step] = createDialog(step);
        }
        current_ = dialogs_[step];
        return current_ != nullptr && pushDialog(current_);
    }
    if (step == kSuspended) {
        if (!isDialogStep(from) && topDialog() != nullptr) {
            popDialog();
        }
        return true;
    }
    if (step == kClosed) {
        // Leaving a dialog step has already cleared current_. This covers closing from kSuspended,
        // where the kept dialog may have been pushed again.
        if (current_ != nullptr && topDialog() == current_) {
            popDialog();
        }
        current_ = nullptr;
        for (DialogAdgC*& dialog : dialogs_) {
            delete dialog;
            dialog = nullptr;
        }
    }
    return true;
}

// A first start enters the begin panel, and a start after stop enters the step that stop noted. A
// second start while running returns false and changes nothing.
bool SoaApplC::start()
{
    if (started_ != 0) {
        return false;
    }
    started_ = 1;
    if (step_ == kNoStep || step_ == kClosed) {
        // After a stop in the measuring step returnStep_ is 5, so a new measuring dialog is made
        // here.
        enterStep(returnStep_);
    } else if (step_ == kSuspended && current_ != nullptr) {
        pushDialog(current_);
        if (current_ == dialogs_[kBeginPanel]) {
            step_ = kBeginPanel;
        }
    }
    return topDialog() != nullptr && UserApplicationC::start();
}

bool SoaApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // A suspended program keeps its step and its dialog through a stop, because start needs both
    // to put the dialog back.
    if (step_ != kSuspended && step_ != kClosed) {
        returnStep_ = step_;
        enterStep(kClosed);
    }
    started_ = 0;
    return stopped;
}

// The dialog on top is checked even when the base class could not resume, since isValid stands
// first in the condition.
bool SoaApplC::resume()
{
    bool resumed = UserApplicationC::resume();
    for (DialogAdgC* dialog : dialogs_) {
        if (dialog != nullptr && dialog == topDialog()) {
            resumed = dialog->isValid() && resumed;
        }
    }
    return resumed;
}

void SoaApplC::handleEvent(EventC* event, CommandC** command)
{
    *command = nullptr;
    // The next handler sees the event before the program does, and the keys below count only if it
    // produced no command.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (KeyEvtC* key = KeyEvtC::fromEvent(event); key != nullptr && *command == nullptr) {
        switch (key->getKeyCode()) {
        case ui_keys::kEsc: goBack(command); break;
        case ui_keys::kUser1:
        case ui_keys::kUser2: onUserKey(key->getKeyCode(), command); break;
        case ui_keys::kFnc: openFncMenu(command); break;
        default: break;
        }
    }
    if (*command != nullptr) {
        // A command without a target gets the program as its target, which handleCommand and
        // onApplicationCommand use to tell the program's own commands from those of a dialog.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SoaApplC::onUserKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(key);
    if (function == kFncEdmTarget) {
        switchEdmTarget(kProgramId, true, true);
        // Switching the target gives no command of its own, so a User command is put in to show
        // that the key was used. handleCommand does nothing with it.
        if (*command == nullptr) {
            *command = new UserCmdC(CommandC::User, 0);
        }
        return;
    }
    runFncFunction(function, kProgramId, command);
}

void SoaApplC::openFncMenu(CommandC** command)
{
    auto* push = new DlgCmdC(kFncDialogId);
    push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
    push->setApplication(this);
    push->setTarget(this);
    replaceCommand(command, push);
}

// Hands over a clone because the command slot owns its object, while absorbing_ is a member. The
// clone is of the UserDlg kind, and handleCommand ignores that kind when the target is the
// program.
void SoaApplC::absorb(CommandC** command) { replaceCommand(command, absorbing_.clone()); }

// The begin panel is left with a Return command aimed at the program, which onApplicationCommand
// answers by closing. The other steps change at once, with targets going back to station and the
// sub menu to the begin panel.
void SoaApplC::goBack(CommandC** command)
{
    switch (step_) {
    case kBeginPanel: {
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        leave->setTarget(this);
        replaceCommand(command, leave);
        return;
    }
    case kTargets: absorb(command); enterStep(kStation); return;
    case kSubMenu: absorb(command); enterStep(kBeginPanel); return;
    case kLimits:
    case kExport:
    case kStation:
    case kMeasuring: absorb(command); enterStep(kSubMenu); return;
    default: absorb(command); enterStep(kBeginPanel); return;
    }
}

void SoaApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::User:
        if (step_ == kBeginPanel && current_ != nullptr && (*command)->getTarget() == current_) {
            onBeginPanelStart(command);
        }
        return;
    case CommandC::Appl: onApplicationCommand(command); return;
    case CommandC::Dlg: {
        auto* request = static_cast<DlgCmdC*>(*command);
        if (isFncOnTop() || request->getApplication() == nullptr) {
            claimDialogCommand(*command);
        }
        return;
    }
    case CommandC::UserDlg:
        // Skips the program's own absorbed commands, which would otherwise be read as results of
        // the step just entered.
        if ((*command)->getTarget() != this) {
            onDialogResult(*static_cast<UserDlgCmdC*>(*command), command);
        }
        return;
    default: UserApplicationC::handleCommand(command); return;
    }
}

void SoaApplC::onBeginPanelStart(CommandC** command)
{
    // The cast holds because handleCommand calls this only in the begin panel step, with the panel
    // as the command's target.
    auto* panel = static_cast<InitDlgC*>(current_);
    const std::uint32_t word = panel->getStatusWord();
    if ((word & InitDlgC::kRecordingToJob) == 0) {
        InfoRs232DlgC box;
        box.doModal();
        absorb(command);
        return;
    }
    // Without both bits the command is left as it is and the panel stays open.
    if ((word & InitDlgC::kJobSet) != 0 && (word & InitDlgC::kStartChosen) != 0) {
        absorb(command);
        enterStep(kSubMenu);
    }
}

void SoaApplC::onApplicationCommand(CommandC** command)
{
    auto* request = static_cast<ApplCmdC*>(*command);
    // This is the Return command made by goBack in the begin panel.
    if (request->getTarget() == this) {
        enterStep(kClosed);
        return;
    }
    DialogAdgC* top = topDialog();
    if (top == nullptr || request->getTarget() != top) {
        return;
    }
    const bool fromPanel = step_ == kBeginPanel && top == current_;
    if (request->getOperation() == ApplCmdC::Return) {
        if (fromPanel) {
            return;
        }
        // A Return from a later step must be confirmed. The command is absorbed whatever the
        // answer, and on a refusal the dialog stays.
        TmsExitMsgBoxC box;
        const bool leave = box.doModal() == 1;
        absorb(command);
        if (leave) {
            enterStep(kBeginPanel);
        }
        return;
    }
    // Another program called from the begin panel runs over this one, so the panel is taken off
    // the stack but kept.
    if (fromPanel) {
        enterStep(kSuspended);
    }
}

void SoaApplC::onDialogResult(const UserDlgCmdC& result, CommandC** command)
{
    // The value is copied first because result refers to the object in the command slot, which
    // absorb replaces.
    const std::uint32_t value = result.getValue();
    switch (step_) {
    case kSubMenu:
        if (value == kChosen) {
            // The choice is read before enterStep deletes the sub menu dialog. It is an index from
            // 0 to 3, so 2 leads to measuring, and a value outside that range is ignored.
            const int choice = static_cast<SoaSubMenuDlgC*>(current_)->getChoice();
            const std::uint32_t steps[4] = {kLimits, kStation, kMeasuring, kExport};
            if (choice >= 0 && choice <= 3) {
                absorb(command);
                enterStep(steps[choice]);
            }
        }
        return;
    case kLimits:
        if (value == kDone || value == kBack) {
            goBack(command);
        }
        return;
    case kStation:
        if (value == kDone) {
            absorb(command);
            enterStep(kTargets);
        } else if (value == kBack) {
            goBack(command);
        }
        return;
    case kMeasuring:
        if (value == kDone) {
            // Both results end in the sub menu: kDone comes from leaving with Esc, kChosen from a
            // finished measurement.
            goBack(command);
        } else if (value == kChosen) {
            absorb(command);
            enterStep(kSubMenu);
        }
        return;
    case kTargets:
    case kExport:
        if (value == kDone) {
            absorb(command);
            enterStep(kSubMenu);
        } else if (value == kBack) {
            goBack(command);
        }
        return;
    default: return;
    }
}
