/*
 * Runs the tolerance settings as a state machine with one current dialog: setState builds the
 * dialog of a state, pushCurrent puts it on the stack, and the dialog's soft keys come back as a
 * StoCmdC whose value, read together with the state, picks the next step. The dialogs share the
 * set store, which the program loads in its constructor and destroys in its destructor. Edits pass
 * from the fields into the store's slots when a set is left or stored, while records are written
 * on the store key alone. Leaving marks the state as ended, and stop then removes the dialog.
 */
#include "system/TolUGApplC.h"

#include <cmath>
#include <cstdio>

#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/PinLock.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/PinDlgC.h"
#include "system/TolUGSetsC.h"

namespace {

// The fields of a view follow its dialog id.
constexpr int kJobOffset = 1;
constexpr int kAngleOffset = 2;
constexpr int kDistanceOffset = 3;
constexpr int kHeightOffset = 4;
constexpr int kFirstCountOffset = 5;
constexpr int kSecondLabelOffset = 6;
constexpr int kSetLabelOffset = 7;
constexpr int kSetListOffset = 8;
constexpr int kSecondCountOffset = 9;
constexpr int kBarOffset = 10;
constexpr int kBackKeyOffset = 11;
constexpr int kStoreKeyOffset = 12;
// These values have their meaning only in the states of the view; the menu reports 0 and 1 too, so
// its 1 means the choice of a set, not back. onDialogValue therefore looks at the state first.
constexpr std::uint32_t kValueBack = 1;
constexpr std::uint32_t kValueStored = 2;
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;
constexpr std::uint32_t kPinAsksForPuk = 1;
// Also the index of the extra "---" item, which follows the sequence items 0 to 2.
constexpr std::uint32_t kSequenceCount = 3;

// The soft key's command with the value the program reads.
void reportValue(CommandC** command, DialogAdgC* dialog, std::uint32_t value)
{
    // The program recognises a dialog's report by its StoCmdC type, so the answer must be of that
    // class and not a plain user command.
    auto* report = new StoCmdC(CommandC::User, 0);
    report->result = value;
    report->setTarget(dialog);
    replaceCommand(command, report);
}

} // namespace

// ---- Menu ----

TolUGTolerancesDlgC::TolUGTolerancesDlgC() : UserDialogAdgC(kDialogId, 0)
{
    softkeys_.addKey(kInUseKey, &prototype_);
    softkeys_.addKey(kChooseKey, &prototype_);
}

// Closing here happens while the soft keys still exist; the base destructor runs only after the
// members are gone.
TolUGTolerancesDlgC::~TolUGTolerancesDlgC() { close(); }

bool TolUGTolerancesDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void TolUGTolerancesDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User &&
        AdgetC::castFromHandler((*command)->getTarget()) == &softkeys_) {
        // Any key other than the in-use key counts as the choice, value 1.
        reportValue(command, this, softkeys_.getPressedKey() == kInUseKey ? 0 : 1);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

// ---- View ----

TolUGViewDlgC::TolUGViewDlgC(std::int16_t dialogId)
    : UserDialogAdgC(dialogId, 0), store_(TolUGSetsC::getInstance()), setList_(id(kSetListOffset)),
      jobField_(id(kJobOffset), &jobName_, nullptr), angleField_(id(kAngleOffset), &angle_, &fieldPrototype_, 0),
      distanceField_(id(kDistanceOffset), &distance_, &fieldPrototype_, 0.0),
      heightField_(id(kHeightOffset), &height_, &fieldPrototype_, 0.0),
      firstCountField_(id(kFirstCountOffset), &firstCount_, &fieldPrototype_),
      secondLabelField_(id(kSecondLabelOffset), &secondLabel_, nullptr), secondCount_(id(kSecondCountOffset)),
      setLabelField_(id(kSetLabelOffset), &setLabel_, nullptr), softkeys_(id(kBarOffset))
{
    // The uploaded set is offered only when there is one, and not among the standard sets, since
    // storeStandardSets writes slots 0 to 2 only. Item n carries text 13450 + n, which
    // chosenSetIndex turns back into the slot index.
    const int setItems = store_->hasUploadedSet() && dialogId != kStandardId ? 4 : 3;
    for (int n = 0; n < setItems; ++n) {
        setList_.addItemById(static_cast<std::int16_t>(kFirstSetText + n), &fieldPrototype_);
    }
    for (std::uint32_t n = 0; n < kSequenceCount; ++n) {
        secondCount_.addItemById(static_cast<std::int16_t>(kFirstSequenceText + n), &fieldPrototype_);
    }
    char name[64] = {};
    teskGetSysAscii(systemText::currentJob, name);
    // Keeps the text terminated even if the call filled all 64 bytes.
    name[sizeof name - 1] = '\0';
    // The name goes in as an argument, so a percent sign in a job name is not taken as a format.
    jobName_.format("%s", name);
    firstCountField_.setRange(1.0, 6.0);
    noSequence_ = UIStringC("---");
    softkeys_.addKey(id(kBackKeyOffset), &keyPrototype_);
    softkeys_.addKey(id(kStoreKeyOffset), &keyPrototype_);

    // The list for the standard sets has no uploaded item, so the store falls back to the first
    // standard set. This changes the store's current set itself, not just what this view shows.
    if (dialogId == kStandardId && store_->hasUploadedSet() && store_->getCurrentSet() == TolUGSetsC::kUploadedSet) {
        store_->setCurrentSet(0);
    }
    // Only the in-use view asks for the newest record in the job. The confirm view gets the set
    // just chosen, because the choose view made it current before reporting.
    shown_ = store_->getShownSet(dialogId == kInUseId);
}

TolUGViewDlgC::~TolUGViewDlgC() { close(); }

bool TolUGViewDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void TolUGViewDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The fields are filled on the first opening only, so opening the dialog again keeps what the
    // user has typed.
    if (notYetShown_ != 0) {
        notYetShown_ = 0;
        showSet();
    }
}

// Copies the set into the members the fields were given by address, then adapts the count fields
// to the program mode. It runs again after each change of set, so it must cope with items and
// display states left by an earlier run.
void TolUGViewDlgC::showSet()
{
    angle_ = shown_.getAngleTolerance();
    distance_ = shown_.getDistanceTolerance();
    height_ = shown_.getHeightTolerance();
    const int mode = store_->getProgramMode();
    const bool choosing = getId() == kChooseId;
    // Two modes fix the first count, 87 at 0 and 117 at 1, whatever the set holds; while choosing,
    // the field is also inactive. The other modes take the count of the set.
    switch (mode) {
    case 87:
        firstCount_ = 0.0;
        if (choosing) {
            firstCountField_.setDisplayState(this, LeafAdgC::kInactive);
        }
        break;
    case 117:
        firstCount_ = 1.0;
        if (choosing) {
            firstCountField_.setDisplayState(this, LeafAdgC::kInactive);
        }
        break;
    default: firstCount_ = shown_.getFirstCount(); break;
    }
    // Outside mode 87 a set holding 0 is shown, and later collected, as 1.
    if (mode != 87 && firstCount_ < 1.0) {
        firstCount_ = 1.0;
    }
    const int second = shown_.getSecondCount();
    // Counts run from 1 and list items from 0: a second count of 2 gives text 19381 and item 1. A
    // count outside 1 to 3 leaves the label empty and the selection alone.
    if (second >= 1 && second <= static_cast<int>(kSequenceCount)) {
        secondLabel_ = UIStringC(static_cast<std::int16_t>(kFirstSequenceText + second - 1));
        secondCount_.selectInitial(second - 1);
    } else {
        secondLabel_ = UIStringC("");
    }
    if (mode == 87) {
        secondCount_.setDisplayState(this, LeafAdgC::kInactive);
        // The flag adds the item once, although showSet runs for every set that is picked.
        if (noSequenceAdded_ == 0) {
            noSequenceAdded_ = 1;
            secondCount_.setItem(static_cast<int>(kSequenceCount), &noSequence_, &fieldPrototype_);
        }
        secondCount_.selectInitial(static_cast<int>(kSequenceCount));
        secondLabel_ = UIStringC("");
    }
    const int index = TolUGSetsC::indexOfName(shown_.getName());
    // A record whose name is none of the four leaves the set label and the list selection
    // unchanged.
    if (index >= 0) {
        setLabel_ = UIStringC(static_cast<std::int16_t>(kFirstSetText + index));
        setList_.selectInitial(index);
        // The counts of an uploaded set can't be reached by the user; changeSet gives the fields
        // their focus back.
        if (index == TolUGSetsC::kUploadedSet) {
            excludeFromFocus(&firstCountField_);
            excludeFromFocus(&secondCount_);
        }
    }
}

// Takes the field values into the shown record and hands it to the store, which finds the slot by
// the record's name. For a standard set this also changes the instrument's system values, even if
// the store key is never pressed.
void TolUGViewDlgC::collectSet()
{
    shown_.setAngleTolerance(angle_);
    shown_.setDistanceTolerance(distance_);
    shown_.setHeightTolerance(height_);
    // The field works on a double, so the fraction is cut off: 2.9 becomes 2.
    shown_.setFirstCount(static_cast<int>(std::trunc(firstCount_)));
    const std::int16_t text = secondCount_.getSelectedTextId();
    // The reverse of the mapping in showSet: text 19382 gives 3, and a text outside the sequence
    // range gives 0.
    const int second = text >= kFirstSequenceText && text < kFirstSequenceText + static_cast<int>(kSequenceCount)
                           ? text - kFirstSequenceText + 1
                           : 0;
    shown_.setSecondCount(second);
    store_->applySet(FSTolTraverseC(shown_));
}

int TolUGViewDlgC::chosenSetIndex() const
{
    const std::int16_t text = setList_.getSelectedTextId();
    // Text 13452 gives index 2, for example.
    return text >= kFirstSetText && text < kFirstSetText + TolUGSetsC::kSetCount ? text - kFirstSetText : 0;
}

// When this runs the list already points to the new set, while the shown record still carries the
// old name. The old edits therefore reach the right slot only if they are collected before the
// record is replaced.
void TolUGViewDlgC::changeSet()
{
    // The edits of the set being left go into the store first.
    collectSet();
    // Focus is restored before showSet, which takes it away again if the new set is the uploaded
    // one.
    includeInFocus(&firstCountField_);
    includeInFocus(&secondCount_);
    shown_ = store_->getSet(chosenSetIndex());
    showSet();
}

void TolUGViewDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    // User commands from the fields end here as a no-op, so they don't reach the program as a
    // report; one from the set list first switches the set.
    if (source != &softkeys_) {
        if (source == &setList_) {
            changeSet();
        }
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    if (key == id(kBackKeyOffset)) {
        reportValue(command, this, kValueBack);
        return;
    }
    if (key != id(kStoreKeyOffset)) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // The store writes its slots, not the fields, so the fields have to be collected before any of
    // the calls below.
    collectSet();
    const int index = chosenSetIndex();
    bool written = true;
    switch (getId()) {
    case kStandardId: written = store_->storeStandardSets(); break;
    case kInUseId:
    case kConfirmId: written = store_->storeSetToJob(index); break;
    // Choosing only marks the set in memory; the record is written from the confirm view.
    case kChooseId: store_->setCurrentSet(index); break;
    default: break;
    }
    // A write that failed has shown its error; the dialog stays with the set, and no box tells of a set written.
    if (!written) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    reportValue(command, this, kValueStored);
}

// ---- Program ----

TolUGApplC::TolUGApplC(std::uint8_t programId, const void* lockRequest)
    : programId_(programId), withLockRequest_(lockRequest != nullptr),
      state_(lockRequest != nullptr ? kStartedWithLock : kStartedWithoutLock), store_(TolUGSetsC::getInstance())
{
    teskMeasDist(3, true);
    // The mode has to be set before loading, because a standard set missing from the tolerance job
    // is created with the mode as its application id.
    store_->setProgramMode(programId);
    store_->loadAll();
}

TolUGApplC::~TolUGApplC()
{
    // A dialog that never reached the stack would not be found by deleteAllDialogs, so it is
    // deleted here. The one on top is left to that call, to avoid deleting it twice.
    if (dialog_ != nullptr && dialog_ != topDialog()) {
        delete dialog_;
    }
    dialog_ = nullptr;
    deleteAllDialogs();
    // The views keep a plain pointer to the store, so it goes after the dialogs.
    TolUGSetsC::destroyInstance();
}

// Removes the old state's dialog and builds the next one without showing it; callers follow up
// with pushCurrent. In the two start states the argument is ignored and the lock decides.
void TolUGApplC::setState(int next)
{
    const int old = state_;
    if (old == kStartedWithoutLock || old == kStartedWithLock) {
        const bool locked = isTolerancePinLockOn() || isTolerancePinBlocked();
        // The lock dialog needs both a lock request at the start and a lock that is on or blocked;
        // otherwise the menu opens.
        next = old == kStartedWithLock && locked ? kLock : kMenu;
    } else if (old >= kInUse && old <= kLock && dialog_ != nullptr && dialog_ == topDialog()) {
        delete popDialog();
        dialog_ = nullptr;
    }
    if (next > kEnded) {
        return;
    }
    // A dialog taken off the stack above has left a null pointer, so asking for the same state
    // again builds a fresh one.
    if (state_ == next && dialog_ != nullptr) {
        return;
    }
    state_ = next;
    switch (next) {
    case kInUse: dialog_ = new TolUGViewDlgC(TolUGViewDlgC::kInUseId); break;
    case kEditStandard: dialog_ = new TolUGViewDlgC(TolUGViewDlgC::kStandardId); break;
    case kChoose: dialog_ = new TolUGViewDlgC(TolUGViewDlgC::kChooseId); break;
    case kConfirm: dialog_ = new TolUGViewDlgC(TolUGViewDlgC::kConfirmId); break;
    case kMenu: dialog_ = new TolUGTolerancesDlgC(); break;
    case kLock:
        // With the PIN already blocked the user goes straight to the PUK.
        if (isTolerancePinBlocked()) {
            dialog_ = new PukDlgC(true, false);
        } else {
            dialog_ = new UgtTolerancePinDlgC(0);
        }
        break;
    case kEnded:
        if (dialog_ != nullptr && dialog_ == topDialog()) {
            delete popDialog();
        }
        dialog_ = nullptr;
        break;
    default: break;
    }
}

void TolUGApplC::pushCurrent()
{
    // A dialog already on top is not pushed twice. If the push fails, it still belongs to the
    // program and is deleted, leaving no current dialog.
    if (dialog_ != nullptr && dialog_ != topDialog() && !pushDialog(dialog_)) {
        delete dialog_;
        dialog_ = nullptr;
    }
}

bool TolUGApplC::start()
{
    // The first dialog is chosen here and not in the constructor; a later start in another state
    // keeps the dialog it has.
    if (state_ == kStartedWithoutLock || state_ == kStartedWithLock) {
        setState(state_);
    }
    pushCurrent();
    if (topDialog() == nullptr) {
        return false;
    }
    if (!UserApplicationC::start()) {
        // Ending the state lets stop clear away the dialog pushed above.
        state_ = kEnded;
        return false;
    }
    return true;
}

bool TolUGApplC::stop()
{
    UserApplicationC::stop();
    // In any other state the dialogs stay, so the program can be started again where it was.
    if (state_ == kEnded) {
        DialogAdgC* top = popDialog();
        // Comparing with the popped dialog tells whether the current one was on the stack, so each
        // is deleted once.
        if (dialog_ != nullptr && dialog_ != top) {
            delete dialog_;
        }
        delete top;
        dialog_ = nullptr;
    }
    return true;
}

void TolUGApplC::leave(CommandC** command)
{
    state_ = kEnded;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    replaceCommand(command, leave);
}

bool TolUGApplC::sureToTerminate()
{
    TolSureToTerminateDlgC box;
    return box.doModal() == 1;
}

void TolUGApplC::confirmAndLeave(CommandC** command)
{
    // The tolerances the box tells are set are on the flash when it shows.
    if (savePoolsOrTell()) {
        TolTolerancesSetDlgC box;
        box.doModal();
    }
    leave(command);
}

void TolUGApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler sees the key first; the program's own key handling is only for keys that
    // brought back no command.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        switch (key->getKeyCode()) {
        case ui_keys::kEsc: onEscape(command); break;
        case 23:
        case 24:
        case 27:
            teskBeepAlarm();
            *command = new NopCmdC(0);
            break;
        default: break;
        }
    }
    if (*command != nullptr) {
        // A command without a target is given the program, so handleCommand has a sender to look
        // at.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

// Escape is not the same as the back key: from the set in use and from the choice it returns to
// the menu, where the back key leaves the program. States without a case of their own, such as the
// menu and the lock, are left at once.
void TolUGApplC::onEscape(CommandC** command)
{
    switch (state_) {
    case kInUse:
        setState(kMenu);
        pushCurrent();
        break;
    case kEditStandard:
        if (sureToTerminate()) {
            leave(command);
            return;
        }
        break;
    case kChoose:
        if (sureToTerminate()) {
            setState(kMenu);
            pushCurrent();
        }
        break;
    case kConfirm:
        setState(kChoose);
        pushCurrent();
        break;
    default: leave(command); return;
    }
    replaceCommand(command, new NopCmdC(0));
}

void TolUGApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::User:
        if (auto* report = dynamic_cast<StoCmdC*>(*command)) {
            onDialogValue(report->result, command);
            return;
        }
        break;
    case CommandC::UserDlg: {
        const auto* result = static_cast<UserDlgCmdC*>(*command);
        const AdgetC* sender = AdgetC::castFromHandler(result->getTarget());
        // A missing sender becomes id 0, which matches neither lock dialog, so onLockResult leaves
        // the program.
        onLockResult(sender != nullptr ? sender->getId() : 0, result->getValue(), command);
        return;
    }
    default: break;
    }
    UserApplicationC::handleCommand(command);
}

void TolUGApplC::onDialogValue(std::uint32_t value, CommandC** command)
{
    switch (state_) {
    case kInUse:
        if (value == kValueBack) {
            leave(command);
            return;
        }
        if (value == kValueStored) {
            confirmAndLeave(command);
            return;
        }
        break;
    case kEditStandard:
    case kConfirm:
        // Back from the confirmation returns to the choice without asking, since nothing has been
        // written yet.
        if (value == kValueBack && state_ == kConfirm) {
            setState(kChoose);
            pushCurrent();
            break;
        }
        if (value == kValueBack) {
            if (sureToTerminate()) {
                leave(command);
                return;
            }
            break;
        }
        if (value == kValueStored) {
            // The view reports stored only after its write succeeded, so the records exist by now.
            confirmAndLeave(command);
            return;
        }
        break;
    case kChoose:
        if (value == kValueBack) {
            if (sureToTerminate()) {
                leave(command);
                return;
            }
            break;
        }
        if (value == kValueStored) {
            setState(kConfirm);
            pushCurrent();
        }
        break;
    case kMenu:
        setState(value == 0 ? kInUse : kChoose);
        pushCurrent();
        break;
    default: break;
    }
    replaceCommand(command, new NopCmdC(0));
}

void TolUGApplC::onLockResult(std::int16_t dialogId, std::uint32_t value, CommandC** command)
{
    if (dialogId == kPinDialogId && value == kPinAsksForPuk) {
        if (dialog_ != nullptr && dialog_ == topDialog()) {
            delete popDialog();
        }
        // The state stays at the lock while the PUK dialog replaces the PIN dialog, so the next
        // setState still finds it on top and removes it.
        dialog_ = new PukDlgC(true, false);
        pushCurrent();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    const bool opened = (dialogId == kPinDialogId && value == UgtTolerancePinDlgC::kReportCorrect) ||
                        (dialogId == kPukDialogId && value == PukDlgC::kReportValid);
    // Anything but a correct PIN or a valid PUK ends the program, so the standard sets can't be
    // edited past the lock.
    if (!opened) {
        leave(command);
        return;
    }
    setState(kEditStandard);
    pushCurrent();
    replaceCommand(command, new NopCmdC(0));
}
