#pragma once
// Stand-in for the system PIN lock until it is built: the instrument is never
// locked, so the lock dialogs do not open at start-up.
#include <cstdint>

#include "system/PinDlgC.h"
#include "system/TolerancePinLock.h"

class UIStringC;

// The system lock: never on, never blocked.
bool isPinLockOn();
bool isPukNeeded();
// Nothing is stored while the lock is a stand-in; false.
bool setPinLockOn(bool on);
bool storePinCode(const char* pin);
// The stand-in keeps no PIN: 0.
double getPinCode();
// With no lock every PIN is accepted.
bool checkPinCode(const char* pin);
// No PUK can be checked yet: false.
bool isValidPuk(const UIStringC& puk);

