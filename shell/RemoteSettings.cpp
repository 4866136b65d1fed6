// Stand-in for the serial remote-setting commands; see the header.
#include "shell/RemoteSettings.h"

namespace {
constexpr short kRefused = 24;
} // namespace

short handleSerialCommandLine(char*, bool& noReply, int)
{
    noReply = false;
    return kRefused;
}

short handleRemotePoolMessage(std::uint32_t, std::uint16_t, bool) { return kRefused; }

std::uint32_t getRemoteStatus() { return 0; }
