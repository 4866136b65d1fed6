#pragma once
// Stand-in for the data manager's job statistics dialog until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamSt1DlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 7800;
    explicit DamSt1DlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
