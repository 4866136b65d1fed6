#pragma once
// Stand-in for the data manager's data consultation until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DamDataConsult : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 22520;
    explicit DamDataConsult(DamApplC*) : DamStandInPageC(kDialogId) {}
};
