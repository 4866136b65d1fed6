#pragma once
// One observation of a survey program. Besides the observed values it links,
// by record id, to the corrections, station, orientation result and thematic
// coding records that were the newest of their job when it was stored, and
// from these it computes the observed point's coordinates on demand.
#include <cstdint>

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

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setHz(double value) { markChanged(); hz_ = value; }
    void setV(double value) { markChanged(); v_ = value; }
    void setSlopeDistance(double value) { markChanged(); slopeDistance_ = value; }
    void setTargetHeight(double value) { markChanged(); targetHeight_ = value; }
    void setMode(int mode) { markChanged(); mode_ = static_cast<std::uint8_t>(mode & 3); }
    void setDistanceFlag(bool flag) { markChanged(); distanceFlag_ = flag; }
    void setCompensatorFlag(bool flag) { markChanged(); compensatorFlag_ = flag; }
    void setSecondCorrectionFlag(bool flag) { markChanged(); secondCorrectionFlag_ = flag; }
    void setHzCorrectionFlag(bool flag) { markChanged(); hzCorrectionFlag_ = flag; }
    void setThirdCorrectionFlag(bool flag) { markChanged(); thirdCorrectionFlag_ = flag; }
    void setHzRightFlag(bool flag) { markChanged(); hzRightFlag_ = flag; }
    void setPrismConstant(double value) { markChanged(); prismConstant_ = value; }
    void setEdmMode(std::int16_t mode) { markChanged(); edmMode_ = mode; }
    void setPrismType(std::int16_t type) { markChanged(); prismType_ = type; }
    // These three are handed over by the measuring program after the record is
    // filled and leave the loaded flag as it is.
    void setMeasureCode(int code) { measureCode_ = static_cast<std::uint16_t>(code); } // low 16 bits
    void setFace(std::int16_t face) { face_ = face; }
    void setMeasureCount(std::int16_t count) { measureCount_ = count; }

    // Each stores the key and answers whether it is valid.
    bool setCorrectionsKey(const FSRecordKeyT& key) { return setLink(correctionsKey_, key); }
    bool setStationKey(const FSRecordKeyT& key) { return setLink(stationKey_, key); }
    bool setOrientationKey(const FSRecordKeyT& key) { return setLink(orientationKey_, key); }
    bool setCodingKey(const FSRecordKeyT& key) { return setLink(codingKey_, key); }

    const char* getPointId() const { return pointId_; }
    double getHz() const { return hz_; }
    double getV() const { return v_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getTargetHeight() const { return targetHeight_; }
    int getMode() const { return mode_; }
    bool getDistanceFlag() const { return distanceFlag_; }
    bool getCompensatorFlag() const { return compensatorFlag_; }
    bool getSecondCorrectionFlag() const { return secondCorrectionFlag_; }
    bool getHzCorrectionFlag() const { return hzCorrectionFlag_; }
    bool getHzRightFlag() const { return hzRightFlag_; }
    double getPrismConstant() const { return prismConstant_; }
    std::int16_t getEdmMode() const { return edmMode_; }
    std::int16_t getPrismType() const { return prismType_; }
    std::uint16_t getMeasureCode() const { return measureCode_; }
    std::int16_t getFace() const { return face_; }
    std::int16_t getMeasureCount() const { return measureCount_; }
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
        fields.text(self.pointId_);
        fields.f64(self.hz_);
        fields.f64(self.v_);
        fields.f64(self.slopeDistance_);
        fields.f64(self.targetHeight_);
        fields.u8(self.mode_);
        fields.boolean(self.distanceFlag_);
        fields.boolean(self.compensatorFlag_);
        fields.boolean(self.secondCorrectionFlag_);
        fields.boolean(self.hzCorrectionFlag_);
        fields.boolean(self.thirdCorrectionFlag_);
        fields.boolean(self.hzRightFlag_);
        fields.f64(self.prismConstant_);
        fields.i16(self.edmMode_);
        fields.i16(self.prismType_);
        fields.recordId(self.correctionsKey_);
        fields.recordId(self.stationKey_);
        fields.recordId(self.codingKey_);
        fields.recordId(self.orientationKey_);
        fields.u16(self.measureCode_);
        fields.i16(self.face_);
        fields.i16(self.measureCount_);
    }

    char pointId_[kTextSize] = {};
    double hz_ = 0.0;
    double v_ = 0.0;
    double slopeDistance_ = 0.0;
    double targetHeight_ = 0.0;
    std::uint8_t mode_ = 0;
    bool distanceFlag_ = false;
    bool compensatorFlag_ = false;
    bool secondCorrectionFlag_ = false;
    bool hzCorrectionFlag_ = false;
    bool thirdCorrectionFlag_ = false;
    bool hzRightFlag_ = false;
    double prismConstant_ = 0.0;
    std::int16_t edmMode_ = 0;
    std::int16_t prismType_ = 0;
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
