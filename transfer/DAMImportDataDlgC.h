#pragma once
// Stand-in for the import selection until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DAMImportDataDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14510;
    DAMImportDataDlgC() : DamStandInPageC(kDialogId) {}
};
