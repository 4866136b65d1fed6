#pragma once
// Stand-in for the data manager's record search until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamEvd31DlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 7200;
    explicit DamEvd31DlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
