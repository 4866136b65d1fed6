// Upload files of any content on the flash images of the platform: the
// headers read without loading, then the whole check and, for a file that
// passes it, the load. A file the check refuses must leave both flash images
// unwritten.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/LDR/UploadManagerC.h"

namespace {

std::filesystem::path root;

// Any write changes the time of the image file, so equal stamps mean nothing was written.
std::string stampOf(const char* name)
{
    struct stat status {};
    if (::stat((root / name).c_str(), &status) != 0) {
        return "none";
    }
    return std::to_string(status.st_size) + "@" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

void removeRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (root.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-upload-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = pattern;
        std::atexit(removeRoot);
        platform::FileSystem::setRoot(root);
        std::filesystem::create_directories(root / "Internal Memory");
        platform::Devices::installDefaults();
    }
    {
        std::ofstream out(root / "Internal Memory" / "fuzz.upl", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LDR::UploadManagerC* manager = LDR::getUploadManager(true);
    char path[] = "\\Internal Memory\\fuzz.upl";
    LDR::LogObjHdrT logical{};
    std::vector<LDR::CommonPhyHdrT> physical;
    manager->getHeaderData(path, logical, &physical);

    const std::string before = stampOf("flashdisk.img") + stampOf("dataflash.img");
    const short result = manager->uploadFromFile(path);
    // The codes of a file refused by its check, before anything is written.
    const bool refused = result == 1 || result == 2 || result == 3 || result == 4 || result == 27;
    if (refused && stampOf("flashdisk.img") + stampOf("dataflash.img") != before) {
        __builtin_trap();
    }
    return 0;
}
