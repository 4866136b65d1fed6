#pragma once
// Stand-in for the job search of the job selection until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class JseApplC;

class JseJobSrchDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2900;
    explicit JseJobSrchDlgC(JseApplC*) : DamStandInPageC(kDialogId) {}
};
