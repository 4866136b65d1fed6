#pragma once
// The viewers of the measuring programs' results: the stake-out result with
// the point it staked, the area with its units and volumes, the remote height
// with its measured base point, the tie distance with its grade, and the
// 3D offset.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSProgramResultRecords.h"

class DamEvd363DlgC : public DamRecordViewerT<FSStakeoutResultC> {
public:
    static constexpr std::int16_t kDialogId = 7390;
    explicit DamEvd363DlgC(DamApplC* application);
};

class DamEvd364DlgC : public DamRecordViewerT<FSAreaResultC> {
public:
    static constexpr std::int16_t kDialogId = 7410;
    explicit DamEvd364DlgC(DamApplC* application);
};

class DamEvd365DlgC : public DamTableViewerC {
public:
    static constexpr std::int16_t kDialogId = 7430;
    explicit DamEvd365DlgC(DamApplC* application);

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override;
};

class DamEvd366DlgC : public DamRecordViewerT<FSTieDistanceResultC> {
public:
    static constexpr std::int16_t kDialogId = 7450;
    explicit DamEvd366DlgC(DamApplC* application);
};

class DamEvd39DlgC : public DamRecordViewerT<FS3DOffsetC> {
public:
    static constexpr std::int16_t kDialogId = 7540;
    explicit DamEvd39DlgC(DamApplC* application);
};

namespace dam {
// The grade of a line in per cent from its height difference over its horizontal distance: "--.-%" without
// a distance or beyond 307 per cent, else with one decimal and its sign.
UIStringC gradeText(double horizontalDistance, double heightDifference);
} // namespace dam
