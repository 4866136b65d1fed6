#include "transfer/DAMImpBaseStsDlgC.h"

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <string>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamTransferBoxes.h"
#include "datamgr/FileLocationC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/ExportRunSupport.h"
#include "transfer/FileManagerApplC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::int16_t kBusyIndicatorId = 21;
// The corrections record that opens every imported job.
constexpr int kImportApplicationId = program_id::kNone;
// Records stored between two commits of the point-file imports.
constexpr std::uint16_t kCommitInterval = 500;
// "File changed during import": the export's state of the same number says the writer did not start.
constexpr std::int16_t kFileChangedText = 14901;

// The name of the stored job that the name means, in the letter case it was stored in (the job files are
// named alike whatever the case); empty when there is none.
std::string storedJobName(const char* name)
{
    const auto sameLetters = [](const char* a, const char* b) {
        for (; *a != '\0' && *b != '\0'; ++a, ++b) {
            if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
                return false;
            }
        }
        return *a == *b;
    };
    FSJobIteratorC jobs;
    jobs.setWrapAround(false);
    for (bool on = jobs.first(false); on && jobs.getJobName() != nullptr; jobs.next()) {
        if (sameLetters(jobs.getJobName(), name)) {
            return jobs.getJobName();
        }
        if (jobs.getPosition() + 1 >= jobs.getCount()) {
            break;
        }
    }
    return std::string();
}

// Whether anything is stored under the job's name that deleting the job would take away.
bool holdsJobData(const char* jobName)
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (const int contentType :
         {FSStorageManagerC::kMeasurementData, FSStorageManagerC::kFixedPoints, FSStorageManagerC::kProgramData}) {
        if (storage->findJob(jobName, contentType, nullptr)) {
            return true;
        }
    }
    return false;
}

void callFileManager(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new FileManagerApplC(), ApplCmdC::Call);
    delete *command;
    *command = call;
}
} // namespace

DAMImpBaseStsDlgC::DAMImpBaseStsDlgC(std::int16_t dialogId, const char* jobName, bool append)
    : UserDialogAdgC(dialogId, 0), append_(append ? 1 : 0),
      titleField_(static_cast<std::int16_t>(dialogId + 1), &titleText_, nullptr),
      targetField_(static_cast<std::int16_t>(dialogId + 2), &targetText_, nullptr),
      softkeys_(static_cast<std::int16_t>(dialogId + 4)),
      progressBar_(static_cast<std::int16_t>(dialogId + 3), 0, kProgressEnd),
      abortKey_(static_cast<std::int16_t>(dialogId + 5))
{
    softkeys_.addKey(abortKey_, &prototype_);
    std::snprintf(jobName_, sizeof jobName_, "%s", jobName != nullptr ? jobName : "");
    FileLocationC::getInstance(kDataManagerTag)->getPaths(folder_, fileName_);
    titleField_.setAlignment(StringAdgC::kCentred);
    targetField_.setAlignment(StringAdgC::kCentred);
    char name[kPathSize] = {};
    teskWCharToAscii(fileName_, name, sizeof name);
    name[UIStringC::kCapacity] = '\0';
    titleText_ = UIStringC(name[0] != '\0' ? name : " ");
    targetText_ = UIStringC(jobName_[0] != '\0' ? jobName_ : " ");
}

DAMImpBaseStsDlgC::~DAMImpBaseStsDlgC()
{
    clearPendingJob();
    closeFile();
    transaction_.reset();
    close();
}

bool DAMImpBaseStsDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && targetField_.isValid() && progressBar_.isValid() &&
           softkeys_.isValid();
}

void DAMImpBaseStsDlgC::setTexts(const UIStringC& title, const UIStringC& target)
{
    titleText_ = title;
    targetText_ = target;
}

void DAMImpBaseStsDlgC::clearPendingJob() { teskSetSysAscii(systemText::pendingJobDelete, ""); }

bool DAMImpBaseStsDlgC::selectTargetJob()
{
    return jobName_[0] != '\0' && teskSetSysAscii(systemText::currentJob, jobName_) == 0;
}

bool DAMImpBaseStsDlgC::createTargetJob()
{
    if (!selectTargetJob()) {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(busyState_);
    busy.start();
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return false;
    }
    teskSetSysAscii(systemText::operatorName, "");
    if (createCurrentJob("", "", getInstrumentDateTime(), true) == 0 ||
        saveCorrectionsRecord(kImportApplicationId, 0, false) == 0) {
        transaction.rollback();
        return false;
    }
    return transaction.commit();
}

bool DAMImpBaseStsDlgC::openFile()
{
    closeFile();
    const std::wstring path = platform::joinPath(folder_, fileName_);
    if (fileName_[0] == L'\0') {
        return false;
    }
    file_ = platform::FileSystem::openForReading(path);
    if (file_ == nullptr) {
        return false;
    }
    std::uint32_t size = 0;
    fileSize_ = teskFileSize(path.c_str(), size) == 0 ? size : 0;
    return true;
}

void DAMImpBaseStsDlgC::closeFile()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool DAMImpBaseStsDlgC::beginTransaction()
{
    transaction_.reset();
    if (FSStorageManagerC::getInstance()->isMemoryFull()) {
        return false;
    }
    transaction_ = std::make_unique<StorageTransactionC>();
    if (!transaction_->isOpen()) {
        transaction_.reset();
        return false;
    }
    return true;
}

bool DAMImpBaseStsDlgC::keepPendingOnFlash()
{
    if (pendingOnFlash_ != 0) {
        return true;
    }
    if (teskSavePools() != 0) {
        return false;
    }
    pendingOnFlash_ = 1;
    return true;
}

void DAMImpBaseStsDlgC::forgetPending(bool tell)
{
    clearPendingJob();
    // A name the import left in the pools may have reached the flash with a periodic save as well.
    if (pendingOnFlash_ == 0 && jobCreated_ == 0) {
        return;
    }
    // The flash must not name it any longer: the clean-up at the next start would take away what is now
    // the surveyor's.
    pendingOnFlash_ = 0;
    if (tell) {
        savePoolsOrTell();
    } else {
        teskSavePools();
    }
}

bool DAMImpBaseStsDlgC::commitBatch()
{
    if (jobCreated_ == 0) {
        // What was there before keeps all it held until the one commit at the end, so that a power loss
        // leaves it as it was; only the room is checked as the import goes.
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        if (!storage->isClosed() && storage->checkMemoryFull()) {
            storage->setMemoryFull(true);
            return false;
        }
        return true;
    }
    // What the import made is named on the flash before the first part of it is kept, so that the clean-up
    // at the next start takes away what a power loss cut off.
    return keepPendingOnFlash() && commitTransaction(false);
}

bool DAMImpBaseStsDlgC::commitTransaction(bool last)
{
    const bool committed = transaction_ != nullptr && transaction_->commit();
    transaction_.reset();
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (!committed) {
        return false;
    }
    if (!storage->isClosed() && storage->checkMemoryFull()) {
        storage->setMemoryFull(true);
        return false;
    }
    return last || beginTransaction();
}

void DAMImpBaseStsDlgC::setProgress(double share)
{
    progress_ = static_cast<float>(std::clamp(share, 0.0, 1.0));
    progressBar_.setPositionQuiet(static_cast<std::uint32_t>(progress_ * kProgressEnd));
}

void DAMImpBaseStsDlgC::redraw() { exportrun::redrawNow(); }

int DAMImpBaseStsDlgC::readLine(char* buffer, std::size_t size, std::FILE* file, std::size_t* length)
{
    if (length != nullptr) {
        *length = 0;
    }
    if (buffer == nullptr || size < 2 || file == nullptr) {
        return kReadFailed;
    }
    // Byte by byte rather than fgets, which tells no length past a NUL byte.
    std::size_t filled = 0;
    int c = 0;
    while (filled + 1 < size && (c = getc_unlocked(file)) != EOF) {
        buffer[filled++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    buffer[filled] = '\0';
    if (length != nullptr) {
        *length = filled;
    }
    if (std::ferror(file) != 0) {
        return kReadFailed;
    }
    return filled > 0 ? kLineRead : kEndOfFile;
}

int DAMImpBaseStsDlgC::readWideLine(wchar_t* buffer, std::size_t size, std::FILE* file, std::size_t* length)
{
    if (length != nullptr) {
        *length = 0;
    }
    if (buffer == nullptr || size < 2) {
        return kReadFailed;
    }
    // The files are 8-bit text: each byte one character.
    char bytes[kLineSize + 1] = {};
    std::size_t read = 0;
    const int result = readLine(bytes, std::min(size, sizeof bytes), file, &read);
    if (result == kLineRead) {
        for (std::size_t at = 0; at < read; ++at) {
            buffer[at] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]));
        }
    } else {
        read = 0;
    }
    buffer[read] = L'\0';
    if (length != nullptr) {
        *length = read;
    }
    return result;
}

std::int32_t DAMImpBaseStsDlgC::askExistingPointId(const char* pointId)
{
    DamPointIdExistDlgC box(pointId);
    const std::int32_t answer = box.doModal();
    switch (answer) {
    case 2: return 2;
    case 3: return 4;
    case 4: return 6;
    case 5: return 3;
    case 6: return 5;
    case 7: return 7;
    default: return 1;
    }
}

void DAMImpBaseStsDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (pendingStart_ != 0) {
        pendingStart_ = 0;
        // While the page is open the pending deletes are its own: a name that an import cut off by a power
        // loss left there is forgotten, not carried out, as its job may have been worked in since.
        for (const unsigned short pending :
             {systemText::pendingItemDelete, systemText::pendingJobDelete, systemText::pendingAlignmentDelete}) {
            teskSetSysAscii(pending, "");
        }
        if (teskHasExtMemFolder() != 0) {
            state_ = kStickMissing;
        } else {
            startImport();
        }
    }
    timer_.start();
}

void DAMImpBaseStsDlgC::onClosing()
{
    timer_.stop();
    teskSetStatus(status::uploadIdle, 1);
    UserDialogAdgC::onClosing();
}

void DAMImpBaseStsDlgC::restartTimer()
{
    timer_.stop();
    timer_.start();
}

void DAMImpBaseStsDlgC::stopTimer() { timer_.stop(); }

void DAMImpBaseStsDlgC::startImport()
{
    // Only a job this import makes may be left for deletion: a job that was there already, replaced or
    // appended to, keeps what it held until the import's one commit at the end.
    const std::string stored = storedJobName(jobName_);
    const bool existed = !stored.empty() && holdsJobData(stored.c_str());
    const bool makesJob = append_ == 0 && !existed;
    // The new job is named on the flash before it is made: the clean-up at the next start takes it away
    // whatever of it a power loss leaves, until the import has kept all of it.
    if (makesJob &&
        (teskSetSysAscii(systemText::pendingJobDelete, jobName_) != 0 || !keepPendingOnFlash())) {
        clearPendingJob();
        state_ = kUnexpected;
        return;
    }
    const bool ready = append_ != 0 ? selectTargetJob() : existed ? replaceTargetJob(stored) : createTargetJob();
    if (!ready) {
        transaction_.reset();
        forgetPending(false);
        state_ = kUnexpected;
        return;
    }
    jobCreated_ = makesJob ? 1 : 0;
    teskSetStatus(status::uploadIdle, 0);
    openSource();
    if (state_ == kRunning && transaction_ == nullptr && !beginTransaction()) {
        state_ = kUnexpected;
    }
    if (state_ == kRunning) {
        runImport();
    }
}

bool DAMImpBaseStsDlgC::replaceTargetJob(const std::string& stored)
{
    if (!selectTargetJob() || !beginTransaction()) {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(busyState_);
    busy.start();
    // Emptied inside the import's transaction, under the name as typed, and made anew there: a failure or a
    // power loss before the final commit gives the old job back whole.
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (const int contentType :
         {FSStorageManagerC::kMeasurementData, FSStorageManagerC::kFixedPoints, FSStorageManagerC::kProgramData}) {
        if (storage->findJob(stored.c_str(), contentType, nullptr) &&
            !storage->emptyJobForReplacement(stored.c_str(), contentType, jobName_)) {
            return false;
        }
    }
    teskSetSysAscii(systemText::operatorName, "");
    return createCurrentJob("", "", getInstrumentDateTime(), true) != 0 &&
           saveCorrectionsRecord(kImportApplicationId, 0, false) != 0;
}

bool DAMImpBaseStsDlgC::measureProgress(double& share)
{
    if (file_ == nullptr || fileSize_ == 0) {
        share = endOfFile_ != 0 ? 1.0 : 0.0;
        return true;
    }
    const long position = std::ftell(file_);
    share = static_cast<double>(position) / static_cast<double>(fileSize_);
    return position >= 0 && static_cast<std::uint64_t>(position) <= fileSize_;
}

void DAMImpBaseStsDlgC::beginBatch() { commitCount_ = static_cast<std::uint16_t>(commitCount_ + batchCount_); }

bool DAMImpBaseStsDlgC::commitDue(int steps)
{
    batchCount_ = static_cast<std::uint16_t>(steps);
    if (commitCount_ < kCommitInterval) {
        return false;
    }
    commitCount_ = 0;
    return true;
}

void DAMImpBaseStsDlgC::runBatches()
{
    redraw();
    while (state_ == kRunning && endOfFile_ == 0) {
        beginBatch();
        int steps = 0;
        for (; steps < kBatchSize && state_ == kRunning && endOfFile_ == 0; ++steps) {
            step();
        }
        if (state_ == kRunning && commitDue(steps) && !commitBatch()) {
            state_ = kStoreFailed;
        }
        if (state_ == kRunning) {
            // Only what is waiting is taken: a wait between batches would leave the
            // run's caches cold for every batch, and a key pressed meanwhile is still
            // read after the next one.
            switch (exportrun::pollStickAndKeys(0)) {
            case exportrun::PollT::kStickRemoved: state_ = kStickMissing; break;
            case exportrun::PollT::kAborted: state_ = kAborted; break;
            case exportrun::PollT::kNothing: break;
            }
        }
        double share = 0.0;
        if (!measureProgress(share) && state_ == kRunning) {
            // The read has passed the size the file had when it was opened: the file changed meanwhile.
            state_ = kBadPosition;
            failureText_ = kFileChangedText;
        }
        setProgress(share);
        redraw();
    }
}

void DAMImpBaseStsDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Timer) {
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && timer_.isRunning() && static_cast<TimerEvtC*>(event)->getTimerId() == timer_.getId()) {
            onTick(command);
        }
        if (*command != nullptr && (*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
            handleCommand(command);
        }
        return;
    }
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            abortImport(command);
        }
    });
}

void DAMImpBaseStsDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_ &&
        softkeys_.getPressedKey() == abortKey_) {
        abortImport(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DAMImpBaseStsDlgC::abortImport(CommandC** command)
{
    state_ = kAborted;
    delete *command;
    *command = new NopCmdC(0);
}

void DAMImpBaseStsDlgC::onTick(CommandC** command)
{
    if (state_ == kRunning && endOfFile_ == 0) {
        return;
    }
    timer_.stop();
    if (state_ == kRunning && (hasImported() || append_ != 0)) {
        finishImport(command);
        return;
    }
    transaction_.reset();
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.setBusyState(busyState_);
        busy.start();
        // Only a job this import made goes again: one of the name made by someone else stays.
        if (jobCreated_ != 0) {
            removeFailedJob();
        }
        forgetPending(false);
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        if (storage->isMemoryFull() && !storage->checkMemoryFull()) {
            storage->setMemoryFull(false);
        }
    }
    closeFile();
    if (endOfFile_ != 0 && !hasImported() && state_ != kStickMissing) {
        state_ = kNothingImported;
    }
    reportAndLeave(command);
}

void DAMImpBaseStsDlgC::removeFailedJob() { FSJobC::deleteJobByName(jobName_); }

void DAMImpBaseStsDlgC::finishImport(CommandC** command)
{
    closeFile();
    if (!commitTransaction(true)) {
        state_ = kStoreFailed;
        timer_.start();
        return;
    }
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (refreshesStatistics() && storage->needsAnalyze()) {
        storage->analyze();
    }
    forgetPending(true);
    showNotices();
    showFileDoneBox(command, doneCount());
}

void DAMImpBaseStsDlgC::showFileDoneBox(CommandC** command, std::int32_t count)
{
    char name[kPathSize] = {};
    teskWCharToAscii(fileName_, name, sizeof name);
    name[UIStringC::kCapacity] = '\0';
    showDoneBox(command, UIStringC(name), count);
}

void DAMImpBaseStsDlgC::showDoneBox(CommandC** command, const UIStringC& text, std::int32_t count)
{
    DamTransferDoneDlgC box(text, count, refusedCount_);
    if (box.doModal() == 1) {
        callFileManager(command);
        return;
    }
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}

void DAMImpBaseStsDlgC::reportAndLeave(CommandC** command, bool stickMissingToFileManager)
{
    if ((state_ == kUnexpected || state_ == kBadPosition) && failureText_ != 0) {
        DamTransferFailDlgC(UIStringC(failureText_)).doModal();
        leaveAfterReport(command, false, stickMissingToFileManager);
        return;
    }
    leaveAfterReport(command, DamExpStatusDlgC::reportTransferState(state_), stickMissingToFileManager);
}

void DAMImpBaseStsDlgC::leaveAfterReport(CommandC** command, bool toJobPage, bool stickMissingToFileManager)
{
    if (state_ == kStoreFailed) {
        if (toJobPage) {
            auto* replace = new ApplCmdC(0);
            replace->setRequest(new DamApplC(DamApplC::kDeleteDataMode), ApplCmdC::Replace);
            delete *command;
            *command = replace;
        } else {
            dam::replaceByApplicationRequest(command, ApplCmdC::Return);
        }
        return;
    }
    if (state_ == kStickMissing && !stickMissingToFileManager) {
        dam::replaceTopDialog(command, new DAMImportDataDlgC());
        return;
    }
    callFileManager(command);
}
