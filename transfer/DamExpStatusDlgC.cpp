#include "transfer/DamExpStatusDlgC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "appsvc/RememberedValues.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/FileLocationC.h"
#include "formats/ascii/AsciiExportC.h"
#include "formats/frt/FormatTable.h"
#include "formats/landxml/XMLExportC.h"
#include "formats/ulma/UlmaWriter.h"
#include "formats/vsf/ExportSteps.h"
#include "formats/vsf/FixC.h"
#include "formats/vsf/JobMeasC.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSUserIteratorC.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kStepsPerPass = 25;
constexpr int kTitleText = 14590;
constexpr int kKindTexts[] = {7857, 7858, 7859};
// "ids written as numbers": the count of the point ids that VSF lines wrote otherwise than stored.
constexpr int kIdsAsNumbersText = 14902;
constexpr std::uint32_t kFileDevice = 2;
constexpr int kAttachedWhileExporting = 2;
constexpr int kAttachedNormally = 10;
constexpr std::size_t kShownPathLength = 32;
constexpr std::uint8_t kDataManagerTag = 0;

std::int16_t readStatus(unsigned short id)
{
    short value = 0;
    return teskGetStatus(id, value) == 0 ? value : 0;
}

bool fileExists(const wchar_t* path)
{
    // teskFileExist takes a folder and a name: split at the last separator.
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    if (slash == nullptr) {
        return false;
    }
    wchar_t folder[2 * DamExpStatusDlgC::kPathSize] = {};
    std::wcsncpy(folder, path, static_cast<std::size_t>(slash - path));
    return teskFileExist(folder, slash + 1) == 0;
}
} // namespace

DamExpStatusDlgC::DamExpStatusDlgC(bool allJobs, const char* extension, const char* fileName, bool replaceAgreed)
    : UserDialogAdgC(kDialogId, 0), allJobs_(allJobs ? 1 : 0)
{
    softkeys_.addKey(kAbortKey, &prototype_);
    std::snprintf(extension_, sizeof extension_, "%s", extension != nullptr ? extension : "");
    std::snprintf(fileName_, sizeof fileName_, "%s", fileName != nullptr ? fileName : "");
    dataKind_ = readStatus(status::exportKind);
    if (dataKind_ < kMeasurements || dataKind_ > kBoth) {
        dataKind_ = kMeasurements;
    }
    measurementPhase_ = dataKind_ == kBoth ? 1 : 0;
    // The save page asks only about the one file of one job's one kind; the M_ and F_ files and those of
    // every job are asked about here.
    replaceAgreed_ = replaceAgreed && !allJobs && dataKind_ != kBoth ? 1 : 0;
    kindText_ = UIStringC(kKindTexts[dataKind_]);
    formatIndex_ = static_cast<std::int16_t>(getCurrentFormatIndex());
    titleText_ = UIStringC(kTitleText);
    titleText_ += " ";
    titleText_ += kindText_;
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    teskWCharToAscii(location->getDataName(nullptr), jobName_, sizeof jobName_);
    jobText_ = UIStringC(jobName_[0] != '\0' ? jobName_ : " ");
    std::swprintf(folder_, kPathSize, L"%ls", location->getPath());
    targetText_ = shortenPath(folder_);
    std::swprintf(tempPath_, kPathSize, L"%ls\\data.tmp", teskGetRemovableMemoryPath());
    char current[64] = {};
    if (teskGetSysAscii(systemText::currentJob, current) == 0) {
        std::snprintf(savedJobName_, sizeof savedJobName_, "%s", current);
    }
    savedStatus171_ = readStatus(status::hzCounterClockwise);
    // The VSF writer turns the direction for each record it writes: a power loss meanwhile leaves the
    // surveyor's own to the next start.
    rememberStatusValue(status::hzCounterClockwise, savedStatus171_);
}

DamExpStatusDlgC::~DamExpStatusDlgC()
{
    teskSetSysAscii(systemText::currentJob, savedJobName_);
    teskSetStatus(status::hzCounterClockwise, savedStatus171_);
    forgetStatusValue(status::hzCounterClockwise);
    deleteWriters();
    close();
}

bool DamExpStatusDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && jobField_.isValid() && targetField_.isValid() &&
           progressBar_.isValid() && softkeys_.isValid();
}

void DamExpStatusDlgC::deleteWriters()
{
    measurementWriter_.reset();
    pointWriter_.reset();
    xmlExporter_.reset();
    ulmaExporter_.reset();
    asciiExporter_.reset();
}

bool DamExpStatusDlgC::hasWriter() const
{
    return pointWriter_ || measurementWriter_ || xmlExporter_ || ulmaExporter_ || asciiExporter_;
}

bool DamExpStatusDlgC::isFixedPointStep() const
{
    return dataKind_ == kFixedPoints || (dataKind_ == kBoth && measurementPhase_ == 0);
}

std::int32_t DamExpStatusDlgC::writtenByWriter() const
{
    if (pointWriter_) {
        return pointWriter_->getProgress();
    }
    if (measurementWriter_) {
        return measurementWriter_->getProgress();
    }
    if (xmlExporter_) {
        return static_cast<std::int32_t>(xmlExporter_->getNumOfWrittenRecords());
    }
    if (ulmaExporter_) {
        return ulmaExporter_->getNumOfWrittenRecords();
    }
    return asciiExporter_ ? static_cast<std::int32_t>(asciiExporter_->getNumOfExported()) : 0;
}

UIStringC DamExpStatusDlgC::shortenPath(const wchar_t* path)
{
    std::wstring shown = path != nullptr ? path : L"";
    if (shown.size() > kShownPathLength) {
        std::wstring rest = shown;
        for (;;) {
            const std::size_t next = rest.find(L'\\', rest[0] == L'\\' ? 1 : 0);
            if (next == std::wstring::npos) {
                shown = L"..." + shown.substr(shown.size() - (kShownPathLength - 3));
                break;
            }
            rest = rest.substr(next);
            shown = L"..." + rest;
            if (shown.size() <= kShownPathLength) {
                break;
            }
        }
    }
    char text[2 * kPathSize] = {};
    teskWCharToAscii(shown.c_str(), text, sizeof text);
    return UIStringC(text);
}

void DamExpStatusDlgC::countRecords()
{
    totalCount_ = 0;
    FSJobIteratorC cursor;
    const bool any = allJobs_ != 0 ? cursor.first(false) : true;
    const std::int32_t count = allJobs_ != 0 ? (any ? cursor.getCount() : 0) : 1;
    for (std::int32_t i = 0; i < count; ++i) {
        const char* name = allJobs_ != 0 ? cursor.getJobName() : jobName_;
        FSJobC job;
        if (formatIndex_ == kXmlFormatIndex) {
            totalCount_ += countXmlRecords(name);
        } else if (dam::loadJob(name, job)) {
            if (dataKind_ != kFixedPoints) {
                totalCount_ += job.getNumOfMeasurementRecords();
            }
            if (dataKind_ != kMeasurements) {
                totalCount_ += job.getNumOfFixedPoints();
            }
        }
        totalCount_ += 1;
        cursor.next();
    }
}

std::int64_t DamExpStatusDlgC::countXmlRecords(const char* jobName) const
{
    if (jobName == nullptr) {
        return 0;
    }
    std::int64_t count = 0;
    if (dataKind_ != kFixedPoints) {
        // The document's observations and target points.
        FSUserIteratorC records;
        records.setWrapAround(false);
        for (int type : {FSFreeStationTargetPointC::kItemType, FSMeasurementC::kItemType, FSTraTargetPointC::kItemType}) {
            records.addItemType(type);
        }
        if (records.firstInJob(jobName, false) && records.getKey().isValid()) {
            count += records.getCount();
        }
    }
    if (dataKind_ != kMeasurements) {
        // The extended fixed points come with the others on instruments that have them.
        FSFixedPointIteratorC points;
        points.setWrapAround(false);
        if (points.firstOfJob(jobName) && points.getKey().isValid()) {
            count += points.getCount();
        }
    }
    return count;
}

void DamExpStatusDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    teskSetStatus(status::uploadIdle, 0);
    titleField_.setAlignment(StringAdgC::kCentred);
    jobField_.setAlignment(StringAdgC::kCentred);
    targetField_.setAlignment(StringAdgC::kCentred);
    if (pendingStart_ != 0) {
        pendingStart_ = 0;
        unsigned long freeBytes = 0;
        if (teskHasExtMemFolder() != 0) {
            state_ = kStickMissing;
        } else if (teskGetFreeUsbStickStorage(freeBytes) == 0 && freeBytes == 0) {
            state_ = kStickFull;
        } else {
            if (allJobs_ != 0) {
                FSStorageManagerC::getInstance()->update()->setMaxAttached(kAttachedWhileExporting);
            }
            countRecords();
            std::snprintf(firstJobName_, sizeof firstJobName_, "%s", jobName_);
            // Nothing is recorded while the export runs: the searches for a record's station and
            // corrections may answer from their cursors of the job.
            FSFieldbookItemC::resetPreviousSearch();
            FSFieldbookItemC::setPreviousSearchCache(true);
            if (prepareJob(true)) {
                runExport();
            }
            FSFieldbookItemC::setPreviousSearchCache(false);
        }
    }
    timer_.start();
}

bool DamExpStatusDlgC::fileNameOfJob(wchar_t* name, std::size_t size) const
{
    char file[kPathSize + 24] = {};
    const char* prefix = "";
    if (dataKind_ == kBoth) {
        prefix = measurementPhase_ != 0 ? "M_" : "F_";
    }
    std::snprintf(file, sizeof file, "%s%s.%s", prefix, allJobs_ != 0 ? jobName_ : fileName_, extension_);
    teskAsciiToWChar(name, file, static_cast<unsigned short>(size));
    return file[0] != '\0';
}

bool DamExpStatusDlgC::prepareJob(bool first)
{
    if (first) {
        if (!jobs_.first(false)) {
            done_ = 1;
            return false;
        }
        jobsLeft_ = allJobs_ != 0 ? jobs_.getCount() : 1;
        if (allJobs_ == 0 && !dam::stepCursorToJob(jobs_, jobName_)) {
            state_ = kWriterNotStarted;
            return false;
        }
    }
    for (;;) {
        if (!first) {
            if (--jobsLeft_ <= 0) {
                done_ = 1;
                return false;
            }
            jobs_.next();
        }
        first = false;
        teskDeleteFile(tempPath_, false);
        if (allJobs_ != 0) {
            std::snprintf(jobName_, sizeof jobName_, "%s", jobs_.getJobName() != nullptr ? jobs_.getJobName() : "");
        }
        wchar_t name[kPathSize + 24] = {};
        fileNameOfJob(name, sizeof name / sizeof name[0]);
        char shownName[kPathSize + 24] = {};
        teskWCharToAscii(name, shownName, sizeof shownName);
        jobText_ = UIStringC(jobName_);
        if (dataKind_ == kBoth) {
            jobText_ = UIStringC(measurementPhase_ != 0 ? "M_" : "F_");
            jobText_ += jobName_;
        }
        if (teskFileExist(folder_, name) == 0 && overwriteAnswer_ != 2 && replaceAgreed_ == 0) {
            DamFileInFolderDlgC question(shownName);
            overwriteAnswer_ = question.doModal();
            if (overwriteAnswer_ == 0) {
                state_ = kCancelled;
                return false;
            }
            if (overwriteAnswer_ == 3) {
                if (allJobs_ != 0) {
                    continue;
                }
                done_ = 1;
                return false;
            }
        }
        std::swprintf(targetPath_, sizeof targetPath_ / sizeof targetPath_[0], L"%ls\\%ls", folder_, name);
        if (isFixedPointStep()) {
            fixedPointsWritten_ = 1;
        } else {
            measurementsWritten_ = 1;
        }
        if (!startWriter()) {
            state_ = kWriterNotStarted;
            return false;
        }
        afterEnd_ = 0;
        step();
        return state_ == kRunning;
    }
}

bool DamExpStatusDlgC::startWriter()
{
    // The ASCII writer's end removes the output helper: the old writers go before it is set up.
    deleteWriters();
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(kFileDevice);
    output->SetFileName(tempPath_);
    wchar_t job[sizeof jobName_] = {};
    teskAsciiToWChar(job, jobName_, sizeof job / sizeof job[0]);
    switch (formatIndex_) {
    case kXmlFormatIndex:
        // The fixed points alone, or the whole job with its observations.
        xmlExporter_ = std::make_unique<XMLExportUSBC>(tempPath_, job, isFixedPointStep());
        return true;
    case kUlmaFormatIndex:
        // The job's points and observations, or its fixed points, through the transfer lines.
        ulmaExporter_ = std::make_unique<UlmaExportC>(jobName_, isFixedPointStep() ? ulma_mode::kFixedPoints
                                                                                    : ulma_mode::kJob);
        return true;
    case kAsciiFormatIndex:
        asciiExporter_ = std::make_unique<ACI::AsciiExportC>(tempPath_, job, isFixedPointStep() ? 1 : 0);
        return true;
    default:
        if (isFixedPointStep()) {
            pointWriter_ = std::make_unique<FixC>(jobName_, 0, 1);
            return pointWriter_->startSend();
        }
        measurementWriter_ = std::make_unique<JobMeasC>(jobName_, 0, 1, 0);
        return measurementWriter_->startJob();
    }
}

void DamExpStatusDlgC::step()
{
    if (done_ != 0 || state_ != kRunning || !hasWriter()) {
        return;
    }
    showProgress(doneCount_ + writtenByWriter());
    if (xmlExporter_) {
        lastWriterResult_ = xmlExporter_->writeNextChunk();
        switch (lastWriterResult_) {
        case xml_export_result::kMoreToCome: return;
        case xml_export_result::kDocumentDone: endJob(); return;
        case xml_export_result::kFailed: state_ = kOutputFailed; return;
        default: state_ = kUnexpected; return;
        }
    }
    if (asciiExporter_) {
        lastWriterResult_ = asciiExporter_->exportStep();
        switch (lastWriterResult_) {
        case ACI::AsciiExportC::kStepDone: return;
        case ACI::AsciiExportC::kFinished:
            leftOutCount_ += static_cast<std::int32_t>(asciiExporter_->getNumOfLeftOut());
            endJob();
            return;
        case ACI::AsciiExportC::kReadError: state_ = kOutputFailed; return;
        default: state_ = kUnexpected; return;
        }
    }
    if (ulmaExporter_) {
        lastWriterResult_ = ulmaExporter_->exportNextStep();
        switch (lastWriterResult_) {
        case kUlmaStepDone: return;
        case kUlmaExportFinished: endJob(); return;
        case kUlmaWriteFailed: state_ = kOutputFailed; return;
        default: state_ = kUnexpected; return;
        }
    }
    lastWriterResult_ = pointWriter_ ? pointWriter_->sendNextStep() : measurementWriter_->exportNextStep();
    switch (lastWriterResult_) {
    case export_result::kLineWritten:
        if (afterEnd_ != 0) {
            afterEnd_ = 0;
        }
        return;
    case export_result::kRecordsExhausted:
        if (afterEnd_ == 0) {
            // One more step: a closing line may follow.
            afterEnd_ = 1;
            step();
            if (lastWriterResult_ == export_result::kLineWritten || state_ != kRunning || done_ != 0) {
                return;
            }
        }
        endJob();
        return;
    case export_result::kFinished: endJob(); return;
    case export_result::kLineFailed: state_ = kOutputFailed; return;
    default: state_ = kUnexpected; return;
    }
}

bool DamExpStatusDlgC::writeTarget()
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->CloseFile();
    if (!fileExists(tempPath_)) {
        // A job without lines of the kind still gets its (empty) file.
        output->OpenFile();
        output->CloseFile();
    }
    return exportrun::copyIntoPlace(tempPath_, targetPath_) == 0;
}

void DamExpStatusDlgC::showProgress(std::int64_t handled)
{
    progress_ = totalCount_ <= 0
                    ? 1.0f
                    : static_cast<float>(static_cast<double>(handled) / static_cast<double>(totalCount_));
    progress_ = std::min(progress_, 1.0f);
    progressBar_.setPosition(static_cast<std::uint32_t>(progress_ * kProgressEnd));
}

void DamExpStatusDlgC::endJob()
{
    // The bar shows the job's last step too: it was set before that step was made.
    doneCount_ += writtenByWriter() + 1;
    showProgress(doneCount_);
    exportrun::redrawNow();
    if (!writeTarget()) {
        state_ = teskHasExtMemFolder() != 0 ? kStickMissing : kFileAccess;
        return;
    }
    // A point whose VSF id would be that of another point before it was left out; the ids are counted per file.
    for (const VsfPointIdCheckC* ids : {pointWriter_ ? &pointWriter_->getPointIds() : nullptr,
                                        measurementWriter_ ? &measurementWriter_->getPointIds() : nullptr}) {
        if (ids != nullptr) {
            leftOutCount_ += static_cast<std::int32_t>(ids->getLeftOutCount());
            changedIdCount_ += static_cast<std::int32_t>(ids->getChangedCount());
        }
    }
    deleteWriters();
    prepareJob(false);
}

void DamExpStatusDlgC::pollStickAndKeys()
{
    switch (exportrun::pollStickAndKeys()) {
    case exportrun::PollT::kStickRemoved: state_ = kStickMissing; break;
    case exportrun::PollT::kAborted: state_ = kAborted; break;
    case exportrun::PollT::kNothing: break;
    }
}

void DamExpStatusDlgC::runExport()
{
    while (done_ == 0 && state_ == kRunning) {
        for (int i = 0; i < kStepsPerPass && done_ == 0 && state_ == kRunning; ++i) {
            step();
        }
        if (done_ != 0 && state_ == kRunning && dataKind_ == kBoth && measurementPhase_ != 0) {
            // The measurements of every job are written; the fixed points follow.
            deleteWriters();
            done_ = 0;
            measurementPhase_ = 0;
            std::snprintf(jobName_, sizeof jobName_, "%s", firstJobName_);
            prepareJob(true);
        }
        // An export that has just ended is not aborted after the fact: its files are whole.
        if (state_ == kRunning && done_ == 0) {
            pollStickAndKeys();
        }
        if (state_ == kRunning && done_ != 0) {
            // Every file is written: the bar ends full, whatever the writers counted on the way.
            showProgress(totalCount_);
        }
        exportrun::redrawNow();
    }
}

void DamExpStatusDlgC::removeOutput()
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->CloseFile();
    teskDeleteFile(tempPath_, false);
}

void DamExpStatusDlgC::onClosing()
{
    timer_.stop();
    removeOutput();
    teskSetStatus(status::uploadIdle, 1);
    deleteWriters();
    UserDialogAdgC::onClosing();
}

void DamExpStatusDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Timer) {
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            finishExport(command);
        }
        return;
    }
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            requestAbort(command);
        }
    });
}

void DamExpStatusDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_ &&
        softkeys_.getPressedKey() == kAbortKey) {
        requestAbort(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DamExpStatusDlgC::requestAbort(CommandC** command)
{
    state_ = kAborted;
    dam::replaceByNop(command);
}

void DamExpStatusDlgC::finishExport(CommandC** command)
{
    timer_.stop();
    if (allJobs_ != 0) {
        FSStorageManagerC::getInstance()->update()->setMaxAttached(kAttachedNormally);
    }
    if (measurementsWritten_ == 0 && fixedPointsWritten_ == 0 && state_ == kRunning) {
        state_ = kAborted;
    }
    if (state_ != kRunning) {
        // Reported while the output is still open, so that a write refused on an open file tells of the space.
        reportTransferState(state_);
        removeOutput();
        VsfPrintfOutputHelperC::CleanUp();
        dam::replaceTopDialog(command, new DAMExportDataDlgC(0));
        return;
    }
    VsfPrintfOutputHelperC::CleanUp();
    UIStringC result;
    if (measurementsWritten_ != 0 && fixedPointsWritten_ != 0) {
        result = UIStringC(kKindTexts[kBoth]);
    } else if (measurementsWritten_ != 0) {
        result = UIStringC(kKindTexts[kMeasurements]);
    } else {
        result = UIStringC(kKindTexts[kFixedPoints]);
    }
    DamTransferDoneDlgC box(result, 0, leftOutCount_, DamTransferDoneDlgC::kPointsLeftOutText);
    if (changedIdCount_ > 0) {
        UIStringC note;
        note.format("%d ", static_cast<int>(changedIdCount_));
        note += UIStringC(kIdsAsNumbersText);
        box.setSecondNoteText(note);
    }
    if (box.doModal() == 1) {
        dam::replaceTopDialog(command, new DAMExportDataDlgC(0));
        return;
    }
    teskSetExpInternal(0);
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}

bool DamExpStatusDlgC::reportTransferState(std::int32_t state)
{
    unsigned long freeBytes = 0;
    const bool stickFull = teskGetFreeUsbStickStorage(freeBytes) == 0 && freeBytes == 0;
    switch (state) {
    case kCancelled:
    case kAborted: DamTransferFailDlgC(1).doModal(); return false;
    case kOutputFailed:
        if (teskHasExtMemFolder() != 0) {
            USBRemovedDlgC().doModal();
        } else if (VsfPrintfOutputHelperC::Instance()->IsFileOpen()) {
            if (stickFull) {
                USBSpaceFullDlgC().doModal();
            } else {
                USBNoSpaceDlgC().doModal();
            }
        } else if (getCurrentFormatIndex() == 2 && stickFull) {
            USBSpaceFullDlgC().doModal();
        } else {
            DamTransferFailDlgC(0).doModal();
        }
        return false;
    case kFileAccess: USBXAccessDlgC().doModal(); return false;
    case kWriterNotStarted: DamTransferFailDlgC(2).doModal(); return false;
    case kStoreFailed: return InstMemFullDlgC().doModal() == 1;
    case kNoSpace: USBNoSpaceDlgC().doModal(); return false;
    case kNothingImported: DamTransferFailDlgC(3).doModal(); return false;
    case kStickFull: USBSpaceFullDlgC().doModal(); return false;
    case kStickMissing: USBRemovedDlgC().doModal(); return false;
    case kUnexpected: DamTransferFailDlgC(0).doModal(); return false;
    default: return false;
    }
}
