#pragma once
// Stand-in for the backup status dialog until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamExpBkupStsDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14590;
    explicit DamExpBkupStsDlgC(int) : DamStandInPageC(kDialogId) {}
};
