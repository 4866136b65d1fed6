#pragma once
// Whether the instrument's access lock lets a remote request at its PIN: the
// lock is off (the state word, system value 916, is 0 in its low byte), or the
// PIN or the PUK was entered since the start (the application notes it).
class AccessLockC {
public:
    static bool isUnlocked();
    static void noteUnlocked();
    static void reset(); // at start-up
};
