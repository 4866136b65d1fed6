#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/Devices.h"
#include "platform/Profiler.h"
#include "platform/Strings.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Error codes as the instrument's operating system reports them.
constexpr std::uint32_t kErrorSuccess = 0;
constexpr std::uint32_t kErrorFileNotFound = 2;
constexpr std::uint32_t kErrorPathNotFound = 3;
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorNotReady = 21;
constexpr std::uint32_t kErrorGenFailure = 31;
constexpr std::uint32_t kErrorFileExists = 80;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kErrorDiskFull = 112;
constexpr std::uint32_t kErrorInvalidName = 123;
constexpr std::uint32_t kErrorDirNotEmpty = 145;
constexpr std::uint32_t kErrorAlreadyExists = 183;

const wchar_t* const kRemovableName = L"Hard Disk";

thread_local std::uint32_t lastErrorCode = 0;

std::mutex rootMutex;
fs::path configuredRoot;
bool rootReady = false;
// The root with its links resolved, kept while the root stays where it was set:
// a path's check then resolves only what lies below the root. Empty until the
// root folder exists.
fs::path canonicalRootPath;
std::atomic<std::uint64_t> rootGenerationCount{1};
// -1: follow the host folder; 0: forced absent; 1 forced present is never kept (the folder is created).
std::atomic<int> removableOverride{-1};

// Attributes the host file system cannot hold, by host path.
std::mutex attributeMutex;
std::map<std::string, std::uint32_t> hiddenFiles;

// The platform's own files beside the instrument's folders; the instrument never lists them.
bool isPlatformFile(const std::wstring& name) {
    for (const wchar_t* own : {L"debug.log", L"registry.txt", L"registry.txt.tmp~", L"flashdisk.img", L"dataflash.img",
                             L"clock.offset", L"clock.offset.tmp~"})
        if (name == own) return true;
    return false;
}

bool fail(std::uint32_t code) {
    lastErrorCode = code;
    return false;
}

void succeed() { lastErrorCode = kErrorSuccess; }

std::uint32_t errorFromErrno(int error) {
    switch (error) {
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorAccessDenied;
    case EEXIST: return kErrorAlreadyExists;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case ENOSPC: return kErrorDiskFull;
    case ENAMETOOLONG: return kErrorInvalidName;
    default: return kErrorGenFailure;
    }
}

fs::path defaultRoot() {
    if (const char* env = std::getenv("STATION_ROOT"); env != nullptr && *env != '\0') return fs::path(env);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') return fs::path(xdg) / "station";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".local" / "share" / "station";
}

bool isWithin(const fs::path& path, const fs::path& base) {
    auto p = path.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++p) {
        if (b->empty()) continue; // a trailing separator of the base
        if (p == path.end() || *p != *b) return false;
    }
    return true;
}

// A name as the host stores it may be any byte string; the instrument sees it as UTF-8.
std::wstring hostNameToWide(const fs::path& name) { return utf8ToWide(name.native()); }

bool isSymlink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// Splits an instrument path into its components; false when the path is not acceptable.
bool splitInstrumentPath(const std::wstring& path, std::vector<std::wstring>& components) {
    components.clear();
    if (path.empty() || path[0] != L'\\') return false;
    // "\\server\share" names another machine.
    if (path.size() > 1 && path[1] == L'\\') return false;
    std::wstring current;
    auto flush = [&]() -> bool {
        if (current.empty() || current == L".") {
            current.clear();
            return true;
        }
        if (current == L"..") return false;
        components.push_back(current);
        current.clear();
        return true;
    };
    for (wchar_t c : path) {
        // A slash would be a separator on the host, and no instrument name holds one or a NUL.
        if (c == L'/' || c == L'\0') return false;
        if (c == L'\\') {
            if (!flush()) return false;
        } else {
            current += c;
        }
    }
    return flush();
}

void prepareRootLocked() {
    if (configuredRoot.empty()) configuredRoot = defaultRoot();
    if (!rootReady) {
        std::error_code error;
        fs::create_directories(configuredRoot, error);
        rootReady = true;
        canonicalRootPath.clear();
    }
}

fs::path ensureRoot() {
    std::lock_guard lock(rootMutex);
    prepareRootLocked();
    return configuredRoot;
}

struct RootPaths {
    fs::path root;
    fs::path canonical;
};

RootPaths ensureRootPaths() {
    std::lock_guard lock(rootMutex);
    prepareRootLocked();
    if (canonicalRootPath.empty()) {
        std::error_code error;
        fs::path canonical = fs::canonical(configuredRoot, error);
        // A root that is missing is resolved again on every call, as far as it exists.
        if (error) return RootPaths{configuredRoot, fs::weakly_canonical(configuredRoot, error)};
        canonicalRootPath = canonical;
    }
    return RootPaths{configuredRoot, canonicalRootPath};
}

struct HostInfo {
    bool exists = false;
    bool directory = false;
    // A plain file: no device, FIFO or socket, which a read could wait on for ever or change.
    bool regular = false;
    bool writable = true;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};

HostInfo statHost(const fs::path& path) {
    HostInfo info;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return info;
    info.exists = true;
    info.directory = S_ISDIR(st.st_mode);
    info.regular = S_ISREG(st.st_mode);
    info.writable = (st.st_mode & S_IWUSR) != 0;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.modified = static_cast<std::int64_t>(st.st_mtime);
    return info;
}

std::uint32_t attributesOf(const fs::path& host, const HostInfo& info) {
    std::uint32_t attributes = 0;
    if (info.directory) attributes |= kAttributeDirectory;
    if (!info.writable) attributes |= kAttributeReadOnly;
    {
        std::lock_guard lock(attributeMutex);
        auto it = hiddenFiles.find(host.native());
        if (it != hiddenFiles.end()) attributes |= it->second;
    }
    if (attributes == 0) attributes = kAttributeNormal;
    return attributes;
}

void forgetAttributes(const fs::path& host) {
    std::lock_guard lock(attributeMutex);
    hiddenFiles.erase(host.native());
}

// Wildcards of the last component: '*' any run, '?' one character, without regard to case.
bool wildcardMatch(std::wstring_view pattern, std::wstring_view name) {
    std::wstring p = toUpper(pattern);
    std::wstring n = toUpper(name);
    if (p == L"*.*") return true; // matches names without a dot too, as the instrument does
    std::size_t pi = 0, ni = 0, star = std::wstring::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == L'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            mark = ni;
        } else if (star != std::wstring::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*') ++pi;
    return pi == p.size();
}

// All of the bytes into the descriptor; false with errno set when they cannot all be written.
bool writeAll(int file, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(file, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Writes to a temporary file beside the target and renames it into place, so
// that a failure never leaves a half-written file under the target's name.
// fill writes the bytes into the descriptor it is given and answers 0, or the
// error of its failure; the temporary file is then removed.
template <class Fill>
bool writeAtomically(const fs::path& target, Fill fill) {
    fs::path temporary = target;
    temporary += ".tmp~";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return fail(errorFromErrno(errno));
    std::uint32_t error = fill(out);
    if (::close(out) != 0 && error == kErrorSuccess) error = errorFromErrno(errno);
    if (error != kErrorSuccess) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail(error);
    }
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError) {
        fs::remove(temporary, renameError);
        return fail(kErrorAccessDenied);
    }
    return true;
}

bool writeAtomically(const fs::path& target, const char* data, std::size_t size) {
    return writeAtomically(target, [data, size](int out) {
        return writeAll(out, data, size) ? kErrorSuccess : errorFromErrno(errno);
    });
}

// Opens a plain file for reading, never anything else: the open does not wait
// (a FIFO without a writer would hold it for ever) and the check is made on
// what was opened, so nothing put in the file's place meanwhile is read.
// A descriptor, or -1 with the error set.
int openRegularHostFile(const fs::path& host) {
    const int file = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0) {
        fail(errno == ENOENT ? kErrorFileNotFound : kErrorAccessDenied);
        return -1;
    }
    struct stat st {};
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file);
        fail(kErrorAccessDenied);
        return -1;
    }
    // Plain files never wait; the flag goes so that the descriptor reads as any other.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0) ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

// The whole file in one read of the size it has; a plain file that tells no
// size (as the kernel's own files do) is read in pieces to its end. Sets the
// error on failure.
std::optional<std::string> readHostFile(const fs::path& host) {
    const int file = openRegularHostFile(host);
    if (file < 0) return std::nullopt;
    struct stat st {};
    const bool sized = ::fstat(file, &st) == 0 && st.st_size > 0;
    std::string bytes(sized ? static_cast<std::size_t>(st.st_size) : 0, '\0');
    std::size_t filled = 0;
    char piece[4096];
    for (;;) {
        char* into = sized ? bytes.data() + filled : piece;
        const std::size_t room = sized ? bytes.size() - filled : sizeof piece;
        if (room == 0) break;
        const ssize_t got = ::read(file, into, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(file);
            fail(kErrorGenFailure);
            return std::nullopt;
        }
        if (got == 0) break; // a sized file that shrank meanwhile ends early
        if (!sized) bytes.append(piece, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    ::close(file);
    bytes.resize(filled);
    return bytes;
}

// A copy holds one block of the file at a time, whatever the file's size.
constexpr std::size_t kCopyBlockBytes = 64 * 1024;

// The rest of the opened file into the other descriptor, block by block, to
// its end; 0, or the error of the failing read or write.
std::uint32_t copyBlocks(int from, int to) {
    const std::unique_ptr<char[]> block(new char[kCopyBlockBytes]);
    for (;;) {
        const ssize_t got = ::read(from, block.get(), kCopyBlockBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return kErrorGenFailure;
        if (got == 0) return kErrorSuccess;
        if (!writeAll(to, block.get(), static_cast<std::size_t>(got))) return errorFromErrno(errno);
    }
}

struct Mapped {
    fs::path host;
    HostInfo info;
};

std::optional<Mapped> mapExisting(const std::wstring& path) {
    auto host = FileSystem::toHostPath(path);
    if (!host) return std::nullopt;
    HostInfo info = statHost(*host);
    if (!info.exists) {
        fail(fs::exists(host->parent_path()) ? kErrorFileNotFound : kErrorPathNotFound);
        return std::nullopt;
    }
    return Mapped{*host, info};
}

} // namespace

void FileSystem::setRoot(const fs::path& hostRoot) {
    std::lock_guard lock(rootMutex);
    configuredRoot = hostRoot;
    rootReady = false;
    ++rootGenerationCount;
    removableOverride = -1;
    std::lock_guard attributeLock(attributeMutex);
    hiddenFiles.clear();
}

fs::path FileSystem::root() { return ensureRoot(); }

std::uint64_t FileSystem::rootGeneration() { return rootGenerationCount.load(); }

std::optional<fs::path> FileSystem::toHostPath(const std::wstring& instrumentPath) {
    std::vector<std::wstring> components;
    if (!splitInstrumentPath(instrumentPath, components)) {
        fail(kErrorInvalidName);
        return std::nullopt;
    }
    if (!components.empty() && equalsNoCase(components[0], kRemovableName) && removableOverride.load() == 0) {
        ensureRoot();
        fail(kErrorNotReady);
        return std::nullopt;
    }
    RootPaths roots = ensureRootPaths();
    const fs::path& canonicalRoot = roots.canonical.empty() ? roots.root : roots.canonical;
    fs::path result = std::move(roots.root);
    bool existing = true;
    bool linkFollowed = false;
    std::error_code error;
    for (const std::wstring& component : components) {
        fs::path exact = result / wideToUtf8(component);
        if (!existing) {
            result = std::move(exact);
            continue;
        }
        std::error_code statError;
        fs::file_status status = fs::symlink_status(exact, statError);
        if (fs::exists(status)) {
            result = std::move(exact);
        } else {
            // The instrument's names are case-insensitive: take the stored spelling.
            std::optional<fs::path> match;
            if (fs::is_directory(result, statError)) {
                for (fs::directory_iterator it(result, statError), end; !statError && it != end;
                     it.increment(statError)) {
                    if (equalsNoCase(hostNameToWide(it->path().filename()), component)) {
                        match = it->path();
                        status = it->symlink_status(statError);
                        break;
                    }
                }
            }
            if (match) {
                result = std::move(*match);
            } else {
                result = std::move(exact);
                existing = false;
                continue;
            }
        }
        // Links are followed only while they stay below the root.
        if (fs::is_symlink(status)) {
            linkFollowed = true;
            fs::path target = fs::read_symlink(result, error);
            if (error) {
                fail(kErrorAccessDenied);
                return std::nullopt;
            }
            if (target.is_relative()) target = result.parent_path() / target;
            fs::path resolved = fs::weakly_canonical(target, error);
            if (error || !isWithin(resolved, canonicalRoot)) {
                fail(kErrorAccessDenied);
                return std::nullopt;
            }
        }
    }
    // Without links every component is a plain name below the root; through a
    // link the whole path is resolved once more, so that no chain of links
    // leads out.
    if (linkFollowed) {
        fs::path resolved = fs::weakly_canonical(result, error);
        if (error || !isWithin(resolved, canonicalRoot)) {
            fail(kErrorAccessDenied);
            return std::nullopt;
        }
    }
    succeed();
    return result;
}

void FileSystem::setRemovablePresent(bool present) {
    bool before = isRemovablePresent();
    if (present) {
        removableOverride = -1;
        std::error_code error;
        fs::path rootPath = ensureRoot();
        bool found = false;
        for (fs::directory_iterator it(rootPath, error), end; !error && it != end; it.increment(error)) {
            if (equalsNoCase(hostNameToWide(it->path().filename()), kRemovableName) && it->is_directory()) {
                found = true;
                break;
            }
        }
        if (!found) fs::create_directory(rootPath / wideToUtf8(kRemovableName), error);
    } else {
        removableOverride = 0;
    }
    bool after = isRemovablePresent();
    if (before != after) MessageQueue::notifyMount(kRemovableName, after);
}

bool FileSystem::isRemovablePresent() {
    if (removableOverride.load() == 0) return false;
    return isDirectory(std::wstring(L"\\") + kRemovableName);
}

bool FileSystem::exists(const std::wstring& path) { return mapExisting(path).has_value(); }

bool FileSystem::isDirectory(const std::wstring& path) {
    auto mapped = mapExisting(path);
    return mapped && mapped->info.directory;
}

std::optional<std::uint32_t> FileSystem::attributes(const std::wstring& path) {
    auto mapped = mapExisting(path);
    if (!mapped) return std::nullopt;
    succeed();
    return attributesOf(mapped->host, mapped->info);
}

bool FileSystem::setAttributes(const std::wstring& path, std::uint32_t attributes) {
    auto mapped = mapExisting(path);
    if (!mapped) return false;
    std::error_code error;
    fs::perms perms = fs::perms::owner_write;
    if (attributes & kAttributeReadOnly) fs::permissions(mapped->host, perms, fs::perm_options::remove, error);
    else fs::permissions(mapped->host, perms, fs::perm_options::add, error);
    if (error) return fail(kErrorAccessDenied);
    {
        std::lock_guard lock(attributeMutex);
        if (attributes & kAttributeHidden) hiddenFiles[mapped->host.native()] = kAttributeHidden;
        else hiddenFiles.erase(mapped->host.native());
    }
    succeed();
    return true;
}

bool FileSystem::createDirectory(const std::wstring& path) {
    auto host = toHostPath(path);
    if (!host) return false;
    if (statHost(*host).exists) return fail(kErrorAlreadyExists);
    if (::mkdir(host->c_str(), 0777) != 0) return fail(errno == ENOENT ? kErrorPathNotFound : errorFromErrno(errno));
    succeed();
    return true;
}

bool FileSystem::removeDirectory(const std::wstring& path) {
    auto mapped = mapExisting(path);
    if (!mapped) return false;
    if (!mapped->info.directory) return fail(kErrorPathNotFound);
    if (fs::equivalent(mapped->host, ensureRoot())) return fail(kErrorAccessDenied);
    if (::rmdir(mapped->host.c_str()) != 0) return fail(errorFromErrno(errno));
    forgetAttributes(mapped->host);
    succeed();
    return true;
}

bool FileSystem::deleteFile(const std::wstring& path) {
    PlatformCall call(CallFamily::File);
    auto mapped = mapExisting(path);
    if (!mapped) return false;
    if (mapped->info.directory) return fail(kErrorAccessDenied);
    if (attributesOf(mapped->host, mapped->info) & kAttributeReadOnly) return fail(kErrorAccessDenied);
    if (::unlink(mapped->host.c_str()) != 0) return fail(errorFromErrno(errno));
    forgetAttributes(mapped->host);
    succeed();
    return true;
}

bool FileSystem::copyFile(const std::wstring& from, const std::wstring& to, bool failIfExists) {
    PlatformCall call(CallFamily::File);
    auto source = mapExisting(from);
    if (!source) return false;
    if (source->info.directory) return fail(kErrorAccessDenied);
    auto target = toHostPath(to);
    if (!target) return false;
    HostInfo targetInfo = statHost(*target);
    if (targetInfo.exists) {
        if (failIfExists) return fail(kErrorFileExists);
        if (targetInfo.directory || !targetInfo.writable) return fail(kErrorAccessDenied);
        std::error_code error;
        if (fs::equivalent(source->host, *target, error)) {
            succeed();
            return true;
        }
    }
    if (!statHost(target->parent_path()).directory) return fail(kErrorPathNotFound);
    const int file = openRegularHostFile(source->host);
    if (file < 0) return false;
    const bool copied = writeAtomically(*target, [file](int out) { return copyBlocks(file, out); });
    ::close(file);
    if (!copied) return false;
    succeed();
    return true;
}

bool FileSystem::moveFile(const std::wstring& from, const std::wstring& to) {
    PlatformCall call(CallFamily::File);
    auto source = mapExisting(from);
    if (!source) return false;
    auto target = toHostPath(to);
    if (!target) return false;
    std::error_code error;
    if (statHost(*target).exists) {
        if (!fs::equivalent(source->host, *target, error)) return fail(kErrorAlreadyExists);
        // Renaming a file to another spelling of its own name: the lookup found the
        // old spelling, the new one is the name as given.
        std::vector<std::wstring> components;
        splitInstrumentPath(to, components);
        if (components.empty()) return fail(kErrorAccessDenied);
        *target = target->parent_path() / wideToUtf8(components.back());
    }
    if (!statHost(target->parent_path()).directory) return fail(kErrorPathNotFound);
    if (source->info.directory && isWithin(fs::weakly_canonical(*target, error), fs::weakly_canonical(source->host, error)))
        return fail(kErrorAccessDenied);
    if (::rename(source->host.c_str(), target->c_str()) != 0) return fail(errorFromErrno(errno));
    {
        std::lock_guard lock(attributeMutex);
        auto it = hiddenFiles.find(source->host.native());
        if (it != hiddenFiles.end()) {
            std::uint32_t bits = it->second;
            hiddenFiles.erase(it);
            hiddenFiles[target->native()] = bits;
        }
    }
    succeed();
    return true;
}

std::optional<std::uint64_t> FileSystem::fileSize(const std::wstring& path) {
    auto mapped = mapExisting(path);
    if (!mapped) return std::nullopt;
    if (mapped->info.directory) {
        fail(kErrorAccessDenied);
        return std::nullopt;
    }
    succeed();
    return mapped->info.size;
}

std::uint64_t FileSystem::freeBytes(const std::wstring& path) {
    auto host = toHostPath(path);
    if (!host) return 0;
    fs::path probe = *host;
    while (!statHost(probe).exists && probe.has_parent_path() && probe != probe.parent_path()) probe = probe.parent_path();
    std::error_code error;
    fs::space_info space = fs::space(probe, error);
    if (error) {
        fail(kErrorGenFailure);
        return 0;
    }
    succeed();
    return space.available;
}

std::vector<FindEntry> FileSystem::find(const std::wstring& pattern) {
    PlatformCall call(CallFamily::File);
    std::vector<FindEntry> entries;
    std::size_t slash = pattern.rfind(L'\\');
    if (slash == std::wstring::npos) {
        fail(kErrorInvalidName);
        return entries;
    }
    std::wstring folder = pattern.substr(0, slash);
    std::wstring mask = pattern.substr(slash + 1);
    if (mask.empty()) {
        fail(kErrorInvalidName);
        return entries;
    }
    if (folder.find_first_of(L"*?") != std::wstring::npos) {
        fail(kErrorInvalidName);
        return entries;
    }
    auto mapped = mapExisting(folder.empty() ? std::wstring(L"\\") : folder);
    if (!mapped || !mapped->info.directory) {
        fail(kErrorPathNotFound);
        return entries;
    }
    bool atRoot = fs::equivalent(mapped->host, ensureRoot());
    std::error_code error;
    for (fs::directory_iterator it(mapped->host, error), end; !error && it != end; it.increment(error)) {
        std::wstring name = hostNameToWide(it->path().filename());
        // A host name holding the instrument's separator would name another file: it is not listed.
        if (name.find(L'\\') != std::wstring::npos) continue;
        if (!wildcardMatch(mask, name)) continue;
        if (atRoot && removableOverride.load() == 0 && equalsNoCase(name, kRemovableName)) continue;
        if (atRoot && isPlatformFile(name)) continue;
        // Links leading out of the root are not shown.
        if (isSymlink(it->path()) && !toHostPath(joinPath(folder, name))) continue;
        HostInfo info = statHost(it->path());
        // Only folders and plain files are offered.
        if (!info.exists || (!info.directory && !info.regular)) continue;
        entries.push_back(FindEntry{name, attributesOf(it->path(), info), info.directory ? 0 : info.size, info.modified});
    }
    // Compared in place, without upper-cased copies of the names.
    std::sort(entries.begin(), entries.end(), [](const FindEntry& a, const FindEntry& b) {
        const int order = compareNoCase(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    if (entries.empty()) fail(kErrorFileNotFound);
    else succeed();
    return entries;
}

std::optional<std::string> FileSystem::readFile(const std::wstring& path) {
    PlatformCall call(CallFamily::File);
    auto mapped = mapExisting(path);
    if (!mapped) return std::nullopt;
    if (mapped->info.directory) {
        fail(kErrorAccessDenied);
        return std::nullopt;
    }
    std::optional<std::string> bytes = readHostFile(mapped->host);
    if (!bytes) return std::nullopt;
    succeed();
    return bytes;
}

std::FILE* FileSystem::openForReading(const std::wstring& path) {
    PlatformCall call(CallFamily::File);
    auto mapped = mapExisting(path);
    if (!mapped) return nullptr;
    const int file = openRegularHostFile(mapped->host);
    if (file < 0) return nullptr;
    std::FILE* stream = ::fdopen(file, "rb");
    if (stream == nullptr) {
        ::close(file);
        fail(kErrorGenFailure);
        return nullptr;
    }
    succeed();
    return stream;
}

bool FileSystem::writeFile(const std::wstring& path, const std::string& bytes) {
    PlatformCall call(CallFamily::File);
    auto host = toHostPath(path);
    if (!host) return false;
    HostInfo info = statHost(*host);
    if (info.exists && (info.directory || !info.writable)) return fail(kErrorAccessDenied);
    if (!statHost(host->parent_path()).directory) return fail(kErrorPathNotFound);
    if (!writeAtomically(*host, bytes.data(), bytes.size())) return false;
    succeed();
    return true;
}

std::uint32_t FileSystem::lastError() { return lastErrorCode; }

std::string FileSystem::lastErrorText() {
    switch (lastErrorCode) {
    case kErrorSuccess: return "The operation completed successfully.";
    case kErrorFileNotFound: return "The system cannot find the file specified.";
    case kErrorPathNotFound: return "The system cannot find the path specified.";
    case kErrorAccessDenied: return "Access is denied.";
    case kErrorNotReady: return "The device is not ready.";
    case kErrorFileExists: return "The file exists.";
    case kErrorInvalidParameter: return "The parameter is incorrect.";
    case kErrorDiskFull: return "There is not enough space on the disk.";
    case kErrorInvalidName: return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorDirNotEmpty: return "The directory is not empty.";
    case kErrorAlreadyExists: return "Cannot create a file when that file already exists.";
    default: return "A device attached to the system is not functioning.";
    }
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name) {
    std::size_t end = folder.find_last_not_of(L'\\');
    std::wstring head = end == std::wstring::npos ? std::wstring() : folder.substr(0, end + 1);
    std::size_t start = name.find_first_not_of(L'\\');
    std::wstring tail = start == std::wstring::npos ? std::wstring() : name.substr(start);
    return head + L"\\" + tail;
}

} // namespace platform
