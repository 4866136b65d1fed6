#include "transfer/DamExpCodelStsDlgC.h"

#include <cstdio>

#include "formats/vsf/ExportLineOutput.h"
#include "platform/FileSystem.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/TransferProtocol.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"
#include "transfer/FileLocationC.h"

namespace {
constexpr int kCodeListKindText = 7861;
constexpr std::uint32_t kFileDevice = 2;
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::size_t kLineSize = 2048;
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
    VsfPrintfOutputHelperC::CleanUp();
    teskDeleteFile(tempFile_.c_str(), false);
}

bool DamExpCodelStsDlgC::writeLine(const char* text)
{
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s", text);
    return sendExportLine(ExportLineT::kLine);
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
    exporter_ = std::make_unique<CodeListTransferC>();
    recordTotal_ = exporter_->countCodes(CodeListTransferC::getCodeListNumber());
    if (recordTotal_ <= 0 || !exporter_->prepareCodeSend()) {
        endList();
        return;
    }
    runSteps();
}

void DamExpCodelStsDlgC::step()
{
    if (!exporter_->nextCodeRecord()) {
        result_ = kNotWritten;
        return;
    }
    char line[kLineSize] = {};
    bool produced = false;
    bool headerOrKind = false;
    bool raw = false;
    exporter_->formatNextCodeLine(line, sizeof line, produced, headerOrKind, raw);
    if (produced && !writeLine(line)) {
        result_ = kNotWritten;
        return;
    }
    if (!headerOrKind) {
        ++recordsWritten_;
        setProgress(static_cast<double>(recordsWritten_) / static_cast<double>(recordTotal_));
        if (!exporter_->isCodeSendDone()) {
            endList();
        }
    }
}

void DamExpCodelStsDlgC::endList()
{
    char line[kLineSize] = {};
    bool ok = false;
    if (exporter_) {
        exporter_->formatCodeListEnd(line, sizeof line, ok);
    }
    if ((ok && !writeLine(line)) || !writeLine(kEndOfData)) {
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
