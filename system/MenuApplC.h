#pragma once
// Stand-in for the main-menu program until the system programs are built: only its menu state.
#include <cstdint>

#include "shell/ApplicationC.h"

class MenuApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kMenuDialogId = 800;

    // Three state bytes and one flag, cleared before the root pops down to the menu dialog.
    void clearMenuState()
    {
        state_[0] = state_[1] = state_[2] = 0;
        flag_ = 0;
    }

private:
    std::uint8_t state_[3] = {};
    std::uint8_t flag_ = 0;
};
