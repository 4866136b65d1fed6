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
    void setAlongOffset(double value) { markChanged(); alongOffset_ = value; }
    void setAcrossOffset(double value) { markChanged(); acrossOffset_ = value; }
    void setHeightOffset(double value) { markChanged(); heightOffset_ = value; }
    const char* getPointId() const { return pointId_; }
    double getAlongOffset() const { return alongOffset_; }
    double getAcrossOffset() const { return acrossOffset_; }
    double getHeightOffset() const { return heightOffset_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.alongOffset_);
        fields.f64(self.acrossOffset_);
        fields.f64(self.heightOffset_);
    }

    char pointId_[kTextSize] = {};
    double alongOffset_ = 0.0;
    double acrossOffset_ = 0.0;
    double heightOffset_ = 0.0;
};
