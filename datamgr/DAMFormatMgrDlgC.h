#pragma once
// Stand-in for the data manager's format-file manager until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"

class DamApplC;

class DAMFormatMgrDlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 14770;
    explicit DAMFormatMgrDlgC(DamApplC*) : DamStandInPageC(kDialogId) {}
};
