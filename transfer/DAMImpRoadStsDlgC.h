#pragma once
// Stand-in for the road file import until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DAMImpRoadStsDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kStandInId = 14748;
    explicit DAMImpRoadStsDlgC(const char*) : DamStandInPageC(kStandInId) {}
};
