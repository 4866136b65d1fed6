/*
 * Drives the stake-out as a state machine in which each state but the ended one has a dialog.
 * Dialogs send up stake-out commands, onStakeoutCommand() picks the next state from type and
 * result, and goToState() swaps the dialog on the stack; ESC reaches the same step through
 * onEscape(). The current state lives in the record the dialogs share. The program owns the state
 * dialog even while it is off the stack, and stop() deletes it only in the ended state.
 * recordStakeout() writes the given point, the measurement and the result, in that order.
 */
#include "programs/stakeout/StakeOutApplC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "appsvc/UserSettingsStoreC.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/stakeout/StoCmdC.h"
#include "programs/stakeout/StoComputeDlgC.h"
#include "programs/stakeout/StoCoordEntryDlgC.h"
#include "programs/stakeout/StoCoordViewDlgC.h"
#include "programs/stakeout/StoManualComputeDlgC.h"
#include "programs/stakeout/StoManualEntryDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kFncDialogId = 4000;
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;

// Job names and record point ids are 16 characters.
constexpr std::size_t kRecordTextLength = 16;

// At most 16 characters of the text as 8-bit text; empty when it is no 8-bit text.
void toRecordText(const UIStringC& text, char (&out)[StoGivenPointC::kTextSize])
{
    std::memset(out, 0, sizeof out);
    UIStringC cut = text;
    if (cut.getLength() > kRecordTextLength) {
        cut.extract(0, kRecordTextLength);
    }
    // A failed conversion may leave characters behind, so the buffer is cleared again to make the
    // text empty.
    if (!cut.toAscii(out, sizeof out)) {
        std::memset(out, 0, sizeof out);
    }
}

double readSystemValue(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    // HUGE_VAL stands for a value that could not be read; the display value is fetched but not
    // used.
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

} // namespace

void StoGivenPointC::setPointId(const char* text)
{
    if (text == nullptr) {
        return;
    }
    std::snprintf(pointId, sizeof pointId, "%.17s", text);
}

// Example: the id ABCDEFGHIJKLMNOP with the affix XY makes 18 characters, so the first two of the
// id are skipped. Mode 1 gives XYCDEFGHIJKLMNOP and mode 2 gives CDEFGHIJKLMNOPXY. Any other mode,
// or a null affix, uses the id alone, and a null id counts as empty.
void buildStakeoutPointId(const char* givenId, int affixMode, const char* affix, char* out, std::size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    out[0] = '\0';
    char id[StoGivenPointC::kTextSize] = {};
    std::snprintf(id, sizeof id, "%.17s", givenId != nullptr ? givenId : "");
    char composed[StoGivenPointC::kTextSize + 8] = {};
    if ((affixMode == 1 || affixMode == 2) && affix != nullptr) {
        char shortAffix[8] = {};
        // At most five characters of the affix are used, so at least 11 are left for the id.
        std::snprintf(shortAffix, sizeof shortAffix, "%.5s", affix);
        const std::size_t affixLength = std::strlen(shortAffix);
        std::size_t idLength = std::strlen(id);
        const char* kept = id;
        // The id gives way from its start so that affix and id fit in 16 characters.
        if (affixLength + idLength > kRecordTextLength) {
            kept += affixLength + idLength - kRecordTextLength;
            idLength = kRecordTextLength - affixLength;
        }
        if (affixMode == 1) {
            std::snprintf(composed, sizeof composed, "%s%s", shortAffix, kept);
        } else {
            std::snprintf(composed, sizeof composed, "%s%s", kept, shortAffix);
        }
    } else {
        std::snprintf(composed, sizeof composed, "%s", id);
    }
    // Without an affix mode, a 17-character id loses its last character here, while the affix
    // branch has already shortened it from the start.
    std::snprintf(out, size, "%.16s", composed);
}

StakeOutApplC::StakeOutApplC() : StakeOutApplC(false) {}

StakeOutApplC::StakeOutApplC(bool bearingMode) : title_(kTitleTextId), bearingMode_(bearingMode ? 1 : 0)
{
    // Only the state is set here; its dialog is not built until start() calls setState().
    record_.programState = bearingMode ? kBearingEntry : kBeginPanel;
}

StakeOutApplC::~StakeOutApplC()
{
    // The ended state makes stop() delete the state dialog instead of keeping it for another
    // start.
    if (getState() != kEnded || started_ != 0) {
        setState(kEnded);
        stop();
    }
    // A state dialog left off the stack is still the program's.
    delete stateDialog_;
    stateDialog_ = nullptr;
    deleteAllDialogs();
}

std::int16_t StakeOutApplC::dialogIdOfState(std::uint32_t state)
{
    switch (state) {
    case kBeginPanel: return InitDlgC::kDialogId;
    case kTargetView: return StoCoordViewDlgC::kDialogId;
    case kCoordinateEntry: return StoCoordEntryDlgC::kDialogId;
    case kMeasuring: return StoComputeDlgC::kDialogId;
    case kBearingEntry: return StoManualEntryDlgC::kDialogId;
    case kBearingStakeout: return StoManualComputeDlgC::kDialogId;
    // An id of 0 tells setState() that there is no dialog to build.
    default: return 0;
    }
}

DialogAdgC* StakeOutApplC::createStateDialog(std::uint32_t state)
{
    switch (state) {
    case kBeginPanel:
        // The panel receives the address of a member, so the program has to live at least as long
        // as the panel.
        return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &continueCommand_, kProgramId);
    case kTargetView: return new StoCoordViewDlgC(this);
    case kCoordinateEntry: return new StoCoordEntryDlgC(this);
    case kMeasuring: return new StoComputeDlgC(this);
    case kBearingEntry: return new StoManualEntryDlgC(this);
    case kBearingStakeout: return new StoManualComputeDlgC(this);
    default: return nullptr;
    }
}

// Changes the record and the dialog pointer but not the stack. A caller that replaces a dialog
// must save the old pointer first, then push the new dialog and dispose of the old one itself.
bool StakeOutApplC::setState(std::uint32_t state)
{
    const std::uint32_t old = getState();
    // The record is reset on leaving the begin panel for a working state, and also when the
    // bearing entry is set again from itself, as start() does in bearing mode. Going from the
    // begin panel straight to the end does not reset it.
    if ((old == kBeginPanel && state != kBeginPanel && state != kEnded) ||
        (old == kBearingEntry && state == kBearingEntry)) {
        record_.reset();
    } else if (old == kMeasuring) {
        // The result has to be read now, while stateDialog_ still points to the measuring dialog.
        auto* measuring = dynamic_cast<StoComputeDlgC*>(stateDialog_);
        if (measuring != nullptr && measuring->getResult() == StoComputeDlgC::kPointSearchStarted) {
            record_.pointSearch.updateCount();
        }
    }
    // The state is written after the reset above, so the reset cannot overwrite it.
    record_.programState = state;
    const std::int16_t dialogId = dialogIdOfState(state);
    // A dialog that already has the wanted id is reused, which is how the one kept by stop() comes
    // back on the next start.
    if (dialogId == 0 || (stateDialog_ != nullptr && stateDialog_->getId() == dialogId)) {
        return true;
    }
    DialogAdgC* dialog = createStateDialog(state);
    if (dialog == nullptr) {
        teskDbgLogPrintf("STAKEOUT", "", "no dialog for state %u", static_cast<unsigned>(state));
        teskBeepAlarm();
        // stateDialog_ has not been changed yet, so putting the state back is enough to make the
        // two match again.
        record_.programState = old;
        return false;
    }
    // The old dialog leaves the stack with the change of state and is deleted there.
    stateDialog_ = dialog;
    return true;
}

void StakeOutApplC::popToStateDialog()
{
    // If the state dialog is not on the stack, the loop empties the stack and deletes everything
    // it pops.
    while (DialogAdgC* top = popDialog()) {
        if (top == stateDialog_) {
            return;
        }
        delete top;
    }
}

void StakeOutApplC::goToState(std::uint32_t state, CommandC** command)
{
    // The slot is filled first, so the request counts as handled even when the new dialog cannot
    // be built.
    replaceCommand(command, new NopCmdC(0));
    const std::uint32_t oldState = getState();
    DialogAdgC* previous = stateDialog_;
    // An unchanged pointer means the dialog already suits the state, and popping it would take it
    // off the screen.
    if (!setState(state) || stateDialog_ == previous) {
        return;
    }
    // The previous state's dialog, and whatever was over it, give way to the new one.
    while (DialogAdgC* top = popDialog()) {
        // The previous dialog leaves the stack but is not deleted yet, because it is needed again
        // if the push fails.
        if (top == previous) {
            break;
        }
        delete top;
    }
    if (pushDialog(stateDialog_)) {
        delete previous;
        return;
    }
    teskDbgLogPrintf("STAKEOUT", "", "dialog %d not opened", stateDialog_->getId());
    teskBeepAlarm();
    // setState() has already changed both dialog and state, so both are put back together before
    // the old dialog is pushed again.
    delete stateDialog_;
    stateDialog_ = previous;
    record_.programState = oldState;
    if (previous != nullptr) {
        pushDialog(previous);
    }
}

void StakeOutApplC::endProgram(CommandC** command)
{
    // The state dialog survives this call; stop() deletes it once it finds the ended state.
    setState(kEnded);
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    leave->setTarget(this);
    replaceCommand(command, leave);
}

bool StakeOutApplC::start()
{
    bool started = true;
    if (getState() == kEnded) {
        // Started again after its end: the begin panel first.
        started = setState(kBeginPanel);
    } else {
        // Setting the current state again builds its dialog on the first start and finds the kept
        // one on a later start.
        started = setState(getState());
    }
    // After stop() the kept dialog is off the stack and must be pushed again; one already on top
    // must not be pushed twice.
    if (stateDialog_ != nullptr && topDialog() != stateDialog_) {
        started = pushDialog(stateDialog_) && started;
    }
    if (topDialog() != nullptr && !UserApplicationC::start()) {
        DialogAdgC* top = popDialog();
        // The state dialog only leaves the stack here, since stateDialog_ still owns it.
        if (top != stateDialog_) {
            delete top;
        }
        started = false;
    }
    // Set after a failed start as well; resume() and the destructor read it.
    started_ = 1;
    return started && topDialog() != nullptr;
}

bool StakeOutApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    started_ = 0;
    if (getState() == kEnded) {
        while (DialogAdgC* top = popDialog()) {
            // The state dialog may be on the stack or off it, so the loop spares it and it is
            // deleted exactly once afterwards.
            if (top != stateDialog_) {
                delete top;
            }
        }
        delete stateDialog_;
        stateDialog_ = nullptr;
        return stopped;
    }
    // The FNC menu and any other dialog over the state dialog go; the state dialog is kept for the next start.
    popToStateDialog();
    return stopped;
}

bool StakeOutApplC::resume()
{
    bool resumed = UserApplicationC::resume();
    if (stateDialog_ != nullptr) {
        resumed = stateDialog_->isValid() && resumed;
    }
    // A running program with an empty stack has nothing to show, so this fails whatever the base
    // class returned.
    if (started_ != 0 && getState() != kEnded && topDialog() == nullptr) {
        return false;
    }
    return resumed;
}

void StakeOutApplC::handleEvent(EventC* event, CommandC** command)
{
    switch (event->getType()) {
    case EventC::Key: {
        *command = nullptr;
        // The next handler gets the key first, so ESC, the user keys and FNC act here only when it
        // issued no command.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
            if (key == ui_keys::kEsc) {
                onEscape(command);
            } else if (key == ui_keys::kUser1 || key == ui_keys::kUser2) {
                onUserKey(key, command);
            } else if (key == ui_keys::kFnc) {
                openFncMenu(command);
            }
        }
        break;
    }
    case EventC::Measurement:
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        // In the two states that stake out, an unanswered measurement is marked as handled by a
        // no-operation; in the others the slot stays empty.
        if (*command == nullptr && (getState() == kMeasuring || getState() == kBearingStakeout)) {
            *command = new NopCmdC(0);
        }
        break;
    default: UserApplicationC::handleEvent(event, command); return;
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void StakeOutApplC::onEscape(CommandC** command)
{
    // ESC goes back one step, for example from coordinate entry to measuring and from there to the
    // begin panel. In the target view nothing happens here and the slot stays empty.
    switch (getState()) {
    case kBeginPanel: endProgram(command); break;
    case kCoordinateEntry: goToState(kMeasuring, command); break;
    case kMeasuring: goToState(kBeginPanel, command); break;
    case kBearingEntry:
    case kBearingStakeout:
        // In bearing mode the program began with the bearing entry, so there is no measuring
        // dialog to return to.
        if (isBearingMode()) {
            endProgram(command);
        } else {
            goToState(kMeasuring, command);
        }
        break;
    default: break;
    }
}

void StakeOutApplC::onUserKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(key);
    // This function is carried out here so that the record can be refreshed and both computations
    // repeated right after the switch. Every other function goes to runFncFunction().
    if (function == kFncEdmTarget) {
        switchEdmTarget(kProgramId, true, false);
        record_.refreshAllAndComputeBoth();
        if (*command == nullptr) {
            *command = new UserCmdC(CommandC::User, 0);
        }
        return;
    }
    runFncFunction(function, kProgramId, command);
}

void StakeOutApplC::openFncMenu(CommandC** command)
{
    auto* push = new DlgCmdC(kFncDialogId);
    push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
    // With an application set, handleCommand() leaves the request as it is, unless an FNC, PIN or
    // PUK dialog is on top.
    push->setApplication(this);
    push->setTarget(this);
    replaceCommand(command, push);
}

void StakeOutApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    CommandC* issued = *command;
    DialogAdgC* top = topDialog();
    switch (issued->getType()) {
    case StoCmdC::kMeasuring:
    case StoCmdC::kBearingEntry:
    case StoCmdC::kBearingStakeout:
    case StoCmdC::kTargetView:
    case StoCmdC::kCoordinateEntry:
        // The type number alone does not prove the class, so a different command with the same
        // number falls through to the base class.
        if (const auto* stakeout = dynamic_cast<const StoCmdC*>(issued)) {
            onStakeoutCommand(*stakeout, command);
            return;
        }
        break;
    case CommandC::User:
        // Only the begin panel's own start command starts the stake-out.
        if (top != nullptr && top->getId() == InitDlgC::kDialogId && issued->getTarget() == top) {
            startFromBeginPanel(command);
            return;
        }
        break;
    case CommandC::Dlg: {
        auto* request = static_cast<DlgCmdC*>(issued);
        const std::int16_t topId = top != nullptr ? top->getId() : 0;
        // Requests from the FNC, PIN and PUK dialogs, or without an application, are claimed for
        // this program. Claimed or not, a dialog command returns from here and does not reach the
        // base class handler.
        if (topId == kFncDialogId || topId == kPinDialogId || topId == kPukDialogId ||
            request->getApplication() == nullptr) {
            claimDialogCommand(issued);
        }
        return;
    }
    default: break;
    }
    UserApplicationC::handleCommand(command);
}

void StakeOutApplC::onStakeoutCommand(const StoCmdC& command, CommandC** slot)
{
    // The command is the object in the slot, which goToState() and endProgram() replace, so it
    // must not be read after either call.
    const std::uint32_t result = command.result;
    // A result has meaning only together with the type: 1 from measuring opens the coordinate
    // entry, while 1 from the target view goes back to measuring. A result not listed, such as 3
    // from measuring, leaves both state and slot alone.
    switch (command.getType()) {
    case StoCmdC::kMeasuring:
        if (result == 1) {
            goToState(kCoordinateEntry, slot);
        } else if (result == 2) {
            goToState(kBearingEntry, slot);
        } else if (result == 4) {
            goToState(kTargetView, slot);
        }
        return;
    case StoCmdC::kBearingEntry:
        if (result == 1) {
            if (isBearingMode()) {
                endProgram(slot);
            } else {
                goToState(kMeasuring, slot);
            }
        } else if (result == 2) {
            goToState(kBearingStakeout, slot);
        }
        return;
    case StoCmdC::kBearingStakeout:
        if (result == 1) {
            goToState(kBearingEntry, slot);
        } else if (result == 2) {
            if (isBearingMode()) {
                endProgram(slot);
            } else {
                goToState(kMeasuring, slot);
            }
        }
        return;
    case StoCmdC::kTargetView:
        if (result == 1) {
            goToState(kMeasuring, slot);
        }
        return;
    case StoCmdC::kCoordinateEntry:
        if (result == 1 || result == 2) {
            goToState(kMeasuring, slot);
        }
        return;
    default: return;
    }
}

void StakeOutApplC::startFromBeginPanel(CommandC** command)
{
    // The cast relies on handleCommand() having checked the id of the top dialog. If steps are
    // still missing, the panel stays open and the start command is replaced by a no-operation.
    if (!static_cast<InitDlgC*>(topDialog())->completeMissingSteps(true)) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // The search comes before loadFoundTarget(), whose answer decides targetFound.
    record_.pointSearch.searchNow(record_.searchPattern, StakeoutCalcC::kSearchKind);
    record_.pointSearch.updateCount();
    record_.targetFound = record_.loadFoundTarget() ? 1 : 0;
    goToState(kMeasuring, command);
}

bool StakeOutApplC::recordStakeout(const StoGivenPointC& point)
{
    char job[StoGivenPointC::kTextSize] = {};
    toRecordText(record_.jobName, job);
    // The time is read once, so all records stamped here carry the same time however long the
    // stores take.
    const DateTimeC now = getInstrumentDateTime();
    auto stamp = [&](FSFieldbookItemC& item) {
        item.setJobName(job);
        item.setDateTime(now);
        item.setApplicationId(kProgramId);
        item.setApplicationSubId(0);
    };

    FSStakeoutGivenPointC given;
    stamp(given);
    given.setPointId(point.pointId);
    given.setEast(point.east);
    given.setNorth(point.north);
    given.setHeight(point.height);
    // The result is carried through the function: once a store fails, the later stores that depend
    // on it are skipped and false is returned.
    bool result = given.store();

    char measuredId[StoGivenPointC::kTextSize] = {};
    const UserSettingsStoreC& settings = UserSettingsStoreC::getInstance();
    char affix[UserSettingsStoreC::kAffixLength + 1] = {};
    if (settings.getPointIdAffix(affix, sizeof affix) < 0) {
        affix[0] = '\0';
    }
    // The given point keeps its plain id; only the measurement carries the affix.
    buildStakeoutPointId(point.pointId, settings.getPointIdAffixMode(), affix, measuredId, sizeof measuredId);

    FSMeasurementC measurement;
    stamp(measurement);
    measurement.setPointId(measuredId);
    measurement.setMode(0);
    measurement.setTargetHeight(record_.reflectorHeight);
    // HUGE_VAL means no distance. The value is handed to the measurement either way, and the
    // distance flag says whether it counts.
    const bool withDistance = record_.slopeDistanceAtDistance != HUGE_VAL;
    // Status 324 at 0 records both angles latched with the distance, at 1 (or unreadable) the current ones.
    const bool latched = withDistance && readStatus(status::distanceReading, 1) == 0;
    // Without a distance the current angles are taken even when the status is 0, since none were
    // latched with it.
    measurement.setHz(latched ? record_.hzAtDistance : record_.hz);
    measurement.setSlopeDistance(record_.slopeDistanceAtDistance);
    measurement.setV(latched ? record_.vAtDistance : record_.v);
    measurement.setDistanceFlag(withDistance);
    // The status is inverted: 0, or a status that cannot be read, sets the flag for right.
    measurement.setHzRightFlag(readStatus(status::hzCounterClockwise, 0) == 0);
    measurement.setHzCorrectionFlag(readStatus(status::hzCorrection, 0) != 0);
    measurement.setSecondCorrectionFlag(readStatus(status::secondCorrection, 0) != 0);
    measurement.setCompensatorFlag(readStatus(status::compensatorOn, 0) != 0);
    measurement.setThirdCorrectionFlag(readStatus(status::standingAxisCorrection, 0) != 0);
    measurement.setPrismConstant(readSystemValue(systemValue::prismConstant));
    measurement.setEdmMode(readStatus(status::edmMode, 0));
    measurement.setPrismType(readStatus(status::reflectorType, 0));
    // Any other status leaves out the offset record, the measurement and the use count, but the
    // result record below is still stored if the given point was.
    if (readStatus(status::recordTarget, 0) == 0) {
        save3DOffsetRecord(kProgramId, 0, UIStringC(point.pointId), false);
        if (result) {
            result = measurement.store();
        }
        // Counted even when the store failed.
        countApplicationUse(kProgramId);
    }

    if (result) {
        FSStakeoutResultC stakeout;
        stamp(stakeout);
        stakeout.setValue1(record_.eastDifference);
        stakeout.setValue2(record_.northDifference);
        stakeout.setValue3(record_.heightDifference);
        result = stakeout.store();
    }

    // Both must be 1 for the offset to be switched off after this point; an active offset in
    // another mode stays on. This happens whether or not the stores succeeded.
    if (readStatus(status::offsetActive, 0) == 1 && readStatus(status::offsetMode, 0) == 1) {
        teskSetStatus(status::offsetActive, 0);
        teskSetStatus(status::offsetMode, 0);
    }
    return result;
}

bool StakeOutApplC::outputMeasurement(const UIStringC& pointId)
{
    char id[StoGivenPointC::kTextSize] = {};
    // An id without an 8-bit form becomes empty, and the measurement is still output.
    toRecordText(pointId, id);
    return outputMeasurementRecord(id) == 1;
}

void StakeOutApplC::refreshAfterRecord()
{
    // The reset comes before readMeasurement(), so the record is read afterwards and the
    // differences are computed from what was read.
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    record_.readMeasurement();
    record_.computeDifferences();
    record_.computePolarDifferences();
}
