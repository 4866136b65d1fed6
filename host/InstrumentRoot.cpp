#include "host/InstrumentRoot.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/UsbSerial.h"

namespace host {

namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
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
    const std::optional<std::string> built = readWhole(from);
    if (!built) {
        error = "cannot read " + from.string();
        return false;
    }
    if (readWhole(target) == built) {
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
