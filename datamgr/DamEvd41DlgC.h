#pragma once
// Stand-in for the data manager's code-list dialog until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamEvd41DlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 7600;
    explicit DamEvd41DlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
