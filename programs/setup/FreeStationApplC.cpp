/*
 * Runs the free-station program as a state machine: each page state has a slot in pages_ that owns
 * its dialog, and setState removes the old page and pushes the next. Keys and soft keys become
 * commands, which handleCommand sorts by kind and sender; steps of a page go on to dispatchStep.
 * Targets pass through acceptTarget and addTarget into model_.entries, and compute works on that
 * model. The result of a point search is picked up in reopen. A page's command is replaced before
 * the page is deleted, because its target points to that page.
 */
#include "programs/setup/FreeStationApplC.h"

#include <cmath>
#include <cstring>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSMeasurementIteratorC.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/FstMeasureDlgC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstPageCommands.h"
#include "programs/setup/FstResidualsDlgC.h"
#include "programs/setup/FstResultPages.h"
#include "programs/setup/FstSetupPages.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/InitDlgC.h"
#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasMdlC.h"
#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;

constexpr std::int16_t kEdmTargetFunction = 0;
constexpr std::int16_t kOffset3DFunction = 5;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kStationItemType = 2;
constexpr int kMeasurementItemType = 10;
constexpr int kMinObservations = 3;

bool isSet(double value) { return value != kNoValue; }

// The job's name as the job database keeps it: at most 16 characters.
void currentJobName(char (&job)[17])
{
    char text[kSetupTextSize] = {};
    readSetupSystemText(systemText::currentJob, text);
    // strncpy writes no terminator when the text fills all 16 places, so the last byte is set by
    // hand. A name of 17 characters loses its last one.
    std::strncpy(job, text, sizeof job - 1);
    job[sizeof job - 1] = '\0';
}
} // namespace

// Gives null when another program is on top. The pointer leads into the application object, so it
// must not be kept beyond that object's life.
FreeStationModelC* topFreeStationModel()
{
    auto* program = dynamic_cast<FreeStationApplC*>(Orv12C::getRoot()->topApplication());
    return program != nullptr ? &program->getModel() : nullptr;
}

// Counts the records in the job that could supply the point. fixedKey is the key of the first
// fixed point and measurementKey that of the last counted measurement or station, so a key names
// the one possible record only when its count is 1.
void countTargetRecords(const char* jobName, const char* pointId, TargetRecordCountT& count)
{
    count = TargetRecordCountT();
    FSFixedPointIteratorC fixed;
    fixed.setFlagFilter(1);
    if (fixed.firstOfJobByPointId(jobName, pointId)) {
        count.fixedPoints = fixed.getNumOfEntries();
        count.fixedKey = fixed.getKey();
    }
    FSMeasurementIteratorC measurements;
    measurements.addItemType(kStationItemType);
    measurements.setFlagFilter(1);
    measurements.setWrapAround(false);
    if (!measurements.firstInJobWithPointId(jobName, pointId)) {
        return;
    }
    // The number of entries is read once and bounds the loop, so next() needs no test for the end.
    const std::int32_t entries = measurements.getNumOfEntries();
    for (std::int32_t i = 0; i < entries; ++i) {
        const FSRecordKeyT key = measurements.getKey();
        const int type = FSItemC::getItemTypeOfKey(key);
        bool counted = false;
        if (type == kMeasurementItemType) {
            counted = isUsableMeasurementRecord(key);
        } else if (type == kStationItemType) {
            // A station counts only if its record can be loaded.
            FSStationC station;
            counted = station.load(key);
        }
        if (counted) {
            ++count.measurements;
            count.measurementKey = key;
        }
        measurements.next();
    }
}

FreeStationApplC::FreeStationApplC() : title_(kTitleTextId)
{
    // This is the prototype for leaving the program: with this object as its target, a clone of it
    // makes onApplicationCommand close the state machine.
    returnCommand_.setRequest(nullptr, ApplCmdC::Return);
    returnCommand_.setTarget(this);
    model_.reset();
}

FreeStationApplC::~FreeStationApplC()
{
    // The pages are closed while the dialog stack still exists, and only then is the base class
    // stopped. The loop below empties what is left on the stack.
    if (running_ != 0 || state_ != kClosed) {
        setState(kClosed);
        running_ = 0;
        UserApplicationC::stop();
    }
    // The slots own their pages: none of them is left for the stack to delete.
    while (topDialog() != nullptr) {
        DialogAdgC* top = popDialog();
        if (!ownsPage(top)) {
            delete top;
        }
    }
}

// Decides who deletes a dialog: one held by a slot is deleted by that slot, any other by the code
// that pops it. Only the addresses are compared.
bool FreeStationApplC::ownsPage(const DialogAdgC* dialog) const
{
    for (const auto& slot : pages_) {
        if (slot != nullptr && slot.get() == dialog) {
            return true;
        }
    }
    return false;
}

void FreeStationApplC::popDialogsOverPages()
{
    // Stops at the first page that a slot owns. If there is none on the stack, every dialog on it
    // is deleted.
    while (DialogAdgC* top = topDialog()) {
        if (ownsPage(top)) {
            return;
        }
        delete popDialog();
    }
}

void FreeStationApplC::rereadMeasurementModel()
{
    MeasCtrlC& control = MeasCtrlC::getInstance();
    control.readDistances(1);
    control.readTargetHeight();
    control.readSettings();
}

// Refuses a second start while running. reopen has to put a page on the stack before the base
// class starts; without one the start fails.
bool FreeStationApplC::start()
{
    if (running_ != 0) {
        return false;
    }
    running_ = 1;
    reopen();
    if (topDialog() == nullptr) {
        return false;
    }
    if (UserApplicationC::start()) {
        return true;
    }
    // The page is only taken off the stack, not deleted, since its slot still owns it.
    popDialog();
    return false;
}

bool FreeStationApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // The state is remembered so that the next start returns to the same page: stopped on
    // kResults, reopen builds a new results page. A suspended program keeps its state and its
    // page, and one already closed keeps the older previousState_.
    if (state_ != kClosed && state_ != kSuspended) {
        previousState_ = state_;
        setState(kClosed);
    }
    running_ = 0;
    return stopped;
}

// Brings the program back according to how it was left, then takes over the result of a point
// search if one was started.
void FreeStationApplC::reopen()
{
    MeasCtrlC& control = MeasCtrlC::getInstance();
    control.readDistances(1);
    control.readTargetHeight();
    control.readSettings();
    switch (state_) {
    case kNotStarted:
        setState(kRefreshed);
        setState(previousState_);
        break;
    case kSuspended:
        // The page was kept during the suspension, so the same object is pushed again unless it is
        // already on top.
        if (currentPage_ != nullptr && topDialog() != currentPage_) {
            pushDialog(currentPage_);
        }
        if (currentPage_ != nullptr && currentPage_ == slotOf(kBeginPanel).get()) {
            state_ = kBeginPanel;
        }
        break;
    case kClosed: setState(previousState_); break;
    default: break;
    }
    if (model_.searchPending != 0) {
        // The mark is cleared before the result is handled, so one search is taken over only once.
        model_.searchPending = 0;
        takePointSearchResult();
    }
}

void FreeStationApplC::takePointSearchResult()
{
    UIStringC id;
    model_.pointSearch.takeResult(&id);
    const FSRecordKeyT key = model_.pointSearch.getFoundKey();
    // Without a valid key nothing was found, and the target in the model stays as it was.
    if (!key.isValid()) {
        return;
    }
    char pointId[kSetupTextSize] = {};
    char code[kSetupTextSize] = {};
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    std::uint32_t stamp = DateTimeC::kInvalid;
    getPointDataFromRecord(key, pointId, &east, &north, &height, &stamp, code, nullptr, false);
    pointId[kSetupTextSize - 1] = code[kSetupTextSize - 1] = '\0';
    // The station being set up cannot be its own target, so its id is refused before anything in
    // the model changes.
    if (UIStringC(pointId) == model_.solution.stationId) {
        HgtWarning6DlgC box;
        box.doModal();
        return;
    }
    model_.targetId = UIStringC(pointId);
    model_.targetCode = UIStringC(code);
    model_.targetPointEast = east;
    model_.targetPointNorth = north;
    model_.targetPointHeight = height;
    model_.timeStamp = DateTimeC(stamp);
    // The null command tells acceptTarget that this target comes from a search, so that it does
    // not start another one.
    acceptTarget(nullptr);
}

// Makes a new page for the state and passes it to the caller, which puts it into its slot. States
// without a page give null.
DialogAdgC* FreeStationApplC::buildPage(int state)
{
    MeasCtrlC& control = MeasCtrlC::getInstance();
    switch (state) {
    case kBeginPanel: return new InitDlgC(kBeginPanelId, title_, InitDlgC::kStartKeyId, &startCommand_, kProgramId);
    case kSetup: return new FstSetupDlgC(model_);
    case kTarget: return new FstTargetDlgC(model_, control);
    case kMeasuring: return new FstMeasureDlgC(model_, control);
    case kResults: return new FstResultsDlgC(model_);
    case kDeviations: return new FstDeviationDlgC(model_);
    case kResiduals: return new FstResidualsDlgC(model_);
    case kStore: return new FstStoreDlgC(*this, kStoreDelayMs);
    case kToleranceExceeded: return new FstExceedToleranceDlgC(model_);
    default: return nullptr;
    }
}

// Leaves the current state and enters the new one. Entering the state that is already active
// deletes its page and builds a new one, so pointers to a page must not be used after this call.
// The result is true for a page state only if the old page, where there was one, was the current
// one on top and the new page is on top now.
bool FreeStationApplC::setState(int state)
{
    bool result = true;
    // The FNC menu, a coordinate view or the tolerances over a page go with it.
    popDialogsOverPages();
    if (state_ >= kBeginPanel && state_ <= kToleranceExceeded) {
        std::unique_ptr<DialogAdgC>& slot = slotOf(state_);
        // The page has to be popped before its slot is reset; otherwise the stack would go on
        // pointing to a deleted dialog.
        const bool uppermost = slot != nullptr && topDialog() == slot.get() && currentPage_ == slot.get();
        if (uppermost) {
            popDialog();
        }
        result = uppermost;
        if (state_ == kBeginPanel && state == kSuspended) {
            // The panel stays the current page while the program it called runs.
        } else {
            slot.reset();
            currentPage_ = nullptr;
        }
    }
    state_ = state;
    switch (state) {
    case kRefreshed: MeasCtrlC::getInstance().refresh(1); break;
    case kSuspended: break;
    case kClosed: {
        bool had = currentPage_ != nullptr;
        // A page is still current here when the program was suspended, because the panel was kept
        // then.
        if (currentPage_ != nullptr && topDialog() == currentPage_) {
            popDialog();
        }
        for (auto& slot : pages_) {
            slot.reset();
        }
        currentPage_ = nullptr;
        result = result && had;
        break;
    }
    default:
        if (state >= kBeginPanel && state <= kToleranceExceeded) {
            std::unique_ptr<DialogAdgC>& slot = slotOf(state);
            // The begin panel may still be in its slot after a suspension; it is then used again
            // instead of being built anew.
            if (slot == nullptr) {
                slot.reset(buildPage(state));
            }
            currentPage_ = slot.get();
            // pushDialog stands first in the chain, so the page is pushed even when result is
            // already false.
            result = pushDialog(currentPage_) && topDialog() == currentPage_ && result;
        }
        break;
    }
    return result;
}

// Finds the page state whose slot holds the sender of a command. kNotStarted means that no page
// sent it; a null pointer gives this too, because empty slots are skipped.
int FreeStationApplC::stateOfPage(const EventHandlerC* page) const
{
    for (int state = kBeginPanel; state <= kToleranceExceeded; ++state) {
        const auto& slot = pages_[state - kBeginPanel];
        if (slot != nullptr && slot.get() == page) {
            return state;
        }
    }
    return kNotStarted;
}

void FreeStationApplC::replaceByCloneOf(CommandC** command, const CommandC& prototype)
{
    // The clone is made before the old command is deleted, so the prototype may even be that
    // command. A null *command is allowed, and a clone without a target is sent to this program.
    CommandC* clone = prototype.clone();
    if (clone->getTarget() == nullptr) {
        clone->setTarget(this);
    }
    delete *command;
    *command = clone;
}

void FreeStationApplC::handleEvent(EventC* event, CommandC** command)
{
    // The dialogs get a key first, and only if they make no command of it do ESC, the user keys
    // and FNC act here. The resulting command is handled at once, with this program as its target
    // if it has none.
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        switch (key->getKeyCode()) {
        case ui_keys::kEsc: onEscape(command); break;
        case ui_keys::kUser1:
        case ui_keys::kUser2: onUserKey(key->getKeyCode(), command); break;
        case ui_keys::kFnc: {
            auto* push = new DlgCmdC(FncDlgC::kDialogId);
            push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
            *command = push;
            break;
        }
        default: break;
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

bool FreeStationApplC::confirmExit()
{
    // Without changes no question is asked; with changes only the answer 1 lets the caller go on.
    if (model_.dataChanged == 0) {
        return true;
    }
    FstExitMsgBoxC box;
    return box.doModal() == 1;
}

void FreeStationApplC::onEscape(CommandC** command)
{
    const bool onBeginPanel = state_ == kBeginPanel;
    if (!confirmExit()) {
        replaceByCloneOf(command, consumedCommand_);
        return;
    }
    // On the begin panel ESC leaves the program: handleEvent passes the return command to
    // handleCommand, which closes all pages. On any other page ESC only goes back to the panel.
    if (onBeginPanel) {
        replaceByCloneOf(command, returnCommand_);
        return;
    }
    replaceByCloneOf(command, consumedCommand_);
    setState(kBeginPanel);
}

void FreeStationApplC::onUserKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(key);
    if (function == kEdmTargetFunction) {
        // The model is read again after the switch and before notify, so that those notified find
        // the new values.
        switchEdmTarget(kProgramId, true, false);
        rereadMeasurementModel();
        MeasMdlC::getInstance().notify();
        replaceByCloneOf(command, NopCmdC(0));
    } else if (function == kOffset3DFunction) {
        // This function is not carried out here: the key gives an alarm beep and is consumed.
        teskBeepAlarm();
        replaceByCloneOf(command, consumedCommand_);
    } else {
        runFncFunction(function, kProgramId, command);
    }
}

void FreeStationApplC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    CommandC& given = **command;
    switch (given.getType()) {
    case CommandC::User: {
        const EventHandlerC* target = given.getTarget();
        // The null test matters: while the panel's slot is empty, a command without a target would
        // otherwise match it.
        if (target != nullptr && target == slotOf(kBeginPanel).get()) {
            onBeginPanelStart(command);
        }
        return;
    }
    case CommandC::Appl: onApplicationCommand(command); return;
    case CommandC::Dlg: {
        auto& request = static_cast<DlgCmdC&>(given);
        const EventHandlerC* target = request.getTarget();
        const bool fromFnc = target != nullptr && topDialog() != nullptr && target == topDialog() &&
                             topDialog()->getId() == FncDlgC::kDialogId;
        // A dialog request from the FNC menu, or one that names no application, is assigned to
        // this program. The measurement values are read again at the same time.
        if (fromFnc || request.getApplication() == nullptr) {
            request.setApplication(this);
            rereadMeasurementModel();
        }
        return;
    }
    case CommandC::UserDlg: {
        const int state = stateOfPage(given.getTarget());
        // Commands from dialogs that no slot owns stay unchanged.
        if (state != kNotStarted) {
            dispatchStep(state, static_cast<UserDlgCmdC&>(given).getValue(), command);
        }
        return;
    }
    default: UserApplicationC::handleCommand(command); return;
    }
}

void FreeStationApplC::onBeginPanelStart(CommandC** command)
{
    // The cast holds because buildPage puts only an InitDlgC into this slot, and the caller has
    // just found the slot filled.
    auto* panel = static_cast<InitDlgC*>(slotOf(kBeginPanel).get());
    const std::uint32_t word = panel->getStatusWord();
    if ((word & InitDlgC::kRecordingToJob) == 0) {
        InfoRs232DlgC box;
        box.doModal();
        replaceByCloneOf(command, consumedCommand_);
        return;
    }
    // Without a job the command stays unchanged and the panel remains. With one the command is
    // consumed first, since setState deletes the panel it came from.
    if ((word & InitDlgC::kJobSet) != 0) {
        replaceByCloneOf(command, consumedCommand_);
        setState(kSetup);
    }
}

void FreeStationApplC::onApplicationCommand(CommandC** command)
{
    auto& request = static_cast<ApplCmdC&>(**command);
    const EventHandlerC* target = request.getTarget();
    // A command aimed at the program itself closes it. Otherwise only the current page, and only
    // while it is on top, may ask for something here.
    if (target == this) {
        setState(kClosed);
        return;
    }
    if (currentPage_ == nullptr || target != currentPage_ || topDialog() != currentPage_) {
        return;
    }
    const bool beginPanel = state_ == kBeginPanel;
    // Any operation but Return calls another program. Only the begin panel is suspended for this,
    // so that it is still there afterwards.
    if (request.getOperation() != ApplCmdC::Return) {
        if (beginPanel) {
            setState(kSuspended);
        }
        return;
    }
    if (beginPanel) {
        // Leaving from the panel still asks while the set-up holds changes.
        if (!confirmExit()) {
            replaceByCloneOf(command, consumedCommand_);
        }
        return;
    }
    // On the other pages Return does not leave the program: the command is consumed, and a
    // confirmed exit leads to the begin panel.
    const bool confirmed = confirmExit();
    replaceByCloneOf(command, consumedCommand_);
    if (confirmed) {
        setState(kBeginPanel);
    }
}

// Has to run before the target page is opened for another point: acceptTarget takes a set East and
// North as they are, so old values would be added under the new id without a search in the job.
void FreeStationApplC::clearTypedCoordinates()
{
    model_.targetPointEast = model_.targetPointNorth = model_.targetPointHeight = kNoValue;
}

void FreeStationApplC::dispatchStep(int state, std::uint32_t step, CommandC** command)
{
    // The command is consumed before any step runs, because setState deletes the page that is its
    // target. Steps that leave the program or start a search replace it once more.
    replaceByCloneOf(command, consumedCommand_);
    switch (state) {
    case kSetup:
        if (step == 2 || step == 5) {
            setState(kBeginPanel);
        } else if (step == 3) {
            // Only a station id that passes the check leads on. The target id is emptied so that
            // the target page starts without the previous one.
            if (checkPointId(model_.solution.stationId, false) == 1) {
                model_.targetId = UIStringC();
                setState(kTarget);
            } else {
                FstInvDataMsgBoxC box;
                box.doModal();
            }
        }
        return;
    case kTarget:
        if (step == 1) {
            setState(kMeasuring);
        } else if (step == 2) {
            setState(kSetup);
        } else if (step == 3) {
            acceptTarget(command);
        }
        return;
    case kMeasuring:
        switch (step) {
        case 2: clearTypedCoordinates(); setState(kTarget); return;
        case 3: compute(command); return;
        case 5: setState(kBeginPanel); return;
        case 6: setState(kResiduals); return;
        default: return;
        }
    case kResults:
        switch (step) {
        case 0: setState(kResiduals); return;
        case 1: setState(kDeviations); return;
        case 2: setState(kMeasuring); return;
        case 3: setState(kStore); return;
        case 5: setState(kBeginPanel); return;
        default: return;
        }
    case kDeviations:
        switch (step) {
        case 1: setState(kResiduals); return;
        case 2: setState(kResults); return;
        case 3: setState(kStore); return;
        case 4: clearTypedCoordinates(); setState(kTarget); return;
        case 5: setState(kBeginPanel); return;
        default: return;
        }
    case kResiduals:
        switch (step) {
        case 0: setState(kDeviations); return;
        // The computation shows the deviations, or the tolerance-exceeded page.
        case 1: compute(command); return;
        case 2: setState(kResults); return;
        case 3: setState(kStore); return;
        case 5: setState(kBeginPanel); return;
        case 6: setState(kMeasuring); return;
        default: return;
        }
    case kStore:
        if (step == 3) {
            replaceByCloneOf(command, returnCommand_);
        } else if (step == 5 && confirmExit()) {
            setState(kBeginPanel);
        }
        return;
    case kToleranceExceeded:
        if (step == 1 && confirmExit()) {
            setState(kBeginPanel);
        } else if (step == 3) {
            setState(kResults);
        }
        return;
    default: return;
    }
}

void FreeStationApplC::resetTypedTarget()
{
    model_.targetId = UIStringC();
    clearTypedCoordinates();
    // Only an entry that holds no counted target yet: a listed target keeps its point.
    if (model_.currentTarget < FreeStationModelC::kTargets && model_.currentTarget >= model_.targetCount) {
        // With targetCount 3, a currentTarget of 3 is the entry not yet counted and is emptied; a
        // currentTarget of 1 never gets here.
        AppCoordPointAdapterC& point = model_.entries[model_.currentTarget].point;
        point = AppCoordPointAdapterC();
    }
}

// Turns the id and coordinates in the model into a target. With East and North set it is added
// directly; otherwise the job is searched, where exactly one record is taken over and none or
// several start the point search. A bad entry is reported and the typed target emptied.
void FreeStationApplC::acceptTarget(CommandC** command)
{
    FreeStationModelC& m = model_;
    char id[kSetupTextSize] = {};
    copySetupText(id, m.targetId);
    char code[kSetupTextSize] = {};
    copySetupText(code, m.targetCode);
    AppCoordPointAdapterC point;
    point.setPointId(id);
    point.setCode(code);
    point.setEast(m.targetPointEast);
    point.setNorth(m.targetPointNorth);
    point.setHeight(m.targetPointHeight);
    m.newTargetPending = 0;
    const double targetHeight = fst::currentValue(systemValue::targetHeight);
    // An id with a wildcard names no one point: it would match others in the job.
    if (id[0] == '\0' || std::strchr(id, '*') != nullptr || !isSet(targetHeight)) {
        resetTypedTarget();
        FstInvTargetMsgBoxC box;
        box.doModal();
        return;
    }
    // East and North are enough; a target without a height is added too.
    if (isSet(point.getEast()) && isSet(point.getNorth())) {
        addTarget(point);
        return;
    }
    // Only a target typed on the target page is looked for in the job: after
    // a point search there is no command left to start another one.
    if (command == nullptr) {
        resetTypedTarget();
        FstInvTargetMsgBoxC box;
        box.doModal();
        return;
    }
    char job[17] = {};
    currentJobName(job);
    TargetRecordCountT count;
    {
        // The inner block ends the busy indicator's life before a message box or the point search
        // can follow.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        countTargetRecords(job, id, count);
    }
    // One fixed point and no measurement make 1, which is used at once. One fixed point and one
    // measurement make 2, so the user is told and the search starts with idCheck 1; with 0 records
    // it starts with idCheck 0.
    const int records = count.fixedPoints + count.measurements;
    if (records == 0 || records > 1) {
        const UIStringC searched(id);
        std::uint8_t idCheck = 0;
        if (records == 0) {
            resetTypedTarget();
        } else {
            FstMorePointMsgBoxC box;
            box.doModal();
            idCheck = 1;
        }
        auto* call = new ApplCmdC(0);
        call->setTarget(this);
        delete *command;
        *command = call;
        ApplCmdC* request = call;
        m.pointSearch.start(&request, searched, kProgramId, idCheck, 0, 0, 0);
        // reopen looks at this mark when the program comes back and fetches the point found.
        m.searchPending = 1;
        return;
    }
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    char foundCode[kSetupTextSize] = {};
    // Exactly one record is left at this point, so if it is no fixed point it is the counted
    // measurement or station.
    if (count.fixedPoints == 1) {
        FSFixedPointC fixed;
        if (fixed.load(count.fixedKey)) {
            east = fixed.getEast();
            north = fixed.getNorth();
            height = fixed.getHeight();
            std::strncpy(foundCode, fixed.getCode(), kSetupTextMax);
        }
    } else {
        char foundId[kSetupTextSize] = {};
        if (getPointDataFromRecord(count.measurementKey, foundId, &east, &north, &height, nullptr, foundCode, nullptr,
                                   false) != 1) {
            // A record that cannot be read is treated like one without coordinates and ends in the
            // message below.
            east = north = kNoValue;
        }
        foundCode[kSetupTextSize - 1] = '\0';
    }
    if (!isSet(east) || !isSet(north)) {
        resetTypedTarget();
        FstInvTargetMsgBoxC box;
        box.doModal();
        return;
    }
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
    point.setCode(foundCode);
    // The model gets the coordinates found, as if they had been typed.
    m.targetPointEast = east;
    m.targetPointNorth = north;
    m.targetPointHeight = height;
    addTarget(point);
}

// Enters the point in the target list and opens the measuring page. targetCount is not raised
// here: with 3 counted targets the new one goes into entry 3 and the count stays 3, which is why
// resetTypedTarget may still empty that entry.
void FreeStationApplC::addTarget(const AppCoordPointAdapterC& point)
{
    FreeStationModelC& m = model_;
    const int n = m.targetCount < FreeStationModelC::kTargets ? m.targetCount : FreeStationModelC::kTargets;
    for (int i = 0; i < n; ++i) {
        // Id and coordinates must match exactly, but the code is not compared, so the point is
        // written again to take over a new code. The entry's measurements stay. The same id with
        // other coordinates becomes a target of its own.
        if (m.entries[i].point.isEqual(point)) {
            m.entries[i].point = point;
            m.currentTarget = static_cast<std::uint16_t>(i);
            MeasCtrlC::getInstance().refresh(0);
            setState(kMeasuring);
            return;
        }
    }
    if (n == FreeStationModelC::kTargets) {
        FstMaxPntsMsgBoxC box;
        box.doModal();
        // With a full list currentTarget is left alone, so measuring goes on with the target
        // chosen before.
        setState(kMeasuring);
        return;
    }
    TargetMeasEntryC& entry = m.entries[n];
    // The entry may still hold marks from an earlier target, so both faces and the exclusion are
    // cleared before the point is written.
    setFaceMeasured(entry.faceI, 0);
    setFaceMeasured(entry.faceII, 0);
    entry.excluded = 0;
    entry.point = point;
    m.currentTarget = static_cast<std::uint16_t>(n);
    m.newTargetPending = 1;
    m.storeTargetPending = 1;
    MeasCtrlC::getInstance().refresh(0);
    setState(kMeasuring);
}

bool FreeStationApplC::isToleranceExceeded(bool heightComputed) const
{
    const StationSolutionC& s = model_.solution;
    const double east = fst::currentValue(systemValue::freeStationToleranceEast);
    const double north = fst::currentValue(systemValue::freeStationToleranceNorth);
    const double height = fst::currentValue(systemValue::freeStationToleranceHeight);
    const double orientation = fst::currentValue(systemValue::freeStationToleranceOrientation);
    // A deviation beyond its tolerance; one that is not known passes.
    auto beyond = [](double sigma, double limit) {
        // Only the size counts, not the sign: -0.02 exceeds a limit of 0.01, while exactly 0.01
        // does not. An unset limit switches off the test for its value.
        return isSet(sigma) && isSet(limit) && std::fabs(sigma) > std::fabs(limit);
    };
    return beyond(s.sigmaEast, east) || beyond(s.sigmaNorth, north) ||
           (heightComputed && beyond(s.sigmaHeight, height)) || beyond(s.sigmaOrientation, orientation);
}

// Computes the station from the measured targets and shows the deviations or the tolerance page.
// Too few observations or a position that cannot be found end it before any page changes.
void FreeStationApplC::compute(CommandC** command)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (model_.targets.getNumOfPlanObservations() < kMinObservations) {
        FstMorePntsMsgBoxC box;
        box.doModal();
        return;
    }
    // The orientation reference is chosen only after the plan position was computed; if either
    // fails there is no station.
    if (!model_.computePlanPosition() || !model_.chooseOrientationRef()) {
        FstNoPosMsgBoxC box;
        // The answer 1 gives up and leaves the program; any other answer keeps the page open.
        if (box.doModal() == 1) {
            setState(kClosed);
            replaceByCloneOf(command, returnCommand_);
        }
        return;
    }
    const bool heightComputed = model_.computeHeight();
    // A missing height does not stop the computation: the user is told, and the tolerance test
    // leaves the height out.
    if (!heightComputed) {
        FstInvHeightMsgBoxC box;
        box.doModal();
    }
    // The tolerances count only while this status reads 1; otherwise the deviations page follows
    // directly.
    const bool check = readStatus(status::freeStationTolerance, 0) == 1;
    setState(check && isToleranceExceeded(heightComputed) ? kToleranceExceeded : kDeviations);
}
