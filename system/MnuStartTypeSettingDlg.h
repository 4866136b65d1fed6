#pragma once
// The start-up page of the settings menu: the page the quick screen starts
// with and the automatic power-off. It shows the user settings record as the
// last load left it.
#include <cstdint>

#include "system/ConfigPageC.h"

class MnuStartTypeSettingDlg : public ConfigPageC {
public:
    static constexpr std::int16_t kDialogId = 22070;
    static constexpr std::int16_t kSaveKey = 22072;
    static constexpr std::int16_t kQuitKey = 22073;
    MnuStartTypeSettingDlg();
};
