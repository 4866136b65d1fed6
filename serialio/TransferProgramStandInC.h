#pragma once
// Stand-in for the serial send, receive and list programs until they are built: it refuses the transfer.
#include "serialio/SerialIOApplicationC.h"

class TransferProgramStandInC : public SerialIOApplicationC {
public:
    explicit TransferProgramStandInC(int action) : action_(action) {}
    // Answers "@W127" and does not start, so that the shell deletes it again.
    bool start() override;
    int getAction() const { return action_; }

private:
    int action_;
};
