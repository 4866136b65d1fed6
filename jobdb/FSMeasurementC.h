#pragma once
// One observation of a survey program. Besides the observed values it links,
// by record id, to the corrections, station, orientation result and thematic
// coding records that were the newest of their job when it was stored, and
// from these it computes the observed point's coordinates on demand.
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSMeasurementC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 10;
    // What the coordinate computation reached.
    enum ComputeState : int { kNothing = 0, kHorizontalDistance = 1, kHeight = 2, kCoordinates = 3 };

    FSMeasurementC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;
    // Rewrites the stored row in the measurement database of the record's job.
    bool replace();

    void setMode(int mode) { markChanged(); mode_ = static_cast<std::uint8_t>(mode & 3); }
    int getMode() const { return mode_; }
    // These three are handed over by the measuring program after the record is
    // filled and leave the loaded flag as it is.
    void setMeasureCode(int code) { measureCode_ = static_cast<std::uint16_t>(code); } // low 16 bits
    void setFace(std::int16_t face) { face_ = face; }
    void setMeasureCount(std::int16_t count) { measureCount_ = count; }
    std::uint16_t getMeasureCode() const { return measureCode_; }
    std::int16_t getFace() const { return face_; }
    std::int16_t getMeasureCount() const { return measureCount_; }

    // Each stores the key and answers whether it is valid.
    bool setCorrectionsKey(const FSRecordKeyT& key) { return setLink(correctionsKey_, key); }
    bool setStationKey(const FSRecordKeyT& key) { return setLink(stationKey_, key); }
    bool setOrientationKey(const FSRecordKeyT& key) { return setLink(orientationKey_, key); }
    bool setCodingKey(const FSRecordKeyT& key) { return setLink(codingKey_, key); }
    const FSRecordKeyT& getCorrectionsKey() const { return correctionsKey_; }
    const FSRecordKeyT& getStationKey() const { return stationKey_; }
    const FSRecordKeyT& getOrientationKey() const { return orientationKey_; }
    const FSRecordKeyT& getCodingKey() const { return codingKey_; }

    // Computed from the linked records on first use; the no-value double for
    // what the links do not allow to compute.
    double getEast();
    double getNorth();
    double getHeight();
    double getHeightDifference();
    double getHorizontalDistance();
    int getComputeState() const { return computeState_; }
    int computeCoordinates();

    // The distance without the individual ppm of the linked corrections record;
    // false (distance unchanged) when that record does not load or the
    // distance is the no-value double.
    bool reduceDistance(double distance, double& reduced);

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, Hz, hz_, 0.0)                                                                                               \
    F(f64, V, v_, 0.0)                                                                                                 \
    F(f64, SlopeDistance, slopeDistance_, 0.0)                                                                         \
    F(f64, TargetHeight, targetHeight_, 0.0)
#define FS_FIELDS_AFTER_MODE(F)                                                                                        \
    F(boolean, DistanceFlag, distanceFlag_, false)                                                                     \
    F(boolean, CompensatorFlag, compensatorFlag_, false)                                                               \
    F(boolean, SecondCorrectionFlag, secondCorrectionFlag_, false)                                                     \
    F(boolean, HzCorrectionFlag, hzCorrectionFlag_, false)                                                             \
    F(boolean, ThirdCorrectionFlag, thirdCorrectionFlag_, false)                                                       \
    F(boolean, HzRightFlag, hzRightFlag_, false)                                                                       \
    F(f64, PrismConstant, prismConstant_, 0.0)                                                                         \
    F(i16<std::int16_t>, EdmMode, edmMode_, 0)                                                                         \
    F(i16<std::int16_t>, PrismType, prismType_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_MODE)

private:
    bool setLink(FSRecordKeyT& link, const FSRecordKeyT& key)
    {
        markChanged();
        link = key;
        return key.isValid();
    }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        fields.u8(self.mode_);
        FS_FIELDS_AFTER_MODE(FS_FIELD_DESCRIBE)
        fields.recordId(self.correctionsKey_);
        fields.recordId(self.stationKey_);
        fields.recordId(self.codingKey_);
        fields.recordId(self.orientationKey_);
        fields.u16(self.measureCode_);
        fields.i16(self.face_);
        fields.i16(self.measureCount_);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_MODE(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_MODE
    std::uint8_t mode_ = 0;
    FSRecordKeyT correctionsKey_;
    FSRecordKeyT stationKey_;
    FSRecordKeyT codingKey_;
    FSRecordKeyT orientationKey_;
    std::uint16_t measureCode_ = 0;
    std::int16_t face_ = 0;
    std::int16_t measureCount_ = 0;

    // Computed, never stored.
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    double horizontalDistance_ = 0.0;
    double heightDifference_ = 0.0;
    int computeState_ = kNothing;
};
