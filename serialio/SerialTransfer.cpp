// Stand-in for the serial data transfer; see the header.
#include "serialio/SerialTransfer.h"

#include <cstring>

#include "services/StatusIds.h"
#include "shell/Orv12C.h"
#include "shell/RemoteSettings.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint32_t kTransferDone = 11;
constexpr char kSetoutCommand[] = "SETOUT";
// Serial lines are received into 1024 bytes; nothing longer is looked at.
constexpr std::size_t kMaxLineBytes = 1024;
// Remote data mode 1: the remote stake-out serves the received data.
constexpr short kRemoteStakeoutMode = 1;
} // namespace

// Stand-in: of the transfer command language only "SETOUT" is known until the transfer programs exist.
ApplicationC* interpretTransferLine(const char* line, Orv12C*)
{
    if (line == nullptr || strnlen(line, kMaxLineBytes) != sizeof kSetoutCommand - 1 ||
        std::strncmp(line, kSetoutCommand, sizeof kSetoutCommand - 1) != 0) {
        return nullptr;
    }
    // The remote data mode begins with a fresh table; its first data line starts the remote stake-out.
    rebuildRemoteSettings();
    teskSetStatus(status::remoteMode, kRemoteStakeoutMode);
    teskSetStatus(status::interfaceOwned, 1);
    return nullptr;
}

ApplicationC* finishTransfer(std::uint32_t remoteStatus, Orv12C* root)
{
    if (remoteStatus == kTransferDone && root != nullptr) {
        root->returnToBottom();
    }
    teskSetStatus(status::remoteMode, 0);
    return nullptr;
}

// Stand-in: the output layouts come with the set-out output.
void outputSetoutData(int, int, int) {}

bool enforceSetoutUnits()
{
    const bool angle = teskSetStatus(status::angleUnit, 2) == 0;
    const bool distance = teskSetStatus(status::distanceUnit, 0) == 0;
    return angle && distance;
}
