// Stand-in for the serial data transfer; see the header.
#include "serialio/SerialTransfer.h"

#include "services/StatusIds.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint32_t kTransferDone = 11;
} // namespace

// Stand-in: the transfer command language is interpreted once the transfer programs exist.
ApplicationC* interpretTransferLine(const char*, Orv12C*) { return nullptr; }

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
