#pragma once
// Stand-in for the restore-from-backup status dialog until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DAMImpBackupStsDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14750;
    explicit DAMImpBackupStsDlgC(int) : DamStandInPageC(kDialogId) {}
};
