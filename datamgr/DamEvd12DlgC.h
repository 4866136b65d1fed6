#pragma once
// Stand-in for the data manager's new-job dialog until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamEvd12DlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 7120;
    explicit DamEvd12DlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
