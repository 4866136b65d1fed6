#pragma once
// The remote side of the instrument's access lock. While the instrument is
// locked every remote line, on either channel and in every request language,
// is refused in the services, except the lines of the lock's own protocol,
// which go on to the lock dialog that asks for them. The application tells the
// services when a lock dialog opens and when one is left with the lock opened;
// until it does, the services start locked when the system lock is on or
// blocked, since the application asks for the PIN or the PUK at its start.
#include <string>

class AccessLockC {
public:
    static bool isLocked();
    static void lock();
    static void unlock();
    // At the start of the services: locked unless the system lock's state word
    // (system value 916) is 0 in its low byte; a state that cannot be read counts as locked.
    static void reset();
    // "VMGGXA/" and the PIN, or "NKI//ZP50" alone: the lines a locked instrument passes on.
    static bool isUnlockLine(const std::string& text);
};
