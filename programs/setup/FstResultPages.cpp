/*
 * Turns key presses on the pages after a computation into step numbers for the program. A key
 * event goes to the next handler first, which may set a command; the page then adds its own answer
 * and runs the result through handleCommand, where a key-bar command gets its number from the
 * derived page's stepOfKey. The store page stands apart from that family: its first opening writes
 * to the instrument and starts a timer, whose expiry stores the records and yields the end step.
 * On each page entering_ turns away a nested opening or closing while an opening is still running.
 */
#include "programs/setup/FstResultPages.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/FreeStationApplC.h"
#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstPageCommands.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr std::uint8_t kProgramId = program_id::kFreeStation;
constexpr std::uint8_t kOrientationSubId = 103;
constexpr std::uint32_t kBackToBeginPanel = 5;

std::int16_t fieldId(std::int16_t base, int offset) { return static_cast<std::int16_t>(base + offset); }
} // namespace

// The ids follow from fieldBase: with 3620 the station id is 3621, the counts 3626 and 3627 and
// the key bar 3628, which leaves 3622 to 3625 for the derived page's value fields.
FstResultPageC::FstResultPageC(std::int16_t dialogId, std::int16_t fieldBase, FreeStationModelC& model,
                               bool askOnEscape)
    : UserDialogAdgC(dialogId, 0),
      model_(model),
      askOnEscape_(askOnEscape),
      stepCommand_(static_cast<std::uint16_t>(dialogId), 0xFFFFFFFFu),
      stationIdField_(fieldId(fieldBase, 1), &model.solution.stationId, nullptr),
      countField_(fieldId(fieldBase, 6), &countText_, nullptr),
      zeroField_(fieldId(fieldBase, 7), &zeroText_, nullptr),
      softkeys_(fieldId(fieldBase, 8))
{
    stationIdField_.setReadOnly(true);
    countField_.setReadOnly(true);
    zeroField_.setReadOnly(true);
}

FstResultPageC::~FstResultPageC()
{
    // The widgets go before the fields they show.
    close();
}

// Keeps a plain pointer for isValid, so the field must live as long as the page. The array holds
// six; a field beyond that becomes read-only but is not checked.
void FstResultPageC::addValueField(LeafAdgC& field)
{
    field.setReadOnly(true);
    if (valueFieldCount_ < static_cast<int>(sizeof valueFields_ / sizeof valueFields_[0])) {
        valueFields_[valueFieldCount_++] = &field;
    }
}

bool FstResultPageC::isValid()
{
    if (!UserDialogAdgC::isValid() || getKind() != kDialogKind || !softkeys_.isValid()) {
        return false;
    }
    for (int i = 0; i < valueFieldCount_; ++i) {
        if (!valueFields_[i]->isValid()) {
            return false;
        }
    }
    return model_.isComplete();
}

void FstResultPageC::onOpened()
{
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    UserDialogAdgC::onOpened();
    // Targets with a point id, measured or not; the second count is always 0.
    countText_.format("%d", model_.targets.getNumOfIdentified());
    zeroText_.format("%d", 0);
    entering_ = 0;
}

void FstResultPageC::onClosing()
{
    if (entering_ == 0) {
        UserDialogAdgC::onClosing();
    }
}

void FstResultPageC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    // The next handler may set a command here. The escape and refused-key branches below respect
    // it, while ENTER on a page with an enter step overrides it.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    const std::uint32_t code = key->getKeyCode();
    std::uint32_t step = 0;
    if (code == ui_keys::kEnter && enterStep(step)) {
        // ENTER stores, even while a field is being edited.
        replaceCommand(command, new UserDlgCmdC(static_cast<std::uint16_t>(getId()), step), this);
    } else if (*command == nullptr && code == ui_keys::kEsc && askOnEscape_) {
        // Answer 1 leaves with step 5. Any other answer still produces a command, a NopCmdC, which
        // carries no step.
        FstExitMsgBoxC box;
        if (box.doModal() == 1) {
            *command = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), kBackToBeginPanel);
        } else {
            *command = new NopCmdC(0);
        }
    } else if (fst::isRefusedKey(code)) {
        // stepCommand_ is built with 0xFFFFFFFF, which no key of these pages maps to, so its clone
        // cannot be taken for a real step.
        teskBeepAlarm();
        if (*command == nullptr) {
            *command = stepCommand_.clone();
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void FstResultPageC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        std::uint32_t step = 0;
        // stepOfKey may put a NopCmdC in place of the command and return false; the cast to
        // UserDlgCmdC must then be skipped.
        if (stepOfKey(softkeys_.getPressedKey(), step, command)) {
            static_cast<UserDlgCmdC*>(*command)->setValue(step);
            (*command)->setTarget(this);
        }
        return;
    }
    if ((*command)->getType() == CommandC::Appl || (*command)->getType() == CommandC::UserDlg) {
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

FstDeviationDlgC::FstDeviationDlgC(FreeStationModelC& model)
    : FstResultPageC(kDialogId, kDialogId, model, true),
      sigmaEastField_(3622, &model.solution.sigmaEast, nullptr, kNoValue),
      sigmaNorthField_(3623, &model.solution.sigmaNorth, nullptr, kNoValue),
      sigmaHeightField_(3624, &model.solution.sigmaHeight, nullptr, kNoValue),
      sigmaOrientationField_(3625, &model.solution.sigmaOrientation, nullptr, AngleBaseAdgC::kNoValueId)
{
    addValueField(sigmaEastField_);
    addValueField(sigmaNorthField_);
    addValueField(sigmaHeightField_);
    addValueField(sigmaOrientationField_);
    for (const std::int16_t key : {kResultsKey, kResidualsKey, kAnotherTargetKey}) {
        addKey(key);
    }
}

// Closes here although the base destructor does so too: the sigma fields are members of this class
// and are already destroyed when the base destructor runs.
FstDeviationDlgC::~FstDeviationDlgC() { close(); }

// Step numbers belong to the page, not to the key's name: kResultsKey gives 2 here but 3 on the
// tolerance page, and 1 means residuals here but exit there.
bool FstDeviationDlgC::stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command)
{
    switch (key) {
    case kResultsKey: step = 2; return true;
    case kResidualsKey: step = 1; return true;
    case kAnotherTargetKey:
        // At kTargets the set is full, so the key ends in a box and a NopCmdC instead of step 4.
        if (model_.targetCount >= FreeStationModelC::kTargets) {
            FstMaxPntsMsgBoxC box;
            box.doModal();
            replaceCommand(command, new NopCmdC(0), this);
            return false;
        }
        step = 4;
        return true;
    default: replaceCommand(command, new NopCmdC(0), this); return false;
    }
}

// The fields point to this page's copies, not into model.solution as on the deviations page, so a
// later change of the model does not show. askOnEscape is false: escape puts no question here.
FstExceedToleranceDlgC::FstExceedToleranceDlgC(FreeStationModelC& model)
    : FstResultPageC(kDialogId, kDialogId, model, false),
      sigmaEast_(model.solution.sigmaEast),
      sigmaNorth_(model.solution.sigmaNorth),
      sigmaHeight_(model.solution.sigmaHeight),
      sigmaOrientation_(model.solution.sigmaOrientation),
      sigmaEastField_(3522, &sigmaEast_, nullptr, kNoValue),
      sigmaNorthField_(3523, &sigmaNorth_, nullptr, kNoValue),
      sigmaHeightField_(3524, &sigmaHeight_, nullptr, kNoValue),
      sigmaOrientationField_(3525, &sigmaOrientation_, nullptr, AngleBaseAdgC::kNoValueId)
{
    addValueField(sigmaEastField_);
    addValueField(sigmaNorthField_);
    addValueField(sigmaHeightField_);
    addValueField(sigmaOrientationField_);
    addKey(kExitKey);
    addKey(kResultsKey);
}

FstExceedToleranceDlgC::~FstExceedToleranceDlgC() { close(); }

bool FstExceedToleranceDlgC::stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command)
{
    switch (key) {
    case kExitKey: step = 1; return true;
    case kResultsKey: step = 3; return true;
    default: replaceCommand(command, new NopCmdC(0), this); return false;
    }
}

FstResultsDlgC::FstResultsDlgC(FreeStationModelC& model)
    : FstResultPageC(kDialogId, kDialogId, model, true),
      eastField_(3802, &model.solution.east, nullptr, kNoValue),
      northField_(3803, &model.solution.north, nullptr, kNoValue),
      heightField_(3804, &model.solution.height, nullptr, kNoValue),
      instrumentHeightField_(3805, &model.solution.instrumentHeight, nullptr, kNoValue)
{
    addValueField(eastField_);
    addValueField(northField_);
    addValueField(heightField_);
    addValueField(instrumentHeightField_);
    for (const std::int16_t key : {kResidualsKey, kBeginPanelKey, kDeviationsKey, kStoreKey}) {
        addKey(key);
    }
}

FstResultsDlgC::~FstResultsDlgC() { close(); }

bool FstResultsDlgC::stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command)
{
    switch (key) {
    case kResidualsKey: step = 0; return true;
    case kBeginPanelKey: step = 5; return true;
    case kDeviationsKey: step = 1; return true;
    case kStoreKey: step = 3; return true;
    default: replaceCommand(command, new NopCmdC(0), this); return false;
    }
}

// Gives ENTER the same step 3 as kStoreKey. The other two result pages keep the base version,
// which returns false, so ENTER has no step there.
bool FstResultsDlgC::enterStep(std::uint32_t& step)
{
    step = 3;
    return true;
}

FstStoreDlgC::FstStoreDlgC(FreeStationApplC& application, std::uint32_t periodMs)
    : UserDialogAdgC(kDialogId, 0),
      model_(application.getModel()),
      application_(application),
      periodMs_(periodMs),
      softkeys_(kSoftkeys)
{
    softkeys_.addKey(kEndKey, &stepCommand_);
    softkeys_.addKey(kBackKey, &stepCommand_);
}

FstStoreDlgC::~FstStoreDlgC()
{
    timer_.stop();
    // The widgets go before the fields they show.
    close();
}

bool FstStoreDlgC::isValid()
{
    return UserDialogAdgC::isValid() && getKind() == kDialogKind && softkeys_.isValid() && model_.isComplete();
}

void FstStoreDlgC::onOpened()
{
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    UserDialogAdgC::onOpened();
    // Once only: writing the orientation again would turn the circle twice.
    if (written_ == 0) {
        // Set before the writes and not cleared again, so it holds for the life of the page
        // object, even when the page is closed and reopened.
        written_ = 1;
        model_.writeStationToInstrument();
        model_.writeOrientation();
        // The page tells the station and orientation are set: they are on the flash when it shows.
        savePoolsOrTell();
        timer_.restart(periodMs_);
    }
    entering_ = 0;
}

void FstStoreDlgC::onClosing()
{
    if (entering_ == 0) {
        // Keeps a closed page from storing records on a later expiry.
        timer_.stop();
        UserDialogAdgC::onClosing();
    }
}

bool FstStoreDlgC::storeRecords()
{
    bool stored = model_.storeStation(kProgramId, 0);
    // The call stands left of && so that an earlier failure cannot skip it: if storeStation
    // returned false, storeStationResult still runs, and stored stays false to the end.
    stored = model_.storeStationResult(kProgramId, 0) && stored;
    // Both bounds apply: with targetCount 0 no residual is stored, and a count above kTargets
    // stops at kTargets.
    for (int i = 0; i < model_.targetCount && i < FreeStationModelC::kTargets; ++i) {
        stored = model_.storeResidual(i, kProgramId, 0) && stored;
    }
    stored = model_.storeOrientationTarget(kProgramId, 0) && stored;
    stored = model_.storeOrientationMeasurement(kProgramId, kOrientationSubId) && stored;
    stored = model_.storeOrientationResult(kProgramId, 0) && stored;
    countApplicationUse(kProgramId);
    return stored;
}

void FstStoreDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    TimerEvtC* timer = TimerEvtC::fromEvent(event);
    if (key == nullptr && timer == nullptr) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (key != nullptr && fst::isRefusedKey(key->getKeyCode())) {
        teskBeepAlarm();
        if (*command == nullptr) {
            *command = stepCommand_.clone();
        }
    } else if (timer != nullptr && *command == nullptr && timer_.isRunning() &&
               timer->getTimerId() == timer_.getId()) {
        // Only this page's own timer gets here, and only while no command is waiting. It is
        // stopped first, so that a further expiry event fails the isRunning test and the records
        // are not stored twice.
        timer_.stop();
        // A failure is told in a box, but the end step follows all the same.
        if (!storeRecords()) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        *command = new UserDlgCmdC(kDialogId, kEnd);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void FstStoreDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        // Either key ends the wait, so the timer no longer stores the records or sends kEnd by
        // itself.
        timer_.stop();
        static_cast<UserDlgCmdC*>(*command)->setValue(softkeys_.getPressedKey() == kEndKey ? kEnd : kBack);
        (*command)->setTarget(this);
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg) {
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
