// Code-list lines as a PC sends them to the instrument: each input is one
// reception, lines split at line feeds, taken into the code-list table and
// then stored in place of the scratch storage's code list.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ScratchStorage.h"
#include "formats/CodelistTable.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/CodeFormTransferDialogs.h"
#include "serialio/CodeListTransferC.h"

namespace {
constexpr int kMaxLines = 300;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepareScratchStorage("fuzz-code-list-lines");
    QuietStorageServices services;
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
