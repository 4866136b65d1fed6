#pragma once
// Stand-in for the key-sequence dialog until it is built: its title and a line saying that it is not available.
#include <cstdint>

#include "system/MenuStandInPageC.h"

class MnuSeqDlgC : public MenuStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 1600;
    MnuSeqDlgC() : MenuStandInPageC(kDialogId) {}
};
