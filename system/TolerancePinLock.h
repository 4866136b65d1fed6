#pragma once
// Stand-in for the PIN lock of the tolerance settings until the system programs
// are built: the PIN in system value 1244, the lock state in system value 1245.
#include <cstddef>

// The factory PIN from its setting (system text 1249); false when the setting cannot be read.
bool readDefaultTolerancePin(char* pin, std::size_t size);
// Non-digits among the first six characters count as "0".
bool storeTolerancePinCode(const char* pin);
bool setTolerancePinLockOn(bool on);
// Lock state 1 to 5.
bool isTolerancePinLockOn();
// Lock state above 5: only the PUK unlocks.
bool isTolerancePinBlocked();
