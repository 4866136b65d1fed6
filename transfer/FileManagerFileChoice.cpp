// The select function of the file manager in each mode, the content check of a
// chosen import file, and the list of the firmware variant.
#include <cstdio>
#include <cwchar>
#include <vector>

#include "appsvc/UserSettings.h"
#include "datamgr/DamMessageBoxes.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/LDR/ObjectHeaders.h"
#include "shell/TeskWrappers.h"
#include "transfer/FileContentCheck.h"
#include "transfer/FileManagerApplC.h"
#include "transfer/FileManagerMainDlgC.h"
#include "transfer/FirmwareChoiceCheck.h"

namespace {
// Firmware files of this instrument can be listed.
constexpr int kFirmwareListProperty = 203;
// The upload folder: the System folder of the USB stick, whatever medium the file manager shows.
constexpr const wchar_t* kUploadFolder = L"\\Hard Disk\\System";

void replaceByNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}
} // namespace

bool FileManagerMainDlgC::isImportExtension(const wchar_t* extension)
{
    if (extension == nullptr) {
        return false;
    }
    for (const wchar_t* accepted : {L"VSF", L"CLS", L"TXT", L"DXF", L"XML", L"FRT", L"CFG"}) {
        if (platform::equalsNoCase(extension, accepted)) {
            return true;
        }
    }
    return false;
}

bool FileManagerMainDlgC::checkFileContent()
{
    wchar_t folder[FileLocationC::kPathSize] = {};
    wchar_t name[FileLocationC::kNameSize] = {};
    location()->getPaths(folder, name);
    unsigned char bytes[filecheck::kCheckedBytes] = {};
    std::size_t length = 0;
    bool opened = false;
    // A device, FIFO or socket is no file to import: it is not opened, and fails the check.
    if (std::FILE* file = platform::FileSystem::openForReading(platform::joinPath(folder, name))) {
        length = std::fread(bytes, 1, sizeof bytes, file);
        opened = std::ferror(file) == 0;
        std::fclose(file);
    }
    const char* typeName = nullptr;
    const bool matches = filecheck::contentMatches(name, bytes, length, &typeName);
    if (opened && matches) {
        return true;
    }
    char narrowName[FileLocationC::kNameSize] = {};
    teskWCharToAscii(name, narrowName, sizeof narrowName);
    narrowName[UIStringC::kCapacity] = '\0';
    DamXConsistDlgC box(narrowName, typeName != nullptr ? typeName : " ");
    box.doModal();
    return false;
}

void FileManagerMainDlgC::selectEntry(CommandC** command)
{
    FileLocationC* shared = location();
    FolderEntryT entry;
    if (!shared->getEntry(shared->getCurrentIndex(), entry)) {
        replaceByNop(command);
        return;
    }
    const std::uint32_t mode = shared->getMode();
    if (mode >= 7 && mode <= 14) {
        shared->openCurrentEntry();
        const std::uint32_t outcome = mode == 10   ? FileManagerApplC::kRoadExportOutcome
                                      : mode == 12 ? FileManagerApplC::kFormatExportOutcome
                                                   : FileManagerApplC::kSaveOutcome;
        leaveWith(command, outcome);
        return;
    }
    if (mode == FileManagerApplC::kFirmwareMode) {
        shared->openCurrentEntry();
        const FirmwareChoiceCheckT check = firmwareChoiceCheck();
        if (check == nullptr) {
            teskBeepAlarm();
        } else if (check()) {
            leaveWith(command, FileManagerApplC::kFirmwareChosen);
            return;
        }
        leaveWith(command, FileManagerApplC::kFirmwareRefused);
        return;
    }
    // Mode 5 is the file manager started again from the name page of an ASCII file: a file choice too.
    const bool importMode = mode >= 1 && mode <= 5;
    // A folder is not a file to import, whatever its name.
    if (importMode && entry.kind == FolderEntryT::kFolder) {
        replaceByNop(command);
        return;
    }
    const wchar_t* dot = importMode ? std::wcsrchr(entry.name, L'.') : nullptr;
    const wchar_t* extension = dot != nullptr ? dot + 1 : nullptr;
    if (!isImportExtension(extension)) {
        shared->setListRow(getListRow());
        char narrow[FolderEntryT::kTextSize] = {};
        teskWCharToAscii(extension != nullptr && *extension != L'\0' ? extension : L" ", narrow, sizeof narrow);
        narrow[UIStringC::kCapacity] = '\0';
        DamXExtensionDlgC box(narrow);
        box.doModal();
        replaceByNop(command);
        return;
    }
    shared->openCurrentEntry();
    if (!checkFileContent()) {
        replaceByNop(command);
        return;
    }
    if (platform::equalsNoCase(extension, L"CFG")) {
        DamUploadCFGDlgC question;
        if (question.doModal() != 1) {
            replaceByNop(command);
            return;
        }
        leaveWith(command, FileManagerApplC::kConfigurationChosen);
        return;
    }
    // The folder of this import is where the next import selection starts; one too long for the
    // setting is not kept cut (that could name another folder) but forgotten.
    char16_t* remembered = UserSettingsC::getInstance()->fileManagerFolder;
    const wchar_t* folder = shared->getPath();
    const std::size_t length = std::wcslen(folder);
    for (std::size_t at = 0; at < UserSettingsC::kFolderUnits; ++at) {
        remembered[at] = length < UserSettingsC::kFolderUnits && at < length ? static_cast<char16_t>(folder[at]) : u'\0';
    }
    leaveWith(command, FileManagerApplC::kImportChosen);
}

void FileManagerFirmwareDlgC::readFolder()
{
    FileLocationC* shared = location();
    shared->clearEntries();
    shared->setPath(kUploadFolder);
    setSearchPattern(kUploadFolder);
    const bool listable = teskHasProperty(kFirmwareListProperty);
    for (const platform::FindEntry& found : platform::FileSystem::find(platform::joinPath(kUploadFolder, L"*.fw"))) {
        if (shared->getEntryCount() == 0xFFFF) {
            break;
        }
        if (isSkippedName(found.name) || (found.attributes & platform::kAttributeDirectory) != 0 ||
            found.name.size() >= FolderEntryT::kTextSize) {
            continue;
        }
        char path[FileLocationC::kPathSize * 2] = {};
        const std::wstring wide = platform::joinPath(kUploadFolder, found.name);
        if (!listable || !teskWCharToAscii(wide.c_str(), path, sizeof path)) {
            continue;
        }
        LDR::LogObjHdrT header{};
        std::vector<LDR::CommonPhyHdrT> physical;
        if (teskGetHeaderData(path, header, &physical) != 0 || header.header.objectType != LDR::kLogicalObjectType) {
            continue;
        }
        // The firmware list shows day, month and year whatever the date format.
        shared->addFoundEntry(found, 0,
                              FileVersionT{static_cast<int>(header.header.majorVersion),
                                                      static_cast<int>(header.header.minorVersion)});
    }
    if (shared->getEntryCount() > 1) {
        shared->sortEntries();
    }
}
