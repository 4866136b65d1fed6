#pragma once
// The results that the small survey programs store in the measurement database of the
// current job: stake-out, area, remote height, tie distance, hidden-point targets, and two
// point-like results that are only read.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSPointNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// The point to be staked out, written before the measured point.
class FSStakeoutGivenPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 14;
    FSStakeoutGivenPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The stake-out values of a staked point, written after its measurement.
class FSStakeoutResultC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 15;
    FSStakeoutResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// The area result; its third value is kept non-negative by setter, write and read alike.
class FSAreaResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 16;
    FSAreaResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(i16<std::int16_t>, NumOfPoints, numOfPoints_, 0)                                                                 \
    F(f64, Area, area_, 0.0)                                                                                           \
    F(f64, Value2, value2_, 0.0)                                                                                       \
    F(absF64, Value3, value3_, 0.0)                                                                                    \
    F(f64, Value4, value4_, 0.0)                                                                                       \
    F(f64, Perimeter, perimeter_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The remote-height result; North stands before East in the stream.
class FSRemoteHeightResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 17;
    FSRemoteHeightResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(f64, DeltaHeight, deltaHeight_, 0.0)                                                                             \
    F(text, PointId1, pointId1_, {})                                                                                   \
    F(text, PointId2, pointId2_, {})                                                                                   \
    F(f64, DeltaEast, deltaEast_, 0.0)                                                                                 \
    F(f64, DeltaNorth, deltaNorth_, 0.0)                                                                               \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, Height, height_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The tie distance between two points; the azimuth lies in [0, 2 pi).
class FSTieDistanceResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 21;
    FSTieDistanceResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId1, pointId1_, {})                                                                                   \
    F(text, PointId2, pointId2_, {})                                                                                   \
    F(f64, SlopeDistance, slopeDistance_, 0.0)                                                                         \
    F(f64, HorizontalDistance, horizontalDistance_, 0.0)                                                               \
    F(f64, HeightDifference, heightDifference_, 0.0)                                                                   \
    F(f64, Azimuth, azimuth_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// A measured target point of the hidden-point and offset programs, found by its point id.
class FSHipTarget : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 67;
    FSHipTarget() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    // A record key kept with the object, never stored.
    void setLinkedKey(const FSRecordKeyT& key) { linkedKey_ = key; }
    const FSRecordKeyT& getLinkedKey() const { return linkedKey_; }

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Code, code_, {})                                                                                           \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS

    FSRecordKeyT linkedKey_;
};

// A reference-plane result; read, shown and exported, written by no program of this system.
class FSRefPlaneResultC : public FSPointNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 90;
    FSRefPlaneResultC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// A point with three coordinate values; read, shown and exported, written by no program of this system.
class FSDistanceOffsetPointC : public FSPointNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 110;
    FSDistanceOffsetPointC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};
