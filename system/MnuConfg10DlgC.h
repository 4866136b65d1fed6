#pragma once
// Stand-in for the shortcut-key settings page until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuConfg10DlgC : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 25100;
    MnuConfg10DlgC() : MenuStandInPageC(kDialogId) {}
};
