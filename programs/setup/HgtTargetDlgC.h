#pragma once
// Stand-in for the height-transfer measuring dialog until the height-transfer program is built: it shows its title and leaves the program.
#include "system/StandInPageC.h"

class HgtTargetDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 5020;
    HgtTargetDlgC() : StandInPageC(kDialogId, kReturnFromProgram) {}
};
