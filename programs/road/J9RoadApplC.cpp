/*
 * Runs the road program as a state machine in which state_ names the current step and dialogs_
 * owns the dialog of that step. A dialog reports a step code through a command; handleCommand
 * passes it to handleStepReport, nextState picks the following state from the code, the dialog's
 * selection and the stored road data, and switchState exchanges the dialogs. The begin panel is
 * the exception, as its start key is judged by the panel's status word. Leaving a state destroys
 * its dialog, so what must survive is kept in data_, in the public members or in
 * RoadRunningStartT.
 */
#include "programs/road/J9RoadApplC.h"

#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/road/J9RodTransmitDlgC.h"
#include "programs/road/RoadBrowserDialogs.h"
#include "programs/road/RoadElementDialogs.h"
#include "programs/road/RoadIntersectionDialogs.h"
#include "programs/road/RoadLayoutDialogs.h"
#include "programs/road/RoadListDialogs.h"
#include "programs/road/RoadMenuDialogs.h"
#include "programs/road/RoadVerticalDialogs.h"
#include "programs/setup/InitDlgC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// Gives -1 for a null dialog or one not derived from J9RoadDlgBaseC, such as the begin panel. No
// menu case in nextState uses -1, so it falls to the default.
std::int32_t selectionOf(const DialogAdgC* dialog)
{
    const auto* road = dynamic_cast<const J9RoadDlgBaseC*>(dialog);
    return road != nullptr ? road->getSelection() : -1;
}
} // namespace

J9RoadApplC::J9RoadApplC() : title_(kTitleTextId)
{
    // The running start is reached through a shared instance, not a member, so values from an
    // earlier run would otherwise carry over into this one.
    RoadRunningStartT::instance().reset();
}

J9RoadApplC::~J9RoadApplC()
{
    // After a regular stop() both tests fail and the shutdown is not repeated. A program that was
    // never started still has kNoState and passes through here.
    if (started_ != 0 || state_ != kStopped) {
        switchState(kStopped);
        UserApplicationC::stop();
        started_ = 0;
    }
    deleteAllDialogs();
}

bool J9RoadApplC::isFncOnTop() const
{
    const DialogAdgC* top = topDialog();
    return top != nullptr && top->getId() == FncDlgC::kDialogId;
}

// The caller takes ownership of the new dialog. A state without a dialog, such as kFreshStart,
// gives null, which switchState must handle.
DialogAdgC* J9RoadApplC::createDialog(std::int32_t state)
{
    switch (state) {
    case kBeginPanel:
        return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &startCommand_, kProgramId);
    case kMainMenu: return new RoadMainMenuJ9(*this);
    case kLineMenu: return new J9RoadLineMenuDlgC(*this);
    case kDefinitionMenu: return new J9RodDefLevelMenuDlgC(*this);
    case kStartPoint: return new J9RodLevelStartPDlgC(*this);
    case kStraight: return new J9RodLevelStraightDlgC(*this);
    case kArc: return new J9RodLevelCurveDlgC(*this);
    case kSpiral: return new J9RodLevelSpiralDlgC(*this);
    case kElementMenu: return new J9RodLevelExistEleDlgC(*this);
    case kCentreSideMenu: return new J9RodLevelCenterSideDlgC(*this);
    case kPileSpacing: return new J9RodLevelPileSpacingDlgC(*this);
    case kElementBrowser: return new J9RodLevelEditDlgC(*this);
    case kChainageSearch: return new J9RodLevelSearchDlgC(*this);
    case kVerticalEntry: return new J9RodDefVerticalDlgC(*this);
    case kVerticalEditor: return new J9RodEditVerticalDlgC(*this);
    case kLayoutTypeMenu: return new J9RodLayoutTypeDlgC(*this);
    case kCrossStart: return new J9RodLevelCrossStartPDlgC(*this);
    case kCrossEntry: return new J9RodLevelCrossDlgC(*this);
    case kCrossEditor: return new J9RodLevelCrossEditDlgC(*this);
    case kLayoutParameters: return new J9RodLayoutParaDlgC(*this);
    case kLayoutOffsets: return new J9RodLayoutOffsetDlgC(*this);
    case kLayout: return new J9RodLayoutDlgC(*this);
    case kRoadPointList: return new J9RodLevelCrossListDlgC(*this);
    case kTransfer: return new J9RodTransmitDlgC(*this);
    case kStakeResultList: return new J9RodLayoutRecordListDlgC(*this);
    default: return nullptr;
    }
}

int J9RoadApplC::switchState(std::int32_t state)
{
    // The function dialog is not held in dialogs_, so it is deleted here by hand. It has to go
    // first, because the next step pops the state's own dialog only when that one is on top.
    if (isFncOnTop()) {
        delete popDialog();
    }
    // The dialog is popped before it is destroyed, so the stack does not keep a pointer to a
    // deleted object. Callers must not use the old dialog after this call, and entering the same
    // state again builds a new one.
    if (state_ > kNoState && state_ < kStateCount && dialogs_[state_] != nullptr) {
        if (topDialog() == dialogs_[state_].get()) {
            popDialog();
        }
        dialogs_[state_].reset();
        current_ = nullptr;
    }
    state_ = state;
    // Stopping clears the whole table and returns before the code below could try to create a
    // dialog for kStopped.
    if (state == kStopped) {
        if (current_ != nullptr && topDialog() == current_) {
            popDialog();
        }
        current_ = nullptr;
        for (auto& dialog : dialogs_) {
            dialog.reset();
        }
        return 1;
    }
    // The job name is fetched anew on entering the main menu, so that the road data follow the job
    // that is current now.
    if (state == kMainMenu) {
        data_.roadJobName = RoadDesignDataC::currentJobName();
    }
    // The mark stays set while element dialogs are opened from the browser, and nextState uses it
    // to lead them back there. It is cleared when the browser is left with back.
    if (state == kElementBrowser) {
        editing = 1;
    }
    // Leaving the stake-out destroys its dialog, so coming back from the result list also begins
    // with a reset computation record.
    if (state == kLayout && dialogs_[state] == nullptr) {
        stakeoutCalc_.reset();
    }
    if (state <= kNoState || state >= kStateCount) {
        return 1;
    }
    if (dialogs_[state] == nullptr) {
        dialogs_[state].reset(createDialog(state));
    }
    current_ = dialogs_[state].get();
    // kFreshStart has no dialog and still counts as success, which lets start() go on to the
    // resume state. For other states a missing dialog gives 0, although state_ has already
    // changed.
    if (current_ == nullptr) {
        return state == kFreshStart ? 1 : 0;
    }
    return pushDialog(current_) ? 1 : 0;
}

bool J9RoadApplC::start()
{
    if (started_ != 0) {
        return false;
    }
    started_ = 1;
    bool ok = true;
    if (state_ == kNoState) {
        // The first start passes through kFreshStart and then enters resumeState_, initially the
        // begin panel. A start after stop() goes straight to the state saved there.
        ok = switchState(kFreshStart) == 1 && switchState(resumeState_) == 1;
    } else if (state_ == kStopped) {
        ok = switchState(resumeState_) == 1;
    }
    if (topDialog() != nullptr) {
        // The base class is started only once a dialog is on the stack. If it refuses, that dialog
        // is popped again and the start fails.
        if (!UserApplicationC::start()) {
            popDialog();
            ok = false;
        }
    }
    return ok && topDialog() != nullptr;
}

bool J9RoadApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    int switched = 1;
    if (state_ != kStopped) {
        // The state is saved before switchState overwrites it. A program stopped in kArc, for
        // example, reopens in kArc with a newly built dialog.
        resumeState_ = state_;
        switched = switchState(kStopped);
    }
    started_ = 0;
    return switched == 1 && stopped;
}

void J9RoadApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The handlers further down see the key first; the program reacts itself only to what they
    // leave without a command.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // ESC on the main menu leads back to the begin panel. The no-operation command gives the
    // caller a result for the key.
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc && topDialog() != nullptr &&
        topDialog()->getId() == RoadMainMenuJ9::kDialogId) {
        *command = new NopCmdC(0);
        switchState(kBeginPanel);
        return;
    }
    if (*command != nullptr) {
        // A command without a target is addressed to the program, so the comparisons with current_
        // in handleCommand do not match it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void J9RoadApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    // Both special cases require the current dialog as target, so commands from another source go
    // to the base class.
    if ((*command)->getType() == CommandC::User && state_ == kBeginPanel && current_ != nullptr &&
        (*command)->getTarget() == current_) {
        startFromBeginPanel(command);
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg && current_ != nullptr && (*command)->getTarget() == current_) {
        handleStepReport(static_cast<UserDlgCmdC*>(*command)->getValue(), command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void J9RoadApplC::startFromBeginPanel(CommandC** command)
{
    // The word is read while the panel still exists, since switching to the main menu destroys it.
    const std::uint32_t word = static_cast<InitDlgC*>(current_)->getStatusWord();
    replaceCommand(command, new NopCmdC(0));
    // Without recording to the job a message is shown and the panel stays. With recording but no
    // job set, the panel stays without a message.
    if ((word & InitDlgC::kRecordingToJob) == 0) {
        InfoRs232DlgC box;
        box.doModal();
        return;
    }
    if ((word & InitDlgC::kJobSet) != 0) {
        switchState(kMainMenu);
    }
}

void J9RoadApplC::handleStepReport(std::uint32_t code, CommandC** command)
{
    // The next state is worked out first, because it reads the selection from the current dialog.
    // The command, whose target is that dialog, is replaced before switchState deletes it.
    const std::int32_t next = nextState(code);
    replaceCommand(command, new NopCmdC(0));
    if (next != kNoState) {
        switchState(next);
    }
}

// kNoState as the result means stay in the present dialog. The call is not a pure lookup: it also
// updates the layout mode, the editing and search marks and the element number, so it must run
// once per report.
std::int32_t J9RoadApplC::nextState(std::uint32_t code)
{
    const bool back = code == kBack;
    const bool forward = code == kContinue;
    const std::int32_t selection = selectionOf(current_);
    RoadRunningStartT& running = RoadRunningStartT::instance();
    switch (state_) {
    case kMainMenu:
        if (!forward) {
            return kNoState;
        }
        data_.detectLayoutMode();
        switch (selection) {
        case 0: return kLineMenu;
        case 1: return kLayoutTypeMenu;
        case 4: return kTransfer;
        default: return kNoState;
        }
    case kLineMenu:
        if (back) {
            return kMainMenu;
        }
        switch (selection) {
        case 0: return kDefinitionMenu;
        // A road defined by intersections has its own editor. Otherwise the element browser opens,
        // set to the start point as the kind to edit.
        case 1:
            if (data_.detectLayoutMode() == RoadDesignDataC::kByIntersections) {
                return kCrossEditor;
            }
            elementKindToEdit = RoadElementT::kStartPoint;
            return kElementBrowser;
        case 2: return kVerticalEntry;
        case 3: return kVerticalEditor;
        default: return kNoState;
        }
    case kDefinitionMenu:
        if (back) {
            return kLineMenu;
        }
        if (selection == 0) {
            data_.setLayoutMode(RoadDesignDataC::kByElements);
            running.elementNumber = data_.countElementRecords();
            // Without stored elements the start point has to be entered first; otherwise the
            // definition goes on at the element menu.
            if (data_.elementRecordCount == 0) {
                return kStartPoint;
            }
            data_.prepareLayoutState();
            return kElementMenu;
        }
        data_.setLayoutMode(RoadDesignDataC::kByIntersections);
        return data_.countIntersectionRecords() == 0 ? kCrossStart : kCrossEntry;
    case kStartPoint:
        // An edited start point returns to the browser on back as well as on continue; a new one
        // leads on to the element menu.
        if (editing != 0) {
            return kElementBrowser;
        }
        return back ? kDefinitionMenu : kElementMenu;
    case kStraight:
    case kArc:
    case kSpiral:
        // An edited element adds none.
        if (forward && editing == 0) {
            running.elementNumber += 1.0;
        }
        // New elements return to the element menu, so an alignment grows by repeated entries. With
        // the number at 3, continue makes it 4, while back leaves it at 3.
        return editing != 0 ? kElementBrowser : kElementMenu;
    case kElementMenu:
        if (back) {
            return kDefinitionMenu;
        }
        switch (selection) {
        case 0: return kStraight;
        case 1: return kArc;
        case 2: return kSpiral;
        case 3: return kCentreSideMenu;
        default: return kNoState;
        }
    case kCentreSideMenu:
        if (back) {
            return kDefinitionMenu;
        }
        return selection == 0 ? kPileSpacing : selection == 3 ? kElementMenu : kNoState;
    case kPileSpacing: return kCentreSideMenu;
    case kElementBrowser:
        // Clearing the mark here matters: if it stayed at 1, elements defined afterwards would not
        // be counted and would return to the browser.
        if (back) {
            editing = 0;
            return kLineMenu;
        }
        // A requested search takes precedence over the element kind. Its origin is noted because
        // the search dialog is shared with the vertical editor and must return to the right one.
        if (searchRequested != 0) {
            searchOrigin = kFromBrowser;
            return kChainageSearch;
        }
        switch (elementKindToEdit) {
        case RoadElementT::kStraight: return kStraight;
        case RoadElementT::kArc: return kArc;
        case RoadElementT::kSpiral: return kSpiral;
        default: return kStartPoint;
        }
    case kChainageSearch: return searchOrigin == kFromVerticalEditor ? kVerticalEditor : kElementBrowser;
    case kVerticalEntry: return back ? kLineMenu : kNoState;
    case kVerticalEditor:
        if (back) {
            return kLineMenu;
        }
        searchOrigin = kFromVerticalEditor;
        return kChainageSearch;
    case kLayoutTypeMenu:
        if (back) {
            return kMainMenu;
        }
        // The layout state and the vertical record count are brought up to date before either kind
        // of stake-out begins; the intersection table is needed only in that layout mode.
        data_.prepareLayoutState();
        data_.countVerticalRecords();
        if (data_.getLayoutMode() == RoadDesignDataC::kByIntersections) {
            data_.prepareIntersectionTable();
        }
        // Selection 1 leads through the parameters and offsets to the stake-out; other selections
        // go by way of the road point list.
        stakeoutKind = selection == 1 ? 1 : 0;
        return stakeoutKind == 1 ? kLayoutParameters : kRoadPointList;
    case kLayoutParameters: return back ? kLayoutTypeMenu : kLayoutOffsets;
    case kLayoutOffsets: return back ? kLayoutParameters : kLayout;
    case kLayout:
        // This dialog reports more than back and continue, so the code itself is examined. A code
        // not listed keeps the stake-out open.
        switch (code) {
        case kBack: return kLayoutOffsets;
        case J9RodLayoutDlgC::kToRecordList: return kStakeResultList;
        case J9RodLayoutDlgC::kToTypeMenu: return kLayoutTypeMenu;
        default: return kNoState;
        }
    case kRoadPointList: return back ? kLayoutTypeMenu : kLayout;
    case kTransfer: return kMainMenu;
    case kStakeResultList: return kLayout;
    case kCrossStart: return back ? kDefinitionMenu : kCrossEntry;
    case kCrossEntry: return kDefinitionMenu;
    case kCrossEditor: return back ? kLineMenu : kNoState;
    default: return kNoState;
    }
}
