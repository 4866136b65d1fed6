/*
 * Drives the construction program as a state machine: the state in data_ selects a dialog,
 * setState builds it, and start() or a dialog command puts it on the stack. Key and measurement
 * events go to the next handler first; a resulting command becomes a sub-application call or a
 * dialog change. current_ is the state's dialog, and currentKept_ tells whether this object or the
 * stack must delete it, so the flag has to follow that dialog on and off the stack. The first
 * start compares job, station and orientation with the newest records and writes what is missing.
 */
#include "programs/cogo/ConstructionApplC.h"

#include <cmath>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "datamgr/JseApplC.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUserIteratorC.h"
#include "platform/Angles.h"
#include "programs/cogo/CnsDialogs.h"
#include "programs/cogo/CnsMessageBoxes.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kSameStation = 0.00005;
constexpr double kSameOrientation = 0.00002;
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;
constexpr std::size_t kTextSize = 64;

// Yields HUGE_VAL for a value that cannot be read; within() then fails, so an unreadable
// coordinate or instrument height counts as a changed station.
double readValue(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

bool readText(unsigned short id, char (&text)[kTextSize])
{
    text[0] = '\0';
    const bool read = teskGetSysAscii(id, text) == 0;
    text[kTextSize - 1] = '\0';
    return read;
}

// Both limits are excluded: against 100.0 with 0.00005, 100.00004 passes and 100.00006 does not.
// Two HUGE_VAL values fail as well, since infinity is not greater than infinity.
bool within(double stored, double current, double tolerance)
{
    return stored > current - tolerance && stored < current + tolerance;
}

bool stationMatches(const FSStationC& station, const char* stationId)
{
    if (std::strcmp(station.getStationNr(), stationId) != 0) {
        return false;
    }
    if (station.getEast() == HUGE_VAL || station.getNorth() == HUGE_VAL ||
        !within(station.getEast(), readValue(systemValue::stationEast), kSameStation) ||
        !within(station.getNorth(), readValue(systemValue::stationNorth), kSameStation)) {
        return false;
    }
    // A record without a height is accepted on east and north; the instrument height below has no
    // such exception, so an unset one fails the match.
    if (station.getHeight() != HUGE_VAL &&
        !within(station.getHeight(), readValue(systemValue::stationHeight), kSameStation)) {
        return false;
    }
    return within(station.getInstrumentHeight(), readValue(systemValue::instrumentHeight), kSameStation);
}

// The sort runs by record id, and the first hit is taken as the newest. A job without a record of
// the type gives a default key, which callers must test with isValid().
FSRecordKeyT newestKeyOfType(const char* jobName, int itemType)
{
    FSUserIteratorC cursor;
    cursor.queryBuilder().setJobName(jobName);
    cursor.addItemType(itemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.first(false)) {
        return FSRecordKeyT();
    }
    return cursor.getKey();
}

} // namespace

ConstructionApplC::ConstructionApplC()
{
    teskMeasAngle();
    data_.setState(kCreated);
}

ConstructionApplC::~ConstructionApplC()
{
    if (data_.state != kTerminated || started_) {
        data_.setState(kTerminated);
        stop();
    }
    deleteAllDialogs();
    // A dialog that is not kept belongs to the stack, so deleting it here too would free it twice.
    if (currentKept_) {
        delete current_;
    }
    current_ = nullptr;
}

// States without a dialog, such as kCreated and kTerminated, give 0. The ids must pair with
// newDialogFor, because setState builds a new dialog when the id differs from that of current_.
std::int16_t ConstructionApplC::dialogIdOf(std::int32_t state)
{
    switch (state) {
    case kStartMenu: return CnsStartDlgC::kDialogId;
    case kMeasureStart: return CnsMeasStartPntDlgC::kDialogId;
    case kMeasureEnd: return CnsMeasEndPntDlgC::kDialogId;
    case kEnterStart: return CnsEnterStartPntEnhC::kDialogId;
    case kEnterEnd: return CnsEnterEndPntEnhC::kDialogId;
    case kPlausibility: return CnsPlausibilityCheckDlgC::kDialogId;
    case kAsBuilt: return CnsAsBuiltCheckDlgC::kDialogId;
    case kShiftLine: return CnsShiftLineDlgC::kDialogId;
    case kLayout: return CnsLayoutDlgC::kDialogId;
    default: return 0;
    }
}

DialogAdgC* ConstructionApplC::newDialogFor(std::int32_t state)
{
    switch (state) {
    case kStartMenu: return new CnsStartDlgC(this);
    case kMeasureStart: return new CnsMeasStartPntDlgC(this);
    case kMeasureEnd: return new CnsMeasEndPntDlgC(this);
    case kEnterStart: return new CnsEnterStartPntEnhC(this);
    case kEnterEnd: return new CnsEnterEndPntEnhC(this);
    case kPlausibility: return new CnsPlausibilityCheckDlgC(this);
    case kAsBuilt: return new CnsAsBuiltCheckDlgC(this);
    case kShiftLine: return new CnsShiftLineDlgC(this);
    case kLayout: return new CnsLayoutDlgC(this);
    default: return nullptr;
    }
}

bool ConstructionApplC::setState(std::int32_t state)
{
    data_.setState(state);
    const std::int16_t id = dialogIdOf(state);
    if (id == 0) {
        return true;
    }
    // A dialog with the right id is reused with its contents; going from kLayout to kAsBuilt, 9620
    // against 9640, builds a new one.
    if (current_ == nullptr || current_->getId() != id) {
        // A kept dialog of another state is ours to delete; one on the stack leaves it by the next replace.
        if (currentKept_) {
            delete current_;
        }
        current_ = newDialogFor(state);
        currentKept_ = true;
    }
    return true;
}

void ConstructionApplC::writeStamp()
{
    char job[kTextSize] = {};
    readText(systemText::currentJob, job);
    teskSetSysAscii(systemText::stampedJobName, job);
    teskSetSysValue(systemValue::stampedDateTime, static_cast<double>(getInstrumentDateTime().getValue()), false);
}

bool ConstructionApplC::start()
{
    resetDistance();
    if (data_.state == kTerminated) {
        data_.setState(kCreated);
    } else {
        setState(data_.state);
        // Restarting in a state such as kLayout pushes the dialog that stop() took off. If it
        // stayed on the stack under a page that stop() removed, it is already on top and must not
        // be pushed twice.
        if (data_.state != kCreated && current_ != nullptr && topDialog() != current_) {
            if (pushDialog(current_)) {
                currentKept_ = false;
            }
        }
    }
    if (data_.state == kCreated) {
        // The checks run at once, so that the program opens with its start menu.
        runStartupChecks();
        setState(data_.state);
        if (current_ != nullptr && pushDialog(current_)) {
            currentKept_ = false;
        }
    } else {
        writeStamp();
    }
    // When the base class cannot start, the top dialog comes off again; current_ goes back to
    // being kept, so that a later start() can push it.
    if (topDialog() != nullptr && !UserApplicationC::start()) {
        DialogAdgC* top = popDialog();
        if (top == current_) {
            currentKept_ = true;
        } else {
            delete top;
        }
        return false;
    }
    started_ = true;
    return true;
}

bool ConstructionApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    started_ = false;
    if (data_.state == kTerminated) {
        // At termination the whole stack is emptied. current_ is skipped in the loop and deleted
        // once after it, whether it was on the stack or kept.
        while (DialogAdgC* top = popDialog()) {
            if (top != current_) {
                delete top;
            }
        }
        delete current_;
        current_ = nullptr;
        currentKept_ = false;
        return stopped;
    }
    // For a pause, the function menu is thrown away first, so that the state's dialog under it
    // comes to the top and can be kept for the next start().
    if (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    if (DialogAdgC* top = popDialog()) {
        if (top == current_) {
            currentKept_ = true;
        } else {
            delete top;
        }
    }
    return stopped;
}

bool ConstructionApplC::resume()
{
    if (!UserApplicationC::resume() || data_.state == kBuilding) {
        return false;
    }
    return current_ == nullptr || current_->isValid();
}

void ConstructionApplC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        return;
    }
    const std::uint32_t type = event->getType();
    if (type != EventC::Key && type != EventC::Measurement) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    // The next handler sees the event before the program: a key reaches handleKey only if no
    // command came of it, and the face is checked after the measurement has been passed on.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (type == EventC::Key) {
        if (*command == nullptr) {
            handleKey(KeyEvtC::fromEvent(event)->getKeyCode(), command);
        }
    } else {
        checkFace();
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void ConstructionApplC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: handleEscape(command); return;
    case measure_keys::kUser1:
    case measure_keys::kUser2: handleUserKey(key, command); return;
    case measure_keys::kFnc: openFunctionMenu(command); return;
    default: return;
    }
}

void ConstructionApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::Appl: startSubApplication(*command); return;
    case CommandC::Dlg: claimDialog(*command); return;
    default: UserApplicationC::handleCommand(command); return;
    }
}

void ConstructionApplC::startSubApplication(CommandC* command)
{
    auto* call = static_cast<ApplCmdC*>(command);
    // The number waits in the shared data: 1 calls JseApplC, 2 EdmSetupApplC, and another number
    // leaves the command's own request. Clearing it afterwards keeps a later Appl command from
    // starting the same one again.
    switch (data_.subApplicationRequest) {
    case 1: call->setRequest(new JseApplC(kProgramId), ApplCmdC::Call); break;
    case 2: call->setRequest(new EdmSetupApplC(), ApplCmdC::Call); break;
    default: break;
    }
    data_.subApplicationRequest = 0;
    command->setTarget(this);
}

void ConstructionApplC::claimDialog(CommandC* command)
{
    auto* change = static_cast<DlgCmdC*>(command);
    const DialogAdgC* top = topDialog();
    const std::int16_t topId = top != nullptr ? top->getId() : 0;
    change->setApplication(this);
    if (change->getDialog() != nullptr) {
        // A page that the function menu opens takes the menu's place, so that the state's dialog lies under
        // the page and shows again when the page closes.
        if (topId == FncDlgC::kDialogId && change->getOperation() == DlgCmdC::Push) {
            change->setRequest(change->getDialog(), DlgCmdC::Replace);
        }
        return;
    }
    // The function menu and the PIN and PUK dialogs go on top; any other request shows the state's dialog.
    if (topId == FncDlgC::kDialogId || topId == kPinDialogId || topId == kPukDialogId) {
        return;
    }
    // A state changed by a dialog takes effect here: if it went from kStartMenu to kMeasureStart,
    // id 9500 no longer equals 9520, so a new dialog is built to replace the menu.
    setState(data_.state);
    if (current_ == nullptr) {
        return;
    }
    if (current_ != top && holdsDialog(current_)) {
        // The state's dialog lies under the page that asks: the page goes and the dialog shows again.
        change->setRequest(nullptr, DlgCmdC::Pop);
        return;
    }
    change->setRequest(current_, DlgCmdC::Replace);
    currentKept_ = false;
}

// The order matters: the job comes first because station and orientation are looked up in it, the
// stamp follows so that it names a newly chosen default job, and the station precedes the
// orientation, whose match depends on the station record before it.
void ConstructionApplC::runStartupChecks()
{
    data_.setState(kStartMenu);
    if (!isCurrentJobUsable()) {
        selectDefaultJob(true);
    }
    writeStamp();
    if (!isStationRecorded()) {
        saveCurrentStation(kProgramId, kStartStationSubId, false);
    }
    if (!isOrientationRecorded()) {
        FSRecordKeyT unset;
        writeOrientationRecordIfMissing(kProgramId, kStartOrientationSubId, unset);
    }
}

// In state kTerminated, stop() deletes the dialogs instead of keeping one for a restart.
void ConstructionApplC::leave(CommandC** command)
{
    data_.setState(kTerminated);
    replaceCommand(command, newReturnCommand());
}

void ConstructionApplC::restoreJobSystem()
{
    data_.restoreJobSystemStation();
    if (!data_.applyStationToInstrument()) {
        CnsNoStationCalcPossibleMsgBoxC box;
        box.doModal();
        return;
    }
    if (!data_.storeStationAndOrientation()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
}

// The dialog is already in the command, so claimDialog leaves it as it is; that is why the
// ownership flag is cleared here.
void ConstructionApplC::goBackTo(std::int32_t state, CommandC** command)
{
    setState(state);
    replaceCommand(command, newDialogCommand(current_, DlgCmdC::Replace));
    static_cast<DlgCmdC*>(*command)->setApplication(this);
    currentKept_ = false;
    (*command)->setTarget(this);
}

void ConstructionApplC::handleEscape(CommandC** command)
{
    switch (data_.state) {
    case kStartMenu: leave(command); return;
    case kMeasureStart:
    case kMeasureEnd:
    case kPlausibility:
    case kAsBuilt:
    case kLayout: {
        CnsSureToTermDlgC question;
        if (question.doModal() == 0) {
            consumeCommand(command, this);
            return;
        }
        // leave() overwrites data_.state with kTerminated, so the old state must be copied first;
        // otherwise the test below would take the second branch for kLayout too.
        const std::int32_t state = data_.state;
        leave(command);
        // These two states work in the line system, so the station goes back to the job's system,
        // in the instrument and in the records; the earlier states put back just the instrument's
        // height and station.
        if (state == kAsBuilt || state == kLayout) {
            restoreJobSystem();
        } else {
            data_.restoreInstrumentHeight();
            data_.restoreInstrumentStation();
        }
        return;
    }
    case kEnterStart: goBackTo(kMeasureStart, command); return;
    case kEnterEnd: goBackTo(kMeasureEnd, command); return;
    case kShiftLine: goBackTo(kAsBuilt, command); return;
    default: return;
    }
}

void ConstructionApplC::handleUserKey(std::uint32_t key, CommandC** command)
{
    const int function = getUserKeyFunction(key);
    if (function == kFncEdmTarget) {
        switchEdmTarget(kProgramId, true, false);
        if (*command == nullptr) {
            *command = new UserCmdC(CommandC::User, 0);
        }
        return;
    }
    runFncFunction(function, kProgramId, command);
}

void ConstructionApplC::openFunctionMenu(CommandC** command)
{
    replaceCommand(command, newFncMenuCommand(kProgramId));
    (*command)->setTarget(this);
}

void ConstructionApplC::checkFace()
{
    if (readStatus(status::telescopeFace, 0) == 1) {
        CnsWrongFaceDlgC box;
        box.doModal();
    }
}

bool ConstructionApplC::isCurrentJobUsable()
{
    char job[kTextSize] = {};
    if (!readText(systemText::currentJob, job)) {
        return false;
    }
    const UIStringC name(job);
    // The name must convert to ASCII within 18 bytes; a name that does not, is empty or holds "*"
    // makes the startup checks select the default job.
    char ascii[18] = {};
    if (!name.toAscii(ascii, sizeof ascii) || ascii[0] == '\0' || std::strchr(ascii, '*') != nullptr) {
        return false;
    }
    return jobHasCorrections(ascii);
}

bool ConstructionApplC::jobHasCorrections(const char* jobName)
{
    if (FSJobC::loadByName(jobName) == nullptr) {
        return false;
    }
    FSUserIteratorC cursor;
    cursor.queryBuilder().setJobName(jobName);
    cursor.addItemType(FSCorrectionsC::kItemType);
    return cursor.first(false) && cursor.getNumOfEntries() > 0;
}

bool ConstructionApplC::isStationRecorded()
{
    char job[kTextSize] = {};
    char station[kTextSize] = {};
    if (!readText(systemText::currentJob, job) || !readText(systemText::stationPointId, station)) {
        return false;
    }
    return matchesLastStation(job, station);
}

// Just the newest station record counts: with A and then B recorded, a return to A does not match,
// so A is recorded once more.
bool ConstructionApplC::matchesLastStation(const char* jobName, const char* stationId)
{
    const FSRecordKeyT key = newestKeyOfType(jobName, FSStationC::kItemType);
    FSStationC station;
    return key.isValid() && station.load(key) && stationMatches(station, stationId);
}

bool ConstructionApplC::isOrientationRecorded()
{
    char job[kTextSize] = {};
    char station[kTextSize] = {};
    char backsight[kTextSize] = {};
    if (!readText(systemText::currentJob, job) || !readText(systemText::stationPointId, station) ||
        !readText(systemText::targetPointId, backsight)) {
        return false;
    }
    return matchesLastOrientation(job, station, backsight);
}

// Angles on both sides of zero are brought together first: 6.28318 recorded and 0.00001 current
// differ by more than pi, so a full turn comes off the recorded one and both lie near 0.
bool ConstructionApplC::orientationMatches(double recorded, double current)
{
    if (std::fabs(recorded - current) > angles::kTruncatedPi) {
        if (recorded - current > 0) {
            recorded -= angles::kTruncatedTwoPi;
        } else {
            current -= angles::kTruncatedTwoPi;
        }
    }
    return current - kSameOrientation <= recorded && recorded <= current + kSameOrientation;
}

bool ConstructionApplC::matchesLastOrientation(const char* jobName, const char* stationId, const char* backsightId)
{
    const FSRecordKeyT key = newestKeyOfType(jobName, FSOrientationResultC::kItemType);
    FSOrientationResultC orientation;
    if (!key.isValid() || !orientation.load(key)) {
        return false;
    }
    FSRecordKeyT cached;
    // The orientation belongs to the station recorded before it, so that station must match the
    // current one as well; an equal angle from another station does not count.
    const FSRecordKeyT stationKey = orientation.getPreviousKeyOfType(FSStationC::kItemType, cached);
    FSStationC station;
    if (!stationKey.isValid() || !station.load(stationKey) || !stationMatches(station, stationId)) {
        return false;
    }
    if (std::strcmp(orientation.getPointId(), backsightId) != 0) {
        return false;
    }
    // The two codes run opposite: a nonzero record status goes with instrument status 0, so 1 and
    // 0 agree while 0 and 0 do not.
    const bool faceSet = readStatus(status::orientationFace, 0) == 0;
    if ((orientation.getStatus() != 0) != faceSet) {
        return false;
    }
    return orientationMatches(orientation.getOrientation(), readValue(systemValue::orientationAngle));
}
