#pragma once
// The survey page of the settings menu: the compensator, the corrections, the
// vertical angle display, the horizontal direction and the measure-all key. It
// loads the user settings record when it is built.
#include <cstdint>

#include "system/ConfigPageC.h"

class MnuSurveryConfigDlg : public ConfigPageC {
public:
    static constexpr std::int16_t kDialogId = 22030;
    static constexpr std::int16_t kSaveKey = 22047;
    MnuSurveryConfigDlg();
};
