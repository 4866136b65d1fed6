#include "services/FSMgr/FSMgrC.h"

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <string>

#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"

FSMgrC* FSMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;

wchar_t rootPath[] = L"\\";
wchar_t internalMemoryPath[] = L"\\Internal Memory";
wchar_t removableMemoryPath[] = L"\\Hard Disk";
wchar_t ramDiskPath[] = L"\\Internal Memory\\Temp";
wchar_t workingPath[] = L"\\Working";
wchar_t systemPath[] = L"\\Internal Memory\\System";
wchar_t languagePath[] = L"\\Internal Memory\\System";
wchar_t formatsPath[] = L"\\Internal Memory\\Formats";
wchar_t databasePath[] = L"\\Internal Memory\\DB";
wchar_t applicationDataPath[] = L"\\Application Data";

constexpr std::uint32_t kRebootCode = 0x1012010;
constexpr const char* kCategory = "FSMgr";

std::string narrow(const std::wstring& text) { return platform::wideToUtf8(text); }
} // namespace

FSMgrC* FSMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new FSMgrC();
    }
    return s_instance;
}

void FSMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

wchar_t* FSMgrC::getRootPath() { return rootPath; }
wchar_t* FSMgrC::getInternalMemoryPath() { return internalMemoryPath; }
wchar_t* FSMgrC::getRemovableMemoryPath() { return m_internalOnly == 1 ? internalMemoryPath : removableMemoryPath; }
wchar_t* FSMgrC::getRamDiskPath() { return ramDiskPath; }
wchar_t* FSMgrC::getWorkingPath() { return workingPath; }
wchar_t* FSMgrC::getSystemPath() { return systemPath; }
wchar_t* FSMgrC::getLanguagePath() { return languagePath; }
wchar_t* FSMgrC::getFormatsFilePath() { return formatsPath; }
wchar_t* FSMgrC::getDatabasePath() { return databasePath; }
wchar_t* FSMgrC::getApplDataPath() { return applicationDataPath; }

short FSMgrC::makeDir(const wchar_t* path)
{
    if (path == nullptr) {
        return 26;
    }
    if (platform::FileSystem::createDirectory(path) || platform::FileSystem::isDirectory(path)) {
        return 0;
    }
    return 26;
}

short FSMgrC::copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists)
{
    if (from == nullptr || to == nullptr) {
        return 26;
    }
    return platform::FileSystem::copyFile(from, to, failIfExists) ? 0 : 26;
}

short FSMgrC::fileExist(const wchar_t* folder, const wchar_t* name)
{
    if (folder == nullptr || name == nullptr) {
        return 2;
    }
    if (std::wcslen(folder) >= 259 || !platform::FileSystem::isDirectory(folder) || std::wcslen(name) > 255) {
        return 2;
    }
    return platform::FileSystem::exists(platform::joinPath(folder, name)) ? 0 : 26;
}

short FSMgrC::pathExists(const wchar_t* pattern)
{
    if (pattern == nullptr) {
        return 26;
    }
    return platform::FileSystem::find(pattern).empty() ? 26 : 0;
}

namespace {
std::uint64_t folderSize(const std::wstring& folder)
{
    std::uint64_t total = 0;
    for (const platform::FindEntry& entry : platform::FileSystem::find(platform::joinPath(folder, L"*"))) {
        if ((entry.attributes & platform::kAttributeDirectory) == 0) {
            total += entry.sizeBytes;
        } else if (entry.name != L"." && entry.name != L"..") {
            total += folderSize(platform::joinPath(folder, entry.name));
        }
    }
    return total;
}
} // namespace

short FSMgrC::fileSize(const wchar_t* path, std::uint32_t& sizeBytes)
{
    sizeBytes = 0;
    if (path == nullptr || !platform::FileSystem::attributes(path)) {
        return 2;
    }
    if (platform::FileSystem::isDirectory(path)) {
        // A folder answers the sizes of the files below it, at most what 32 bits hold, so that a space
        // check over a folder means what it says.
        const std::uint64_t total = folderSize(path);
        sizeBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
        return 0;
    }
    const auto size = platform::FileSystem::fileSize(path);
    if (!size) {
        return 2;
    }
    sizeBytes = static_cast<std::uint32_t>(*size & 0xFFFFFFFFu);
    return 0;
}

short FSMgrC::deleteFile(const wchar_t* path, bool force)
{
    if (path == nullptr) {
        return 2;
    }
    if (force && !platform::FileSystem::setAttributes(path, platform::kAttributeNormal)) {
        if (!platform::FileSystem::exists(path)) {
            return 2;
        }
        traceLastError("In FSMgrC::deleteFile, SetFileAttributesW error,");
        return 4;
    }
    if (platform::FileSystem::deleteFile(path)) {
        platform::Debug::print(kCategory, "file: %s has been deleted.\n", narrow(path).c_str());
        return 0;
    }
    traceLastError("In FSMgrC::deleteFile,delete file error.");
    return 26;
}

short FSMgrC::removeDirectory(const wchar_t* path, bool onlyEmpty)
{
    if (path == nullptr || std::wcslen(path) > 258) {
        return 2;
    }
    const std::wstring folder(path);
    if (!platform::FileSystem::isDirectory(folder)) {
        traceLastError("FSMgrC::removeDirectory:");
        return 2;
    }
    for (const platform::FindEntry& entry : platform::FileSystem::find(platform::joinPath(folder, L"*"))) {
        const std::wstring child = platform::joinPath(folder, entry.name);
        if ((entry.attributes & platform::kAttributeDirectory) != 0) {
            if (entry.name == L"." || entry.name == L"..") {
                continue;
            }
            const short result = removeDirectory(child.c_str(), false);
            if (result != 0) {
                return result;
            }
            continue;
        }
        if ((entry.attributes & platform::kAttributeReadOnly) != 0) {
            platform::FileSystem::setAttributes(child, entry.attributes & ~platform::kAttributeReadOnly);
        }
        if (!platform::FileSystem::deleteFile(child)) {
            traceLastError("FSMgrC::removeDirectory:");
            return 26;
        }
    }
    if (!onlyEmpty) {
        if (!platform::FileSystem::removeDirectory(folder)) {
            traceLastError("FSMgrC::removeDirectory:");
            return 26;
        }
        platform::Debug::print(kCategory, "Dir: %s has been deleted.\n", narrow(folder).c_str());
    }
    return 0;
}

short FSMgrC::hasExtMemFolder()
{
    if (m_internalOnly == 1) {
        return 0;
    }
    if (!platform::FileSystem::isDirectory(L"\\Hard Disk")) {
        return 26;
    }
    platform::FileSystem::createDirectory(L"\\Hard Disk\\Jobs");
    platform::FileSystem::createDirectory(L"\\Hard Disk\\System");
    return 0;
}

std::uint32_t FSMgrC::traceLastError(const char* prefix)
{
    const std::uint32_t code = platform::FileSystem::lastError();
    const std::string text = platform::FileSystem::lastErrorText();
    platform::Debug::print(kCategory, "%s failed with error %d: %s\n", prefix != nullptr ? prefix : "",
                           static_cast<int>(code), text.c_str());
    return code;
}

short FSMgrC::reboot()
{
    const std::shared_ptr<platform::Device> battery = platform::Devices::open(L"BAT1:");
    if (!battery) {
        platform::Debug::print(kCategory, "IOCTL_HAL_OEM_REBOOT Failed!\r\n");
        return 29959;
    }
    std::size_t returned = 0;
    return battery->ioControl(kRebootCode, nullptr, 0, nullptr, 0, &returned) ? 0 : 29959;
}
