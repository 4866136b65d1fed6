/*
 * Steers the remote height program and holds the values its dialogs pass to each other. A user
 * command on the begin panel opens RehRefPtDlg1C; from there the measuring dialogs replace one
 * another and leave their results in this object. stop() and start() work as a pair: one takes the
 * dialog off the stack into currentDialog_, the other pushes it again, so entries outlast a
 * covering application.
 */
#include "programs/measure/RehApplC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/PointIds.h"
#include "instrument/FncMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/RehRefPtDialogs.h"
#include "programs/measure/RehRemPtDlgC.h"
#include "programs/setup/InitDlgC.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

RehApplC::RehApplC()
{
    title_.loadText(kTitleTextId);
    // Both ids begin equal; recording the reference is what moves the next one on.
    getNextFreePointId(referencePointId_, 0, false);
    nextPointId_ = referencePointId_;
    teskMeasDist(3, true);
}

RehApplC::~RehApplC()
{
    // The kept dialog is not on the stack, so deleteAllDialogs cannot reach it and it is deleted
    // separately.
    deleteAllDialogs();
    delete currentDialog_;
    currentDialog_ = nullptr;
}

DialogAdgC* RehApplC::newBeginPanel()
{
    return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &startCommand_,
                        static_cast<std::uint8_t>(kProgramId));
}

void RehApplC::readBaseCoordinates()
{
    setBase(readMeasured(systemValue::pointEast), readMeasured(systemValue::pointNorth),
            readMeasured(systemValue::pointHeight));
}

bool RehApplC::start()
{
    // Ownership moves from currentDialog_ to the stack. The pointer is cleared first, so the
    // destructor cannot delete the same dialog twice; a refused push leaves the dialog to be
    // deleted here.
    DialogAdgC* dialog = currentDialog_ != nullptr ? currentDialog_ : newBeginPanel();
    currentDialog_ = nullptr;
    if (!pushDialog(dialog)) {
        delete dialog;
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return true;
}

bool RehApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // With the FNC menu over RehRemPtDlgC, the menu is deleted and RehRemPtDlgC is kept. With the
    // begin panel alone, nothing is kept and the next start() builds a new panel.
    DialogAdgC* top = topDialog();
    // The FNC menu goes; the measuring dialogs are kept for the return.
    if (top != nullptr && top->getId() != RehRefPtDlg1C::kDialogId && top->getId() != RehRefPtDlg2C::kDialogId &&
        top->getId() != RehRemPtDlgC::kDialogId && top->getId() != RehBasePtDlgC::kDialogId) {
        delete popDialog();
    }
    if (topDialog() != nullptr) {
        delete currentDialog_;
        currentDialog_ = popDialog();
    }
    return stopped;
}

void RehApplC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) { onKey(key, command); });
}

void RehApplC::onKey(std::uint32_t key, CommandC** command)
{
    DialogAdgC* top = topDialog();
    switch (key) {
    case measure_keys::kEsc:
        if (top != nullptr && top->getId() != InitDlgC::kDialogId) {
            *command = newDialogCommand(newBeginPanel(), DlgCmdC::Replace);
        }
        return;
    case measure_keys::kUser1:
    case measure_keys::kUser2: {
        const int function = getUserKeyFunction(key);
        if (function == kFncEdmTarget) {
            // The dialog gives its reflector height back around the switch and takes it again.
            if (top != nullptr) {
                top->onClosing();
            }
            switchEdmTarget(kProgramId, true, false);
            if (top != nullptr) {
                top->onOpened();
            }
            if (*command == nullptr) {
                *command = new NopCmdC(0);
            }
            return;
        }
        if (function == kFncHeightTransfer) {
            // The height transfer runs only from the two reference dialogs; elsewhere a notice
            // appears and the key is used up.
            if (top != nullptr && (top->getId() == RehRefPtDlg1C::kDialogId || top->getId() == RehRefPtDlg2C::kDialogId)) {
                fncHeightTransfer(command, 0);
                return;
            }
            HgtNotActiveDlgC box;
            box.doModal();
            consumeCommand(command);
            return;
        }
        runFncFunction(function, kProgramId, command);
        return;
    }
    case measure_keys::kFnc: *command = newFncMenuCommand(kProgramId); return;
    default: return;
    }
}

void RehApplC::handleCommand(CommandC** command)
{
    // User commands do not go on to the base class, even when the begin panel is not on top and
    // nothing comes of them.
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onBeginPanelCommand(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void RehApplC::onBeginPanelCommand(CommandC** command)
{
    auto* panel = dynamic_cast<InitDlgC*>(topDialog());
    if (panel == nullptr || panel->getId() != InitDlgC::kDialogId) {
        return;
    }
    panel->completeMissingSteps(false);
    auto* first = static_cast<DlgCmdC*>(newDialogCommand(new RehRefPtDlg1C(this, 0), DlgCmdC::Replace));
    first->setApplication(this);
    replaceCommand(command, first);
}
