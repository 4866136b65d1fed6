#pragma once
// The viewers of the road records: what road stake-out by entered elements
// records (the start chainage, measured chainage and offset, stake-out
// parameters and result, curve and spiral), and the entries and results of a
// three-dimensional road stake-out found in a job.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSR3dResultRecords.h"

class DamR3dEnterDlgC : public DamRecordViewerT<FSR3dEnterC> {
public:
    static constexpr std::int16_t kDialogId = 10440;
    explicit DamR3dEnterDlgC(DamApplC* application);
};

class DamR3dStakeResultDlgC : public DamRecordViewerT<FSR3dStakeCheckResultC> {
public:
    static constexpr std::int16_t kDialogId = 10460;
    explicit DamR3dStakeResultDlgC(DamApplC* application);
};

class DamR3dSlopeResultDlgC : public DamRecordViewerT<FSR3dSlopeResultC> {
public:
    static constexpr std::int16_t kDialogId = 10419;
    explicit DamR3dSlopeResultDlgC(DamApplC* application);
};

class DamR2dChainEnterDlgC : public DamRecordViewerT<FSR2dChainEnterC> {
public:
    static constexpr std::int16_t kDialogId = 14600;
    explicit DamR2dChainEnterDlgC(DamApplC* application);
};

class DamR2dMerEnterDlgC : public DamRecordViewerT<FSR2dMerEnterC> {
public:
    static constexpr std::int16_t kDialogId = 14620;
    explicit DamR2dMerEnterDlgC(DamApplC* application);
};

class DamR2dStakeEnterDlgC : public DamRecordViewerT<FSR2dStakeEnterC> {
public:
    static constexpr std::int16_t kDialogId = 14640;
    explicit DamR2dStakeEnterDlgC(DamApplC* application);
};

class DamR2dStakeResultDlgC : public DamRecordViewerT<FSR2dStakeResultC> {
public:
    static constexpr std::int16_t kDialogId = 14660;
    explicit DamR2dStakeResultDlgC(DamApplC* application);
};

class DamR2dCurveEnterDlgC : public DamRecordViewerT<FSR2dCurveEnterC> {
public:
    static constexpr std::int16_t kDialogId = 14680;
    explicit DamR2dCurveEnterDlgC(DamApplC* application);
};

class DamR2dSpiralEnterDlgC : public DamRecordViewerT<FSR2dSpiralEnterC> {
public:
    static constexpr std::int16_t kDialogId = 14700;
    explicit DamR2dSpiralEnterDlgC(DamApplC* application);
};
