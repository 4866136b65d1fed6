/*
 * Takes the surveyor's input before a measurement: first the set-up values, then the choice of a
 * target. Both pages sort commands in handleCommand by type and by the widget they came from: an
 * edited field is dealt with on the spot and leaves a NopCmdC, while a step key gets its number
 * and goes on to the program. They share FreeStationModelC. The set-up page resets and reloads it
 * on opening and its fields write straight into it; the target page works on its own copies, which
 * it fills from the model on opening and writes back on accept.
 */
#include "programs/setup/FstSetupPages.h"

#include "instrument/SureToTermDataLostDlgC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstPageCommands.h"
#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasMdlC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr std::uint8_t kProgramId = program_id::kFreeStation;
constexpr std::uint8_t kCheckChosenId = 1;
constexpr int kSearchMode = 1;

bool isUserCommandFrom(CommandC** command, const EventHandlerC* source)
{
    return command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User &&
           (*command)->getTarget() == source;
}

bool isStepFrom(CommandC** command, const EventHandlerC* source)
{
    return command != nullptr && *command != nullptr && (*command)->getType() == CommandC::UserDlg &&
           (*command)->getTarget() == source;
}

// The cast is unchecked, so *command must be a UserDlgCmdC; callers test isStepFrom first.
void setStep(CommandC** command, std::uint32_t step, EventHandlerC* target)
{
    static_cast<UserDlgCmdC*>(*command)->setValue(step);
    (*command)->setTarget(target);
}

} // namespace

FstSetupDlgC::FstSetupDlgC(FreeStationModelC& model)
    : LiteCodingDlgC(kDialogId, kCodingBaseId),
      model_(model),
      jobField_(kJob, &model.jobName, nullptr),
      stationIdField_(kStationId, &model.solution.stationId, &confirmCommand_),
      instrumentHeightField_(kInstrumentHeight, &model.solution.instrumentHeight, &confirmCommand_, kNoValue),
      softkeys_(kSoftkeys)
{
    returnCommand_.setRequest(nullptr, ApplCmdC::Return);
    returnCommand_.setTarget(this);
    stationIdField_.addOptions(1);
    jobField_.setReadOnly(true);
    // Back and continue send a step, exit sends an application return and the two page keys send a
    // User command; handleCommand tells them apart by type.
    softkeys_.addKey(kBackKey, &stepCommand_);
    softkeys_.addKey(kExitKey, &returnCommand_);
    softkeys_.addKey(kContinueKey, &stepCommand_);
    softkeys_.addKey(kSecondPageKey, &pageCommand_);
    softkeys_.addKey(kFirstPageKey, &pageCommand_);
}

FstSetupDlgC::~FstSetupDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool FstSetupDlgC::refresh()
{
    return LiteCodingDlgC::refresh() && getKind() == kDialogKind && jobField_.isValid() &&
           stationIdField_.isValid() && instrumentHeightField_.isValid() && model_.isComplete();
}

void FstSetupDlgC::onOpened()
{
    // A nested call must stop here, or the reset below would run again in the middle of an
    // opening.
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    LiteCodingDlgC::onOpened();
    // Every entry, also after a box over the page, starts a new free station
    // from the instrument's station.
    model_.reset();
    model_.loadJob();
    model_.loadStationFromInstrument();
    entering_ = 0;
}

void FstSetupDlgC::onClosing()
{
    if (entering_ == 0) {
        LiteCodingDlgC::onClosing();
    }
}

void FstSetupDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (*command != nullptr || key.getKeyCode() != ui_keys::kEsc) {
            return;
        }
        // Answer 1 gives kLeave and any other a NopCmdC, so escape yields a command of this page
        // either way.
        FstExitMsgBoxC box;
        if (box.doModal() == 1) {
            *command = new UserDlgCmdC(kDialogId, kLeave);
        } else {
            *command = new NopCmdC(0);
        }
        (*command)->setTarget(this);
    });
}

void FstSetupDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    if (isUserCommandFrom(command, &softkeys_)) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == kSecondPageKey || key == kFirstPageKey) {
            // The page keys are used up here: the second page is 1, the first is 0, and no step
            // reaches the program.
            showPage(key == kSecondPageKey ? 1 : 0);
            replaceCommand(command, new NopCmdC(0), this);
            return;
        }
    }
    if (isUserCommandFrom(command, &stationIdField_)) {
        // The target page reads this flag: once it is set, escape there no longer asks the
        // data-lost question itself.
        model_.dataChanged = 1;
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    if (isUserCommandFrom(command, &instrumentHeightField_)) {
        model_.dataChanged = 1;
        // An edited height becomes the system value at once, without waiting for the continue key.
        teskSetSysValue(systemValue::instrumentHeight, model_.solution.instrumentHeight, false);
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    if (isStepFrom(command, &softkeys_)) {
        if (softkeys_.getPressedKey() == kContinueKey) {
            // Only going on resets the targets' measurements; the back key does not touch them.
            model_.targets.resetMeasurements();
            setStep(command, kContinue, this);
        } else {
            setStep(command, kBack, this);
        }
        return;
    }
    if ((*command)->getType() == CommandC::Appl) {
        // The exit key's return goes to the program as this page's.
        (*command)->setTarget(this);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

FstTargetDlgC::FstTargetDlgC(FreeStationModelC& model, MeasCtrlC& control)
    : UserDialogAdgC(kDialogId, 0),
      targetHeight_(kNoValue),
      east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue),
      model_(model),
      control_(control),
      measurementModel_(control.getModel()),
      pointIdField_(kPointId, &targetId_, &prototype_),
      targetHeightField_(kTargetHeight, &targetHeight_, &prototype_, kNoValue),
      eastField_(kEast, &east_, nullptr, kNoValue),
      northField_(kNorth, &north_, nullptr, kNoValue),
      heightField_(kHeight, &height_, nullptr, kNoValue),
      softkeys_(kSoftkeys)
{
    pointIdField_.addOptions(1);
    for (const std::int16_t key : {kListKey, kSearchMethodKey, kSearchKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    for (const std::int16_t key : {kMeasureKey, kAcceptKey, kBackKey}) {
        softkeys_.addKey(key, &stepCommand_);
    }
    // Clearing the model's target makes a new page start blank, since onOpened copies these values
    // into the page. Reopening the same page does not pass here, so a point put into the model
    // meanwhile is shown.
    model_.targetId = UIStringC();
    model_.targetPointEast = model_.targetPointNorth = model_.targetPointHeight = kNoValue;
    targetHeight_ = fst::currentValue(systemValue::targetHeight);
}

FstTargetDlgC::~FstTargetDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool FstTargetDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

void FstTargetDlgC::onOpened()
{
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    targetId_ = model_.targetId;
    east_ = model_.targetPointEast;
    north_ = model_.targetPointNorth;
    height_ = model_.targetPointHeight;
    UserDialogAdgC::onOpened();
    entering_ = 0;
}

void FstTargetDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (*command != nullptr || key.getKeyCode() != ui_keys::kEsc || model_.dataChanged != 0) {
            return;
        }
        // With changes the program asks its own question.
        SureToTermDataLostDlgC box;
        // Answer 0 uses the key up with a NopCmdC; any other answer leaves the command empty.
        if (box.doModal() == 0) {
            *command = new NopCmdC(0);
        }
    });
}

// The key's command gives way to an ApplCmdC, which the point search receives through request, a
// second pointer to the object that *command already holds.
void FstTargetDlgC::startSearch(std::int16_t key, CommandC** command)
{
    auto* call = new ApplCmdC(0);
    replaceCommand(command, call, this);
    ApplCmdC* request = call;
    switch (key) {
    case kListKey:
        // The list key asks for "*" in place of the typed id, so an id in the field does not
        // narrow the list.
        model_.pointSearch.start(&request, UIStringC("*"), kProgramId, kCheckChosenId, kSearchMode, 0, 0);
        break;
    case kSearchKey:
        model_.pointSearch.start(&request, targetId_, kProgramId, kCheckChosenId, kSearchMode, 1, 0);
        break;
    default:
        // The typed id goes into the model first, because onOpened would otherwise overwrite it
        // with the model's older one.
        model_.targetId = targetId_;
        model_.pointSearch.startSearch(&request, targetId_, kProgramId, 0, kSearchMode, kSearchMethodDialog, 0);
        break;
    }
    model_.searchPending = 1;
}

void FstTargetDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // An edited id stays in targetId_ for now; the model gets it on accept or with the
    // search-method key.
    if (isUserCommandFrom(command, &pointIdField_)) {
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    if (isUserCommandFrom(command, &targetHeightField_)) {
        replaceCommand(command, new NopCmdC(0), this);
        // There may be no measurement model; control_ is called even then. Where there is one, it
        // holds the new height before writeTargetHeight runs.
        if (measurementModel_ != nullptr) {
            measurementModel_->targetHeight = targetHeight_;
        }
        control_.writeTargetHeight(nullptr);
        return;
    }
    if (isUserCommandFrom(command, &softkeys_)) {
        startSearch(softkeys_.getPressedKey(), command);
        return;
    }
    if (isStepFrom(command, &softkeys_)) {
        switch (softkeys_.getPressedKey()) {
        case kMeasureKey: setStep(command, kMeasure, this); return;
        case kAcceptKey:
            // Only accept carries the page's id and coordinates into the model; measure and back
            // hand over their step alone.
            model_.targetId = targetId_;
            model_.targetPointEast = east_;
            model_.targetPointNorth = north_;
            model_.targetPointHeight = height_;
            setStep(command, kAccept, this);
            return;
        default: setStep(command, kBack, this); return;
        }
    }
    UserDialogAdgC::handleCommand(command);
}
