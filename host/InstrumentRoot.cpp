#include "host/InstrumentRoot.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/UsbSerial.h"

namespace host {

namespace {

// Whether the placed file holds the built file's bytes: the sizes first, then
// both read in blocks. Nothing when the built file cannot be read; false when
// the placed one is missing or cannot be read.
std::optional<bool> holdsSameBytes(const std::filesystem::path& built, const std::filesystem::path& placed)
{
    std::ifstream builtIn(built, std::ios::binary);
    std::error_code failure;
    const std::uintmax_t builtSize = std::filesystem::file_size(built, failure);
    if (!builtIn || failure) {
        return std::nullopt;
    }
    const std::uintmax_t placedSize = std::filesystem::file_size(placed, failure);
    if (failure || placedSize != builtSize) {
        return false;
    }
    std::ifstream placedIn(placed, std::ios::binary);
    if (!placedIn) {
        return false;
    }
    constexpr std::size_t kBlockBytes = 64 * 1024;
    // Blocks the reads fill: nothing to clear first.
    const auto builtBlock = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    const auto placedBlock = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    while (builtIn && placedIn) {
        builtIn.read(builtBlock.get(), static_cast<std::streamsize>(kBlockBytes));
        placedIn.read(placedBlock.get(), static_cast<std::streamsize>(kBlockBytes));
        if (builtIn.bad()) {
            return std::nullopt;
        }
        const std::streamsize got = builtIn.gcount();
        if (placedIn.bad() || placedIn.gcount() != got ||
            std::memcmp(builtBlock.get(), placedBlock.get(), static_cast<std::size_t>(got)) != 0) {
            return false;
        }
    }
    // Both ended together: a file that changed size while it was read differs.
    return builtIn.eof() && placedIn.eof();
}

// Copies through a temporary name of this process, so that neither an
// interrupted run nor a second host starting on the same root leaves half a file.
bool placeFile(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    const std::filesystem::path temporary = target.string() + ".part" + std::to_string(::getpid());
    if (!failure) {
        std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, failure);
    }
    if (!failure) {
        std::filesystem::rename(temporary, target, failure);
    }
    if (failure) {
        error = "cannot copy " + from.string() + " to " + target.string() + ": " + failure.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool copyIfMissing(const std::filesystem::path& from, const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path target = folder / from.filename();
    std::error_code failure;
    if (std::filesystem::exists(target, failure)) {
        return true;
    }
    return placeFile(from, target, error);
}

// Leaves a file that holds the build's bytes alone, so that an unchanged build rewrites nothing.
bool replaceIfDifferent(const std::filesystem::path& from, const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path target = folder / from.filename();
    const std::optional<bool> same = holdsSameBytes(from, target);
    if (!same) {
        error = "cannot read " + from.string();
        return false;
    }
    if (*same) {
        return true;
    }
    return placeFile(from, target, error);
}

} // namespace

DefaultFiles builtDefaultFiles(const std::filesystem::path& buildFolder)
{
    DefaultFiles files;
    for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
        files.parameterFiles.push_back(buildFolder / "defaults" / name);
    }
    files.languagePackage = buildFolder / "english.lay";
    files.busyAnimation = buildFolder / "Quillaron_BusyAnim.bmp";
    return files;
}

bool prepareRoot(const std::filesystem::path* rootFolder, const DefaultFiles& defaults, std::string& error)
{
    std::error_code failure;
    // Every file is looked for first, so that an incomplete build changes nothing in the root.
    std::vector<std::filesystem::path> needed = defaults.parameterFiles;
    needed.push_back(defaults.languagePackage);
    needed.push_back(defaults.busyAnimation);
    for (const std::filesystem::path& file : needed) {
        if (!std::filesystem::is_regular_file(file, failure)) {
            error = "the default file " + file.string() + " is missing: build the project first";
            return false;
        }
    }
    if (rootFolder != nullptr) {
        std::filesystem::create_directories(*rootFolder, failure);
        if (failure) {
            error = "cannot create the root " + rootFolder->string() + ": " + failure.message();
            return false;
        }
        platform::FileSystem::setRoot(std::filesystem::absolute(*rootFolder, failure));
        platform::Registry::reload();
    }
    const std::filesystem::path root = platform::FileSystem::root();
    std::filesystem::create_directories(root, failure);
    if (failure) {
        error = "cannot create the root " + root.string() + ": " + failure.message();
        return false;
    }
    for (const std::filesystem::path& file : defaults.parameterFiles) {
        if (!copyIfMissing(file, root / "Windows", error)) {
            return false;
        }
    }
    if (!replaceIfDifferent(defaults.languagePackage, root / "Internal Memory" / "System", error) ||
        !replaceIfDifferent(defaults.busyAnimation, root / "Application Data", error)) {
        return false;
    }
    // The USB serial driver announces itself by its class, as the instrument's own driver does.
    if (!platform::UsbSerialFile::registerDriver()) {
        error = "cannot write the USB serial driver's class into the registry below " + root.string();
        return false;
    }
    return true;
}

} // namespace host
