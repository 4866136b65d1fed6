// Bytes received on a remote-control channel, split into the lines it posts.
#include <cstdint>
#include <cstring>

#include "services/EventMgrC.h"
#include "services/remote/FComC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EventMgrC* events = EventMgrC::getInstance();
    events->init();
    FComC* channel = FComC::getInstance();
    channel->feed(reinterpret_cast<const char*>(data), size);
    channel->feed("\r\n", 2);

    char line[FComC::kReceiveBytes];
    short result = 0;
    while ((result = events->receiveRS232Message(line, sizeof line)) != 20) {
        if (result == 0 && (std::strlen(line) == 0 || std::strlen(line) >= FComC::kReceiveBytes)) {
            __builtin_trap();
        }
    }
    EVENT_TYPE code = 0;
    while (events->getHarlMsg(code) == 0) {
        if (code != 9) {
            __builtin_trap();
        }
    }
    return 0;
}
