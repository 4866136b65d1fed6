#include "datamgr/DamApplC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/RememberedValues.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamInit1DlgC.h"
#include "datamgr/DamStarts.h"
#include "datamgr/DamViewers.h"
#include "datamgr/FileLocationC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint32_t kStickRemoved = 18;
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::uint8_t kFileManagerTag = 1;
constexpr int kFirstAttributeTextId = 52;
// A system text with its terminator.
constexpr std::size_t kSystemTextSize = 61;

// The dialogs in which ESC goes back to the main dialog: the job, fixed-point,
// measurement and code-list dialogs, most record viewers, the delete and
// statistics dialogs, the transfer selection, the format manager, the data
// check and its code check. The viewers 7540, 7555, 7569, 7583 and 10820 to 10920 keep ESC.
constexpr std::int16_t kEscToMainDialog[] = {
    7100,  7120,  7135,  7160,  7200,  7220,  7250,  7280,  7320,  7350,  7370,  7390,  7410,  7430,  7450,  7470,
    7490,  7520,  7600,  7630,  7700,  7730,  7800,  7820,  7840,  7860,  10419, 10440, 10460, 10500, 10517, 10531,
    10548, 10563, 10579, 10593, 10607, 10621, 10635, 10650, 10665, 10680, 10695, 10710, 10725, 10740, 10755, 14500,
    14600, 14620, 14640, 14660, 14680, 14700, 14770, 14940, 14960, 14980, 15000, 15030, 15060, 15090, 15110, 22520,
    22530,
};
// The import job status, the import status and the export status.
constexpr std::int16_t kImportJobStatusId = 14740;
constexpr std::int16_t kImportStatusId = 14750;
constexpr std::int16_t kExportStatusId = 14590;
// The file kinds of an import name definition and of a job saved for export.
constexpr std::uint32_t kImportNameKind = 2;
constexpr std::uint32_t kExportSaveKind = 4;
// The record cursor: the group of the survey records, the busy indicator while it is prepared, the text
// that stands for all jobs (that of the empty key).
constexpr int kSurveyRecordGroup = 1;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kAllJobsTextId = 2;

bool escGoesToMainDialog(std::int16_t dialogId)
{
    for (std::int16_t id : kEscToMainDialog) {
        if (id == dialogId) {
            return true;
        }
    }
    return false;
}

void copyBounded(char (&field)[DamApplC::kTextSize], const char* text)
{
    std::snprintf(field, sizeof field, "%s", text != nullptr ? text : "");
}

// Saves, registers and switches off one compensator status; false when it cannot be read. A status
// already held off keeps the value saved first, so that a second suspension cannot save its 0.
bool suspendStatus(std::uint16_t id, std::int16_t& saved)
{
    if (saved != -1) {
        return true;
    }
    short value = 0;
    if (teskGetStatus(id, value) != 0) {
        return false;
    }
    saved = value;
    rememberStatusValue(id, value);
    teskSetStatus(id, 0);
    return true;
}

void restoreStatus(std::uint16_t id, std::int16_t& saved)
{
    if (saved == -1) {
        return;
    }
    teskSetStatus(id, saved);
    forgetStatusValue(id);
    saved = -1;
}

std::int16_t topDialogId(const ApplicationC& application)
{
    const DialogAdgC* top = application.topDialog();
    return top != nullptr ? top->getId() : 0;
}

} // namespace

namespace dam {

void replaceTopDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    delete *command;
    *command = replace;
}

void replaceByNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

void replaceByApplicationRequest(CommandC** command, std::uint32_t request)
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, request);
    delete *command;
    *command = leave;
}

void readCurrentJobName(char (&name)[FSItemC::kTextSize])
{
    char text[kSystemTextSize] = {};
    name[0] = '\0';
    if (teskGetSysAscii(systemText::currentJob, text) == 0) {
        text[kSystemTextSize - 1] = '\0';
        std::snprintf(name, sizeof name, "%.16s", text);
    }
}

bool loadJob(const char* name, FSJobC& job)
{
    FSRecordKeyT key;
    return name != nullptr && FSJobC::findKeyByName(name, key) && job.load(key);
}

bool stepCursorToJob(FSJobIteratorC& cursor, const char* name)
{
    const std::int32_t count = cursor.getCount();
    for (std::int32_t place = 1; place <= count; ++place) {
        const char* shown = cursor.getJobName();
        if (shown != nullptr && std::strcmp(shown, name) == 0) {
            return true;
        }
        cursor.next();
    }
    return false;
}

} // namespace dam

DamApplC::DamApplC(std::int16_t mode) : mode_(mode) { savedParameters_.clear(); }

DamApplC::~DamApplC()
{
    if (notStarted_ == 0) {
        FileLocationC::destroyInstance(kDataManagerTag);
    }
    // The dialogs go while the state they are bound to is still here.
    deleteAllDialogs();
    // An application deleted without a stop (its start failed, or a shutdown
    // found it under another program) gives the statuses back here.
    if (compensatorSuspended_ != 0) {
        restoreCompensatorSettings();
    }
    // Every end of the program comes here: a return, a return to the bottom program and a shutdown
    // each delete it, while a program called over it only stops it for a while.
    savedParameters_.restoreAll();
}

bool DamApplC::isEntryMode(std::int16_t mode)
{
    switch (mode) {
    case kMainMode:
    case kRecordSearchMode:
    case kDeleteDataMode:
    case kBackupMode:
    case kRestoreMode:
    case kTransferMode: return true;
    default: return false;
    }
}

DialogAdgC* DamApplC::createFirstDialog()
{
    switch (mode_) {
    case kMainMode: return new DamDMDlgC(this);
    case kRecordSearchMode: return new DamEvd31DlgC(this);
    case kDeleteDataMode: return new DamInit1DlgC(this);
    default: break;
    }
    // The other modes begin on a transfer page.
    const DamStartsT* starts = damStarts();
    if (starts == nullptr) {
        return nullptr;
    }
    switch (mode_) {
    case kBackupMode: return starts->systemBackup();
    case kRestoreMode: return starts->systemRestore();
    case kTransferMode: return starts->outcomePage(this, *FileLocationC::getInstance(kDataManagerTag));
    default: return nullptr;
    }
}

bool DamApplC::start()
{
    if (!isEntryMode(mode_)) {
        return false;
    }
    suspendCompensatorSettings();
    notStarted_ = 0;
    FileLocationC::getInstance(kDataManagerTag);
    DialogAdgC* first = createFirstDialog();
    if (!pushDialog(first)) {
        delete first;
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (ApplicationC::start()) {
        return hasDialog();
    }
    delete popDialog();
    return false;
}

bool DamApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    if (compensatorSuspended_ != 0) {
        restoreCompensatorSettings();
    }
    return stopped;
}

bool DamApplC::resume() { return ApplicationC::resume(); }

void DamApplC::suspendCompensatorSettings()
{
    const bool second = suspendStatus(status::secondCorrection, savedSecondCorrection_);
    const bool first = suspendStatus(status::compensatorOn, savedCompensatorOn_);
    if (first || second) {
        compensatorSuspended_ = 1;
    }
}

void DamApplC::restoreCompensatorSettings()
{
    restoreStatus(status::secondCorrection, savedSecondCorrection_);
    restoreStatus(status::compensatorOn, savedCompensatorOn_);
    compensatorSuspended_ = 0;
}

void DamApplC::handleEvent(EventC* event, CommandC** command)
{
    *command = nullptr;
    EventHandlerC* next = getNextHandler();
    switch (event->getType()) {
    case EventC::Key:
        if (next != nullptr) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            applyKeyRules(static_cast<KeyEvtC*>(event)->getKeyCode(), command);
        }
        break;
    case EventC::Harl:
        if (next != nullptr) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && static_cast<HarlEvtC*>(event)->getCode() == kStickRemoved) {
            applyStickRemovedRule(command);
        }
        break;
    default:
        if (next == nullptr) {
            return;
        }
        next->handleEvent(event, command);
        handleCommand(command);
        return;
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void DamApplC::applyKeyRules(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc:
        if (escGoesToMainDialog(topDialogId(*this))) {
            dam::replaceTopDialog(command, new DamDMDlgC(this));
        }
        break;
    case ui_keys::kUser1:
    case ui_keys::kUser2: runUserKeyIlluminationOnly(key, command); break;
    case ui_keys::kDistance:
    case ui_keys::kAll:
    case ui_keys::kFnc:
        teskBeepAlarm();
        dam::replaceByNop(command);
        break;
    default: break;
    }
}

void DamApplC::applyStickRemovedRule(CommandC** command)
{
    const std::uint32_t fileKind = FileLocationC::getInstance(kFileManagerTag)->getFileKind();
    const std::int16_t top = topDialogId(*this);
    const bool importing = top == kImportJobStatusId || top == kImportStatusId || fileKind == kImportNameKind;
    const DamStartsT* starts = damStarts();
    if (starts == nullptr || (!importing && top != kExportStatusId && fileKind != kExportSaveKind)) {
        return;
    }
    USBRemovedDlgC box;
    box.doModal();
    if (importing) {
        // Only an open import page names what it left; without one a pending delete is the leftover of an
        // import that a power loss cut off, whose job may have been worked in since.
        if (top == kImportJobStatusId || top == kImportStatusId) {
            cleanUpPendingDeletes();
        }
        dam::replaceTopDialog(command, starts->importPage());
    } else {
        dam::replaceTopDialog(command, starts->exportPage());
    }
}

void DamApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() == CommandC::User) {
        return;
    }
    UserApplicationC::handleCommand(command);
}

void DamApplC::setJobFilter(const char* text) { copyBounded(jobFilter_, text); }

void DamApplC::setStationFilter(const char* text) { copyBounded(stationFilter_, text); }

void DamApplC::setPointIdFilter(const char* text) { copyBounded(pointIdFilter_, text); }

void DamApplC::setFixedPointSearchText(const char* text) { copyBounded(fixedPointSearch_, text); }

void DamApplC::setFixedPointPattern(const char* text) { copyBounded(fixedPointPattern_, text); }

void DamApplC::clearCodeEntry()
{
    editedCode_.setCode("");
    editedCode_.setDescription("");
    editedCode_.setCodeType(1);
    for (int index = 0; index < FSCodelistC::kAttributeCount; ++index) {
        char name[FSItemC::kTextSize] = {};
        if (!UIStringC(kFirstAttributeTextId + index).toAscii(name, sizeof name)) {
            name[0] = '\0';
        }
        editedCode_.setAttributeName(index, name);
        editedCode_.setAttributeValue(index, "");
        editedCode_.setAttributeType(index, 3);
        editedCode_.setAttributeMode(index, 0);
    }
}

void DamApplC::setCodeEntryCode(const UIStringC& text)
{
    char code[FSItemC::kTextSize] = {};
    if (!text.toAscii(code, sizeof code)) {
        code[0] = '\0';
    }
    editedCode_.setCode(code);
}

bool DamApplC::loadCodeEntry(const UIStringC& code)
{
    char wanted[FSItemC::kTextSize] = {};
    if (!code.toAscii(wanted, sizeof wanted)) {
        wanted[0] = '\0';
    }
    codeFound_ = 0;
    if (std::strchr(wanted, '*') != nullptr) {
        clearCodeEntry();
        editedCode_.setCode("");
        return false;
    }
    FSCodelistIteratorC cursor;
    if (cursor.firstWithCode(wanted)) {
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            FSCodelistC entry;
            const FSRecordKeyT key = cursor.getKey();
            if (entry.load(key) && matchesWildcardText(entry.getCode(), wanted)) {
                codeFound_ = 1;
                return editedCode_.load(key);
            }
            cursor.next();
        }
    }
    clearCodeEntry();
    editedCode_.setCode(wanted);
    return false;
}

bool DamApplC::storeCodeEntry()
{
    if (readStatus(status::recordTarget, 0) != 0) {
        checkRs232Output(kConfirmOnce);
        return false;
    }
    // The stored entries this one takes the place of: those of exactly its code.
    std::vector<FSRecordKeyT> replaced;
    FSCodelistIteratorC cursor;
    if (cursor.firstWithCode(editedCode_.getCode()) && codeFound_ != 0) {
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            FSCodelistC entry;
            const FSRecordKeyT key = cursor.getKey();
            if (entry.load(key) && std::strcmp(entry.getCode(), editedCode_.getCode()) == 0) {
                replaced.push_back(key);
            }
            cursor.next();
        }
        if (replaced.empty()) {
            return false;
        }
    }
    for (int index = 0; index < FSCodelistC::kAttributeCount; ++index) {
        char name[FSItemC::kTextSize] = {};
        std::snprintf(name, sizeof name, "%s", editedCode_.getAttributeName(index));
        const std::size_t length = std::strlen(name);
        if (length > 0 && name[length - 1] == ':') {
            name[length - 1] = '\0';
            editedCode_.setAttributeName(index, name);
        }
        const char* value = editedCode_.getAttributeValue(index);
        if (std::strchr(value, '?') != nullptr || std::strchr(value, '!') != nullptr) {
            editedCode_.setAttributeMode(index, 2);
        }
    }
    // The new entry goes in first, so that a store that fails leaves the old ones.
    StorageTransactionC transaction;
    bool stored = transaction.isOpen() && editedCode_.store();
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (const FSRecordKeyT& key : replaced) {
        stored = stored && manager->deleteRecord(key, FSCodelistC::kItemType);
    }
    stored = stored && transaction.commit();
    if (!stored) {
        transaction.rollback();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    codeFound_ = 1;
    return true;
}

bool DamApplC::prepareRecordCursor(bool reposition)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    cursorReady_ = 0;
    recordCursor_.clearItemTypes();
    const bool allPoints = std::strcmp(pointIdFilter_, "*") == 0;
    recordCursor_.setPointIdFilter(allPoints ? "" : pointIdFilter_);
    recordCursor_.addItemTypeGroup(kSurveyRecordGroup, !allPoints);
    recordCursor_.setFlagFilter(1);
    recordCursor_.setSortOrder(FSItemIteratorC::kByRecordId, true);
    char allJobs[kTextSize] = {};
    if (!UIStringC(kAllJobsTextId).toAscii(allJobs, sizeof allJobs)) {
        allJobs[0] = '\0';
    }
    // Standing on the last record is where a step back from the first one leads: only its page is read.
    const bool atLast = startAtLast_ == 1;
    const bool found = std::strcmp(jobFilter_, allJobs) == 0 ? recordCursor_.first(atLast)
                                                             : recordCursor_.firstInJob(jobFilter_, atLast);
    if (!found || recordCursor_.getNumOfEntries() <= 0) {
        return false;
    }
    if (reposition && rememberedKey_.isValid()) {
        // Found by its place in the run, not by walking to it: a delete near the start of a large job
        // costs what one near its end does.
        if (!recordCursor_.moveToKey(rememberedKey_)) {
            // The remembered record is gone from the query: the next step shows the first record.
            recordCursor_.first(false);
        }
        recordCursor_.prev();
    }
    cursorReady_ = 1;
    return true;
}

bool DamApplC::showCurrentRecord(CommandC** command)
{
    delete *command;
    *command = nullptr;
    const FSRecordKeyT key = recordCursor_.getKey();
    const int itemType = FSItemC::getItemTypeOfKey(key);
    FSFieldbookItemC record(itemType);
    if (!key.isValid() || !record.load(key)) {
        return false;
    }
    FSRecordKeyT stationKey = key;
    if (itemType != FSStationC::kItemType) {
        stationKey.unset();
        record.getPreviousKeyOfType(FSStationC::kItemType, stationKey);
    }
    FSStationC station;
    if (stationKey.isValid() && station.load(stationKey)) {
        char stationId[FSItemC::kTextSize] = {};
        std::snprintf(stationId, sizeof stationId, "%s", station.getStationNr());
        if (!matchesWildcardText(stationId, stationFilter_)) {
            return false;
        }
    } else if (stationFilter_[0] != '*') {
        return false;
    }
    const std::int16_t viewerId = dam::viewerDialogId(itemType);
    if (viewerId == 0) {
        return false;
    }
    if (DialogAdgC* top = topDialog(); top != nullptr && top->getId() == viewerId) {
        top->onOpened();
        *command = new NopCmdC(0);
        return true;
    }
    dam::replaceTopDialog(command, dam::createViewer(itemType, this));
    return true;
}

bool DamApplC::stepToViewableRecord(CommandC** command, bool backwards)
{
    if (cursorReady_ != 1) {
        return false;
    }
    for (std::int32_t step = 0; step < recordCursor_.getNumOfEntries(); ++step) {
        if (backwards) {
            recordCursor_.prev();
        } else {
            recordCursor_.next();
        }
        if (showCurrentRecord(command)) {
            return true;
        }
    }
    return false;
}

bool DamApplC::rebuildCursorAfterDelete()
{
    CommandC* shown = nullptr;
    stepToViewableRecord(&shown, false);
    rememberedKey_ = recordCursor_.getKey();
    // A dialog command takes its viewer with it.
    delete shown;
    return prepareRecordCursor(true);
}

bool DamApplC::showMeasurementWithKey(CommandC** command, std::int32_t keyWord)
{
    const std::int32_t count = recordCursor_.getNumOfEntries();
    for (std::int32_t step = 0; step < count; ++step) {
        const FSRecordKeyT key = recordCursor_.getKey();
        if (key.word == keyWord) {
            return FSItemC::getItemTypeOfKey(key) == FSMeasurementC::kItemType && showCurrentRecord(command);
        }
        recordCursor_.prev();
    }
    return false;
}

bool DamApplC::hasOtherMeasurementWithPointId(const char* pointId)
{
    recordCursor_.next();
    const std::int32_t count = recordCursor_.getNumOfEntries();
    if (count < 2 || pointId == nullptr) {
        return false;
    }
    bool found = false;
    for (std::int32_t step = 0; step < count - 1; ++step) {
        const FSRecordKeyT key = recordCursor_.getKey();
        FSMeasurementC measurement;
        if (FSItemC::getItemTypeOfKey(key) == FSMeasurementC::kItemType && measurement.load(key) &&
            std::strcmp(measurement.getPointId(), pointId) == 0) {
            found = true;
        }
        recordCursor_.next();
    }
    return found;
}
