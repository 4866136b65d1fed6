#pragma once
// Stand-in for the survey settings page until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuSurveryConfigDlg : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 22030;
    MnuSurveryConfigDlg() : MenuStandInPageC(kDialogId) {}
};
