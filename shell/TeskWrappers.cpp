// Stand-in for the services wrappers; see the header.
#include "shell/TeskWrappers.h"

#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/CTeskInterface.h"

namespace {

constexpr short kOk = 0;
constexpr short kNotFound = 2;
constexpr short kNoAttributes = 4;
constexpr short kFailed = 26;
constexpr std::size_t kMaxPath = 260;

} // namespace

wchar_t* teskGetDatabasePath() { return CTeskInterface::GetInstance()->getDatabasePath(); }
wchar_t* teskGetInternalMemoryPath() { return CTeskInterface::GetInstance()->getInternalMemoryPath(); }
wchar_t* teskGetRamDiskPath() { return CTeskInterface::GetInstance()->getRamDiskPath(); }

short teskFileExist(const wchar_t* folder, const wchar_t* fileName)
{
    if (folder == nullptr || fileName == nullptr) {
        return kNotFound;
    }
    const std::wstring path = platform::joinPath(folder, fileName);
    if (path.size() > kMaxPath || !platform::FileSystem::isDirectory(folder)) {
        return kNotFound;
    }
    return platform::FileSystem::exists(path) && !platform::FileSystem::isDirectory(path) ? kOk : kFailed;
}

short teskDeleteFile(const wchar_t* path, bool force)
{
    if (path == nullptr) {
        return kFailed;
    }
    if (force) {
        const auto attributes = platform::FileSystem::attributes(path);
        if (!attributes) {
            return kNotFound;
        }
        if ((*attributes & platform::kAttributeReadOnly) != 0 &&
            !platform::FileSystem::setAttributes(path, *attributes & ~platform::kAttributeReadOnly)) {
            return kNoAttributes;
        }
    }
    return platform::FileSystem::deleteFile(path) ? kOk : kFailed;
}

short teskFileSize(const wchar_t* path, std::uint32_t& sizeBytes)
{
    sizeBytes = 0;
    const auto size = path != nullptr ? platform::FileSystem::fileSize(path) : std::nullopt;
    if (!size) {
        return kNotFound;
    }
    sizeBytes = static_cast<std::uint32_t>(*size);
    return kOk;
}

bool teskHasProperty(int) { return false; }

short teskAsciiToWChar(wchar_t* out, const char* text, int count)
{
    if (out == nullptr || count <= 0) {
        return kFailed;
    }
    const std::wstring wide = platform::ansiToWide(text != nullptr ? text : "");
    const std::size_t length = std::min(wide.size(), static_cast<std::size_t>(count - 1));
    std::wmemcpy(out, wide.data(), length);
    out[length] = L'\0';
    return length == wide.size() ? kOk : kFailed;
}

bool teskWCharToAscii(const wchar_t* text, char* out, int count)
{
    if (out == nullptr || count <= 0) {
        return false;
    }
    const std::string narrow = platform::wideToAnsi(text != nullptr ? text : L"");
    const std::size_t length = std::min(narrow.size(), static_cast<std::size_t>(count - 1));
    std::memcpy(out, narrow.data(), length);
    out[length] = '\0';
    return length == narrow.size();
}

short teskDbgLogPrintf(const char* category, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    platform::Debug::vprint(category, format, args);
    va_end(args);
    return 0;
}
