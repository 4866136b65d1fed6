/*
 * Runs the basic survey program: one-shot start-up steps first, then a measuring dialog or the
 * begin panel in front of it. start() goes through the steps and ends at a step that pushes a
 * page; when that page answers, handleLockResult or handleCommand calls start() again, which skips
 * what is marked as done. Events go down the handler chain first, and keys that come back without
 * a command reach the program keys. A dialog is owned either by the stack or by savedDialog_, so a
 * handover must clear one side before the other can delete it.
 */
#include "system/TacApplC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/SurveyServices.h"
#include "instrument/FncDlgC.h"
#include "instrument/PinLock.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSStorageManagerC.h"
#include "programs/setup/InitDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/LanguageSelectDlgC.h"
#include "system/PinDlgC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr int kPropertyLaserPointer = 10;
constexpr int kPropertyNoticeA = 14;
constexpr int kPropertyNoticeB = 16;
constexpr int kNoticeTextA = 200;
constexpr int kNoticeTextB = 199;

// The page that answered is recognised by comparing getId() of the top dialog with these ids, so
// they must equal what the dialogs report.
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;
constexpr std::int16_t kLanguageDialogId = 680;
constexpr std::int16_t kFncDialogId = 4000;
constexpr std::int16_t kBeginPanelId = InitDlgC::kDialogId;

constexpr int kReminderStarts = 10;

constexpr int kFirmwareComponents = 7;

// Day, month and year digits; false when the text is not such a date.
bool parseDate(const char* text, DateTimeC& date)
{
    // Longer text passes too, as just the first eight characters are tested. "5.3.2024" is long
    // enough but fails at its second character.
    if (text == nullptr || std::strlen(text) < 8) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // Digits alone do not make a date: 99999999 gets past the loop, and the parse and isValid()
    // decide.
    return parseDateText(date, text) == 0 && date.isValid();
}

// Day, month and year are held to their ranges, so that the text is always eight digits.
void formatDate(const DateTimeC& date, char* text, std::size_t size)
{
    const int day = std::clamp<int>(date.getDay(), 1, 31);
    const int month = std::clamp<int>(date.getMonth(), 1, 12);
    const int year = std::clamp<int>(date.getYear(), 0, 9999);
    // 5 March 2024 becomes 05032024, a form that parseDate reads back; with its end mark the text
    // needs nine bytes.
    std::snprintf(text, size, "%02d%02d%04d", day, month, year);
}

// The day-precision order of two dates: negative, 0 or positive.
long compareDays(const DateTimeC& a, const DateTimeC& b)
{
    // Every month counts as 31 days, which keeps the order but not the distance: 30 April to 1 May
    // gives 2. Use the sign of the result, not its size.
    const long left = (static_cast<long>(a.getYear()) * 12 + a.getMonth()) * 31 + a.getDay();
    const long right = (static_cast<long>(b.getYear()) * 12 + b.getMonth()) * 31 + b.getDay();
    return left - right;
}

DateTimeC plusOneMonth(const DateTimeC& date)
{
    DateTimeC next = date;
    next.addMonths(1);
    return next;
}

} // namespace

// The stored counter drives a round. From 0 to 9 the reminder shows and the counter goes up; the
// step from 9 to 10 also stores a date one month ahead. At 10 nothing shows until that date has
// passed. Each call after the service date can count, so call it once per instrument start.
bool runServiceReminder()
{
    const DateTimeC now = getInstrumentDateTime();
    char text[64] = {};
    DateTimeC serviceDate;
    // On the service date itself the difference is 0 and nothing shows; the first reminder comes a
    // day later. Without a readable service date the counter is not touched.
    if (teskGetSysAscii(systemText::serviceDate, text) != 0 || !parseDate(text, serviceDate) ||
        compareDays(now, serviceDate) <= 0) {
        return false;
    }
    double display = 0.0;
    double counter = 0.0;
    if (teskGetSysValue(systemValue::serviceReminderCounter, kRelationCurrent, display, counter) != 0) {
        counter = 0.0;
    }
    const int count = counter < 0.0 ? 0 : static_cast<int>(counter);
    if (count < kReminderStarts) {
        teskSetSysValue(systemValue::serviceReminderCounter, count + 1, false);
        if (count + 1 == kReminderStarts) {
            char next[16] = {};
            formatDate(plusOneMonth(now), next, sizeof next);
            teskSetSysAscii(systemText::nextServiceReminder, next);
        }
        return true;
    }
    char nextText[64] = {};
    DateTimeC next;
    // A missing or unreadable round date counts as passed, so the reminder is not lost.
    if (teskGetSysAscii(systemText::nextServiceReminder, nextText) != 0 || !parseDate(nextText, next) ||
        compareDays(now, next) > 0) {
        // This reminder is not counted in the new round, so the next ten starts show it as well.
        teskSetSysValue(systemValue::serviceReminderCounter, 0, false);
        return true;
    }
    return false;
}

// Both abilities are read once here, and runUserKey decides by these copies for as long as the
// program lives.
TacApplC::TacApplC(std::int16_t applicationId, bool beginPanelMode)
    : title_(kTitleTextId), id_(applicationId), beginPanelMode_(beginPanelMode)
{
    teskMeasDist(3, true);
    laserPointer_ = teskHasProperty(kPropertyLaserPointer);
    reflectorless_ = isReflectorlessEdmAvailable();
}

TacApplC::~TacApplC()
{
    // The kept dialog is never on the stack as well.
    DialogAdgC* saved = savedDialog_;
    // Cleared before the delete, because the destructor of a measuring dialog calls forgetDialog
    // on this object. For the same reason the stack is emptied here, while the application is
    // still alive.
    savedDialog_ = nullptr;
    delete saved;
    deleteAllDialogs();
    if (readStatus(status::pointIdSeries, 0) == 1) {
        teskSetStatus(status::pointIdSeries, 0);
    }
}

// Takes ownership. Passing the dialog that is already kept changes nothing, and passing null
// deletes the kept one.
void TacApplC::setSavedDialog(DialogAdgC* dialog)
{
    if (savedDialog_ != nullptr && savedDialog_ != dialog) {
        DialogAdgC* old = savedDialog_;
        savedDialog_ = nullptr;
        delete old;
    }
    savedDialog_ = dialog;
}

// Gives up ownership without deleting. A dialog that is not the kept one is ignored, so dialogs
// may call this when opened and again when destroyed.
void TacApplC::forgetDialog(const DialogAdgC* dialog)
{
    if (savedDialog_ == dialog) {
        savedDialog_ = nullptr;
    }
}

// Owns the dialog in both outcomes: on the stack after true, deleted after false. The answer tells
// whether the push worked, not what the framework's start returned.
bool TacApplC::startWithOnlyDialog(DialogAdgC* dialog)
{
    deleteAllDialogs();
    if (!pushDialog(dialog)) {
        delete dialog;
        return false;
    }
    UserApplicationC::start();
    return true;
}

bool TacApplC::runStartupSteps()
{
    // Playback is halted before the first page or box, so that recorded keys do not answer the
    // start-up questions; it resumes near the end of the pass that gets through.
    if (!isStepDone(kKeySequenceTaken)) {
        playbackWasOn_ = isKeySequencePlaying();
        stopKeySequencePlayback();
        markStep(kKeySequenceTaken);
    }
    // The PUK question comes first, as a needed PUK takes the place of the PIN page. Pushing a
    // page sets no mark: the next pass asks again unless handleLockResult has set it.
    if (!isStepDone(kPinChecked)) {
        if (isPukNeeded()) {
            return startWithOnlyDialog(new PukDlgC(false, false));
        }
        if (isPinLockOn()) {
            return startWithOnlyDialog(new PinDlgC(0));
        }
        markStep(kPinChecked);
    }
    if (!isStepDone(kNoticeSeen)) {
        // Property A selects text A and the lack of both properties text B. With property B alone
        // there is no notice and no mark, so the test is repeated in the next pass.
        const bool noticeA = teskHasProperty(kPropertyNoticeA);
        if (noticeA || !teskHasProperty(kPropertyNoticeB)) {
            // A notice that cannot be shown does not keep the instrument from starting.
            if (startWithOnlyDialog(new ComDspMsgDlgC(noticeA ? kNoticeTextA : kNoticeTextB))) {
                return true;
            }
            markStep(kNoticeSeen);
        }
    }
    if (!isStepDone(kFirmwareChecked)) {
        markStep(kFirmwareChecked);
        // No component check fills the flags: every component counts as compatible and no box is shown.
        bool compatible[kFirmwareComponents] = {true, true, true, true, true, true, true};
        bool allCompatible = true;
        for (const bool flag : compatible) {
            allCompatible = allCompatible && flag;
        }
        if (!allCompatible) {
            FWWrongDlgC box(true, compatible[0], compatible[1], compatible[2], compatible[3], compatible[4],
                            compatible[5], compatible[6], true);
            box.doModal();
        }
    }
    if (!isStepDone(kClockChecked)) {
        // Steps that end in a modal box are marked before the box opens, so a later pass does not
        // show it again.
        markStep(kClockChecked);
        bool valid = true;
        if (teskIsSystemTimeValid(valid) == 0 && !valid) {
            RTCWrongDlgC box;
            box.doModal();
        }
    }
    if (!isStepDone(kShutdownChecked)) {
        markStep(kShutdownChecked);
        // Transfer leftovers are cleared at every first pass, the pending deletes and the
        // temporary file just after an abnormal shutdown, and before the box reports it.
        clearTransferLeftovers();
        bool abnormal = false;
        if (teskIsAbnormalShutdown(abnormal) == 0 && abnormal) {
            cleanUpPendingDeletes();
            deleteTempDataFile();
            FaultShutDownDlgC box;
            box.doModal();
        }
    }
    if (!isStepDone(kLanguageDone)) {
        LanguageManagerC* languages = LanguageManagerC::getInstance();
        // When the page is pushed the mark is left to handleLockResult. No manager, no choice
        // needed or a failed push all count as done.
        if (languages != nullptr && languages->isLanguageChoiceNeeded() &&
            startWithOnlyDialog(new LanguageSelectDlgC())) {
            return true;
        }
        markStep(kLanguageDone);
    }
    // This check has no step mark, so the box returns in every pass that gets this far while the
    // storage is closed.
    if (FSStorageManagerC::getInstance()->isClosed()) {
        FieldstoOpenErrorDlgC box;
        box.doModal();
    }
    // While the reminder is switched off the step stays unmarked and is looked at again in the
    // next pass. The mark precedes the call, so one run of the program raises the reminder counter
    // once at most.
    if (!isStepDone(kServiceChecked) && readStatus(status::serviceReminderOff, 1) == 0) {
        markStep(kServiceChecked);
        if (runServiceReminder()) {
            ServiceReqDlgC box;
            box.doModal();
        }
    }
    if (!isStepDone(kLevelShown)) {
        markStep(kLevelShown);
        if (readStatus(status::compensatorOn, 0) == 1) {
            LvlLplumDlgC level;
            level.doModal();
        }
    }
    // Clearing the flag keeps later passes from starting the playback again.
    if (isStepDone(kKeySequenceTaken) && playbackWasOn_) {
        playbackWasOn_ = false;
        startKeySequencePlayback();
    }
    // Playback pauses around the box, so that the next recorded key does not close it.
    if (isKeySequencePlaying() && isKeySequenceEnabled() && hasNextKeySequenceKey()) {
        stopKeySequencePlayback();
        AutoActiveDlgC box;
        box.doModal();
        startKeySequencePlayback();
    }
    return false;
}

// The begin panel gets the address of prototype_, and its User command leads handleCommand to
// startFromBeginPanel. The panel therefore must not outlive this object. The bottom program
// otherwise gets the quick dialog, a menu-started one the full dialog.
DialogAdgC* TacApplC::makeMeasuringDialog()
{
    if (beginPanelMode_) {
        return new InitDlgC(kBeginPanelId, title_, InitDlgC::kStartKeyId, &prototype_, kProgramId);
    }
    if (id_ == kBottomId) {
        return new TacQuickDlgC(this);
    }
    return new TacDlgC(this);
}

bool TacApplC::start()
{
    if (id_ == kBottomId && runStartupSteps()) {
        return true;
    }
    // A value other than 0 or 1 leaves the direction as it was.
    const short direction = readStatus(status::hzCounterClockwise, -1);
    if (direction == 0 || direction == 1) {
        hzRight_ = direction == 0;
    }
    // Ownership leaves savedDialog_ before the push. A kept dialog goes back over the measuring
    // dialog that stayed on the stack.
    DialogAdgC* dialog = savedDialog_;
    savedDialog_ = nullptr;
    if (dialog == nullptr && dynamic_cast<TacBaseDlgC*>(topDialog()) != nullptr) {
        // The measuring dialog stayed on the stack: the same screen comes back,
        // linked to the chain again as it was when the program stopped.
        DialogAdgC* top = topDialog();
        if (DialogWdgC* widget = top->getDialogWidget()) {
            widget->showPage(widget->getPageIndex());
        }
        setNextHandler(top->getWidget());
        top->onOpened();
        return UserApplicationC::start() && hasDialog();
    }
    if (dialog == nullptr) {
        dialog = makeMeasuringDialog();
        // A new measuring dialog registers itself; on the stack it is no longer kept apart.
        forgetDialog(dialog);
    }
    // After a failed push the dialogs below may still be there, and the program then runs on with
    // them.
    if (!pushDialog(dialog)) {
        delete dialog;
        return hasDialog() && UserApplicationC::start();
    }
    if (UserApplicationC::start()) {
        return hasDialog();
    }
    // The dialog pushed above is taken off and deleted, since a program that did not start must
    // not keep it on its stack.
    delete popDialog();
    return false;
}

bool TacApplC::stop()
{
    UserApplicationC::stop();
    // The FNC menu goes first; otherwise the next test would keep it and reopen it at the next
    // start. With the stack quick dialog, page, stop() leaves the quick dialog and keeps the page.
    if (DialogAdgC* top = topDialog(); top != nullptr && top->getId() == kFncDialogId) {
        delete popDialog();
    }
    // The measuring dialog itself stays on the stack, where the shell's return
    // to the bottom looks for it; a dialog over it is taken off and kept.
    if (topDialog() != nullptr && dynamic_cast<TacBaseDlgC*>(topDialog()) == nullptr) {
        DialogAdgC* kept = popDialog();
        setSavedDialog(kept);
    }
    return true;
}

bool TacApplC::resume() { return UserApplicationC::resume(); }

// The dialogs get the event first. A null command means that nobody took it, a no-op that it was
// used up, so program keys run just on null.
void TacApplC::handleEvent(EventC* event, CommandC** command)
{
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (event->getType() == EventC::Key && *command == nullptr) {
        handleProgramKeys(event, command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

// Deletes the old dialog and owns the new one. A measuring dialog is detached and forgotten first,
// so that its destructor leaves the application's records alone. If the push fails, both dialogs
// are gone.
void TacApplC::replaceTopDialog(DialogAdgC* dialog)
{
    DialogAdgC* old = popDialog();
    if (auto* measuring = dynamic_cast<TacBaseDlgC*>(old)) {
        measuring->detachApplication();
        forgetDialog(measuring);
    }
    delete old;
    if (!pushDialog(dialog)) {
        delete dialog;
    }
}

void TacApplC::handleProgramKeys(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        return;
    }
    switch (key->getKeyCode()) {
    case ui_keys::kEsc:
        // With a begin panel, Esc goes back to a freshly built panel; without one it asks the
        // shell to return from the program.
        if (beginPanelMode_) {
            DialogAdgC* panel = makeMeasuringDialog();
            replaceTopDialog(panel);
            replaceCommand(command, new NopCmdC(0));
        } else {
            auto* leave = new ApplCmdC(0);
            leave->setRequest(nullptr, ApplCmdC::Return);
            replaceCommand(command, leave);
        }
        break;
    case ui_keys::kUser1:
    case ui_keys::kUser2:
        runUserKey(key->getKeyCode(), command);
        break;
    case ui_keys::kFnc: {
        auto* push = new DlgCmdC(0);
        push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
        replaceCommand(command, push);
        break;
    }
    default:
        break;
    }
}

// Functions 3 and 0 are handled here because they depend on the instrument's abilities and the
// restriction; other numbers go to the FNC functions.
void TacApplC::runUserKey(std::uint32_t uiKey, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(uiKey);
    const bool restricted = readStatus(status::restrictedFunctions, 0) == 1;
    if (function == 3) {
        if (laserPointer_ && !restricted) {
            toggleLaserPointer();
        } else {
            teskBeepAlarm();
        }
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (function == 0) {
        if (!reflectorless_ || restricted) {
            teskBeepAlarm();
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        DialogAdgC* top = topDialog();
        // Closing and reopening around the switch makes the dialog read its reflector, prism and
        // distance values again.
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
    runFncFunction(function, kProgramId, command);
}

// The cast relies on the caller having found the begin panel's id on top. Missing steps keep the
// panel open.
void TacApplC::startFromBeginPanel(CommandC** command)
{
    if (!static_cast<InitDlgC*>(topDialog())->completeMissingSteps(true)) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    auto* measuring = new TacDlgC(this);
    // The constructor has just registered the dialog as kept; it must be forgotten before it goes
    // on the stack, or it would have two owners.
    forgetDialog(measuring);
    replaceTopDialog(measuring);
    replaceCommand(command, new NopCmdC(0));
}

// The command carries a value but no sender, so the top dialog's id tells which page answered. An
// answer not handled here leaves the command unchanged, and handleCommand passes it to the base
// class.
void TacApplC::handleLockResult(CommandC** command)
{
    auto* result = static_cast<UserDlgCmdC*>(*command);
    DialogAdgC* top = topDialog();
    const std::int16_t sender = top != nullptr ? top->getId() : -1;
    const std::uint32_t value = result->getValue();
    if (sender == kPinDialogId) {
        switch (value) {
        case 5:
            replaceCommand(command, new NopCmdC(0));
            delete popDialog();
            start();
            return;
        case 1:
            // With the mark cleared, the next pass asks again whether a PUK is needed.
            clearStep(kPinChecked);
            replaceTopDialog(new PukDlgC(false, false));
            break;
        case 3:
            // Marked before the settings page opens: when that page is left, start() runs again
            // and must not ask for the PIN a second time.
            markStep(kPinChecked);
            replaceTopDialog(new MnuSystemPinDlgC());
            break;
        case 4:
            replaceTopDialog(new MnuUgtTolerancePinDlgC());
            break;
        default:
            return;
        }
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (sender == kPukDialogId && value == 3) {
        markStep(kPinChecked);
        replaceTopDialog(new MnuSystemPinDlgC());
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (sender == kLanguageDialogId) {
        markStep(kLanguageDone);
        replaceCommand(command, new NopCmdC(0));
        delete popDialog();
        start();
    }
}

void TacApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    DialogAdgC* top = topDialog();
    switch ((*command)->getType()) {
    case CommandC::Dlg: {
        auto* request = static_cast<DlgCmdC*>(*command);
        // The start-up notice closes with its key, a lock page when it is left:
        // the start continues instead of leaving an empty program.
        const std::int16_t topId = top != nullptr ? top->getId() : -1;
        const bool continuesStart = topId == kNoticeDialogId || topId == MnuSystemPinDlgC::kDialogId ||
                                    topId == MnuUgtTolerancePinDlgC::kDialogId;
        // A count of 1 means that the page stands alone, as startWithOnlyDialog leaves it. Over
        // another dialog the pop takes its normal way.
        if (continuesStart && request->getOperation() == DlgCmdC::Pop && dialogCount() == 1) {
            if (topId == kNoticeDialogId) {
                markStep(kNoticeSeen);
            }
            replaceCommand(command, new NopCmdC(0));
            delete popDialog();
            start();
            return;
        }
        request->setApplication(this);
        return;
    }
    case CommandC::User:
        if (top != nullptr && top->getId() == kBeginPanelId) {
            startFromBeginPanel(command);
            return;
        }
        break;
    case CommandC::UserDlg:
        handleLockResult(command);
        // A no-op says that the answer was dealt with. Do not use top from here on, as the call
        // may have deleted that dialog.
        if (*command == nullptr || (*command)->getType() == CommandC::Nop) {
            return;
        }
        break;
    default:
        break;
    }
    UserApplicationC::handleCommand(command);
}
