#pragma once
// Stand-in for the data manager's fixed-point list until it is built: a page saying that it is not available.
#include <cstdint>

#include "datamgr/DamStandInPageC.h"
#include "shell/resources/UIStringC.h"

class DamApplC;

class DamEvd21DlgC : public DamStandInPageC {
public:
    static constexpr std::int16_t kDialogId = 7135;
    DamEvd21DlgC(DamApplC*, const UIStringC&, std::int16_t) : DamStandInPageC(kDialogId) {}
};
