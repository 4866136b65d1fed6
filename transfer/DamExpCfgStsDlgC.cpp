#include "transfer/DamExpCfgStsDlgC.h"

#include <cwchar>

#include "datamgr/FileLocationC.h"
#include "formats/config/ConfigFile.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kConfigurationKindText = 7863;
constexpr std::int16_t kConfigurationKind = 6;
constexpr std::uint8_t kDataManagerTag = 0;

std::int16_t readExportKind()
{
    short kind = 0;
    return teskGetStatus(status::exportKind, kind) == 0 ? kind : 0;
}

} // namespace

std::string withoutQuotes(const char* text)
{
    std::string result = text != nullptr ? text : "";
    for (char& c : result) {
        if (c == '"') {
            c = '\'';
        }
    }
    return result;
}

std::int32_t writeConfigurationFile(const wchar_t* tempPath, const wchar_t* targetPath)
{
    std::int32_t result = DamExpStsFrameC::kRunning;
    ConfigExportStateT writer;
    teskDeleteFile(tempPath, false);
    if (!openConfigExportFile(writer, tempPath) || writeConfigHeader(writer) != 0 ||
        writeConfigStatusLines(writer) != 0) {
        result = DamExpStsFrameC::kNotWritten;
    }
    releaseConfigExportHelper();
    if (result == DamExpStsFrameC::kRunning) {
        const std::uint32_t error = exportrun::copyIntoPlace(tempPath, targetPath);
        if (error != 0) {
            result = DamExpStsFrameC::copyFailure(error);
        }
    }
    teskDeleteFile(tempPath, false);
    return result;
}

DamExpCfgStsDlgC::DamExpCfgStsDlgC(const char* fileName)
    : DamExpStsFrameC(readExportKind() == kConfigurationKind ? UIStringC(kConfigurationKindText) : UIStringC(), true,
                      500)
{
    wchar_t name[kPathSize] = {};
    teskAsciiToWChar(name, withoutQuotes(fileName).c_str(), kPathSize);
    fileName_ = std::wstring(name) + L".CFG";
    folder_ = FileLocationC::getInstance(kDataManagerTag)->getPath();
    setFolderText(folder_.c_str());
}

void DamExpCfgStsDlgC::write()
{
    exportrun::useSurveyorCompensatorSettings();
    const std::wstring temp = platform::joinPath(teskGetRemovableMemoryPath(), L"data.tmp");
    const std::wstring target = platform::joinPath(folder_, fileName_);
    result_ = writeConfigurationFile(temp.c_str(), target.c_str());
    setProgress(1.0);
    done_ = 1;
}

void DamExpCfgStsDlgC::onClosing()
{
    exportrun::suspendSurveyorCompensatorSettings();
    DamExpStsFrameC::onClosing();
}
