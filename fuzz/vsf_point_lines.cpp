// Fixed-point lines received from a PC or a data collector, in the short or
// the long VSF form, parsed into the temporary pool and stored into a scratch
// job. The first input byte chooses the instrument (bit 0: with the extended
// fixed points); the rest are the lines, one per line feed. Whatever a line
// holds, it gives one stored point or none, and one only when the receiver
// says it stored it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ScratchStorage.h"
#include "formats/vsf/FixC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskServicesC.h"

namespace {

constexpr char kJob[] = "FUZZ";
constexpr std::size_t kMaxLine = 1024;
// The scratch job is emptied after this many stored points.
constexpr int kPointsKept = 200;

// The real temporary pool and word decoder; every status reads 0 (VSF lines
// selected) and the extended fixed points are there when the input says so.
class ReceiverServices : public TeskServicesC {
public:
    bool extendedPoints = false;

    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT property) override
    {
        return static_cast<int>(property) == 312 && extendedPoints;
    }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

void prepareJob() { prepareScratchJob("fuzz-point-lines", kJob); }

int storedPoints() { return FSJobC::getNumOfRecordsByName(kJob, FSStorageManagerC::kFixedPoints, 0); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    static ReceiverServices services;
    TeskServicesC::install(&services);
    prepareJob();
    services.extendedPoints = (data[0] & 1) != 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        FixC receiver(kJob, 0, 1);
        receiver.checkInputFormat();
        std::size_t at = 0;
        while (at <= input.size()) {
            const std::size_t end = std::min(input.find('\n', at), input.size());
            const std::string line = input.substr(at, std::min(end - at, kMaxLine));
            at = end + 1;
            const int before = storedPoints();
            const bool stored = receiver.parseReceivedLine(line.c_str()) && receiver.storeReceivedPoint();
            const int after = storedPoints();
            // A point is stored whole or not at all, and only when the receiver says so.
            if (after != before + (stored ? 1 : 0)) {
                __builtin_trap();
            }
        }
    }
    if (storedPoints() > kPointsKept) {
        FSJobC::deleteFixedPointsByName(kJob);
    }
    TeskServicesC::install(nullptr);
    return 0;
}
