#pragma once
// The viewers of what the reference-line and reference-arc program records:
// the line's shift, offsets and results, the arc's radius and result, the
// four kinds of arc stake-out, and the line's target points, whose fields
// follow the kind of point (a grid point or a point of a segment).
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSRefLineRecords.h"

class DamEvd3RLSDlgC : public DamRecordViewerT<FSRefLineShiftC> {
public:
    static constexpr std::int16_t kDialogId = 7555;
    explicit DamEvd3RLSDlgC(DamApplC* application);
};

class DamEvd3RLODlgC : public DamRecordViewerT<FSRefLineOffsetC> {
public:
    static constexpr std::int16_t kDialogId = 7569;
    explicit DamEvd3RLODlgC(DamApplC* application);
};

class DamRarcRadiusDlgC : public DamRecordViewerT<FSRefArcRadius> {
public:
    static constexpr std::int16_t kDialogId = 7730;
    explicit DamRarcRadiusDlgC(DamApplC* application);
};

class DamRArcRSLTDlgC : public DamRecordViewerT<FSRefArcResult> {
public:
    static constexpr std::int16_t kDialogId = 10695;
    explicit DamRArcRSLTDlgC(DamApplC* application);
};

class DamRarSTKPTDlgC : public DamRecordViewerT<FSRefArcStkPT> {
public:
    static constexpr std::int16_t kDialogId = 10710;
    explicit DamRarSTKPTDlgC(DamApplC* application);
};

class DamRarSTKARCDlgC : public DamRecordViewerT<FSRefArcStkARC> {
public:
    static constexpr std::int16_t kDialogId = 10725;
    explicit DamRarSTKARCDlgC(DamApplC* application);
};

class DamRarSTKCHORDDlgC : public DamRecordViewerT<FSRefArcStkCHORD> {
public:
    static constexpr std::int16_t kDialogId = 10740;
    explicit DamRarSTKCHORDDlgC(DamApplC* application);
};

class DamRarSTKANGLEDlgC : public DamRecordViewerT<FSRefArcStkANGLE> {
public:
    static constexpr std::int16_t kDialogId = 10755;
    explicit DamRarSTKANGLEDlgC(DamApplC* application);
};

class DamEvd3RLRDlgC : public DamRecordViewerT<FSRefLineResultC> {
public:
    static constexpr std::int16_t kDialogId = 7583;
    explicit DamEvd3RLRDlgC(DamApplC* application);
};

class DamRliTargetPointDlgC : public DamTableViewerC {
public:
    static constexpr std::int16_t kDialogId = 15060;
    // Not texts 7890 and 7891, which are soft keys of the data manager's main dialog.
    static constexpr int kGridTitleTextId = 7947;
    static constexpr int kSegmentTitleTextId = 7949;
    explicit DamRliTargetPointDlgC(DamApplC* application);

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override;
};
