#pragma once
// Stand-in for the data manager's data-transfer selection until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DAMDataTransferDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14500;
    explicit DAMDataTransferDlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
