#include "transfer/DamExpFrtStsDlgC.h"

#include <cwchar>

#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "formats/frt/FormatTable.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kFormatsKindText = 7862;
constexpr std::int16_t kFormatsKind = 5;
constexpr std::uint8_t kDataManagerTag = 0;

UIStringC kindTextOfStatus()
{
    short kind = 0;
    return teskGetStatus(status::exportKind, kind) == 0 && kind == kFormatsKind ? UIStringC(kFormatsKindText)
                                                                                  : UIStringC();
}

std::wstring wide(const char* text)
{
    wchar_t buffer[DamExpStsFrameC::kPathSize] = {};
    teskAsciiToWChar(buffer, text != nullptr ? text : "", DamExpStsFrameC::kPathSize);
    return buffer;
}

UIStringC shown(const std::wstring& name)
{
    char text[DamExpStsFrameC::kPathSize] = {};
    teskWCharToAscii(name.c_str(), text, sizeof text);
    return UIStringC(text);
}
} // namespace

DamExpFrtStsDlgC::DamExpFrtStsDlgC(bool everyFile, const char* extension, const char* fileName)
    : DamExpStsFrameC(kindTextOfStatus(), false), everyFile_(everyFile ? 1 : 0)
{
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    std::uint16_t number = 0;
    const wchar_t* dataName = location->getDataName(&number);
    char name[kPathSize] = {};
    teskWCharToAscii(dataName, name, sizeof name);
    itemText_ = UIStringC(name[0] != '\0' ? name : " ");
    if (everyFile_ == 0) {
        targetName_ = wide(fileName) + L"." + wide(extension);
        wchar_t source[kPathSize] = {};
        getFormatFileName(number, source, kPathSize);
        sourceName_ = source;
    }
    folder_ = location->getPath();
    formatsFolder_ = teskGetFormatsFilePath();
    setFolderText(folder_.c_str());
}

void DamExpFrtStsDlgC::write()
{
    // Every format file of the folder, however many there are.
    for (const platform::FindEntry& found : platform::FileSystem::find(platform::joinPath(formatsFolder_, L"*.FRT"))) {
        if (!found.name.empty() && found.name[0] != L'.' &&
            (found.attributes & platform::kAttributeDirectory) == 0) {
            fileTable_.push_back(found.name);
        }
    }
    if (everyFile_ == 0) {
        copiedAny_ = 1;
        itemText_ = shown(targetName_);
        if (copy(sourceName_, targetName_)) {
            done_ = 1;
            setProgress(1.0);
        }
        return;
    }
    if (fileTable_.empty()) {
        done_ = 1;
        return;
    }
    exportListedFile();
    runSteps();
}

void DamExpFrtStsDlgC::exportListedFile()
{
    sourceName_ = fileTable_[fileIndex_];
    targetName_ = sourceName_;
    itemText_ = shown(targetName_);
    answer_ = exportrun::askToReplace(folder_, targetName_, answer_);
    switch (answer_) {
    case 1:
    case 2:
        copiedAny_ = 1;
        copy(sourceName_, targetName_);
        break;
    case 0: result_ = kCancelled; break;
    default: break;
    }
}

void DamExpFrtStsDlgC::step()
{
    ++stepCount_;
    ++fileIndex_;
    if (fileIndex_ >= fileTable_.size()) {
        done_ = 1;
        setProgress(1.0);
        return;
    }
    exportListedFile();
    setProgress(static_cast<double>(stepCount_) / static_cast<double>(fileTable_.size()));
}

bool DamExpFrtStsDlgC::copy(const std::wstring& source, const std::wstring& target)
{
    const std::wstring from = platform::joinPath(formatsFolder_, source);
    const std::wstring to = platform::joinPath(folder_, target);
    const std::uint32_t error = exportrun::copyIntoPlace(from.c_str(), to.c_str());
    if (error != 0) {
        result_ = copyFailure(error);
        return false;
    }
    return true;
}

void DamExpFrtStsDlgC::finish(CommandC** command)
{
    if (copiedAny_ == 0 && result_ == kRunning) {
        result_ = kCancelled;
    }
    DamExpStsFrameC::finish(command);
}
