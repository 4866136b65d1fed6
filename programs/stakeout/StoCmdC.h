#pragma once
// The command by which a stake-out dialog tells its program how the surveyor
// left it: a user command with one result code, written by the dialog before
// the command goes up the chain. Executing it does nothing; the program acts
// on its type and its result.
#include <cstdint>

#include "shell/CommandC.h"

class StoCmdC : public UserCmdC {
public:
    // The types of the stake-out dialogs.
    enum TypeT : std::uint16_t {
        kMeasuring = 1003,
        kBearingEntry = 1005,
        kBearingStakeout = 1006,
        kTargetView = 1007,
        kCoordinateEntry = 1008,
    };

    StoCmdC(std::uint16_t type, std::uint16_t id) : UserCmdC(type, id) {}
    StoCmdC(const StoCmdC&) = default;
    StoCmdC& operator=(const StoCmdC&) = default;
    CommandC* clone() const override { return new StoCmdC(*this); }

    std::uint32_t result = 0;
};
