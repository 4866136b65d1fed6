#include "transfer/DamExpRdStatusDlgC.h"

#include <algorithm>
#include <cstdio>

#include "datamgr/FileLocationC.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentSenderC.h"
#include "serialio/TransferProtocol.h"
#include "services/DataLineC.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kRoadKindText = 7860;
constexpr std::int16_t kRoadKind = 3;
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::uint32_t kFileDevice = 2;
// The line that closes every road file.
constexpr char kEndOfData[] = "\x1A\r\n";

UIStringC kindTextOfStatus()
{
    short kind = 0;
    return teskGetStatus(status::exportKind, kind) == 0 && kind == kRoadKind ? UIStringC(kRoadKindText) : UIStringC();
}

std::wstring wide(const char* text)
{
    wchar_t buffer[DamExpStsFrameC::kPathSize] = {};
    teskAsciiToWChar(buffer, text != nullptr ? text : "", DamExpStsFrameC::kPathSize);
    return buffer;
}
} // namespace

DamExpRdStatusDlgC::DamExpRdStatusDlgC(bool everyAlignment, const char* extension, const char* fileName)
    : DamExpStsFrameC(kindTextOfStatus(), false), extension_(wide(extension)),
      everyAlignment_(everyAlignment ? 1 : 0)
{
    if (fileName != nullptr && fileName[0] != '\0') {
        targetName_ = wide(fileName);
    }
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    teskWCharToAscii(location->getDataName(nullptr), alignmentName_, sizeof alignmentName_);
    itemText_ = UIStringC(alignmentName_[0] != '\0' ? alignmentName_ : " ");
    folder_ = location->getPath();
    // The sender appends its lines to the services' print file, the temporary file on the stick.
    tempFile_ = DataLineC::kPrintFile;
    setFolderText(folder_.c_str());
}

DamExpRdStatusDlgC::~DamExpRdStatusDlgC()
{
    sender_.reset();
    VsfPrintfOutputHelperC::CleanUp();
}

void DamExpRdStatusDlgC::onClosing()
{
    DamExpStsFrameC::onClosing();
    teskDeleteFile(tempFile_.c_str(), false);
}

void DamExpRdStatusDlgC::write()
{
    alignmentCount_ = roadIterator_.first(false) ? roadIterator_.getCount() : 0;
    if (everyAlignment_ != 0) {
        for (std::int32_t i = 0; i < alignmentCount_; ++i) {
            segmentTotal_ += std::max(0, FSR3dAlignmentC::getRecordCount(roadIterator_.getJobName()));
            roadIterator_.next();
        }
        // Back on the first alignment.
        roadIterator_.first(false);
        if (alignmentCount_ == 0 || !chooseAlignment()) {
            // Every file skipped, or none to write: nothing was written.
            if (result_ == kRunning) {
                result_ = kNothingWritten;
            }
            return;
        }
    } else {
        segmentTotal_ = std::max(0, FSR3dAlignmentC::getRecordCount(alignmentName_));
        exportedAny_ = 1;
        targetName_ += L"." + extension_;
    }
    if (beginAlignment()) {
        runSteps();
    }
}

bool DamExpRdStatusDlgC::chooseAlignment()
{
    for (;;) {
        const char* name = roadIterator_.getJobName();
        if (name == nullptr) {
            done_ = 1;
            return false;
        }
        targetName_ = wide(name) + L"." + extension_;
        answer_ = exportrun::askToReplace(folder_, targetName_, answer_);
        switch (answer_) {
        case 1:
        case 2:
            exportedAny_ = 1;
            sender_.reset();
            std::snprintf(alignmentName_, sizeof alignmentName_, "%s", name);
            return true;
        case 0: result_ = kNothingWritten; return false;
        default: break;
        }
        // Skipped: on to the next alignment, asked for in its turn.
        if (alignmentIndex_ + 1 >= alignmentCount_) {
            done_ = 1;
            return false;
        }
        roadIterator_.next();
        ++alignmentIndex_;
    }
}

bool DamExpRdStatusDlgC::beginAlignment()
{
    targetPath_ = platform::joinPath(folder_, targetName_);
    // Each file holds the lines of its own alignment only.
    teskDeleteFile(tempFile_.c_str(), false);
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(kFileDevice);
    output->SetFileName(tempFile_.c_str());
    if (!sender_) {
        sender_ = std::make_unique<AlignmentSenderC>(alignmentName_);
    }
    if (!sender_->sendHzAlignment()) {
        result_ = kHeaderFailed;
        return false;
    }
    itemText_ = UIStringC(alignmentName_);
    return true;
}

void DamExpRdStatusDlgC::step()
{
    const int answer = sender_->sendNextSegment();
    if (answer == alignment_send::kLinePrepared) {
        showProgress();
        return;
    }
    // A line that did not reach the temporary file: the stick is gone, or the file was not written.
    if (answer != alignment_send::kFinished) {
        result_ = copyFailure(0);
        return;
    }
    if (sender_->isAtEnd()) {
        segmentsDone_ += sender_->advanceSegment();
    }
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s", kEndOfData);
    if (teskPrintFormat(getTransferLine()) != 0) {
        result_ = copyFailure(0);
        return;
    }
    const std::uint32_t error = exportrun::copyIntoPlace(tempFile_.c_str(), targetPath_.c_str());
    if (error != 0) {
        result_ = copyFailure(error);
        return;
    }
    teskDeleteFile(tempFile_.c_str(), false);
    nextAlignment();
}

void DamExpRdStatusDlgC::nextAlignment()
{
    if (everyAlignment_ != 0 && alignmentIndex_ + 1 < alignmentCount_) {
        roadIterator_.next();
        ++alignmentIndex_;
        if (chooseAlignment()) {
            if (beginAlignment()) {
                showProgress();
            }
            return;
        }
    } else {
        done_ = 1;
    }
    if (done_ != 0) {
        setProgress(1.0);
        VsfPrintfOutputHelperC::CleanUp();
    }
}

void DamExpRdStatusDlgC::showProgress()
{
    if (segmentTotal_ <= 0) {
        setProgress(1.0);
        return;
    }
    const std::int32_t current = sender_ ? sender_->advanceSegment() : 0;
    setProgress(static_cast<double>(segmentsDone_ + current) / static_cast<double>(segmentTotal_));
}

void DamExpRdStatusDlgC::finish(CommandC** command)
{
    if (exportedAny_ == 0 && result_ == kRunning) {
        result_ = kNothingWritten;
    }
    sender_.reset();
    if (result_ != kRunning) {
        VsfPrintfOutputHelperC::Instance()->DeleteCurrFile();
    }
    VsfPrintfOutputHelperC::CleanUp();
    teskDeleteFile(tempFile_.c_str(), false);
    DamExpStsFrameC::finish(command);
}
