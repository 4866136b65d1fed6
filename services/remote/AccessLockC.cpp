#include "services/remote/AccessLockC.h"

#include <atomic>
#include <cstdint>

#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemValueIds.h"

namespace {
std::atomic<bool> enteredSinceStart{false};
} // namespace

bool AccessLockC::isUnlocked()
{
    if (enteredSinceStart.load()) {
        return true;
    }
    double display = 0.0;
    double state = 0.0;
    // A state that cannot be read counts as locked.
    if (SPLMgrC::getInstance()->getSysValue(systemValue::pinFailures, kRelationCurrent, display, state, kSplCallInternal) != 0) {
        return false;
    }
    return (static_cast<std::int64_t>(state) & 0xFF) == 0;
}

void AccessLockC::noteUnlocked() { enteredSinceStart = true; }

void AccessLockC::reset() { enteredSinceStart = false; }
