// Lines from the auxiliary board and the distance meter: the board link's
// checks of answers for a remote client, the meter's answer parsers and the
// measurement manager's angle-line handling. The first byte chooses the parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/FileSystem.h"
#include "services/EDMCtrlC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"

namespace {
void useScratchRoot()
{
    static bool done = false;
    if (!done) {
        std::string pattern = "/tmp/fuzz-device-lines-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            platform::FileSystem::setRoot(pattern);
        }
        done = true;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    useScratchRoot();
    const std::uint8_t selector = data[0];
    // Owned copies, exactly as long as the input, so that a read past the end is caught.
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (selector % 4) {
    case 0: {
        BoardCommandT record;
        record.rawFlag = (selector & 0x10) != 0 ? BoardCommandT::kRawAnswer : 0;
        std::string text;
        SMMCtrlC::checkPassThroughLine(record, line.c_str(), text);
        break;
    }
    case 1: {
        double distanceMm = 0.0;
        std::int32_t signal = 0;
        EDMCtrlC::parseDistanceAnswer(line.data(), line.size(), 0.0, 0.0, distanceMm, signal);
        std::uint16_t code = 0;
        EDMCtrlC::deviceErrorOf(line.c_str(), line.size(), code);
        EDMCtrlC::resultCodeOf(line.c_str());
        break;
    }
    case 2: {
        double value = 0.0;
        for (std::uint32_t kind : {4u, 11u, 18u, 20u, 21u}) {
            EDMCtrlC::parseValueAnswer(kind, line.data(), line.size(), value);
        }
        break;
    }
    default: KLVMgrC::getInstance()->processAngleLine(line.c_str()); break;
    }
    return 0;
}
