#pragma once
// The common part of the stand-ins for the data-manager pages that are not
// built yet (the pages of the data manager and of the transfers it opens):
// the page shows its title and a line saying that it is not available; ESC or
// ENTER goes back to the data manager's main dialog, or leaves the program
// when the page is the first one of its program (the data manager entered in
// the page's own mode, or another program).
#include <cstdint>

#include "system/StandInPageC.h"

class DamStandInPageC : public StandInPageC {
public:
    explicit DamStandInPageC(std::int16_t id) : StandInPageC(id, kReturnFromProgram) {}

protected:
    CommandC* leaveCommand() override;
};
