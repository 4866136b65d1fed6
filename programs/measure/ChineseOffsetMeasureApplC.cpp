/*
 * Leads the user through the offset methods as a sequence of steps, with one dialog per step. The
 * menu dialog reports the chosen method, onMethod() turns it into the first step, and from then on
 * each dialog answers with a number that onDialogCommand() translates into the next step or the
 * end. showStep() makes the switch, and currentDialog_ owns the dialog of the present step even
 * while it is off the dialog stack. step_ decides in stop() whether that dialog is deleted or kept
 * for the next start().
 */
#include "programs/measure/ChineseOffsetMeasureApplC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/OffsetDistancePlaneDialogs.h"
#include "programs/measure/OffsetMethodDialogs.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The menu line and the soft key of each method, in the order of the lines.
struct MethodChoiceT {
    std::int16_t line;
    std::int16_t key;
    int method;
};
// The order must match that of lines_ in the constructor below, because line, softkey and method
// are found through the same index.
constexpr MethodChoiceT kMethods[] = {
    {SelectMethodDlgC::kAngleLine, SelectMethodDlgC::kAngleKey, ChineseOffsetMeasureApplC::kAngleOffset},
    {SelectMethodDlgC::kSingleDistanceLine, SelectMethodDlgC::kSingleDistanceKey,
     ChineseOffsetMeasureApplC::kSingleDistance},
    {SelectMethodDlgC::kHiddenPointLine, SelectMethodDlgC::kHiddenPointKey, ChineseOffsetMeasureApplC::kHiddenPoint},
    {SelectMethodDlgC::kCylinderLine, SelectMethodDlgC::kCylinderKey, ChineseOffsetMeasureApplC::kCylinder},
    {SelectMethodDlgC::kDistanceLine, SelectMethodDlgC::kDistanceKey, ChineseOffsetMeasureApplC::kDistanceOffset},
    {SelectMethodDlgC::kPlaneLine, SelectMethodDlgC::kPlaneKey, ChineseOffsetMeasureApplC::kPlane},
};
} // namespace

SelectMethodDlgC::SelectMethodDlgC()
    : UserDialogAdgC(kDialogId, 0),
      lines_{{kAngleLine, &prototype_},    {kSingleDistanceLine, &prototype_}, {kHiddenPointLine, &prototype_},
             {kCylinderLine, &prototype_}, {kDistanceLine, &prototype_},       {kPlaneLine, &prototype_}},
      softkeys_(kSoftkeys)
{
    for (std::size_t i = 0; i < 6; ++i) {
        lines_[i].setText(kMethods[i].line);
        softkeys_.addKey(kMethods[i].key, &prototype_);
    }
}

bool SelectMethodDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && softkeys_.isValid();
    for (AutoNumTextAdgC& line : lines_) {
        valid = line.isValid() && valid;
    }
    return valid;
}

void SelectMethodDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // These keys do nothing in the menu: they sound the alarm and are answered with an empty
        // command, unless a command has already been given. The range test relies on the numeric
        // order of the key codes.
        if (*command == nullptr && code >= measure_keys::kUser1 && code <= measure_keys::kFnc) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void SelectMethodDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* target = (*command)->getTarget();
    for (std::size_t i = 0; i < 6; ++i) {
        // A menu line and its softkey are equivalent; both end in the same method number.
        if (target == &lines_[i] || (target == &softkeys_ && softkeys_.getPressedKey() == kMethods[i].key)) {
            // Must be set before the step command goes out, since the application reads
            // getMethod() when it receives value 3.
            method_ = kMethods[i].method;
            replaceCommand(command, newStepCommand(this, 3));
            return;
        }
    }
}

// distanceData points to a shared instance that outlives this object, so without the reset it
// could still hold the entries of an earlier run.
ChineseOffsetMeasureApplC::ChineseOffsetMeasureApplC() : distanceData(&DistanceOffsetDataC::getInstance())
{
    resetData();
    resetDistance();
    ensureCurrentJobExists();
}

ChineseOffsetMeasureApplC::~ChineseOffsetMeasureApplC()
{
    // The step dialog is left out here and deleted on the next line, so it is deleted once whether
    // or not it is on the stack.
    deleteDialogsExcept(*this, currentDialog_);
    delete currentDialog_;
    currentDialog_ = nullptr;
    resetDistance();
}

void ChineseOffsetMeasureApplC::resetData()
{
    angleData = OCNAngOffsetDataC();
    singleDistanceData = SingleDisOffsetDataC();
    cylinderData.reset();
    distanceData->reset();
    planeData.reset();
}

DialogAdgC* ChineseOffsetMeasureApplC::newStepDialog(int step)
{
    switch (step) {
    case kMethodMenu: return new SelectMethodDlgC();
    case kAngleStep: return new AngleOffsetMeasDlgC(this);
    case kSingleDistanceStep: return new SingleDisOffsetMeasDlgC(this);
    case kCylinderStep: return new ChineseCylinderOffsetMeasDlgC(this);
    case kOffsetEntryStep: return new OCNEntryDlgC(this);
    case kDistanceMeasureStep: return new DistanceOffsetMeasDlgC(this);
    case kDistanceResultStep: return new DistanceOffsetResDlgC(this);
    case kFirstPlanePointStep:
    case kSecondPlanePointStep:
    case kThirdPlanePointStep:
        // The dialog id follows from the distance to the first plane step: the first step gives
        // kFirstPointId, the next one kFirstPointId + 1. Steps and ids must therefore both stay
        // consecutive.
        return new PlaneOffsetMeasDlgC(
            this, static_cast<std::int16_t>(PlaneOffsetMeasDlgC::kFirstPointId + step - kFirstPlanePointStep));
    case kPlaneResultStep: return new ChinesePlaneOffsetResDlgC(this);
    // kEnded also arrives here and has no dialog.
    default: return nullptr;
    }
}

bool ChineseOffsetMeasureApplC::showStep(int step)
{
    // The step dialog is popped only when it is on top, so a FNC menu above it has to go first;
    // otherwise the dialog would be deleted while still on the stack.
    dropFncMenu(*this);
    if (currentDialog_ != nullptr) {
        if (topDialog() == currentDialog_) {
            popDialog();
        }
        dropFncMenu(*this);
        // From here on a pointer to the previous step's dialog is invalid. Callers that got here
        // through a dialog's command must have read what they need from it.
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
    step_ = step;
    currentDialog_ = newStepDialog(step);
    // If the push fails the step has no dialog, yet the result is still true; start() therefore
    // looks at topDialog() instead.
    if (currentDialog_ != nullptr && !pushDialog(currentDialog_)) {
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
    // At the end of the program the distance is reset, but only in measurement state 0.
    if (step == kEnded && readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    return true;
}

void ChineseOffsetMeasureApplC::quit(CommandC** command, bool ask)
{
    replaceCommand(command, nullptr);
    if (ask) {
        ConfirmExitDlgC box;
        // Any answer but 1 keeps the program in its present step, and the empty command marks the
        // key or request as dealt with.
        if (box.doModal() != 1) {
            *command = new NopCmdC(0);
            return;
        }
    }
    // Sets step_ to kEnded, which makes stop() clear all dialogs instead of keeping the current
    // one.
    showStep(kEnded);
    *command = newReturnCommand();
}

bool ChineseOffsetMeasureApplC::start()
{
    teskMeasAngle();
    // A dialog kept by stop() is pushed again, so the user continues in the same step; only
    // without one does the program begin at the menu.
    if (currentDialog_ != nullptr) {
        if (topDialog() != currentDialog_ && !pushDialog(currentDialog_)) {
            return false;
        }
    } else {
        showStep(kMethodMenu);
    }
    return topDialog() != nullptr && UserApplicationC::start();
}

bool ChineseOffsetMeasureApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    if (step_ == kEnded) {
        while (topDialog() != nullptr) {
            DialogAdgC* dialog = popDialog();
            // The step dialog is skipped in the loop because it is deleted once after it, also
            // when it was not on the stack.
            if (dialog != currentDialog_) {
                delete dialog;
            }
        }
        delete currentDialog_;
        currentDialog_ = nullptr;
    } else {
        // The program is only interrupted: the step dialog leaves the stack but stays alive in
        // currentDialog_ for the next start().
        dropFncMenu(*this);
        if (currentDialog_ != nullptr && topDialog() == currentDialog_) {
            popDialog();
        }
    }
    return stopped;
}

void ChineseOffsetMeasureApplC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) {
        if (key == measure_keys::kEsc) {
            quit(command, true);
        }
    });
}

void ChineseOffsetMeasureApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        // User commands that get this far have no use here and are replaced by an empty one.
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg) {
        onDialogCommand(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void ChineseOffsetMeasureApplC::onDialogCommand(CommandC** command)
{
    const auto* request = static_cast<UserDlgCmdC*>(*command);
    const auto* dialog = dynamic_cast<DialogAdgC*>(AdgetC::castFromHandler(request->getTarget()));
    // Target and value are taken out before the command they come from is replaced.
    const std::uint32_t value = request->getValue();
    // The empty command is the default answer; quit() and the call of the hidden point program put
    // their own in its place.
    replaceCommand(command, new NopCmdC(0));
    // Only the dialog of the present step may move the program on.
    if (dialog == nullptr || dialog != currentDialog_) {
        return;
    }
    // The numbers have no common meaning across dialogs: 5 asks before leaving in the angle
    // dialog, leaves at once in the cylinder dialog and returns to measuring in the distance
    // result. A number not handled for its dialog leaves the step as it is.
    switch (dialog->getId()) {
    case SelectMethodDlgC::kDialogId:
        if (value == 3) {
            onMethod(static_cast<const SelectMethodDlgC*>(dialog)->getMethod(), command);
        }
        return;
    case AngleOffsetMeasDlgC::kDialogId:
        if (value == 2) {
            showStep(kMethodMenu);
        } else if (value == 3 || value == 5) {
            quit(command, value == 5);
        }
        return;
    case SingleDisOffsetMeasDlgC::kDialogId:
        if (value == 2 || value == 5) {
            quit(command, true);
        }
        return;
    case ChineseCylinderOffsetMeasDlgC::kDialogId:
        if (value == 5) {
            quit(command, false);
        }
        return;
    case DistanceOffsetResDlgC::kDialogId:
        if (value == 3) {
            quit(command, false);
        } else if (value == 5) {
            showStep(kDistanceMeasureStep);
        }
        return;
    case ChinesePlaneOffsetResDlgC::kDialogId:
        if (value == 5) {
            quit(command, false);
        } else if (value == 3) {
            // Another plane starts from empty data. The reset covers the data of all methods, not
            // just the plane's.
            resetData();
            showStep(kFirstPlanePointStep);
        }
        return;
    case OCNEntryDlgC::kDialogId:
        if (value == 2 || value == 3) {
            showStep(value == 2 ? kMethodMenu : kDistanceMeasureStep);
        }
        return;
    case DistanceOffsetMeasDlgC::kDialogId:
        if (value == 3 || value == 5) {
            showStep(value == 3 ? kDistanceResultStep : kOffsetEntryStep);
        }
        return;
    case PlaneOffsetMeasDlgC::kFirstPointId:
    case PlaneOffsetMeasDlgC::kSecondPointId:
        if (value == 3) {
            // Moves from the first point to the second or from the second to the third, which
            // again needs consecutive step numbers.
            showStep(step_ + 1);
        }
        return;
    case PlaneOffsetMeasDlgC::kThirdPointId:
        if (value == 1 || value == 3) {
            showStep(value == 1 ? kFirstPlanePointStep : kPlaneResultStep);
        }
        return;
    default: return;
    }
}

void ChineseOffsetMeasureApplC::onMethod(int method, CommandC** command)
{
    switch (method) {
    case kAngleOffset: showStep(kAngleStep); return;
    case kSingleDistance: showStep(kSingleDistanceStep); return;
    case kCylinder: showStep(kCylinderStep); return;
    case kDistanceOffset: showStep(kOffsetEntryStep); return;
    case kPlane: showStep(kFirstPlanePointStep); return;
    case kHiddenPoint:
        // Hidden point is an application of its own, not a step: the caller number is set before
        // it is created, and the menu remains the current step.
        HiddenPointApplC::callerNumber = HiddenPointApplC::kOffsetCaller;
        replaceCommand(command, newCallCommand(new HiddenPointApplC()));
        return;
    default: return;
    }
}
