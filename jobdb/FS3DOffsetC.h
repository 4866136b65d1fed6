#pragma once
// The three offsets of a 3D-offset measurement, stored beside its measurement.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FS3DOffsetC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 22;
    FS3DOffsetC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, AlongOffset, alongOffset_, 0.0)                                                                             \
    F(f64, AcrossOffset, acrossOffset_, 0.0)                                                                           \
    F(f64, HeightOffset, heightOffset_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};
