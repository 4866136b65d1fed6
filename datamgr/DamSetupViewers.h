#pragma once
// The viewers of what the set-up programs record: the station, the results
// and residuals of a free station, of an orientation and of a height transfer,
// and the corrections in force.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

class DamEvd38DlgC : public DamRecordViewerT<FSStationC> {
public:
    static constexpr std::int16_t kDialogId = 7520;
    // Not text 7800, which is the memory statistics' title.
    static constexpr int kTitleTextId = 7930;
    explicit DamEvd38DlgC(DamApplC* application);
};

class DamEvd361DlgC : public DamRecordViewerT<FSStationResultC> {
public:
    static constexpr std::int16_t kDialogId = 7350;
    explicit DamEvd361DlgC(DamApplC* application);
};

class DamEvd371DlgC : public DamRecordViewerT<FSStationResidualC> {
public:
    static constexpr std::int16_t kDialogId = 7470;
    explicit DamEvd371DlgC(DamApplC* application);
};

class DamEvd362DlgC : public DamRecordViewerT<FSOrientationResultC> {
public:
    static constexpr std::int16_t kDialogId = 7370;
    explicit DamEvd362DlgC(DamApplC* application);
};

class DamEvd372DlgC : public DamRecordViewerT<FSOrientationResidualC> {
public:
    static constexpr std::int16_t kDialogId = 7490;
    explicit DamEvd372DlgC(DamApplC* application);
};

class DamEvd33DlgC : public DamRecordViewerT<FSCorrectionsC> {
public:
    static constexpr std::int16_t kDialogId = 7250;
    explicit DamEvd33DlgC(DamApplC* application);
};

class DamEvd361HgtDlgC : public DamRecordViewerT<FSHeightTransferResultC> {
public:
    static constexpr std::int16_t kDialogId = 7840;
    explicit DamEvd361HgtDlgC(DamApplC* application);
};

class DamEvd371HgtDlgC : public DamRecordViewerT<FSHeightTransferResidualC> {
public:
    static constexpr std::int16_t kDialogId = 7860;
    explicit DamEvd371HgtDlgC(DamApplC* application);
};
