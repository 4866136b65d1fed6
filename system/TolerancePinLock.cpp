// Stand-in for the tolerance PIN lock; see the header.
#include "system/TolerancePinLock.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Longest PIN that storeTolerancePinCode takes; characters from the seventh on are dropped.
constexpr std::size_t kPinDigits = 6;

bool readLockState(double& state)
{
    double display = 0.0;
    return teskGetSysValue(systemValue::toleranceLockState, kRelationCurrent, display, state) == 0;
}
} // namespace

bool readDefaultTolerancePin(char* pin, std::size_t size)
{
    if (pin == nullptr || size == 0) {
        return false;
    }
    char text[64] = {};
    if (teskGetSysAscii(systemText::defaultTolerancePin, text) != 0 || text[0] == 0) {
        pin[0] = 0;
        return false;
    }
    // strlen below needs a terminator inside the buffer, so the last byte is forced to zero.
    text[sizeof text - 1] = 0;
    // The length must stay below size to leave room for the terminator: six characters fit a
    // buffer of 7, seven do not and give an empty pin.
    if (std::strlen(text) >= size) {
        pin[0] = 0;
        return false;
    }
    std::strcpy(pin, text);
    return true;
}

bool storeTolerancePinCode(const char* pin)
{
    if (pin == nullptr) {
        return false;
    }
    char digits[kPinDigits + 1] = {};
    std::strncpy(digits, pin, kPinDigits);
    for (std::size_t i = 0; i < kPinDigits && digits[i] != 0; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) {
            digits[i] = '0';
        }
    }
    // The PIN is kept as a number, so leading zeros are lost: "12a4" becomes 1204 and "001234"
    // becomes 1234.
    return teskSetSysValue(systemValue::tolerancePin, static_cast<double>(std::atol(digits)), false) == 0;
}

bool setTolerancePinLockOn(bool on)
{
    return teskSetSysValue(systemValue::toleranceLockState, on ? 1.0 : 0.0, false) == 0;
}

bool isTolerancePinLockOn()
{
    double state = 0.0;
    // The state is compared after a successful read; 5.0 still counts as on, while anything above
    // it counts as blocked instead.
    return readLockState(state) && state >= 1.0 && state <= 5.0;
}

bool isTolerancePinBlocked()
{
    double state = 0.0;
    return readLockState(state) && state > 5.0;
}
