#pragma once
// Stand-in for the job-selection program until it is built: keeps the caller's id, shows the not-available notice.
#include <cstdint>

#include "system/FncStandInApplC.h"

class JseApplC : public FncStandInApplC {
public:
    // The begin panel's job line names the program.
    static constexpr std::int16_t kNameTextId = 2416;

    explicit JseApplC(std::uint8_t callerProgram) : FncStandInApplC(kNameTextId), callerProgram_(callerProgram) {}
    std::uint8_t getCallerProgram() const { return callerProgram_; }

private:
    std::uint8_t callerProgram_;
};
