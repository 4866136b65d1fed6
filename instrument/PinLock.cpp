/*
 * Implements two PIN locks with one set of local functions, each given a LockT that says which
 * system values to use; the public functions only pick the lock. Nothing is cached here: PIN and
 * state word are read from the services on each call. Storing turns the digits into a protected
 * number, checking matches a typed number against it, and a wrong entry moves the state word
 * towards blocked.
 */
#include "instrument/PinLock.h"

#include <cstdlib>
#include <cstring>

#include "services/CTeskInterface.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::size_t kPinDigits = 6;
constexpr std::size_t kPukChars = 17;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kLastOnState = 5;
constexpr int kAttempts = 6;

// Holds the ids of the two system values of a lock, not their contents.
struct LockT {
    unsigned short pin;
    unsigned short state;
};

// The system PIN has a value of its own: system value 915 is the distance
// meter's addition constant, which is added to every distance.
constexpr LockT kSystemLock{systemValue::systemLockPin, systemValue::pinFailures};
constexpr LockT kToleranceLock{systemValue::tolerancePin, systemValue::toleranceLockState};

bool readValue(unsigned short id, double& value)
{
    double display = 0.0;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0;
}

// Only the low byte counts, so a stored 257 is read as state 1.
int readState(const LockT& lock)
{
    double value = 0.0;
    if (!readValue(lock.state, value)) {
        return 0;
    }
    // The state word is read as a number of which the low eight bits count.
    return static_cast<std::uint8_t>(static_cast<long>(value));
}

bool isOn(const LockT& lock)
{
    // A blocked lock is not reported as on: state 6 gives false here and true in isBlocked, so a
    // caller that must tell off from blocked has to ask both.
    const int state = readState(lock);
    return state >= 1 && state <= kLastOnState;
}

bool isBlocked(const LockT& lock) { return readState(lock) > kLastOnState; }

// Writing 1 also wipes the counted wrong entries, for example 4 back to 1. A right entry in check
// leaves the state word alone, so the count goes back through this call.
bool setOn(const LockT& lock, bool on) { return teskSetSysValue(lock.state, on ? 1.0 : 0.0, false) == 0; }

// One to six decimal digits and nothing else.
bool isPinText(const char* text)
{
    // A null pointer is treated like an empty text and refused.
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0 || length > kPinDigits) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

bool store(const LockT& lock, const char* pin)
{
    if (pin == nullptr) {
        return false;
    }
    char digits[kPinDigits + 2] = {};
    // Copies up to seven characters into eight zeroed bytes, so the text stays terminated. The
    // seventh is kept on purpose: it makes isPinText refuse "1234567" instead of storing its first
    // six digits. "12a4" becomes "1204".
    std::strncpy(digits, pin, kPinDigits + 1);
    for (std::size_t i = 0; i < kPinDigits && digits[i] != 0; ++i) {
        if (digits[i] < '0' || digits[i] > '9') {
            digits[i] = '0';
        }
    }
    // A longer PIN could never be typed again.
    if (!isPinText(digits)) {
        return false;
    }
    double stored = 0.0;
    // Base 10 is given so that a leading zero does not mean octal: "010" is 10, not 8. The value
    // is written only if protecting it succeeded.
    return teskProtectPinCode(std::strtoul(digits, nullptr, 10), stored) == 0 &&
           teskSetSysValue(lock.pin, stored, false) == 0;
}

double storedPin(const LockT& lock)
{
    double value = 0.0;
    return readValue(lock.pin, value) ? value : 0.0;
}

bool check(const LockT& lock, const char* pin)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    double stored = 0.0;
    // A malformed text is never matched, but it still counts as a wrong entry below, as does a
    // stored PIN that cannot be read.
    const bool wellFormed = isPinText(pin);
    const unsigned long number = wellFormed ? std::strtoul(pin, nullptr, 10) : 0;
    const short match =
        wellFormed && readValue(lock.pin, stored) ? teskMatchPinCode(stored, number) : pin_code::kWrong;
    if (match == pin_code::kRightInPlainForm) {
        // A PIN kept in the clear by an older instrument, a backup or a remote write leaves the pool
        // as soon as it has been typed right; the check answers the same when it cannot be written.
        double protectedForm = 0.0;
        if (teskProtectPinCode(number, protectedForm) == 0) {
            teskSetSysValue(lock.pin, protectedForm, false);
        }
    }
    if (match != pin_code::kWrong) {
        return true;
    }
    // Counts only while the lock is on. The fifth wrong entry after state 1 turns 5 into 6, which
    // blocks; from there the word no longer grows, and a lock that is off stays at 0.
    const int state = readState(lock);
    if (state >= 1 && state <= kLastOnState) {
        teskSetSysValue(lock.state, static_cast<double>(state + 1), false);
    }
    return false;
}

} // namespace

bool isPinLockOn() { return isOn(kSystemLock); }
bool isPukNeeded() { return isBlocked(kSystemLock); }
bool setPinLockOn(bool on) { return setOn(kSystemLock, on); }
bool storePinCode(const char* pin) { return store(kSystemLock, pin); }
double getPinCode() { return storedPin(kSystemLock); }
bool checkPinCode(const char* pin) { return check(kSystemLock, pin); }
int getPinLockState() { return readState(kSystemLock); }

bool isValidPuk(const UIStringC& puk)
{
    // One byte more than the longest PUK leaves room for the terminator; the length is checked
    // before the conversion.
    char text[kPukChars + 1] = {};
    if (puk.getLength() > kPukChars || !puk.toAscii(text, sizeof text)) {
        return false;
    }
    return teskIsValidPuk(text);
}

bool isTolerancePinLockOn() { return isOn(kToleranceLock); }
bool isTolerancePinBlocked() { return isBlocked(kToleranceLock); }
bool setTolerancePinLockOn(bool on) { return setOn(kToleranceLock, on); }
bool storeTolerancePinCode(const char* pin) { return store(kToleranceLock, pin); }
double getTolerancePinCode() { return storedPin(kToleranceLock); }
bool checkTolerancePinCode(const char* pin) { return check(kToleranceLock, pin); }
int getTolerancePinLockState() { return readState(kToleranceLock); }

bool readDefaultTolerancePin(char* pin, std::size_t size)
{
    if (pin == nullptr || size == 0) {
        return false;
    }
    // Cleared first, so the failures below leave the caller an empty text.
    pin[0] = 0;
    char text[64] = {};
    if (teskGetSysAscii(systemText::defaultTolerancePin, text) != 0 || text[0] == 0) {
        return false;
    }
    // Ends the text before strlen runs over it, in case the setting filled the whole buffer.
    text[sizeof text - 1] = 0;
    // Equal length is refused too, since the terminator needs a byte: six digits need a size of at
    // least 7.
    if (std::strlen(text) >= size) {
        return false;
    }
    std::strcpy(pin, text);
    return true;
}

// State 1 leaves 5 attempts and state 5 leaves 1. State 0 is a lock that is off, so it gives 0
// instead of 6.
int remainingPinAttempts(int state) { return state == 0 ? 0 : kAttempts - state; }
