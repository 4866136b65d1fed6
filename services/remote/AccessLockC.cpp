/*
 * Keeps one lock flag for the whole process, sets its starting value from a stored state word, and
 * recognises by their text the lines that belong to the lock's own protocol.
 */
#include "services/remote/AccessLockC.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "services/CTeskInterface.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemValueIds.h"

namespace {
// Set and read by the application's thread and both remote readers.
std::atomic<bool> locked{false};
} // namespace

bool AccessLockC::isLocked() { return locked.load(); }

void AccessLockC::lock() { locked = true; }

void AccessLockC::unlock() { locked = false; }

void AccessLockC::reset()
{
    double display = 0.0;
    double state = 0.0;
    if (SPLMgrC::getInstance()->getSysValue(systemValue::pinFailures, kRelationCurrent, display, state, kSplCallInternal) != 0) {
        locked = true;
        return;
    }
    locked = (static_cast<std::int64_t>(state) & 0xFF) != 0;
}

bool AccessLockC::isUnlockLine(const std::string& text)
{
    const std::size_t prefix = std::strlen(access_lock::kPinLinePrefix);
    // The PIN line is matched by its start alone, the serial-number line whole, with its CR LF.
    return text.compare(0, prefix, access_lock::kPinLinePrefix) == 0 ||
           text == std::string(access_lock::kSerialNumberLine) + "\r\n";
}
