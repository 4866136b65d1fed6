// Road alignment exchange lines as a PC or a road file sends them: each input
// is one alignment, lines split at line feeds, taken by the receiver into a
// scratch storage; what it stored is sent back out as lines and then deleted.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentReceiverC.h"
#include "serialio/AlignmentSenderC.h"
#include "shell/TeskServicesC.h"

namespace {
constexpr int kMaxLines = 400;

// The real temporary pool and line builder; statuses read 0 and nothing is logged.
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
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-alignment-lines-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        std::filesystem::create_directories(path / "Hard Disk");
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
        AlignmentSenderC sender(name.c_str());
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
