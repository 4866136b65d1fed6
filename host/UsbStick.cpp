#include "host/UsbStick.h"

#include "platform/FileSystem.h"

namespace host {

namespace {
constexpr const char* kStickFolder = "Hard Disk";
}

bool plugUsbStick(const std::filesystem::path& content, std::string& error)
{
    if (platform::FileSystem::isRemovablePresent()) {
        error = "a stick is plugged already";
        return false;
    }
    std::error_code failure;
    if (!std::filesystem::is_directory(content, failure)) {
        error = content.string() + " is no folder";
        return false;
    }
    // Hidden while it is laid out, so that making it present is announced, the first time too.
    platform::FileSystem::setRemovablePresent(false);
    const std::filesystem::path root = platform::FileSystem::root();
    const std::filesystem::path stick = root / kStickFolder;
    const std::filesystem::path staging = root / "Hard Disk.part";
    // The content is copied aside first, so the instrument never sees half a stick.
    std::filesystem::remove_all(staging, failure);
    std::filesystem::copy(content, staging, std::filesystem::copy_options::recursive, failure);
    if (failure) {
        error = "cannot copy " + content.string() + ": " + failure.message();
        std::error_code ignored;
        std::filesystem::remove_all(staging, ignored);
        return false;
    }
    std::filesystem::remove_all(stick, failure);
    if (!failure) {
        std::filesystem::rename(staging, stick, failure);
    }
    if (failure) {
        error = "cannot lay out the stick: " + failure.message();
        std::error_code ignored;
        std::filesystem::remove_all(staging, ignored);
        return false;
    }
    platform::FileSystem::setRemovablePresent(true);
    return true;
}

bool unplugUsbStick(std::string& error)
{
    if (!platform::FileSystem::isRemovablePresent()) {
        error = "no stick is plugged";
        return false;
    }
    platform::FileSystem::setRemovablePresent(false);
    return true;
}

} // namespace host
