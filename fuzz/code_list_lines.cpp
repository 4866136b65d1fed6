// Code-list lines as a PC sends them to the instrument: each input is one
// reception, lines split at line feeds, taken into the code-list table and
// then stored in place of the scratch storage's code list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/CodelistTable.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/CodeFormTransferDialogs.h"
#include "serialio/CodeListTransferC.h"
#include "shell/TeskServicesC.h"

namespace {
constexpr int kMaxLines = 300;

// The real temporary pool and word decoder; statuses read 0 and nothing is logged.
class QuietServices : public TeskServicesC {
public:
    QuietServices() { TeskServicesC::install(this); }
    ~QuietServices() override { TeskServicesC::install(nullptr); }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

void prepareStorage()
{
    static const bool done = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-code-list-lines-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return FSStorageManagerC::getInstance() != nullptr;
    }();
    if (!done) {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepareStorage();
    QuietServices services;
    CodeListTransferC transfer;
    setCodeListTransfer(&transfer);
    transfer.setCodeListName("FUZZ", CodeListTransferC::kCodeListNumber);
    clearCodelistTable();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (int lines = 0; at <= text.size() && lines < kMaxLines; ++lines) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (transfer.receiveCodeLine(line.c_str())) {
            transfer.storeReceivedCode();
        }
    }
    storeReceivedCodeList();
    transfer.eraseAllCodes();
    setCodeListTransfer(nullptr);
    return 0;
}
