#pragma once
// The three offsets of a 3D-offset measurement, stored beside its measurement.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FS3DOffsetC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 22;
    FS3DOffsetC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setCrossOffset(double value) { markChanged(); crossOffset_ = value; }
    void setLengthOffset(double value) { markChanged(); lengthOffset_ = value; }
    void setHeightOffset(double value) { markChanged(); heightOffset_ = value; }
    const char* getPointId() const { return pointId_; }
    double getCrossOffset() const { return crossOffset_; }
    double getLengthOffset() const { return lengthOffset_; }
    double getHeightOffset() const { return heightOffset_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.crossOffset_);
        fields.f64(self.lengthOffset_);
        fields.f64(self.heightOffset_);
    }

    char pointId_[kTextSize] = {};
    double crossOffset_ = 0.0;
    double lengthOffset_ = 0.0;
    double heightOffset_ = 0.0;
};
