// Road alignment exchange lines as a PC or a road file sends them: each input
// is one alignment, lines split at line feeds, taken by the receiver into a
// scratch storage; what it stored is sent back out as lines and then deleted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ScratchStorage.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentReceiverC.h"
#include "serialio/AlignmentSenderC.h"

namespace {
constexpr int kMaxLines = 400;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepareScratchStorage("fuzz-alignment-lines");
    QuietStorageServices services;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string name;
    {
        AlignmentReceiverC receiver;
        std::size_t at = 0;
        for (int lines = 0; at <= text.size() && lines < kMaxLines; ++lines) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            if (receiver.parseLine(line.c_str()) && !receiver.storeLine() && receiver.isSegmentLimitReached()) {
                break;
            }
        }
        name = receiver.getAlignmentName();
    }
    if (!name.empty()) {
        AlignmentSenderC sender(name.c_str(), false);
        if (sender.checkAlignment() && sender.sendHzAlignment()) {
            for (int lines = 0; lines < kMaxLines && sender.sendNextSegment() == alignment_send::kLinePrepared; ++lines) {
            }
        }
        FSR3dAlignmentC::deleteAlignmentJob(name.c_str());
    }
    const auto printFile = platform::FileSystem::toHostPath(L"\\Hard Disk\\data.tmp");
    if (printFile) {
        std::error_code ignored;
        std::filesystem::remove(*printFile, ignored);
    }
    return 0;
}
