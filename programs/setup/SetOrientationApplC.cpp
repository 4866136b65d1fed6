/*
 * Runs set orientation as a state machine in which the exit code of the shown dialog selects the
 * next state. A dialog's result reaches handleCommand, dispatch looks up the following state, and
 * gotoState takes the old dialog down before it builds and shows the new one. The dialogs that
 * enter, measure or show data share one orientation object, so points and results outlive the
 * single dialog. Leaving the backsight entry can still change the state aimed at, because the
 * chosen point is checked at that moment. stop keeps the state and its dialog, and start enters
 * that state again.
 */
#include "programs/setup/SetOrientationApplC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/setup/SorBsPtIdEntryDlgC.h"
#include "programs/setup/SorJp2DlgC.h"
#include "programs/setup/SorManualDlgC.h"
#include "programs/setup/SorMeasureDlgC.h"
#include "programs/setup/SorMessageBoxes.h"
#include "programs/setup/SorResultsDlgC.h"
#include "programs/setup/SorSelectDlgC.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/DialogAdgC.h"

namespace {
// While one of these two dialogs is on top, handleCommand leaves commands to the base class, so
// their results are not taken for an exit code of the current state.
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;
// The user-key function that switches the EDM target.
constexpr std::int16_t kEdmTargetFunction = 0;

// The next state for the exit code of the state's dialog; the state itself when it keeps.
std::int16_t nextState(std::int16_t state, std::int32_t code)
{
    using S = SetOrientationApplC;
    // The same code means different things in different states: 3 leads from measuring to the
    // results, but from the results to the confirmation. A code without a row returns the state
    // itself, which dispatch treats as staying in the dialog.
    switch (state) {
    case S::kSelect:
        switch (code) {
        case 1: return S::kBacksight;
        case 2: return S::kDirection;
        default: return state;
        }
    case S::kDirection:
        switch (code) {
        case 1: return S::kConfirmation;
        case 2: return S::kSelect;
        default: return state;
        }
    case S::kBacksight:
        switch (code) {
        case 2: return S::kManual;
        case 5: return S::kMeasure;
        case 6: return S::kSelect;
        default: return state;
        }
    case S::kManual:
        switch (code) {
        case 1: return S::kConfirmation;
        case 2: return S::kBacksight;
        default: return state;
        }
    case S::kMeasure:
        switch (code) {
        case 1: return S::kManual;
        case 2: return S::kBacksight;
        case 3: return S::kResults;
        case 4: return S::kConfirmation;
        case 5: return S::kSelect;
        default: return state;
        }
    case S::kResults:
        switch (code) {
        case 1: return S::kMeasure;
        case 2: return S::kResiduals;
        case 3: return S::kConfirmation;
        case 4: return S::kEnded;
        default: return state;
        }
    case S::kResiduals:
        switch (code) {
        case 1: return S::kMeasure;
        case 2: return S::kResults;
        case 4: return S::kConfirmation;
        case 5: return S::kEnded;
        default: return state;
        }
    case S::kConfirmation: return S::kEnded;
    default: return state;
    }
}
} // namespace

SetOrientationApplC::SetOrientationApplC(std::uint8_t callerProgram) : callerProgram_(callerProgram)
{
    resetOrientation();
}

// The run is ended first, which takes the current dialog down without taking over a backsight.
// After that the stack may still hold the function dialog, which no slot owns, so it is deleted
// here.
SetOrientationApplC::~SetOrientationApplC()
{
    if (running_ != 0 || state_ != kEnded) {
        gotoState(kEnded);
        running_ = 0;
        UserApplicationC::stop();
    }
    if (DialogAdgC* top = topDialog(); top != nullptr && top->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    // The slots own their dialogs: none of them is left for the stack to delete.
    for (auto& slot : dialogs_) {
        if (slot != nullptr && topDialog() == slot.get()) {
            popDialog();
        }
    }
}

void SetOrientationApplC::resetOrientation()
{
    orientation_.reset();
    // The records carry the calling program's id.
    orientation_.applicationId = callerProgram_;
    // Must follow the reset, which clears the job, the station and the target height that this
    // call reads in again.
    orientation_.reloadSettings();
}

bool SetOrientationApplC::start()
{
    // Set before any change of state, because enterState pushes a dialog only while the program is
    // running.
    running_ = 1;
    if (state_ == kEnded) {
        resetOrientation();
    } else if (state_ == kReset) {
        gotoState(kSelect);
    } else {
        // Entering the kept state again rebuilds its dialog. In the backsight state this runs
        // takeBacksight on the kept dialog, so a point search that ended while the program was
        // stopped is evaluated here.
        gotoState(state_);
    }
    // Covers the direction state, where gotoState returns at once and the dialog that stop took
    // off the stack has to be pushed again.
    if (currentDialog_ != nullptr && topDialog() != currentDialog_) {
        pushDialog(currentDialog_);
    }
    if (topDialog() != nullptr) {
        if (UserApplicationC::start()) {
            return true;
        }
        gotoState(kEnded);
    }
    return false;
}

bool SetOrientationApplC::stop()
{
    running_ = 0;
    const bool stopped = UserApplicationC::stop();
    // The function dialog lies above the current one, so it has to go first; otherwise the test
    // below would not find the current dialog on top.
    if (DialogAdgC* top = topDialog(); top != nullptr && top->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    // The current dialog is kept for the next start.
    if (currentDialog_ != nullptr && topDialog() == currentDialog_) {
        popDialog();
    }
    return stopped;
}

// The caller takes ownership of the new dialog; enterState puts it into the slot of its state.
// States without a dialog give null.
DialogAdgC* SetOrientationApplC::buildDialog(std::int16_t state)
{
    switch (state) {
    case kSelect: return new SorSelectDlgC();
    case kDirection: return new SorJp2DlgC(&orientation_);
    case kBacksight: return new SorBsPtIdEntryDlgC(&orientation_);
    case kManual: return new SorManualDlgC(&orientation_);
    case kMeasure: return new SorMeasureDlgC(&orientation_);
    case kResults: return new SorResultsDlgC(&orientation_);
    case kResiduals: return new SorResidualsDlgC(&orientation_);
    case kConfirmation: return new SorConfirmMsgBoxC();
    default: return nullptr;
    }
}

// The casts rely on enterState setting state_ and currentDialog_ together, and on a current dialog
// being there, which isOwnResult has checked before dispatch calls this. The confirmation box has
// a single outcome, reported as 1.
std::int32_t SetOrientationApplC::exitCodeOfCurrent() const
{
    switch (state_) {
    case kSelect: return static_cast<SorSelectDlgC*>(currentDialog_)->getExitCode();
    case kDirection: return static_cast<SorJp2DlgC*>(currentDialog_)->getExitCode();
    case kBacksight: return static_cast<SorBsPtIdEntryDlgC*>(currentDialog_)->getExitCode();
    case kManual: return static_cast<SorManualDlgC*>(currentDialog_)->getExitCode();
    case kMeasure: return static_cast<SorMeasureDlgC*>(currentDialog_)->getExitCode();
    case kResults: return static_cast<SorResultsDlgC*>(currentDialog_)->getExitCode();
    case kResiduals: return static_cast<SorResidualsDlgC*>(currentDialog_)->getExitCode();
    case kConfirmation: return 1;
    default: return 0;
    }
}

// A bearing needs two different plan positions. The comparison is exact and leaves the height out:
// a point 1 mm east of the station passes, one straight above it does not.
bool SetOrientationApplC::checkBacksight(const SOR_CoordPointC& point)
{
    if (!point.hasPlanPosition()) {
        SorInvalidTargetPtMsgBoxC box;
        box.doModal();
        return false;
    }
    if (point.east == orientation_.station.east && point.north == orientation_.station.north) {
        SorStaOriSameCoordsMsgBoxC box;
        box.doModal();
        return false;
    }
    return true;
}

// Turns the exit code of the backsight entry into a point and may overrule next. It needs the
// dialog alive, so leaveState calls it before the slot is emptied. The id is kept in backsightId_
// for the case that the entry is built again.
void SetOrientationApplC::takeBacksight(std::int16_t& next)
{
    auto* dialog = static_cast<SorBsPtIdEntryDlgC*>(currentDialog_);
    backsightId_ = dialog->getPointId();
    switch (dialog->getExitCode()) {
    case SorBsPtIdEntryDlgC::kCoordinateSearch:
    case SorBsPtIdEntryDlgC::kIdSearch:
    case SorBsPtIdEntryDlgC::kPointList: {
        orientation_.pointSearch.takeResult(&backsightId_);
        const FSRecordKeyT key = orientation_.pointSearch.getFoundKey();
        // The search ended without a point: the entry comes back with an empty id.
        if (!key.isValid()) {
            backsightId_ = UIStringC();
            next = kBacksight;
            return;
        }
        SOR_CoordPointC point;
        orientation_.loadPointByKey(key, point);
        if (orientation_.addOrSelectPoint(point) < 0) {
            // Five backsights are completed: no further one fits.
            SorTableFullMsgBoxC box;
            box.doModal();
            next = kBacksight;
            return;
        }
        backsightId_ = UIStringC(point.pointId);
        teskSetSysValue(systemValue::targetHeight, orientation_.targetHeight, false);
        next = checkBacksight(point) ? kMeasure : kBacksight;
        return;
    }
    // The entry has already made the point current, so nothing is loaded here, but the point has
    // to pass the same check.
    case SorBsPtIdEntryDlgC::kPointFound: {
        const SOR_CoordPointC* point = orientation_.getCurrentPoint();
        next = point != nullptr && checkBacksight(*point) ? kMeasure : kBacksight;
        return;
    }
    // For the other codes, such as the one for manual entry, the state from nextState stands.
    default: return;
    }
}

// Takes down the dialog of the present state. next is a reference so that a refused backsight
// redirects the change: aimed at measuring with a point equal to the station, it comes back as the
// backsight state, and gotoState enters that one.
void SetOrientationApplC::leaveState(std::int16_t& next)
{
    // Also keeps the index into dialogs_ within the states that have a dialog; in the reset and
    // ended states there is nothing to take down.
    if (state_ < kSelect || state_ > kConfirmation || currentDialog_ == nullptr) {
        return;
    }
    // The backsight chosen is taken over, except when the program is left.
    if (state_ == kBacksight && next != kEnded) {
        takeBacksight(next);
    }
    // Off the stack before the slot deletes it, so that the stack is not left with a pointer to a
    // deleted dialog.
    if (topDialog() == currentDialog_) {
        popDialog();
    }
    dialogs_[state_].reset();
    currentDialog_ = nullptr;
}

void SetOrientationApplC::enterState(std::int16_t next)
{
    // A reset renews the data and leaves state_ as it is.
    if (next == kReset) {
        resetOrientation();
        return;
    }
    if (next == kEnded) {
        state_ = kEnded;
        return;
    }
    if (next == kConfirmation) {
        // What the box tells is set is on the flash when it shows.
        savePoolsOrTell();
    }
    if (dialogs_[next] == nullptr) {
        dialogs_[next].reset(buildDialog(next));
        if (next == kBacksight) {
            // The id typed or found before a search or a check stays in the rebuilt entry.
            static_cast<SorBsPtIdEntryDlgC*>(dialogs_[next].get())->setPointId(backsightId_);
        }
    }
    currentDialog_ = dialogs_[next].get();
    state_ = next;
    // When the program is not running, the dialog is built but not shown; start pushes it.
    if (running_ != 0 && currentDialog_ != nullptr && topDialog() != currentDialog_) {
        pushDialog(currentDialog_);
    }
}

// Going to the present state is allowed and rebuilds its dialog, which the backsight entry needs
// after a refused point. The direction dialog is the exception and stays as it is, with its input.
void SetOrientationApplC::gotoState(std::int16_t next)
{
    if (next == state_ && next == kDirection) {
        return;
    }
    leaveState(next);
    enterState(next);
}

bool SetOrientationApplC::isOwnResult(const CommandC& command) const
{
    if (currentDialog_ == nullptr) {
        return false;
    }
    // The dialogs' pop commands carry their dialog's id; the box's names the box as its target.
    return command.getId() == static_cast<std::uint16_t>(currentDialog_->getId()) ||
           command.getTarget() == currentDialog_;
}

// Ends the state machine first and then turns the pending command into a return request addressed
// to this program. The caller's pointer must hold a command, since it is replaced rather than
// filled.
void SetOrientationApplC::leaveProgram(CommandC** command)
{
    gotoState(kEnded);
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    leave->setTarget(this);
    replaceCommand(command, leave);
}

void SetOrientationApplC::dispatch(CommandC** command)
{
    const std::int16_t next = nextState(state_, exitCodeOfCurrent());
    if (next == kEnded) {
        leaveProgram(command);
        return;
    }
    // leaveState pops the dialog itself, so the dialog's own pop command must not run as well.
    // When the state stays, the no-op keeps the dialog open.
    replaceCommand(command, new NopCmdC(0));
    if (next != state_) {
        gotoState(next);
    }
}

// Only a dialog command that belongs to the current dialog drives the state machine. The rest,
// including commands given while the function dialog is on top, goes to the base class.
void SetOrientationApplC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::Dlg) {
        UserApplicationC::handleCommand(command);
        return;
    }
    const DialogAdgC* top = topDialog();
    const std::int16_t topId = top != nullptr ? top->getId() : 0;
    if (topId == FncDlgC::kDialogId || topId == kPinDialogId || topId == kPukDialogId ||
        !isOwnResult(**command)) {
        UserApplicationC::handleCommand(command);
        return;
    }
    dispatch(command);
}

void SetOrientationApplC::onProgramKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc: {
        *command = new NopCmdC(0);
        leaveProgram(command);
        return;
    }
    case ui_keys::kUser1:
    case ui_keys::kUser2: {
        const std::int16_t function = getUserKeyFunction(key);
        if (function == kEdmTargetFunction) {
            switchEdmTarget(callerProgram_, true, false);
            resetOrientation();
            *command = new UserCmdC(CommandC::User, 0);
        } else {
            // The other functions assigned to a user key put their own command into the pointer.
            runFncFunction(function, kProgramId, command);
        }
        return;
    }
    case ui_keys::kFnc: {
        // No slot owns this dialog, which is why stop and the destructor delete it when they find
        // it on top.
        auto* push = new DlgCmdC(FncDlgC::kDialogId);
        push->setRequest(new FncDlgC(callerProgram_, kProgramId), DlgCmdC::Push);
        push->setApplication(this);
        *command = push;
        return;
    }
    default: return;
    }
}

void SetOrientationApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        if (getNextHandler() != nullptr) {
            UserApplicationC::handleEvent(event, command);
        } else {
            *command = nullptr;
        }
        return;
    }
    *command = nullptr;
    // The next handler gets the key first; the program's own keys count only when it has left the
    // command empty. A dialog that answers ESC itself therefore keeps the program from being left.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        onProgramKey(key->getKeyCode(), command);
    }
    if (*command != nullptr) {
        // A command without a target is addressed to this program; one that names a target, such
        // as a dialog, keeps it, since isOwnResult compares it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}
