#pragma once
// The instrument's file system, mapped below one root folder on the host.
// Instrument paths are absolute, backslash-separated and case-insensitive:
// "\Internal Memory\DB\Job1.db". "\Hard Disk" is the USB stick and may be absent.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum FileAttribute : std::uint32_t {
    kAttributeReadOnly = 0x01,
    kAttributeHidden = 0x02,
    kAttributeDirectory = 0x10,
    kAttributeNormal = 0x80,
};

struct FindEntry {
    std::wstring name;        // the name as stored, without folder
    std::uint32_t attributes; // FileAttribute bits
    std::uint64_t sizeBytes;
    std::int64_t modifiedUnixSeconds;
};

class FileSystem {
public:
    // The root comes from setRoot, else STATION_ROOT, else $XDG_DATA_HOME/station
    // (~/.local/share/station). The folder is created on first use.
    static void setRoot(const std::filesystem::path& hostRoot);
    static std::filesystem::path root();
    // Counts the calls of setRoot, so that a holder of a path below the root
    // can tell without building it again whether the root may have moved.
    static std::uint64_t rootGeneration();

    // Maps an instrument path to the host path. Existing components are matched
    // without regard to case; missing ones keep the given spelling. Refuses
    // relative paths, "..", host-absolute paths, and links that leave the root.
    static std::optional<std::filesystem::path> toHostPath(const std::wstring& instrumentPath);

    // The USB stick: "\Hard Disk" is present when its host folder exists.
    static void setRemovablePresent(bool present);
    static bool isRemovablePresent();

    static bool exists(const std::wstring& path);
    static bool isDirectory(const std::wstring& path);
    static std::optional<std::uint32_t> attributes(const std::wstring& path);
    static bool setAttributes(const std::wstring& path, std::uint32_t attributes);
    static bool createDirectory(const std::wstring& path);  // false when it exists or fails
    static bool removeDirectory(const std::wstring& path);  // empty folders only
    static bool deleteFile(const std::wstring& path);       // refuses read-only files
    static bool copyFile(const std::wstring& from, const std::wstring& to, bool failIfExists);
    static bool moveFile(const std::wstring& from, const std::wstring& to);
    static std::optional<std::uint64_t> fileSize(const std::wstring& path);
    static std::uint64_t freeBytes(const std::wstring& path);

    // Wildcard search: "\Internal Memory\System\*.lay"; '*' and '?' in the last
    // component only, matched without regard to case. Sorted by name. Only
    // folders and plain files are listed.
    static std::vector<FindEntry> find(const std::wstring& pattern);

    // Whole-file helpers for small files (parameter files, language files).
    // Like copyFile, they read plain files only: a device, FIFO or socket is
    // refused (access denied) without waiting on it.
    static std::optional<std::string> readFile(const std::wstring& path);
    // A plain file opened for reading as a C stream (closed by the caller with
    // fclose); null for anything else, or when it cannot be opened.
    static std::FILE* openForReading(const std::wstring& path);
    static bool writeFile(const std::wstring& path, const std::string& bytes);

    // The error of the last failing call in this thread, with a message.
    static std::uint32_t lastError();
    static std::string lastErrorText();
};

// Joins folder and name with one backslash.
std::wstring joinPath(const std::wstring& folder, const std::wstring& name);

} // namespace platform
