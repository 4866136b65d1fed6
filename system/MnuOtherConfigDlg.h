#pragma once
// The other-settings page of the settings menu: the automatic power-off, the
// display contrast, the second and the first illumination (changed at once by
// the left and right keys), the sector beep and the beeper. It shows the user
// settings record as the last load left it; ESC keeps the page's edits in the
// record without saving them.
#include <cstdint>

#include "system/ConfigPageC.h"

class MnuOtherConfigDlg : public ConfigPageC {
public:
    static constexpr std::int16_t kDialogId = 22050;
    static constexpr std::int16_t kResetKey = 22056;
    static constexpr std::int16_t kSaveKey = 22057;
    MnuOtherConfigDlg();
};
