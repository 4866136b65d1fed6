#pragma once
// Stand-in for the name search of the name list until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamNameSeDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14545;
    DamNameSeDlgC() : DamStandInPageC(kDialogId) {}
};
