#pragma once
// Stand-in for the set-orientation program until it is built: keeps caller and flag, shows the not-available notice.
#include <cstdint>

#include "system/FncStandInApplC.h"

class SetOrientationApplC : public FncStandInApplC {
public:
    // The begin panel's orientation line names the program.
    static constexpr std::int16_t kNameTextId = 2418;

    explicit SetOrientationApplC(std::uint8_t callerProgram)
        : FncStandInApplC(kNameTextId), callerProgram_(callerProgram)
    {
    }
    std::uint8_t getCallerProgram() const { return callerProgram_; }
    // 1 when the begin panel of the calling program started it.
    void setBeginPanelFlag(std::uint8_t flag) { beginPanel_ = flag; }
    std::uint8_t getBeginPanelFlag() const { return beginPanel_; }

private:
    std::uint8_t callerProgram_;
    std::uint8_t beginPanel_ = 0;
};
