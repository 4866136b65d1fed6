#include "transfer/DamExpBkupStsDlgC.h"

#include <cstdio>
#include <cwctype>

#include "appsvc/SurveyServices.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/DamExpCfgStsDlgC.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kBackupKindText = 7851;
// The instrument name is read into a buffer of this size.
constexpr std::size_t kInstrumentNameSize = 18;
constexpr double kDatabasesDone = 0.2;
constexpr double kConfigurationDone = 0.4;
constexpr double kFormatsDone = 0.6;
constexpr double kLanguagesDone = 0.8;
constexpr double kParametersDone = 0.95;

bool hasConfigurationExtension(const std::wstring& name)
{
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || name.size() - dot != 4) {
        return false;
    }
    return std::towupper(name[dot + 1]) == L'C' && std::towupper(name[dot + 2]) == L'F' &&
           std::towupper(name[dot + 3]) == L'G';
}

std::wstring wide(const std::string& text)
{
    wchar_t buffer[DamExpStsFrameC::kPathSize] = {};
    teskAsciiToWChar(buffer, text.c_str(), DamExpStsFrameC::kPathSize);
    return buffer;
}
} // namespace

std::string DamExpBkupStsDlgC::configurationFileName(const char* instrumentName)
{
    char name[kInstrumentNameSize] = {};
    std::snprintf(name, sizeof name, "%s", instrumentName != nullptr ? instrumentName : "");
    return withoutQuotes(name[0] != '\0' ? name : kDefaultInstrumentName) + ".CFG";
}

std::string DamExpBkupStsDlgC::parameterFileName(long instrumentNumber, const char* extension)
{
    char name[32] = {};
    std::snprintf(name, sizeof name, "C_%06ld.%s", instrumentNumber, extension);
    return name;
}

DamExpBkupStsDlgC::DamExpBkupStsDlgC(int startedBySystem)
    : DamExpStsFrameC(UIStringC(kBackupKindText), true), startedBySystem_(startedBySystem != 0 ? 1 : 0)
{
    const std::wstring removable = teskGetRemovableMemoryPath();
    backupRoot_ = platform::joinPath(removable, kBackupFolder);
    workRoot_ = backupRoot_ + kBackupFreshEnding;
    // A fresh folder left by a backup that was cut off goes first.
    teskRemoveDirectory(workRoot_.c_str(), false);
    teskMakeDir(workRoot_.c_str());
    teskMakeDir(platform::joinPath(workRoot_, L"DB").c_str());
    totalBytes_ = FSStorageManagerC::getInstance()->getJobFilesSize(teskGetDatabasePath());
    internalRoot_ = teskGetInternalMemoryPath();
    setFolderText(backupRoot_.c_str());
    tempFile_ = platform::joinPath(removable, L"data.tmp");
}

DamExpBkupStsDlgC::~DamExpBkupStsDlgC() { reopenStorage(); }

void DamExpBkupStsDlgC::write()
{
    // No database file is open while the files are copied.
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    storage->setClosed(true);
    storage->close();
    storageClosed_ = 1;
    // The configuration holds the surveyor's compensator settings, not the data manager's.
    exportrun::useSurveyorCompensatorSettings();
    startEnumeration(platform::joinPath(internalRoot_, L"DB"), platform::joinPath(workRoot_, L"DB"), L"job-*-??.db");
    exportrun::redrawNow();
    runSteps();
}

void DamExpBkupStsDlgC::startEnumeration(const std::wstring& source, const std::wstring& destination,
                                         const wchar_t* pattern)
{
    sourceFolder_ = source;
    destFolder_ = destination;
    entries_ = platform::FileSystem::find(platform::joinPath(source, pattern));
    entryIndex_ = 0;
    enumerating_ = 1;
}

bool DamExpBkupStsDlgC::copyNextFile()
{
    if (enumerating_ == 0 || entryIndex_ >= entries_.size()) {
        enumerating_ = 0;
        return false;
    }
    const platform::FindEntry& entry = entries_[entryIndex_++];
    if (!hasConfigurationExtension(entry.name) && entry.attributes != platform::kAttributeDirectory) {
        const std::wstring from = platform::joinPath(sourceFolder_, entry.name);
        const std::wstring to = platform::joinPath(destFolder_, entry.name);
        if (teskCopyFile(from.c_str(), to.c_str(), false) != 0) {
            result_ = copyFailure(platform::FileSystem::lastError());
            return true;
        }
        copiedBytes_ += entry.sizeBytes;
    }
    return true;
}

void DamExpBkupStsDlgC::step()
{
    if (dbPending_ != 0) {
        if (!copyNextFile()) {
            dbPending_ = 0;
            setProgress(kDatabasesDone);
        } else if (totalBytes_ != 0) {
            setProgress(kDatabasesDone * static_cast<double>(copiedBytes_) / static_cast<double>(totalBytes_));
        }
    } else if (configPending_ != 0) {
        writeConfiguration();
        configPending_ = 0;
        setProgress(kConfigurationDone);
        startEnumeration(platform::joinPath(internalRoot_, L"Formats"), workRoot_, L"*.FRT");
    } else if (formatsPending_ != 0) {
        if (!copyNextFile()) {
            setProgress(kFormatsDone);
            formatsPending_ = 0;
            startEnumeration(platform::joinPath(internalRoot_, L"System"), workRoot_, L"*.lay");
        }
    } else if (languagesPending_ != 0) {
        if (!copyNextFile()) {
            setProgress(kLanguagesDone);
            languagesPending_ = 0;
        }
    } else if (parametersPending_ != 0) {
        writeParameterFiles();
        setProgress(kParametersDone);
        parametersPending_ = 0;
    } else if (putIntoPlace()) {
        done_ = 1;
        setProgress(1.0);
    } else {
        result_ = kNotWritten;
    }
}

void DamExpBkupStsDlgC::writeConfiguration()
{
    char name[64] = {};
    if (teskGetSysAscii(systemText::instrumentName, name) != 0) {
        name[0] = '\0';
    }
    const std::wstring target = platform::joinPath(workRoot_, wide(configurationFileName(name)));
    result_ = writeConfigurationFile(tempFile_.c_str(), target.c_str());
}

void DamExpBkupStsDlgC::writeParameterFiles()
{
    double display = 0.0;
    double system = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, system);
    const long number = static_cast<long>(system);
    char temp[kPathSize] = {};
    teskWCharToAscii(tempFile_.c_str(), temp, sizeof temp);
    const struct {
        short (*exporter)(char*);
        const char* extension;
        std::int32_t failure;
    } files[] = {{teskExportConfig, "conf", kParametersFailed}, {teskExportCaldata, "cal", kNotWritten}};
    for (const auto& file : files) {
        teskDeleteFile(tempFile_.c_str(), false);
        if (file.exporter(temp) != 0) {
            result_ = file.failure;
            break;
        }
        const std::wstring target = platform::joinPath(workRoot_, wide(parameterFileName(number, file.extension)));
        if (teskCopyFile(tempFile_.c_str(), target.c_str(), false) != 0) {
            result_ = copyFailure(platform::FileSystem::lastError());
            break;
        }
    }
    teskDeleteFile(tempFile_.c_str(), false);
}

bool DamExpBkupStsDlgC::putIntoPlace()
{
    const std::wstring old = backupRoot_ + kBackupOldEnding;
    teskRemoveDirectory(old.c_str(), false);
    const bool hadBackup = platform::FileSystem::isDirectory(backupRoot_);
    if (hadBackup && teskRenameFile(backupRoot_.c_str(), old.c_str(), false) != 0) {
        return false;
    }
    if (teskRenameFile(workRoot_.c_str(), backupRoot_.c_str(), false) != 0) {
        if (hadBackup) {
            teskRenameFile(old.c_str(), backupRoot_.c_str(), false);
        }
        return false;
    }
    teskRemoveDirectory(old.c_str(), false);
    return true;
}

void DamExpBkupStsDlgC::reopenStorage()
{
    if (storageClosed_ == 0) {
        return;
    }
    storageClosed_ = 0;
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (storage->isClosed()) {
        storage->setClosed(false);
        if (!storage->open()) {
            storage->setClosed(true);
        }
    }
}

void DamExpBkupStsDlgC::onClosing()
{
    exportrun::suspendSurveyorCompensatorSettings();
    DamExpStsFrameC::onClosing();
}

void DamExpBkupStsDlgC::finish(CommandC** command)
{
    enumerating_ = 0;
    reopenStorage();
    if (result_ != kRunning || done_ == 0) {
        // Nothing of a failed backup stays; an older one is left as it was.
        teskRemoveDirectory(workRoot_.c_str(), false);
        DamExpStatusDlgC::reportTransferState(result_ != kRunning ? result_ : kCancelled);
        if (startedBySystem_ == 0) {
            returnToExportPage(command);
            return;
        }
    } else if (startedBySystem_ == 0) {
        DamExpStsFrameC::finish(command);
        return;
    }
    teskNotifyHarlEventProcessed();
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}
