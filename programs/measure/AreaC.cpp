/*
 * Runs the area program as a state machine with one owned dialog per state. Dialogs send step
 * commands; handleCommand sorts them by the sending dialog's id, and showState deletes the old
 * dialog and pushes the new one. When another program covers this one, stop takes the dialog off
 * the stack without deleting it and start pushes it again, which is also where a point search's
 * result moves the program on. Corners, plane and heights live in one data object that the dialogs
 * share by pointer, so they outlast the dialogs.
 */
#include "programs/measure/AreaC.h"

#include "instrument/FncDlgC.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "programs/measure/AreVolumeDlgC.h"
#include "programs/measure/Area1DlgC.h"
#include "programs/measure/Area2DlgC.h"
#include "programs/measure/Area3DMeasDlgC.h"
#include "programs/measure/AreaMdhDlgC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/setup/InitDlgC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr KLV_MEASURE_PRG kClearDistance = 3;
} // namespace

AreaC::AreaC()
{
    title_.loadText(kTitleTextId);
    teskMeasDist(kClearDistance, true);
}

AreaC::~AreaC()
{
    while (topDialog() != nullptr) {
        DialogAdgC* dialog = popDialog();
        // The current dialog is spared here and deleted after the loop. It may be on the stack or
        // off it, and this way it is deleted once in both cases.
        if (dialog != currentDialog_) {
            delete dialog;
        }
    }
    delete currentDialog_;
    currentDialog_ = nullptr;
}

void AreaC::showState(int state)
{
    // A quick function menu lying on top is removed first, so that the comparison below finds the
    // state's own dialog on top.
    if (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    if (state_ >= kBeginPanel && state_ <= kPlane) {
        // The dialog leaves the stack before it is deleted, so the stack keeps no pointer to a
        // freed dialog.
        if (topDialog() != nullptr && topDialog() == currentDialog_) {
            popDialog();
        }
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
    state_ = state;
    switch (state) {
    case kBeginPanel:
        currentDialog_ = new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &startCommand_,
                                      static_cast<std::uint8_t>(kProgramId));
        break;
    case kMeasuring: currentDialog_ = new Area1DlgC(&data_, &pageFlag_); break;
    case kResults: currentDialog_ = new Area2DlgC(&data_); break;
    case kVolume: currentDialog_ = new AreVolumeDlgC(&data_); break;
    case kFirstHeight: currentDialog_ = new AreaMdhDlgC(AreaMdhDlgC::kFirstHeightId, &data_); break;
    case kSecondHeight: currentDialog_ = new AreaMdhDlgC(AreaMdhDlgC::kSecondHeightId, &data_); break;
    case kPlane: currentDialog_ = new Area3DMeasDlgC(&data_); break;
    // A value without a dialog, such as kNoState, is still stored, and currentDialog_ stays null.
    default: return;
    }
    // A dialog the stack refuses is deleted at once. With the pointer null, the next start goes to
    // the begin panel.
    if (!pushDialog(currentDialog_)) {
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
}

bool AreaC::start()
{
    teskMeasAngle();
    if (currentDialog_ != nullptr) {
        if (topDialog() != currentDialog_) {
            // Its opening takes a point search's result.
            pushDialog(currentDialog_);
        }
        // The push above may have delivered a height, in which case the program moves on without a
        // key press: from the first height to the second, and from the second to the volume.
        if (auto* height = dynamic_cast<AreaMdhDlgC*>(currentDialog_); height != nullptr && height->isHeightTaken()) {
            showState(state_ == kFirstHeight ? kSecondHeight : kVolume);
        } else if (auto* plane = dynamic_cast<Area3DMeasDlgC*>(currentDialog_);
                   plane != nullptr && plane->hasOwnPoint() && data_.getPlane().getPointCount() == 3) {
            // The plane's points are added directly to the plane, which does not know of the
            // stored results, so they have to be marked as outdated here.
            data_.markChanged();
            showState(kMeasuring);
        }
    } else {
        showState(kBeginPanel);
    }
    if (currentDialog_ != nullptr && topDialog() != currentDialog_) {
        pushDialog(currentDialog_);
    }
    return UserApplicationC::start();
}

bool AreaC::stop()
{
    // The base class stops first, while the dialog is still on the stack.
    const bool stopped = UserApplicationC::stop();
    if (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    if (topDialog() != nullptr && topDialog() == currentDialog_) {
        // Popped but not deleted: currentDialog_ still owns it, and its entries are there when
        // start pushes it again.
        popDialog();
    }
    return stopped;
}

void AreaC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) {
        if (key == measure_keys::kEsc) {
            onEscape(command);
        }
    });
}

void AreaC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    // User commands are taken as the begin panel's start key, UserDlg commands as steps of the
    // dialogs; other types go to the base class.
    if ((*command)->getType() == CommandC::User) {
        onBeginPanelCommand(command);
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg) {
        onDialogCommand(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void AreaC::clearAndLeave()
{
    data_.clear();
    showState(kBeginPanel);
}

void AreaC::onEscape(CommandC** command)
{
    replaceCommand(command, new NopCmdC(0));
    // The question comes only while measuring with at least one corner. An answer other than 1
    // keeps the data and the dialog; in other states the data goes without asking.
    if (state_ == kMeasuring && data_.getPointCount() > 0) {
        SureToTermDataLostDlgC question;
        if (question.doModal() != 1) {
            return;
        }
    }
    clearAndLeave();
}

void AreaC::onBeginPanelCommand(CommandC** command)
{
    auto* panel = dynamic_cast<InitDlgC*>(topDialog());
    // A start command counts only while the begin panel is on top.
    if (panel == nullptr || panel->getId() != InitDlgC::kDialogId) {
        return;
    }
    replaceCommand(command, new NopCmdC(0));
    panel->completeMissingSteps(false);
    pageFlag_ = 0;
    showState(kMeasuring);
}

void AreaC::onDialogCommand(CommandC** command)
{
    const auto* step = static_cast<UserDlgCmdC*>(*command);
    const AdgetC* sender = AdgetC::castFromHandler(step->getTarget());
    // The id is copied because showState deletes the sending dialog. Without a sender, -1 matches
    // no case and the step is dropped.
    const int senderId = sender != nullptr ? sender->getId() : -1;
    const std::uint32_t value = step->getValue();
    // The step pointer refers to the command replaced here, so its target and value are read
    // beforehand.
    replaceCommand(command, new NopCmdC(0));
    switch (senderId) {
    case Area1DlgC::kDialogId:
        if (value == 1) {
            showState(kResults);
        } else if (value == 2) {
            showState(kVolume);
        } else if (value == 3) {
            // A plane holding three points refuses further ones, so it is emptied before the
            // dialog opens.
            data_.getPlane().reset();
            showState(kPlane);
        }
        return;
    case Area2DlgC::kDialogId:
        if (value == 1) {
            data_.clear();
            pageFlag_ = 0;
            showState(kMeasuring);
        } else if (value == 2) {
            showState(kMeasuring);
        } else if (value == 6) {
            SureToTermDataLostDlgC question;
            if (question.doModal() == 1) {
                clearAndLeave();
            }
        }
        return;
    case AreVolumeDlgC::kDialogId:
        if (value == 1) {
            showState(kFirstHeight);
        } else if (value == 2) {
            showState(kMeasuring);
        } else if (value == 3) {
            // The flag is handed to the measuring dialog by pointer, so it must be set before
            // showState creates that dialog.
            pageFlag_ = 1;
            showState(kMeasuring);
        }
        return;
    case AreaMdhDlgC::kFirstHeightId:
        if (value == 1) {
            showState(kSecondHeight);
        } else if (value == 2) {
            showState(kVolume);
        }
        return;
    case AreaMdhDlgC::kSecondHeightId:
        // Both steps lead back to the volume dialog, whether or not a height was taken.
        if (value == 1 || value == 2) {
            showState(kVolume);
        }
        return;
    case Area3DMeasDlgC::kDialogId:
        // This step also arrives after the first and second point; the dialog then stays open for
        // the next one.
        if (value == 1 && data_.getPlane().getPointCount() == 3) {
            data_.markChanged();
            showState(kMeasuring);
        } else if (value == 2) {
            data_.getPlane().reset();
            showState(kMeasuring);
        }
        return;
    default: return;
    }
}
