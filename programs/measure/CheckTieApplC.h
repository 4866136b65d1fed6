#pragma once
// Stand-in for the check-tie program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class CheckTieApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 4031;
    // The program number of the program from which the FNC menu was opened.
    explicit CheckTieApplC(int callerProgram)
        : FncStandInApplC(kNameTextId), callerProgram_(static_cast<std::uint8_t>(callerProgram))
    {
    }
    std::uint8_t getCallerProgram() const { return callerProgram_; }

private:
    std::uint8_t callerProgram_;
};
