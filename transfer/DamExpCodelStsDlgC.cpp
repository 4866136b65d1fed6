#include "transfer/DamExpCodelStsDlgC.h"

#include <algorithm>
#include <cstdio>

#include "datamgr/FileLocationC.h"
#include "formats/ulma/UlmaWriter.h"
#include "platform/FileSystem.h"
#include "serialio/TransferProtocol.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kCodeListKindText = 7861;
constexpr std::uint32_t kFileDevice = 2;
constexpr std::uint8_t kDataManagerTag = 0;
constexpr char kEndOfData[] = "\x1A";
} // namespace

DamExpCodelStsDlgC::DamExpCodelStsDlgC(const char* extension, const char* fileName)
    : DamExpStsFrameC(UIStringC(kCodeListKindText), true)
{
    itemText_ = UIStringC(fileName != nullptr && fileName[0] != '\0' ? fileName : " ");
    char name[kPathSize] = {};
    std::snprintf(name, sizeof name, "%s.%s", fileName != nullptr ? fileName : "", extension != nullptr ? extension : "");
    wchar_t wide[kPathSize] = {};
    teskAsciiToWChar(wide, name, kPathSize);
    targetName_ = wide;
    folder_ = FileLocationC::getInstance(kDataManagerTag)->getPath();
    tempFile_ = platform::joinPath(teskGetRemovableMemoryPath(), L"data.tmp");
    setFolderText(folder_.c_str());
}

DamExpCodelStsDlgC::~DamExpCodelStsDlgC()
{
    exporter_.reset();
    VsfPrintfOutputHelperC::CleanUp();
    teskDeleteFile(tempFile_.c_str(), false);
}

void DamExpCodelStsDlgC::write()
{
    teskDeleteFile(tempFile_.c_str(), false);
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(kFileDevice);
    output->SetFileName(tempFile_.c_str());
    if (!output->OpenFile()) {
        result_ = kNotWritten;
        return;
    }
    exporter_ = std::make_unique<UlmaExportC>(nullptr, ulma_mode::kCodelist);
    recordTotal_ = exporter_->getNumOfRecords();
    runSteps();
}

void DamExpCodelStsDlgC::step()
{
    const std::int32_t stepped = exporter_->exportNextStep();
    if (stepped == kUlmaWriteFailed) {
        result_ = kNotWritten;
        return;
    }
    if (recordTotal_ > 0) {
        setProgress(std::min(1.0, static_cast<double>(exporter_->getNumOfWrittenRecords()) / recordTotal_));
    }
    if (stepped == kUlmaExportFinished) {
        endList();
    }
}

void DamExpCodelStsDlgC::endList()
{
    // The closing line ends the file: the output helper closes it on this line.
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s", kEndOfData);
    if (writeTransferLine() != 0) {
        result_ = kNotWritten;
        return;
    }
    VsfPrintfOutputHelperC::CleanUp();
    exporter_.reset();
    const std::uint32_t error =
        exportrun::copyIntoPlace(tempFile_.c_str(), platform::joinPath(folder_, targetName_).c_str());
    if (error != 0) {
        result_ = copyFailure(error);
        return;
    }
    setProgress(1.0);
    done_ = 1;
}

void DamExpCodelStsDlgC::finish(CommandC** command)
{
    exporter_.reset();
    VsfPrintfOutputHelperC::CleanUp();
    teskDeleteFile(tempFile_.c_str(), false);
    DamExpStsFrameC::finish(command);
}
