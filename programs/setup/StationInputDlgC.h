#pragma once
// Stand-in for the station input dialog until station setup is built: it shows its title and closes.
#include "system/StandInPageC.h"

class StationInputDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 700;
    StationInputDlgC() : StandInPageC(kDialogId) {}
};
