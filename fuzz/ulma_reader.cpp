// Ulma texts from office software read and imported into a scratch job and
// the code-list table: through the file line source step by step, and as
// serial lines whole. The first input byte chooses the source; the rest is
// the text, split into serial lines at line feeds.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>

#include "ScratchStorage.h"
#include "formats/ulma/UlmaImport.h"
#include "formats/ulma/UlmaLineSource.h"
#include "formats/ulma/UlmaReader.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskServicesC.h"

namespace {

// Imports the input as Ulma text into a scratch job by one of two routes. An even first byte
// writes the text to a temporary file and imports it in repeated steps; an odd one queues its
// lines in the serial peer and makes a single import call that fetches them through the services.
// Both use the same import flags, and the job's fixed points are deleted at the end, since the job
// name is the same for every input.
constexpr char kJob[] = "FUZZ";

// The serial peer: each read takes the next line of the input; none left, the wait times out.
class PeerServices : public TeskServicesC {
public:
    std::deque<std::string> lines;

    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short getSysAscii(unsigned short, char* text) override
    {
        // Every text id gets the job's name, so the caller's buffer needs at least five bytes.
        std::strcpy(text, kJob);
        return 0;
    }
    short setSysValue(unsigned short, double, bool) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
    short sendRS232Message(const char*) override { return 0; }
    short receiveRS232Message(char* buffer, unsigned short size) override
    {
        if (lines.empty() || size == 0) {
            return 20;
        }
        // A line longer than the buffer is cut to size - 1 characters and terminated, and the rest
        // of it is lost with the pop.
        std::snprintf(buffer, size, "%s", lines.front().c_str());
        lines.pop_front();
        return 0;
    }
    short WaitOnEvent(long, bool, short& keys, short& serialStrings, short& queue2, short& poolChanges,
                      short& systemMessages, short& angleFlag, short& timers) override
    {
        keys = queue2 = poolChanges = systemMessages = angleFlag = timers = 20;
        // Only the serial word can report something pending; all the others are set to 20 whatever
        // they held on entry.
        serialStrings = lines.empty() ? 20 : 0;
        return serialStrings;
    }
};

void prepareJob() { prepareScratchJob("fuzz-ulma", kJob); }

constexpr std::uint16_t kEverything = ulma_import::kMakeJob | ulma_import::kFixedPoints |
                                      ulma_import::kCodelistName | ulma_import::kCodes | ulma_import::kAttributes;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    static PeerServices services;
    TeskServicesC::install(&services);
    prepareJob();
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::FILE* file = std::tmpfile();
        if (file == nullptr) {
            return 0;
        }
        std::fwrite(input.data(), 1, input.size(), file);
        {
            UlmaTransferBaseC transfer(file, true);
            int state = 0;
            // The state carries the import's progress from one step to the next. A nonzero result
            // ends the loop, and the step limit ends it for input that never gives one.
            for (int step = 0; step < 10000; ++step) {
                if (importUlmaFromFile(transfer, state, kEverything) != 0) {
                    break;
                }
            }
        }
        std::fclose(file);
    } else {
        // The services object is static, so lines an earlier import left unread would otherwise
        // come before this input's.
        services.lines.clear();
        std::size_t at = 0;
        while (at < input.size()) {
            std::size_t end = input.find('\n', at);
            if (end == std::string::npos) {
                end = input.size();
            }
            services.lines.push_back(input.substr(at, end - at));
            // Steps over the line feed, which is not part of the line: "a\n\nb" gives "a", an
            // empty line and "b", while a feed at the very end adds no further line.
            at = end + 1;
        }
        // The import takes the first line as an argument, so it is removed from the queue to keep
        // the peer from delivering it again.
        const std::string first = services.lines.empty() ? std::string() : services.lines.front();
        if (!services.lines.empty()) {
            services.lines.pop_front();
        }
        importUlmaFromSerial(first.c_str(), kEverything);
    }
    FSJobC::deleteFixedPointsByName(kJob);
    return 0;
}
