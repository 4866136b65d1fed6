/*
 * Runs the remote stake-out as a state machine in which the receiving, coordinate and geometry
 * states each show one dialog. Key and remote events go first to the next handler; one that comes
 * back without a command is turned into a state change, the invalid data box or the FNC menu, and
 * the resulting command passes through handleCommand. setState is the one place where state_
 * changes, and it takes the old dialog down before it builds the new one. The stake-out record
 * belongs to the program, so it outlives the dialogs bound to it. stop() keeps the state in
 * resumeState_ for a later start().
 */
#include "programs/stakeout/RemoteStakeoutApplC.h"

#include "appsvc/PointIds.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/stakeout/RsoCoordinateStakeoutDlgC.h"
#include "programs/stakeout/RsoGeometryStakeoutDlgC.h"
#include "programs/stakeout/RsoMessageBoxes.h"
#include "programs/stakeout/RsoReceiveDataDlgC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

// The shared message boxes that may sit over a state dialog.
constexpr std::int16_t kFirstSharedBox = 6000;
constexpr std::int16_t kLastSharedBox = 6999;

} // namespace

// Code 5 gives kCoordinateStakeout and code 6 kGeometryStakeout, while code 12 falls to
// kReceiving. A point id alone also opens the coordinate dialog here, although in the running
// program onRemoteCode keeps the state for it.
std::int32_t RemoteStakeoutApplC::resumeStateOfCode(std::uint32_t code)
{
    switch (code) {
    case kPointId:
    case kEastNorth:
    case kHeight:
    case kEastNorthHeight: return kCoordinateStakeout;
    case kBearingDistance:
    case kBearingDistanceHeight: return kGeometryStakeout;
    default: return kReceiving;
    }
}

RemoteStakeoutApplC::RemoteStakeoutApplC(const RemoteEvtC& event) : RemoteStakeoutApplC(event.getStatus()) {}

RemoteStakeoutApplC::RemoteStakeoutApplC() : RemoteStakeoutApplC(0u) {}

// Only the state to open is noted; state_ stays kNew and no dialog exists until start(). Both
// status flags are raised here and lowered in the destructor, so they stay up across a stop() and
// a new start().
RemoteStakeoutApplC::RemoteStakeoutApplC(std::uint32_t code) : resumeState_(resumeStateOfCode(code))
{
    returnCommand_.setRequest(nullptr, ApplCmdC::Return);
    teskSetStatus(status::interfaceOwned, 1);
    teskSetStatus(status::remoteMode, 1);
}

RemoteStakeoutApplC::~RemoteStakeoutApplC()
{
    teskSetStatus(status::interfaceOwned, 0);
    teskSetStatus(status::remoteMode, 0);
    // Skipped after a completed stop(), which leaves started_ at 0 and state_ at kEnded. The base
    // stop is called directly because the program's own stop() would note a resume state and end
    // the state a second time.
    if (started_ != 0 || state_ != kEnded) {
        setState(kEnded);
        UserApplicationC::stop();
        started_ = 0;
    }
    // Dialogs that never reached the stack are still the program's.
    for (DialogAdgC** dialog : {&receiveDialog_, &coordinateDialog_, &geometryDialog_}) {
        delete *dialog;
        *dialog = nullptr;
    }
    currentDialog_ = nullptr;
    deleteAllDialogs();
}

// Returns the pointer member itself by reference, so that setState can create, delete and null the
// dialog through it. A state without a dialog gets noDialog_, nulled anew on each call.
DialogAdgC*& RemoteStakeoutApplC::dialogOfState(std::int32_t state)
{
    switch (state) {
    case kReceiving: return receiveDialog_;
    case kCoordinateStakeout: return coordinateDialog_;
    case kGeometryStakeout: return geometryDialog_;
    default:
        noDialog_ = nullptr;
        return noDialog_;
    }
}

bool RemoteStakeoutApplC::setState(std::int32_t state)
{
    // An open FNC menu lies above the state's dialog and has to go first, or the pop below would
    // take the menu instead of the dialog.
    if (fncDialog_ != nullptr && topDialog() == fncDialog_) {
        delete popDialog();
        fncDialog_ = nullptr;
    }
    bool left = true;
    const bool hadDialog = state_ == kReceiving || state_ == kCoordinateStakeout || state_ == kGeometryStakeout;
    if (hadDialog) {
        DialogAdgC*& own = dialogOfState(state_);
        DialogAdgC* top = topDialog();
        DialogAdgC* popped = popDialog();
        // The old state counts as properly left only when its dialog was the current one, lay on
        // top and was the one popped. The dialogs are deleted either way; a mismatch shows only in
        // the result.
        left = own != nullptr && own == currentDialog_ && top == own && popped == own;
        if (popped != nullptr && popped != own) {
            delete popped;
        }
        // Also happens when the new state equals the old one: a change from kCoordinateStakeout to
        // itself deletes the dialog and builds a fresh one on the same record.
        delete own;
        own = nullptr;
        currentDialog_ = nullptr;
    }
    state_ = state;
    bool entered = true;
    switch (state) {
    case kReset:
        record_.reset();
        entered = currentDialog_ == nullptr;
        break;
    case kReceiving:
    case kCoordinateStakeout:
    case kGeometryStakeout: {
        DialogAdgC*& own = dialogOfState(state);
        if (own == nullptr) {
            if (state == kReceiving) {
                own = new RsoReceiveDataDlgC(this);
            } else if (state == kCoordinateStakeout) {
                own = new RsoCoordinateStakeoutDlgC(this);
            } else {
                own = new RsoGeometryStakeoutDlgC(this);
            }
        }
        currentDialog_ = own;
        entered = pushDialog(own) && topDialog() == own;
        if (!entered) {
            // A dialog the stack refused is not kept: the next state change tries again.
            teskDbgLogPrintf("RSO", "", "dialog %d not opened", own->getId());
            delete own;
            own = nullptr;
            currentDialog_ = nullptr;
        }
        break;
    }
    case kEnded:
        if (currentDialog_ == nullptr) {
            // The old state's dialog has just been taken down; with none there was nothing to end.
            entered = hadDialog;
            break;
        }
        {
            DialogAdgC* popped = popDialog();
            entered = popped == currentDialog_;
            if (popped != nullptr && popped != currentDialog_) {
                delete popped;
            }
            delete currentDialog_;
            currentDialog_ = nullptr;
            // One of these members may name the dialog just deleted, and the destructor would
            // delete it again if it kept its value.
            receiveDialog_ = nullptr;
            coordinateDialog_ = nullptr;
            geometryDialog_ = nullptr;
        }
        break;
    default: break;
    }
    return left && entered;
}

bool RemoteStakeoutApplC::advancePointId()
{
    getNextFreePointId(record_.targetId, 0, false);
    return true;
}

bool RemoteStakeoutApplC::start()
{
    if (started_ != 0) {
        return false;
    }
    started_ = 1;
    bool started = true;
    if (state_ == kNew) {
        started = setState(kReset);
        // The call stands before the && so that the dialog is opened even if the reset reported
        // false. A start after stop() finds kEnded instead and skips the reset, so the record
        // keeps its values.
        started = setState(resumeState_) && started;
    } else if (state_ == kEnded) {
        started = setState(resumeState_);
    }
    if (topDialog() != nullptr && !UserApplicationC::start()) {
        DialogAdgC* top = popDialog();
        // A popped dialog that the program still holds through a member is not deleted here, since
        // setState or the destructor does that later.
        if (top != currentDialog_ && top != fncDialog_) {
            delete top;
        }
        return false;
    }
    return started;
}

bool RemoteStakeoutApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    bool changed = true;
    if (state_ != kEnded) {
        // Has to be noted before setState overwrites state_. Stopped in state 4, the program holds
        // resumeState_ 4 and state_ 6, and the next start() opens the coordinate dialog again.
        resumeState_ = state_;
        changed = setState(kEnded);
    }
    started_ = 0;
    return stopped && changed;
}

bool RemoteStakeoutApplC::resume()
{
    if (resumeState_ != kReset && resumeState_ != kReceiving && resumeState_ != kCoordinateStakeout &&
        resumeState_ != kGeometryStakeout) {
        return false;
    }
    bool consistent = UserApplicationC::resume();
    // At most one of the three dialogs may exist, and it must be the current one.
    for (DialogAdgC* dialog : {receiveDialog_, coordinateDialog_, geometryDialog_}) {
        if (dialog != nullptr) {
            consistent = consistent && dialog == currentDialog_ && dialog->isValid();
        }
    }
    if (currentDialog_ == nullptr) {
        consistent = consistent && receiveDialog_ == nullptr && coordinateDialog_ == nullptr &&
                     geometryDialog_ == nullptr;
    }
    if (DialogAdgC* top = topDialog()) {
        // A shared box, id 6000 to 6999 inclusive, or the FNC menu may cover the current dialog
        // without making the stack inconsistent.
        const bool sharedBox = top->getId() >= kFirstSharedBox && top->getId() <= kLastSharedBox;
        if (top != fncDialog_ && !sharedBox) {
            consistent = consistent && top == currentDialog_;
        }
    }
    return consistent;
}

void RemoteStakeoutApplC::setReturn(CommandC** command) { replaceCommand(command, returnCommand_.clone()); }

void RemoteStakeoutApplC::setConsumed(CommandC** command) { replaceCommand(command, consumedCommand_.clone()); }

void RemoteStakeoutApplC::openFncMenu(CommandC** command)
{
    fncDialog_ = new FncDlgC(kProgramId, kProgramId);
    auto* push = new DlgCmdC(kFncDialogId);
    push->setRequest(fncDialog_, DlgCmdC::Push);
    // With application and target both set, handleCommand lets this push through unclaimed;
    // fncDialog_ is what later identifies commands aimed at the menu.
    push->setApplication(this);
    push->setTarget(this);
    replaceCommand(command, push);
}

void RemoteStakeoutApplC::handleEvent(EventC* event, CommandC** command)
{
    switch (event->getType()) {
    case EventC::Key: {
        *command = nullptr;
        // The next handler has the first say; the program acts only on what it left without a
        // command.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
            if (key == ui_keys::kUser1 || key == ui_keys::kUser2) {
                runFncFunction(getUserKeyFunction(key), kProgramId, command);
            } else if (key == ui_keys::kFnc) {
                openFncMenu(command);
            }
        }
        break;
    }
    case EventC::Remote:
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            onRemoteCode(static_cast<RemoteEvtC*>(event)->getStatus(), command);
        }
        break;
    default: UserApplicationC::handleEvent(event, command); return;
    }
    if (*command != nullptr) {
        // The end command of the receiving dialog, for example, carries no target. Addressed to
        // the program here, it is recognised in handleCommand and ends the state.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void RemoteStakeoutApplC::switchTo(std::int32_t state, CommandC** command)
{
    setState(state);
    if (state == kEnded) {
        setReturn(command);
    } else {
        setConsumed(command);
    }
}

void RemoteStakeoutApplC::onRemoteCode(std::uint32_t code, CommandC** command)
{
    switch (code) {
    // The state and its dialog stay; only the record's id moves on.
    case kPointId:
        advancePointId();
        setConsumed(command);
        return;
    case kEastNorth:
    case kHeight:
    case kEastNorthHeight: switchTo(kCoordinateStakeout, command); return;
    case kBearingDistance:
    case kBearingDistanceHeight: switchTo(kGeometryStakeout, command); return;
    case kStation:
    case kOrientation:
    case kScale:
    case kModeReset: switchTo(kReceiving, command); return;
    case kInvalidLine: showInvalidDataBox(command); return;
    case kModeEnded: switchTo(kEnded, command); return;
    default:
        // Consumed without effect: an event left to the root would start a program anew.
        setConsumed(command);
        return;
    }
}

// Blocks in the modal box, which takes remote events itself meanwhile and reports a reset or end
// of the mode as its result. Closing it by its key leads to kReceiving, just like a reset.
void RemoteStakeoutApplC::showInvalidDataBox(CommandC** command)
{
    RsoInvDataErrorMsgBoxC box;
    switch (box.doModal()) {
    case RsoInvDataErrorMsgBoxC::kClosed:
    case RsoInvDataErrorMsgBoxC::kModeReset: switchTo(kReceiving, command); return;
    case RsoInvDataErrorMsgBoxC::kModeEnded: switchTo(kEnded, command); return;
    default:
        // ESC leaves the state as it was.
        setConsumed(command);
        return;
    }
}

void RemoteStakeoutApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::Appl:
        if ((*command)->getTarget() == this) {
            // After switchTo(kEnded) the state has already ended; this second call then finds no
            // dialog to take down, and its false result is not used.
            setState(kEnded);
        }
        return;
    case CommandC::Dlg: {
        auto* request = static_cast<DlgCmdC*>(*command);
        const bool fromFncMenu = fncDialog_ != nullptr && request->getTarget() == fncDialog_;
        if (fromFncMenu || request->getApplication() == nullptr) {
            claimDialogCommand(*command);
        }
        // The pop deletes the menu.
        if (fromFncMenu && request->getOperation() == DlgCmdC::Pop) {
            // A pointer kept after the pop would make setState compare the stack top with a
            // deleted menu.
            fncDialog_ = nullptr;
        }
        return;
    }
    case CommandC::User: return;
    default: UserApplicationC::handleCommand(command); return;
    }
}
