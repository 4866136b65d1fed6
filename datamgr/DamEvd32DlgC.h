#pragma once
// The viewer of the stored points with an id and three coordinates: the
// targets and given points of the set-up, stake-out, reference-line, check,
// height-transfer, hidden-point and distance-offset programs. The record's
// item type chooses its class, its title and what its spare fields show.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"

class DamEvd32DlgC : public DamTableViewerC {
public:
    static constexpr std::int16_t kDialogId = 7220;
    explicit DamEvd32DlgC(DamApplC* application);

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override;
};
