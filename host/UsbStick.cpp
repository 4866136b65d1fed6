#include "host/UsbStick.h"

#include <vector>

#include "platform/FileSystem.h"

namespace host {

namespace {
constexpr const char* kStickFolder = "Hard Disk";

// A copy takes the time of the copy; a plugged stick shows its files with the
// dates they had, as a real one does (folders last, since filling one moves its date).
void keepDates(const std::filesystem::path& content, const std::filesystem::path& copy, std::error_code& failure)
{
    std::vector<std::filesystem::path> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(content, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
        entries.push_back(it->path().lexically_relative(content));
    }
    // Deeper entries first, so that setting a folder's date comes after its content.
    for (auto entry = entries.rbegin(); !failure && entry != entries.rend(); ++entry) {
        const auto time = std::filesystem::last_write_time(content / *entry, failure);
        if (!failure) {
            std::filesystem::last_write_time(copy / *entry, time, failure);
        }
    }
}
} // namespace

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
    if (!failure) {
        keepDates(content, staging, failure);
    }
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
