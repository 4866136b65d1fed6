#pragma once
// Stand-in for the start-up settings page until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuStartTypeSettingDlg : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 22070;
    MnuStartTypeSettingDlg() : MenuStandInPageC(kDialogId) {}
};
