#pragma once
// Stand-in for the other-settings page until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuOtherConfigDlg : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 22050;
    MnuOtherConfigDlg() : MenuStandInPageC(kDialogId) {}
};
