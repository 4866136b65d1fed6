#pragma once
// The viewers of what the traverse program records (its configuration,
// tolerances, computation result, adjustment parameters and check-point
// results) and of the reference-plane result.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSTraverseRecords.h"

class DamTraConfigDlgC : public DamRecordViewerT<FSTraConfigC> {
public:
    static constexpr std::int16_t kDialogId = 14960;
    // Not text 7882, which names the fixed points in the data manager's main dialog.
    static constexpr int kTitleTextId = 7942;
    explicit DamTraConfigDlgC(DamApplC* application);
};

class DamTraToleranceDlgC : public DamRecordViewerT<FSTraToleranceC> {
public:
    static constexpr std::int16_t kDialogId = 14940;
    // Not text 7881, which names the jobs in the data manager's main dialog.
    static constexpr int kTitleTextId = 7943;
    explicit DamTraToleranceDlgC(DamApplC* application);
};

class DamTraResultsDlgC : public DamRecordViewerT<FSTraCalcResultC> {
public:
    static constexpr std::int16_t kDialogId = 15000;
    // Not text 7888, which names the file manager in the data manager's main dialog.
    static constexpr int kTitleTextId = 7944;
    explicit DamTraResultsDlgC(DamApplC* application);
};

class DamTraAdjustmentParametersDlgC : public DamRecordViewerT<FSTraAdjParametersC> {
public:
    static constexpr std::int16_t kDialogId = 15030;
    static constexpr int kTitleTextId = 7889;
    explicit DamTraAdjustmentParametersDlgC(DamApplC* application);
};

class DamTraCheckPointResultsDlgC : public DamRecordViewerT<FSTraCheckPointResultC> {
public:
    static constexpr std::int16_t kDialogId = 14980;
    // Not text 7887, which names the memory status in the data manager's main dialog.
    static constexpr int kTitleTextId = 7945;
    explicit DamTraCheckPointResultsDlgC(DamApplC* application);
};

class DamRefPlaneResultC : public DamRecordViewerT<FSRefPlaneResultC> {
public:
    static constexpr std::int16_t kDialogId = 15090;
    // Not text 7892, which is a soft key of the data manager's main dialog.
    static constexpr int kTitleTextId = 7946;
    explicit DamRefPlaneResultC(DamApplC* application);
};
