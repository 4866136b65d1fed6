// The checks a file of a backup passes before the restore lets it replace an
// internal one, on arbitrary bytes: the first byte picks the kind (a job
// database, a format file or a language package), the rest is the staged
// file. Each check must answer without crashing and leave the file as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchStorage.h"
#include "services/SystemUtility/FwVersionT.h"
#include "transfer/DAMImpBackupStsDlgC.h"

namespace {

class RestoreServices : public QuietStorageServices {
public:
    short GetFwVersion(FwVersionT& version) override
    {
        version = FwVersionT{{1, 0, 0, 0, 0, 0, 0}};
        return 0;
    }
};

std::string readBack(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RestoreServices services;
    prepareScratchStorage("fuzz-restore");
    if (size == 0) {
        return 0;
    }
    using KindT = DAMImpBackupStsDlgC::FileKindT;
    const KindT kinds[] = {KindT::kJobDatabase, KindT::kFormat, KindT::kLanguage};
    const KindT kind = kinds[data[0] % 3];
    const wchar_t* path = L"\\Internal Memory\\.restore\\job-fuzz-01.db";
    const auto host = *platform::FileSystem::toHostPath(L"\\Internal Memory");
    std::filesystem::create_directories(host / ".restore");
    const auto file = host / ".restore" / "job-fuzz-01.db";
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    DAMImpBackupStsDlgC::passesCheck(kind, path);
    if (readBack(file) != bytes) {
        std::abort();
    }
    std::filesystem::remove(file);
    return 0;
}
