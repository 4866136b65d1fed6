#pragma once
// The base of the transfer programs: applications on the shell's stack that
// serial lines drive instead of keys, with the transfer timer that ends a
// program when the peer stays silent for the transfer time-out.
#include <cstdint>

#include "shell/ApplicationC.h"

class TimerC;
class TimerEvtC;

class SerialIOApplicationC : public UserApplicationC {
public:
    // Timer events and serial lines reach the dialog first; each line pushes
    // the time-out further out, and the transfer timer ends the program.
    void handleEvent(EventC* event, CommandC** command) override;
    bool resume() override { return ApplicationC::resume(); }
};

// The transfer time-out in seconds, read from status 210 by the command
// executor at each accepted command.
std::int16_t getTransferTimeoutSeconds();
void setTransferTimeoutSeconds(std::int16_t seconds);
TimerC& getTransferTimer();
// Stops the transfer timer and starts it again with the time-out (0 leaves it stopped).
void restartTransferTimer();
// With no command yet and the transfer timer's event: a command that ends the
// current program, and "@W127" to the peer.
void checkTransferTimeout(ApplicationC* program, const TimerEvtC& event, CommandC** command);
