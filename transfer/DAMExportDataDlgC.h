#pragma once
// Stand-in for the export selection until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DAMExportDataDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14530;
    explicit DAMExportDataDlgC(int) : DamStandInPageC(kDialogId) {}
};
