/*
 * Gives a program its start panel, with steps for job, station, orientation and tolerances, and
 * works out which of them are already done. Keys and lines both end in handleCommand, which starts
 * the matching step or, for the start command, fills in what is missing. updateStates sets the
 * flags, mostly by comparing the newest records of the current job with what the instrument holds
 * now, and computeStatus packs them into status_ for start and completeMissingSteps. The steps
 * build on each other: no station counts without a job, and no orientation without a station.
 */
#include "programs/setup/InitDlgC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/JseApplC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/SystemStarts.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolItemIteratorC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSUserIteratorC.h"
#include "jobdb/ProgramIds.h"
#include "platform/Angles.h"
#include "programs/setup/SetOrientationApplC.h"
#include "programs/setup/SetStationApplC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kToleranceProperty = 312;
constexpr int kStationSubId = 102;
constexpr int kOrientationSubId = 103;
constexpr int kFreeStationProgram = program_id::kFreeStation;
// Half-widths of the bands that within() tests, with the limits themselves left out. A stored
// easting of 100.00000 matches a current 100.00004 but not 100.00006.
constexpr double kSameStation = 5e-5;
constexpr double kSameOrientation = 2e-5;
constexpr double kSameAngleTolerance = 1e-5;
constexpr double kSameLengthTolerance = 1e-4;
constexpr int kSysTextBufferSize = 61;
constexpr const char* kUploadedSetName = "Uploaded";


// The current value in system units; the no-value double when it cannot be read.
double readValue(unsigned short id)
{
    double display = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

// A system text cut to a record's 16 characters; false when it cannot be read.
bool readText(unsigned short id, char (&out)[FSItemC::kTextSize])
{
    char text[kSysTextBufferSize] = {};
    out[0] = '\0';
    if (teskGetSysAscii(id, text) != 0) {
        return false;
    }
    // The last byte is forced to zero, so the copy below stops inside the buffer.
    text[kSysTextBufferSize - 1] = '\0';
    std::snprintf(out, sizeof out, "%.16s", text);
    return true;
}

bool readUIText(unsigned short id, UIStringC& out)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return false;
    }
    text[kSysTextBufferSize - 1] = '\0';
    out = UIStringC(text);
    return true;
}

// Strictly inside the band around the current value; a no-value current value never matches.
bool within(double stored, double current, double tolerance)
{
    return stored > current - tolerance && stored < current + tolerance;
}

bool isNoValue(double value) { return value == HUGE_VAL; }

bool hasToleranceFeature() { return teskHasProperty(kToleranceProperty); }

// The status reads 0 when records go to the job.
bool recordsGoToJob() { return readStatus(status::recordTarget, 0) == 0; }

// The key of the newest survey record of the type in the job; unset when there is none.
FSRecordKeyT newestKeyOfType(const char* jobName, int itemType)
{
    FSUserIteratorC cursor;
    cursor.queryBuilder().setJobName(jobName);
    cursor.addItemType(itemType);
    // This order puts the newest record first, so the first hit is the answer and no further
    // records are read.
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.first(false)) {
        return FSRecordKeyT();
    }
    return cursor.getKey();
}

// Tells whether a station record still describes the instrument's setup: same id, position, height
// and instrument height. One value that is off, or that the instrument cannot supply, makes the
// answer false.
bool stationMatchesInstrument(const FSStationC& station, const char* stationId)
{
    if (std::strcmp(station.getStationNr(), stationId) != 0) {
        return false;
    }
    if (isNoValue(station.getEast()) || isNoValue(station.getNorth()) ||
        !within(station.getEast(), readValue(systemValue::stationEast), kSameStation) ||
        !within(station.getNorth(), readValue(systemValue::stationNorth), kSameStation)) {
        return false;
    }
    // A record without a height is a plain position and matches whatever height the instrument
    // holds. East and north have no such exception.
    if (!isNoValue(station.getHeight()) &&
        !within(station.getHeight(), readValue(systemValue::stationHeight), kSameStation)) {
        return false;
    }
    return within(station.getInstrumentHeight(), readValue(systemValue::instrumentHeight), kSameStation);
}

// Orientations are compared across the full circle: 2 pi comes off the larger of two that lie more than pi apart.
bool sameOrientation(double stored, double current)
{
    // Without this step two directions on either side of zero would look a full circle apart. A
    // stored 6.28318 and a current 0.00001 differ by more than pi, so the stored one becomes about
    // -0.000005; the rest, about 0.000015, lies inside the band of 0.00002.
    if (std::fabs(stored - current) > angles::kTruncatedPi) {
        if (stored > current) {
            stored -= angles::kTruncatedTwoPi;
        } else {
            current -= angles::kTruncatedTwoPi;
        }
    }
    return within(stored, current, kSameOrientation);
}

void createRecord(const FSRecordKeyT& key, std::unique_ptr<FSItemC>* record)
{
    // A null pointer means the caller wants only the yes or no, so no record is built.
    if (record != nullptr) {
        *record = FSItemC::createByKey(key);
    }
}

} // namespace

InitDlgC::InitDlgC(std::int16_t dialogId, const UIStringC& title, std::int16_t startKeyId, CommandC* startCommand,
                   std::uint8_t programId)
    : UserDialogAdgC(dialogId, 0),
      titleText_(title),
      title_(kTitleId, &titleText_, nullptr),
      jobState_(kJobStateId, &jobStateText_, nullptr),
      stationState_(kStationStateId, &stationStateText_, nullptr),
      orientationState_(kOrientationStateId, &orientationStateText_, nullptr),
      jobName_(kJobNameId, &jobNameText_, nullptr),
      stationId_(kStationPointId, &stationIdText_, nullptr),
      backsightId_(kBacksightPointId, &backsightIdText_, nullptr),
      toleranceState_(kToleranceStateId, &toleranceStateText_, nullptr),
      softkeys_(kSoftkeysId),
      jobLine_(kJobLine, &panelCommand_),
      stationLine_(kStationLine, &panelCommand_),
      orientationLine_(kOrientationLine, &panelCommand_),
      toleranceLine_(kToleranceLine, &panelCommand_),
      startLine_(kStartLine, startCommand),
      programId_(programId),
      startKeyId_(startKeyId)
{
    title_.setAlignment(StringAdgC::kPadRight);
    // The panel only shows these; the surveyor changes them through the steps.
    for (LeafEdAdgC* field : {static_cast<LeafEdAdgC*>(&title_), static_cast<LeafEdAdgC*>(&jobState_),
                              static_cast<LeafEdAdgC*>(&stationState_), static_cast<LeafEdAdgC*>(&orientationState_),
                              static_cast<LeafEdAdgC*>(&jobName_), static_cast<LeafEdAdgC*>(&stationId_),
                              static_cast<LeafEdAdgC*>(&backsightId_), static_cast<LeafEdAdgC*>(&toleranceState_)}) {
        field->setReadOnly(true);
    }
    // Each key's label is the text of its id.
    for (std::int16_t key : {kJobKey, kStationKey, kOrientationKey, kIdleKey, kToleranceKey}) {
        softkeys_.addKey(key, &panelCommand_);
        softkeys_.setKeyText(key, static_cast<std::uint16_t>(key));
    }
    // The start key and the start line carry the same command, so isStartCommand must recognise
    // either of them as its source.
    softkeys_.addKey(startKeyId_, startCommand);
    softkeys_.setKeyText(startKeyId_, static_cast<std::uint16_t>(startKeyId_));
    // Everything reads as not set until updateStates has compared the records.
    setStateText(jobStateText_, false);
    setStateText(stationStateText_, false);
    setStateText(orientationStateText_, false);
    setStateText(toleranceStateText_, false);
}

InitDlgC::~InitDlgC()
{
    // The widgets read the member adapters, which go before the base deletes the tree.
    close();
}

void InitDlgC::handleEvent(EventC* event, CommandC** command)
{
    // Events other than keys go to the base unchanged; for a key the dialog itself sets the order
    // of the handlers.
    if (KeyEvtC::fromEvent(event) == nullptr) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // The panel's keys come after the next handler and act only if that one made no command.
    handlePanelKeys(event, command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void InitDlgC::handlePanelKeys(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command != nullptr) {
        return;
    }
    switch (key->getKeyCode()) {
    case ui_keys::kEsc: {
        // ESC leaves the program: a Return request without an application.
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        *command = leave;
        break;
    }
    case ui_keys::kUser1:
    case ui_keys::kUser2:
    case ui_keys::kFnc:
        // These keys have no function on the panel. The empty command marks them as used, so
        // nothing else acts on them.
        teskBeepAlarm();
        *command = new NopCmdC(0);
        break;
    default:
        break;
    }
}

// Brings both ways of choosing a step to one number: the pressed key's id for the softkeys, the
// line's own id for a line. Returns 0 when the command came from neither, which handleCommand
// treats as no step.
std::int16_t InitDlgC::stepOfCommand(const CommandC* command) const
{
    const EventHandlerC* target = command->getTarget();
    if (target == &softkeys_) {
        return softkeys_.getPressedKey();
    }
    for (const AutoNumTextAdgC* line : {&jobLine_, &stationLine_, &orientationLine_, &toleranceLine_, &startLine_}) {
        if (target == line) {
            return line->getId();
        }
    }
    return 0;
}

bool InitDlgC::isStartCommand(const CommandC* command) const
{
    const std::int16_t step = stepOfCommand(command);
    return (command->getTarget() == &softkeys_ && step == startKeyId_) || step == kStartLine;
}

void InitDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    // The panel command is an application request, and its source decides the step. A request that
    // matches no step stays in place untouched and does not go to the base.
    case CommandC::Appl:
        switch (stepOfCommand(*command)) {
        case kJobKey:
        case kJobLine: startJobStep(command); break;
        case kStationKey:
        case kStationLine: startStationStep(command); break;
        case kOrientationKey:
        case kOrientationLine: startOrientationStep(command); break;
        case kToleranceKey:
        case kToleranceLine: startToleranceStep(command); break;
        default: break;
        }
        return;
    case CommandC::User:
        // The start command reaches start() only as a user command; other user commands go on to
        // the base.
        if (isStartCommand(*command)) {
            start(command);
            return;
        }
        break;
    default: break;
    }
    UserDialogAdgC::handleCommand(command);
}

// Deletes the old command itself, so callers must not use a pointer to it afterwards.
void InitDlgC::replaceByNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

void InitDlgC::refuse(CommandC** command)
{
    teskBeepAlarm();
    replaceByNop(command);
}

// Sends the application out on the panel command already in hand and takes over the application in
// every case: it is either passed on in the request or deleted here.
void InitDlgC::callStepApplication(CommandC** command, ApplicationC* application)
{
    auto* call = dynamic_cast<ApplCmdC*>(*command);
    if (call == nullptr) {
        // Only the panel command reaches a step; anything else cannot carry the application.
        delete application;
        replaceByNop(command);
        return;
    }
    call->setRequest(application, ApplCmdC::Call);
    call->setTarget(this);
    // Marks that a step is under way; onOpened clears it again.
    stepStarted_ = 1;
}

void InitDlgC::startJobStep(CommandC** command) { callStepApplication(command, new JseApplC(programId_)); }

void InitDlgC::startStationStep(CommandC** command)
{
    // A station record needs a job to go into. If none is valid a default one is tried first, and
    // the step is dropped when that does not help.
    if (ensureJobState() != 1) {
        replaceByNop(command);
        return;
    }
    callStepApplication(command, new SetStationApplC(static_cast<char>(programId_)));
}

void InitDlgC::startOrientationStep(CommandC** command)
{
    // This check covers the job as well, since ensureStationState starts with ensureJobState.
    if (ensureStationState() != 1) {
        replaceByNop(command);
        return;
    }
    auto* orientation = new SetOrientationApplC(programId_);
    orientation->setBeginPanelFlag(1);
    callStepApplication(command, orientation);
}

void InitDlgC::startToleranceStep(CommandC** command)
{
    // The tolerance dialog and program stand above the programs: the system's starts build them.
    const SystemStartsT* starts = systemStarts();
    // Free station has its tolerances in a dialog, which is pushed over the panel. The other
    // programs get an application, called like any other step.
    if (programId_ == kFreeStationProgram) {
        if (starts == nullptr) {
            refuse(command);
            return;
        }
        auto* push = new DlgCmdC(0);
        push->setRequest(starts->freeStationTolerances(), DlgCmdC::Push);
        push->setTarget(this);
        // The new request is complete before the old command is deleted and replaced.
        delete *command;
        *command = push;
        return;
    }
    // Only these program numbers have tolerance settings; for others the key does nothing.
    const bool toleranceProgram = programId_ == 87 || (programId_ >= 116 && programId_ <= 119);
    if (!toleranceProgram) {
        replaceByNop(command);
        return;
    }
    if (!hasToleranceFeature()) {
        return;
    }
    // The tolerance set is looked up in the current job, so a valid job must come first.
    if (ensureJobForStep() != 1) {
        replaceByNop(command);
        return;
    }
    if (starts == nullptr) {
        refuse(command);
        return;
    }
    callStepApplication(command, starts->toleranceSettings(programId_));
}

void InitDlgC::start(CommandC** command)
{
    // Nothing is stored while the compensator check fails; the start is dropped and the panel
    // stays.
    if (checkCompensatorInRange(1) == 0) {
        replaceByNop(command);
        return;
    }
    // The status is computed afresh, so the choice below rests on the flags as they are now.
    // computeStatus keeps the start bit but rebuilds all others, so bits added by hand last only
    // until its next call.
    computeStatus();
    status_ |= kStartChosen;
    // Only the first gap is looked for, because each call also fills in the steps after it. With
    // the job set and the station missing, the station and then the orientation are written.
    if ((status_ & kJobSet) == 0) {
        ensureJobStationAndOrientation();
    } else if ((status_ & kStationSet) == 0) {
        ensureStationAndOrientation();
    } else if ((status_ & kOrientationSet) == 0) {
        ensureOrientation();
    }
    status_ |= kJobSet | kStationSet | kOrientationSet;
    (*command)->setTarget(this);
}

// Works on status_ as computeStatus last left it, so that must have run since the flags last
// changed. Returns false only when the caller needs records in the job and they go elsewhere,
// which is tested once all three steps are set.
bool InitDlgC::completeMissingSteps(bool needsRecordingToJob)
{
    const std::uint32_t word = status_;
    if ((word & kJobSet) == 0) {
        ensureJobStationAndOrientation();
    } else if ((word & kStationSet) == 0) {
        ensureStationAndOrientation();
    } else if ((word & kOrientationSet) == 0) {
        ensureOrientation();
    } else if (needsRecordingToJob && (word & kRecordingToJob) == 0) {
        InfoRs232DlgC box;
        box.doModal();
        return false;
    }
    // The copy still shows the state before the calls above, so the notice appears when the
    // station or the orientation had been missing, even though records may have been written
    // since.
    if ((word & kStationSet) == 0 || (word & kOrientationSet) == 0) {
        InfoDefStatDlgC box;
        box.doModal();
    }
    return true;
}

int InitDlgC::ensureJob() { return selectDefaultJob(true) != 0 ? 1 : 0; }

int InitDlgC::ensureStation() { return saveCurrentStation(programId_, kStationSubId, false) != 0 ? 1 : 0; }

// An orientation record that already exists is kept; one is written only if it is missing.
bool InitDlgC::ensureOrientation()
{
    return writeOrientationRecordIfMissing(programId_, kOrientationSubId, FSRecordKeyT()) != 0;
}

// The order is fixed by the short circuit: without a station no orientation is written.
bool InitDlgC::ensureStationAndOrientation() { return ensureStation() == 1 && ensureOrientation(); }

bool InitDlgC::ensureJobStationAndOrientation() { return ensureJob() == 1 && ensureStationAndOrientation(); }

// Tries for a default job only when the flag says there is none, then checks again. The answer is
// the fresh flag, not what ensureJob returned, so a job that was selected but cannot be loaded
// still counts as missing.
int InitDlgC::ensureJobState()
{
    if (jobOk_ == 0) {
        ensureJob();
        updateStates();
    }
    return jobOk_;
}

int InitDlgC::ensureJobForStep() { return ensureJobState(); }

// Works like ensureJobState one step further on. Without a valid job it gives up before any
// station is saved.
int InitDlgC::ensureStationState()
{
    if (ensureJobState() != 1) {
        return 0;
    }
    if (stationOk_ == 0) {
        ensureStation();
        updateStates();
    }
    return stationOk_;
}

bool InitDlgC::computeStatus()
{
    auto bitIf = [](bool on, StatusBitT bit) { return on ? static_cast<std::uint32_t>(bit) : 0u; };
    const bool toJob = recordsGoToJob();
    // Only the start bit survives from the old status; the others are built anew, so a step that
    // has become invalid loses its bit.
    std::uint32_t status = status_ & kStartChosen;
    status |= bitIf(jobOk_ != 0, kJobSet) | bitIf(stationOk_ != 0, kStationSet) |
              bitIf(orientationOk_ != 0, kOrientationSet) | bitIf(toJob, kRecordingToJob);
    if (toleranceOk_ != 0) {
        // One of two bits stands for the tolerances, depending on whether the instrument has the
        // feature.
        status |= hasToleranceFeature() ? kToleranceSet : kToleranceSetWithoutFeature;
    }
    status_ = status;
    // The tolerances do not count here: the result is true when job, station and orientation are
    // set and records go to the job.
    return jobOk_ != 0 && stationOk_ != 0 && orientationOk_ != 0 && toJob;
}

void InitDlgC::setStateText(UIStringC& text, bool set) { text = UIStringC(set ? kSetTextId : kNotSetTextId); }

void InitDlgC::updateStates()
{
    {
        // The checks search the job's records and can take a while, so the busy indicator lives
        // through this block and ends before the texts are set.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        jobOk_ = isCurrentJobValid() ? 1 : 0;
        // Each flag needs the one before it. When the job is not valid, station and orientation
        // become 0 without a search, even if matching records exist.
        stationOk_ = jobOk_ != 0 && isCurrentStationValid() ? 1 : 0;
        orientationOk_ = stationOk_ != 0 && isCurrentOrientationValid() ? 1 : 0;
        if (!hasToleranceFeature()) {
            if (programId_ == kFreeStationProgram && readStatus(status::freeStationTolerance, 0) == 1) {
                toleranceOk_ = 1;
            }
        } else {
            toleranceOk_ = jobOk_ != 0 && isCurrentToleranceValid() ? 1 : 0;
        }
    }
    setStateText(jobStateText_, jobOk_ != 0);
    setStateText(stationStateText_, stationOk_ != 0);
    setStateText(orientationStateText_, orientationOk_ != 0);
    setStateText(toleranceStateText_, toleranceOk_ != 0);
    readUIText(systemText::currentJob, jobNameText_);
    readUIText(systemText::stationPointId, stationIdText_);
    readUIText(systemText::targetPointId, backsightIdText_);
    // The texts were changed behind the widgets, so a full redraw is asked for.
    Orv12DcC::getInstance()->setRedrawAll();
}

void InitDlgC::onOpened()
{
    teskMeasDist(3, true);
    // The states are worked out at each opening, before the base opens, so the fields start with
    // current texts.
    updateStates();
    stepStarted_ = 0;
    UserDialogAdgC::onOpened();
}

bool InitDlgC::refresh()
{
    return DialogAdgC::isValid() && getKind() == kDialogKind && softkeys_.isValid() && jobState_.isValid() &&
           stationState_.isValid() && orientationState_.isValid();
}

bool getCurrentJobName(UIStringC& name) { return readUIText(systemText::currentJob, name); }

bool getPointIdSysText(UIStringC& pointId) { return readUIText(systemText::targetPointId, pointId); }

bool isCurrentJobValid()
{
    char jobName[FSItemC::kTextSize];
    // An empty name or one containing an asterisk stands for no job. Any other name must also
    // load, so a job that has since been deleted does not pass.
    if (!readText(systemText::currentJob, jobName) || jobName[0] == '\0' || std::strchr(jobName, '*') != nullptr) {
        return false;
    }
    return FSJobC::loadByName(jobName) != nullptr;
}

bool isCurrentStationValid()
{
    char jobName[FSItemC::kTextSize];
    char stationId[FSItemC::kTextSize];
    if (!readText(systemText::currentJob, jobName) || !readText(systemText::stationPointId, stationId)) {
        return false;
    }
    // The null record pointer asks for the yes or no alone.
    return isStationCurrent(jobName, stationId, nullptr);
}

bool isCurrentOrientationValid()
{
    char jobName[FSItemC::kTextSize];
    char stationId[FSItemC::kTextSize];
    char backsightId[FSItemC::kTextSize];
    if (!readText(systemText::currentJob, jobName) || !readText(systemText::stationPointId, stationId) ||
        !readText(systemText::targetPointId, backsightId)) {
        return false;
    }
    return isOrientationCurrent(jobName, stationId, backsightId, nullptr);
}

// Looks at the newest station record alone: an older one that would match does not count, because
// the job has moved on since. The record is built only on a match; otherwise the caller's pointer
// is left as it was.
bool isStationCurrent(const char* jobName, const char* stationId, std::unique_ptr<FSItemC>* record)
{
    if (jobName == nullptr || stationId == nullptr) {
        return false;
    }
    const FSRecordKeyT key = newestKeyOfType(jobName, FSStationC::kItemType);
    FSStationC station;
    if (!key.isValid() || !station.load(key) || !stationMatchesInstrument(station, stationId)) {
        return false;
    }
    createRecord(key, record);
    return true;
}

bool isOrientationCurrent(const char* jobName, const char* stationId, const char* backsightId,
                          std::unique_ptr<FSItemC>* record)
{
    if (jobName == nullptr || stationId == nullptr || backsightId == nullptr) {
        return false;
    }
    const FSRecordKeyT key = newestKeyOfType(jobName, FSOrientationResultC::kItemType);
    FSOrientationResultC orientation;
    if (!key.isValid() || !orientation.load(key)) {
        return false;
    }
    FSRecordKeyT noCachedKey;
    // The orientation counts only with the station it was taken from, the last station record
    // before it. That station must match the instrument too, so an orientation left from an
    // earlier setup is turned down even if its angle happens to agree.
    const FSRecordKeyT stationKey = orientation.getPreviousKeyOfType(FSStationC::kItemType, noCachedKey);
    FSStationC station;
    if (!stationKey.isValid() || !station.load(stationKey) || !stationMatchesInstrument(station, stationId)) {
        return false;
    }
    const bool orientationSet = readStatus(status::orientationFace, 0) == 0;
    // Backsight id, set state and angle must all agree. The record's status is compared as a yes
    // or no, with a status reading of 0 meaning that the orientation is set.
    if (std::strcmp(orientation.getPointId(), backsightId) != 0 || (orientation.getStatus() != 0) != orientationSet ||
        !sameOrientation(orientation.getOrientation(), readValue(systemValue::orientationAngle))) {
        return false;
    }
    createRecord(key, record);
    return true;
}

bool getJobToleranceSet(const char* jobName, FSTolTraverseC& set)
{
    // Without a job name there is nothing to search in, so the answer is false before a cursor is
    // built.
    if (jobName == nullptr || jobName[0] == '\0') {
        return false;
    }
    const FSRecordKeyT key = newestKeyOfType(jobName, FSTolTraverseC::kItemType);
    return key.isValid() && set.load(key);
}

bool isToleranceSetCurrent(const FSTolTraverseC& set)
{
    // A set with this name is accepted as it is, without a look into the tolerance store.
    if (std::strcmp(set.getName(), kUploadedSetName) == 0) {
        return true;
    }
    // An empty name would list every set of the store rather than none.
    if (set.getName()[0] == '\0') {
        return false;
    }
    FSTolItemIteratorC cursor;
    cursor.queryBuilder().setJobName(kFSToleranceJobName);
    cursor.queryBuilder().setContentType(FSStorageManagerC::kToleranceSets);
    // Should several sets share the name, this order brings the newest first, and only that one is
    // compared.
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    FSTolTraverseC stored;
    if (!cursor.firstByName(set.getName()) || !stored.load(cursor.getKey())) {
        return false;
    }
    // The job keeps its own copy of the set, so a change in the store shows up here. A distance
    // tolerance of 0.01000 against a stored 0.01005 still matches; against 0.01020 it does not.
    return within(stored.getAngleTolerance(), set.getAngleTolerance(), kSameAngleTolerance) &&
           within(stored.getDistanceTolerance(), set.getDistanceTolerance(), kSameLengthTolerance) &&
           within(stored.getHeightTolerance(), set.getHeightTolerance(), kSameLengthTolerance);
}

bool isCurrentToleranceValid()
{
    if (!isCurrentJobValid()) {
        return false;
    }
    char jobName[FSItemC::kTextSize];
    // The result needs no test: isCurrentJobValid has just read the same text and found a usable
    // name.
    readText(systemText::currentJob, jobName);
    FSTolTraverseC set;
    return getJobToleranceSet(jobName, set) && isToleranceSetCurrent(set);
}
