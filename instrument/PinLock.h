#pragma once
// The two access locks of the instrument, of the same design: the system lock,
// which asks for a PIN before the instrument can be used, and the tolerance
// lock, which guards the tolerance settings. Each keeps a PIN of one to six
// digits and a state word: 0 off, 1 to 5 on (1 after a right entry, each wrong
// entry adds one), above 5 blocked until the PUK is given.
#include <cstddef>

class UIStringC;

// The system lock.
bool isPinLockOn();
bool isPukNeeded();
// Writes the state word 1 (on) or 0 (off); false when it cannot be written.
bool setPinLockOn(bool on);
// Stores a new PIN in its protected form (the services' protectPinCode): each
// non-digit among the first six characters counts as "0"; a text that is then
// not one to six digits is refused (false, nothing stored).
bool storePinCode(const char* pin);
// The stored value, which gives no digits back.
double getPinCode();
// True when the text is one to six digits that spell the stored PIN; otherwise
// a lock that is on counts one more wrong entry. Runs under the busy indicator.
// A PIN still stored as its plain number is stored protected once typed right.
bool checkPinCode(const char* pin);
// True when the services know the text (at most 17 characters) as this instrument's PUK.
bool isValidPuk(const UIStringC& puk);
// The state word's low eight bits; 0 when it cannot be read.
int getPinLockState();

// The tolerance lock, the same on its own PIN and state word.
bool isTolerancePinLockOn();
bool isTolerancePinBlocked();
bool setTolerancePinLockOn(bool on);
bool storeTolerancePinCode(const char* pin);
double getTolerancePinCode();
bool checkTolerancePinCode(const char* pin);
int getTolerancePinLockState();

// The factory PIN of the tolerance lock from its setting (system text 1249);
// false when the setting cannot be read or does not fit.
bool readDefaultTolerancePin(char* pin, std::size_t size);

// The attempts left before a lock with this state word is blocked, as the info box shows them.
int remainingPinAttempts(int state);
