#pragma once
// How the horizontal circle was tied to the grid: the orientation target
// point, the orientation result that every later measurement links to, and
// the residuals of each target of a multi-point orientation.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

class FSOrientationTargetPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 6;
    FSOrientationTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    void setExtensionText(const char* text) { markChanged(); fsCopyText(extensionText_, text); }
    void setExtensionValue(double value) { markChanged(); extensionValue_ = value; }

    const char* getPointId() const { return pointId_; }
    const char* getCode() const { return code_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const char* getExtensionText() const { return extensionText_; }
    double getExtensionValue() const { return extensionValue_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.code_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
        fields.text(self.extensionText_);
        fields.f64(self.extensionValue_);
    }

    char pointId_[kTextSize] = {};
    char code_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    char extensionText_[kTextSize] = {};
    double extensionValue_ = 0.0;
};

class FSOrientationResultC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 7;
    enum Method : int { kUnknown = 0, kKnownAzimuth = 1, kKnownBacksight = 2, kResection = 3 };

    FSOrientationResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setOrientation(double value) { markChanged(); orientation_ = value; }
    // Set when the orientation was taken in telescope face 0.
    void setStatus(int status) { markChanged(); status_ = status; }
    void setNumOfPoints(int count) { markChanged(); numOfPoints_ = static_cast<std::int16_t>(count); }
    void setMethod(int method) { markChanged(); method_ = static_cast<std::uint8_t>(method); }

    const char* getPointId() const { return pointId_; }
    double getOrientation() const { return orientation_; }
    int getStatus() const { return status_; }
    int getNumOfPoints() const { return numOfPoints_; }
    int getMethod() const { return method_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.orientation_);
        fields.statusByte(self.status_);
        fields.i16(self.numOfPoints_);
        describeNumbered(self, fields);
        fields.u8(self.method_);
    }

    char pointId_[kTextSize] = {};
    double orientation_ = 0.0;
    int status_ = 1;
    std::int16_t numOfPoints_ = 0;
    std::uint8_t method_ = 0;
};

class FSOrientationResidualC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 8;
    FSOrientationResidualC() : FSNumberedFieldsT(kItemType) {}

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
