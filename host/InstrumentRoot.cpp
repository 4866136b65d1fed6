#include "host/InstrumentRoot.h"

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/UsbSerial.h"

namespace host {

namespace {

// Copies through a temporary name, so that an interrupted first run never leaves half a file.
bool copyIfMissing(const std::filesystem::path& from, const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path target = folder / from.filename();
    std::error_code failure;
    if (std::filesystem::exists(target, failure)) {
        return true;
    }
    if (!std::filesystem::exists(from, failure)) {
        error = "the default file " + from.string() + " is missing: build the project first";
        return false;
    }
    std::filesystem::create_directories(folder, failure);
    const std::filesystem::path temporary = target.string() + ".part";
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

} // namespace

DefaultFiles builtDefaultFiles(const std::filesystem::path& buildFolder)
{
    DefaultFiles files;
    for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
        files.parameterFiles.push_back(buildFolder / "defaults" / name);
    }
    files.languagePackage = buildFolder / "english.lay";
    return files;
}

bool prepareRoot(const std::filesystem::path* rootFolder, const DefaultFiles& defaults, std::string& error)
{
    std::error_code failure;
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
    if (!copyIfMissing(defaults.languagePackage, root / "Internal Memory" / "System", error)) {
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
