#pragma once
// Stand-in for the code-list import until the code-list file reader is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DAMImpCListStsDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kStandInId = 14747;
    explicit DAMImpCListStsDlgC(const char*) : DamStandInPageC(kStandInId) {}
};
