#pragma once
// Stand-in for the instrument information page until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuInfoDlgC : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 950;
    MnuInfoDlgC() : MenuStandInPageC(kDialogId) {}
};
