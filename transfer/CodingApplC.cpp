/*
 * Runs the dialog in which a code is chosen, confirmed, recorded or added to the code list. A
 * softkey press is merely noted by CseSelectDlgC as a pressed action; CodingApplC::handleCommand
 * takes it over, clears it and has carryOut do the work on the shared CodingStateC. The program
 * owns the dialog through dialog_, while pushed_ is a plain pointer to the same object, so the
 * dialog has to be popped before it is destroyed. Leaving means closing the dialog and answering
 * with a return command.
 */
#include "transfer/CodingApplC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CodelistIterator.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamMessageBoxes.h"
#include "formats/ulma/UlmaFormat.h"
#include "instrument/ServiceCommands.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "transfer/CodingMessageBoxes.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr std::uint32_t kMandatoryMode = 2;
constexpr std::int16_t kBusyIndicatorId = 21;
// The code list that adding the first code makes, and its name.
constexpr int kFirstCodelistNumber = 1000;
constexpr const char* kFirstCodelistName = "Torvex";
// The job made when none exists is named by this language text.
constexpr int kDefaultJobTextId = 1;
constexpr int kCodeRecordType = 12;
constexpr std::size_t kSystemTextBufferSize = 61;

// Shows a box and gives its result, which the callers here do not use: the boxes inform and do not
// ask.
template <class Box>
std::int32_t showBox()
{
    Box box;
    return box.doModal();
}

// The code list in use exists as a database of its own.
bool codelistExists()
{
    return FSStorageManagerC::getInstance()->findJob(kFSCodeListJobName, FSStorageManagerC::kCodeLists, nullptr);
}

int countCodes()
{
    // Searches with a cursor of its own instead of the shared iterator, whose position the dialog
    // may depend on. No entry found counts as 0.
    FSCodelistIteratorC cursor;
    return cursor.firstWithCode("*") ? cursor.getNumOfEntries() : 0;
}

} // namespace

// ---- The code selection ----

CseSelectDlgC::CseSelectDlgC()
    : CodingDlgC(kDialogId, kDialogId, true), popCommand_(static_cast<std::uint16_t>(kDialogId))
{
    // All softkeys share this one command, so handleCommand has to ask the softkeys which key was
    // pressed.
    popCommand_.setRequest(nullptr, DlgCmdC::Pop);
    SoftkeysAdgC& keys = getSoftkeys();
    for (const std::int16_t key :
         {kConfirmKey, kLeaveKey, kNextPageKey, kTakeEntryKey, kRecordKey, kPreviousPageKey, kAddKey}) {
        keys.addKey(key, &popCommand_);
    }
    // Without a code list there is nothing to confirm from; the add key stays and can make the
    // first list.
    if (!codelistExists()) {
        keys.setKeyState(kConfirmKey, LeafAdgC::kHidden);
    }
    getCodingState().copyToCodeRecord(codingValue_);
}

CseSelectDlgC::~CseSelectDlgC() { close(); }

void CseSelectDlgC::onOpened()
{
    CodingDlgC::onOpened();
    // The count is taken when the dialog opens and hides the key at the capacity itself, not one
    // entry later.
    if (countCodes() >= kCodelistCapacity) {
        getSoftkeys().setKeyState(kAddKey, LeafAdgC::kHidden);
    }
}

void CseSelectDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // The id and the softkeys as target are checked too, because other dialog commands have the
    // same type and belong to the base class.
    const bool ownKey = (*command)->getType() == CommandC::Dlg &&
                        (*command)->getId() == static_cast<std::uint16_t>(kDialogId) &&
                        (*command)->getTarget() == &getSoftkeys();
    if (!ownKey) {
        CodingDlgC::handleCommand(command);
        return;
    }
    switch (getSoftkeys().getPressedKey()) {
    case kConfirmKey:
        // With a mandatory attribute still open this box is left out; confirmCode then refuses the
        // code and shows its own box.
        if (!getCodingState().hasAttributeMode2()) {
            showBox<CseConfirmMsgBoxC>();
        }
        countApplicationUse(CodingApplC::kUseCountId);
        pressedAction_ = kConfirm;
        break;
    case kLeaveKey: pressedAction_ = kLeave; break;
    case kNextPageKey:
    case kPreviousPageKey:
        if (DialogWdgC* widget = getDialogWidget()) {
            if (getSoftkeys().getPressedKey() == kNextPageKey) {
                widget->nextPage();
            } else {
                widget->previousPage();
            }
        }
        // Paging is finished here, so a no-op takes the command's place. The other keys leave the
        // command as it is, and it goes on to the program, which reads pressedAction_.
        replaceCommand(command, new NopCmdC(0));
        return;
    case kTakeEntryKey: pressedAction_ = kTakeEntry; break;
    case kRecordKey:
        countApplicationUse(CodingApplC::kUseCountId);
        pressedAction_ = kRecord;
        break;
    case kAddKey:
        countApplicationUse(CodingApplC::kUseCountId);
        pressedAction_ = kAddToCodelist;
        break;
    default: break;
    }
}

void CseSelectDlgC::excludeFixedAttributes()
{
    for (int i = 0; i < kAttributeCount; ++i) {
        if (getCodingState().isAttributeMode1(i)) {
            getAttributeValueField(i).setExcluded(true);
        }
    }
}

StringAdgC* CseSelectDlgC::findMandatoryField()
{
    for (int i = 0; i < kAttributeCount; ++i) {
        if (getCodingState().isAttributeMode2(i)) {
            return &getAttributeValueField(i);
        }
    }
    return nullptr;
}

StringAdgC* CseSelectDlgC::findEditableField()
{
    for (int i = 0; i < kAttributeCount; ++i) {
        if (!getCodingState().isAttributeMode1(i)) {
            return &getAttributeValueField(i);
        }
    }
    return nullptr;
}

// An attribute that must be filled gets the focus before one that merely can be. When there is
// neither, the focus stays where it is, and the fixed attributes are excluded in any case.
void CseSelectDlgC::focusAttributeToFill()
{
    StringAdgC* field = findMandatoryField();
    if (field == nullptr) {
        field = findEditableField();
    }
    if (field != nullptr) {
        focusField(field);
    }
    excludeFixedAttributes();
}

// ---- The program ----

CodingApplC::CodingApplC(int mode) : mode_(mode), state_(CodingStateC::getInstance()) {}

CodingApplC::~CodingApplC()
{
    if (state_ != nullptr) {
        state_->setApplicationFlag(1);
    }
    // Popped before the reset below, or the dialog stack would keep a pointer to a destroyed
    // dialog.
    if (dialog_ != nullptr && topDialog() == dialog_.get()) {
        popDialog();
    }
    dialog_.reset();
}

void CodingApplC::setApplicationFlag(std::uint8_t value)
{
    if (state_ != nullptr) {
        state_->setApplicationFlag(value);
    }
}

// Asking for the present state does nothing, so closing twice does no harm. Leaving kOpen destroys
// the dialog, and callers must not touch dialog_ afterwards.
void CodingApplC::setDialogState(int state)
{
    if (state == dialogState_) {
        return;
    }
    if (dialogState_ == kOpen) {
        if (dialog_ != nullptr && topDialog() == dialog_.get()) {
            popDialog();
        }
        dialog_.reset();
        pushed_ = nullptr;
    }
    dialogState_ = state;
    if (state == kOpen) {
        dialog_ = std::make_unique<CseSelectDlgC>();
        // pushed_ is set only when the push succeeds; a refused dialog is still owned by dialog_.
        if (pushDialog(dialog_.get())) {
            pushed_ = dialog_.get();
        }
    } else if (state == kClosed && pushed_ != nullptr && topDialog() == pushed_) {
        popDialog();
        pushed_ = nullptr;
    }
}

// The first start creates the dialog; a later one puts back the same dialog that stop() took off
// the stack, with its fields as they were. After the dialog was closed it is not created again.
bool CodingApplC::start()
{
    started_ = 1;
    if (dialogState_ == kNotOpened) {
        setDialogState(kOpen);
        if (mode_ == kAttributeMode && dialog_ != nullptr) {
            // Looks the entered code up; the command it may answer is not used.
            CommandC* discarded = nullptr;
            dialog_->openCodeSelection(&discarded);
            // openCodeSelection may hand over a new command, which this caller then owns and has
            // to delete.
            delete discarded;
            dialog_->focusAttributeToFill();
        }
    }
    if (pushed_ != nullptr && topDialog() != pushed_) {
        pushDialog(pushed_);
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (ApplicationC::start()) {
        return true;
    }
    // A failed start is undone completely: pop first, then destroy, then forget pushed_. The state
    // becomes kClosed and not kNotOpened, so another start does not open a new dialog.
    if (dialogState_ == kOpen) {
        if (topDialog() == dialog_.get()) {
            popDialog();
        }
        dialog_.reset();
        pushed_ = nullptr;
    }
    dialogState_ = kClosed;
    return false;
}

bool CodingApplC::stop()
{
    started_ = 0;
    const bool stopped = UserApplicationC::stop();
    // Takes the dialog off the stack but keeps the object and pushed_, which start() needs to show
    // it again.
    if (pushed_ != nullptr && topDialog() == pushed_) {
        popDialog();
    }
    return stopped;
}

void CodingApplC::dropEditedCode()
{
    if (state_ != nullptr) {
        state_->setQuickCodeActive(false);
        // Reading the state back from the system values overwrites what was edited in the dialog.
        state_->loadFromSystem();
    }
    clearQuickCodePending();
}

void CodingApplC::leaveProgram(CommandC** command)
{
    // Destroys the open dialog, so this has to be the last step of an action that uses it.
    setDialogState(kClosed);
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    replaceCommand(command, leave);
}

void CodingApplC::handleEvent(EventC* event, CommandC** command)
{
    const KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler sees the key first; Esc and the measuring keys are treated below only when
    // it answered with no command.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        const std::uint32_t code = key->getKeyCode();
        if (code == ui_keys::kEsc) {
            dropEditedCode();
            setDialogState(kClosed);
            if (dialogState_ == kClosed) {
                leaveProgram(command);
            } else {
                replaceCommand(command, new NopCmdC(0));
            }
        } else if (code == ui_keys::kDistance || code == ui_keys::kAll) {
            // Distance and All are used up here with a beep, so no measurement starts from this
            // dialog.
            teskBeepAlarm();
            replaceCommand(command, new NopCmdC(0));
        }
    }
    if (*command != nullptr) {
        // A command without a target is addressed to this program before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void CodingApplC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::Dlg ||
        dialogState_ != kOpen || dialog_ == nullptr) {
        UserApplicationC::handleCommand(command);
        return;
    }
    // The no-op is put in first, so an action that stays in the dialog has nothing to do with the
    // command; leaveProgram replaces it again.
    replaceCommand(command, new NopCmdC(0));
    // The action is cleared in the dialog as soon as it is taken over, or the next dialog command
    // would carry it out a second time.
    if (dialog_->getPressedAction() != CseSelectDlgC::kNoAction) {
        action_ = dialog_->getPressedAction();
        dialog_->clearPressedAction();
    }
    carryOut(action_, command);
    action_ = CseSelectDlgC::kNoAction;
}

void CodingApplC::carryOut(std::int32_t action, CommandC** command)
{
    switch (action) {
    case CseSelectDlgC::kConfirm:
        if (confirmCode()) {
            leaveProgram(command);
        }
        break;
    case CseSelectDlgC::kLeave:
        dropEditedCode();
        leaveProgram(command);
        break;
    case CseSelectDlgC::kTakeEntry:
        // The shared iterator drops its entry and filter before the state is loaded by the code
        // list key; the fields are then filled from the new state.
        resetCodelistIterator();
        if (state_ != nullptr) {
            state_->loadFromCodelistKey();
        }
        dialog_->updateCodingFields();
        break;
    case CseSelectDlgC::kRecord:
        if (recordCode()) {
            leaveProgram(command);
        }
        break;
    case CseSelectDlgC::kAddToCodelist: addToCodelist(); break;
    default: break;
    }
}

void CodingApplC::askForMandatoryAttribute(bool showBoxToo)
{
    teskBeepAlarm();
    if (showBoxToo) {
        showBox<CseUnservedMandatoryMsgBoxC>();
    }
    dialog_->focusAttributeToFill();
}

// True lets the caller leave the program, which also holds when there is no state to save. An open
// mandatory attribute keeps the dialog up with the focus on the field to fill.
bool CodingApplC::confirmCode()
{
    if (state_ == nullptr) {
        return true;
    }
    if (state_->hasAttributeMode2()) {
        askForMandatoryAttribute(true);
        return false;
    }
    state_->saveToSystem();
    state_->setRecorded(false);
    return true;
}

// The result says whether to leave the program, not whether a record was stored: a failed insert
// shows its box and still gives true. An empty code, one with a '*' or an open mandatory attribute
// gives false and keeps the dialog.
bool CodingApplC::recordCode()
{
    if (state_ == nullptr) {
        return true;
    }
    const char* code = state_->getCode();
    if (code[0] == '\0' || std::strchr(code, '*') != nullptr) {
        showBox<DamInvalidCodeNameDlgC>();
        return false;
    }
    if (state_->hasAttributeMode2()) {
        // With the selection dialog on top, the beep and the focus are enough; the box appears
        // when another dialog or none is on top.
        askForMandatoryAttribute(topDialog() == nullptr || topDialog()->getId() != CseSelectDlgC::kDialogId);
        return false;
    }
    // Saved before either way of recording, since sendOutputRecord is given a record name and type
    // but not the code.
    state_->saveToSystem();
    // A target other than 0 sends the record out and returns, so no job is made and nothing is
    // stored in the database.
    if (readStatus(status::recordTarget, 0) != 0) {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.setBusyState(BusyStateAdgC::kLargeIcon);
        busy.start();
        if (sendOutputRecord("#CodeRec#", kCodeRecordType, "w") == 0) {
            checkRs232Output(kConfirmAlways);
        }
        return true;
    }
    const DateTimeC now = getInstrumentDateTime();
    // The first job's name is written to the system text before the job is created, and the same
    // text is read back below, so new and existing jobs take one path from there.
    if (!FSStorageManagerC::getInstance()->hasJobs(true)) {
        char name[FSItemC::kTextSize] = {};
        if (!UIStringC(kDefaultJobTextId).toAscii(name, sizeof name)) {
            name[0] = '\0';
        }
        teskSetSysAscii(systemText::currentJob, name);
        createCurrentJob("", "", now, false);
    }
    // A system text may fill its whole buffer; the job name is the first 16 characters.
    char text[kSystemTextBufferSize] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    text[sizeof text - 1] = '\0';
    char job[FSItemC::kTextSize] = {};
    std::snprintf(job, sizeof job, "%.16s", text);
    showBox<CseRecMsgBoxC>();
    // On failure the flags and the free code below stay untouched, so the code does not count as
    // recorded.
    if (!storeCodeRecord(*state_, now, kProgramId, 0, nullptr, job)) {
        showBox<ErrNoInsertInFldDlgC>();
        return true;
    }
    state_->setQuickCodeActive(false);
    state_->setFreeCode("", true);
    state_->setRecorded(true);
    teskBeepLong();
    return true;
}

void CodingApplC::addToCodelist()
{
    if (state_ == nullptr) {
        return;
    }
    char code[FSItemC::kTextSize] = {};
    std::snprintf(code, sizeof code, "%s", state_->getCode());
    if (code[0] == '\0') {
        showBox<DamInvalidCodeNameDlgC>();
        return;
    }
    // The first code makes the code list, in the one commit that stores the code: a power loss leaves
    // both or neither.
    StorageTransactionC transaction;
    bool listMade = false;
    // The returns between here and the commit leave a newly made list uncommitted, for example
    // when the code turns out to be in use.
    if (!codelistExists()) {
        FSCodelistNameC name;
        name.setName(kFirstCodelistName);
        listMade = name.store();
    }
    if (readStatus(status::recordTarget, 0) == 1) {
        checkRs232Output(kConfirmOnce);
        return;
    }
    FSCodelistIteratorC sameCode;
    if (sameCode.firstWithCode(code)) {
        for (std::int32_t i = 0; i < sameCode.getNumOfEntries(); ++i) {
            FSCodelistC entry;
            // The search accepts patterns, as countCodes shows with "*", so a hit has to be
            // compared exactly. An entry that cannot be loaded is passed over.
            if (entry.load(sameCode.getKey()) && std::strcmp(entry.getCode(), code) == 0) {
                showBox<CseCodelistExistMsgBoxC>();
                return;
            }
            sameCode.next();
        }
    }
    if (state_->isCodeIdUsed()) {
        return;
    }
    FSCodelistC entry;
    // Defaults go in first, so that what the state copies on top of them wins; the other order
    // could overwrite the entered values.
    setDefaultCodeAttributes(entry);
    state_->copyToCodelistEntry(entry);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        char name[FSItemC::kTextSize] = {};
        std::snprintf(name, sizeof name, "%s", entry.getAttributeName(i));
        const std::size_t length = std::strlen(name);
        // Takes off one colon at the end, so "Depth:" is stored as "Depth". An empty name is left
        // alone, as the index would fall before the text.
        if (length > 0 && name[length - 1] == ':') {
            name[length - 1] = '\0';
            entry.setAttributeName(i, name);
        }
        const char* value = entry.getAttributeValue(i);
        // A '?' or '!' anywhere in the value marks an attribute that must still be filled, so "?"
        // is stored as mandatory.
        if (std::strchr(value, '?') != nullptr || std::strchr(value, '!') != nullptr) {
            entry.setAttributeMode(i, kMandatoryMode);
        }
    }
    // The commit is not tried when the entry could not be stored.
    if (!entry.store() || !transaction.commit()) {
        showBox<CseRecErrorMsgBoxC>();
        return;
    }
    // Set after the commit, so the setting cannot name a list that was never written.
    if (listMade) {
        // The list's number is a setting: it is on the flash when the box tells the code is in the list.
        setCurrentCodelistNumber(kFirstCodelistNumber);
        savePoolsOrTell();
    }
    // The loop above may have made attributes mandatory, so the state takes the modes back from
    // the entry before it is asked about them.
    state_->takeAttributeModes(entry);
    if (state_->hasAttributeMode2()) {
        showBox<CseRecNotSetMsgBoxC>();
        dialog_->focusAttributeToFill();
        return;
    }
    showBox<CseRecSetMsgBoxC>();
    CommandC* discarded = nullptr;
    // Looks the code up again now that it is in the list. The program stays open after adding, so
    // the user can go on to confirm or record it.
    dialog_->openCodeSelection(&discarded);
    delete discarded;
}
