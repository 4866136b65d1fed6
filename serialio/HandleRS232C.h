#pragma once
// Keeps the instrument in remote-transfer mode while a transfer program, a
// transfer dialog or the code-list transfer state lives: the constructor
// notes statuses 188, 173 and 171, takes the usage lock of the compensator
// switch and stops the redrawing of the display; the destructor puts all of it
// back, whichever way the transfer ended.
#include <cstdint>

class HandleRS232C {
public:
    HandleRS232C();
    ~HandleRS232C();
    HandleRS232C(const HandleRS232C&) = delete;
    HandleRS232C& operator=(const HandleRS232C&) = delete;

    // Mode 1: status 188 becomes 1 (transfer mode) and 173 0 (compensator off);
    // any other mode 0 and 1.
    void setTransferMode(int mode);
    static void enableRedraw();
    static void disableRedraw();
    // Draws the top dialog at once, though redrawing is off.
    static void redrawNow();

private:
    std::int16_t savedInterfaceOwned_ = 0;
    std::int16_t savedCompensatorOn_ = 0;
    std::int16_t savedHzCounterClockwise_ = 0;
};
