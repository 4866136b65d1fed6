#pragma once
// Stand-in for the measurement editor until it is built: a page saying that it is not available; ESC or
// ENTER goes back to the measurement viewer, which shows the record under the cursor again.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamEditMeasDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 15140;
    explicit DamEditMeasDlgC(DamApplC* application) : DamStandInPageC(kDialogId), application_(application) {}

protected:
    CommandC* leaveCommand() override;

private:
    DamApplC* application_;
};
