#pragma once
// The results that the small survey programs store in the measurement database of the
// current job: stake-out, area, remote height, tie distance, hidden-point targets, and two
// point-like results that are only read.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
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

    void setDeltaHeight(double value) { markChanged(); deltaHeight_ = value; }
    void setPointId1(const char* text) { markChanged(); fsCopyText(pointId1_, text); }
    void setPointId2(const char* text) { markChanged(); fsCopyText(pointId2_, text); }
    void setDeltaEast(double value) { markChanged(); deltaEast_ = value; }
    void setDeltaNorth(double value) { markChanged(); deltaNorth_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setEast(double value) { markChanged(); east_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }

    double getDeltaHeight() const { return deltaHeight_; }
    const char* getPointId1() const { return pointId1_; }
    const char* getPointId2() const { return pointId2_; }
    double getDeltaEast() const { return deltaEast_; }
    double getDeltaNorth() const { return deltaNorth_; }
    double getNorth() const { return north_; }
    double getEast() const { return east_; }
    double getHeight() const { return height_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.deltaHeight_);
        fields.text(self.pointId1_);
        fields.text(self.pointId2_);
        fields.f64(self.deltaEast_);
        fields.f64(self.deltaNorth_);
        fields.f64(self.north_);
        fields.f64(self.east_);
        fields.f64(self.height_);
    }

    double deltaHeight_ = 0.0;
    char pointId1_[kTextSize] = {};
    char pointId2_[kTextSize] = {};
    double deltaEast_ = 0.0;
    double deltaNorth_ = 0.0;
    double north_ = 0.0;
    double east_ = 0.0;
    double height_ = 0.0;
};

// The tie distance between two points; the azimuth lies in [0, 2 pi).
class FSTieDistanceResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 21;
    FSTieDistanceResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId1(const char* text) { markChanged(); fsCopyText(pointId1_, text); }
    void setPointId2(const char* text) { markChanged(); fsCopyText(pointId2_, text); }
    void setSlopeDistance(double value) { markChanged(); slopeDistance_ = value; }
    void setHorizontalDistance(double value) { markChanged(); horizontalDistance_ = value; }
    void setHeightDifference(double value) { markChanged(); heightDifference_ = value; }
    void setAzimuth(double value) { markChanged(); azimuth_ = value; }

    const char* getPointId1() const { return pointId1_; }
    const char* getPointId2() const { return pointId2_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getHorizontalDistance() const { return horizontalDistance_; }
    double getHeightDifference() const { return heightDifference_; }
    double getAzimuth() const { return azimuth_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId1_);
        fields.text(self.pointId2_);
        fields.f64(self.slopeDistance_);
        fields.f64(self.horizontalDistance_);
        fields.f64(self.heightDifference_);
        fields.f64(self.azimuth_);
    }

    char pointId1_[kTextSize] = {};
    char pointId2_[kTextSize] = {};
    double slopeDistance_ = 0.0;
    double horizontalDistance_ = 0.0;
    double heightDifference_ = 0.0;
    double azimuth_ = 0.0;
};

// A measured target point of the hidden-point and offset programs, found by its point id.
class FSHipTarget : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 67;
    FSHipTarget() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    // A record key kept with the object, never stored.
    void setLinkedKey(const FSRecordKeyT& key) { linkedKey_ = key; }

    const char* getPointId() const { return pointId_; }
    const char* getCode() const { return code_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const FSRecordKeyT& getLinkedKey() const { return linkedKey_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.code_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
    }

    char pointId_[kTextSize] = {};
    char code_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    FSRecordKeyT linkedKey_;
};

// A reference-plane result; read, shown and exported, written by no program of this system.
class FSRefPlaneResultC : public FSNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 90;
    FSRefPlaneResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }

    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        describeNumbered(self, fields);
    }

    char pointId_[kTextSize] = {};
};

// A point with three coordinate values; read, shown and exported, written by no program of this system.
class FSDistanceOffsetPointC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 110;
    FSDistanceOffsetPointC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }

    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        describeNumbered(self, fields);
    }

    char pointId_[kTextSize] = {};
};
