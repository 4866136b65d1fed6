#include "shell/BusyIndicator.h"

namespace {
void (*busyIndicatorStop)() = nullptr;
} // namespace

void setBusyIndicatorStop(void (*stopAll)()) { busyIndicatorStop = stopAll; }

void stopBusyIndicator()
{
    if (busyIndicatorStop != nullptr) {
        busyIndicatorStop();
    }
}
