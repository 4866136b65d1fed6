#pragma once
// Known points, kept apart from the measurements in the fixed-point database
// of a job: the fixed point and, on instruments with the extended point kind,
// the extended fixed point with a second height and a description. Both carry
// their own job name (not in the stream), filled from the key on load.
#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSFixedPointC : public FSItemC {
public:
    static constexpr int kItemType = 18;
    FSFixedPointC() : FSFixedPointC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;
    // Checks and normalises the point before it is stored: a height point
    // loses its plan coordinates, a plan point its height.
    virtual bool validate();
    // Rewrites the stored row in the fixed-point database of the point's job.
    virtual bool replace();

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setPointIdW(const wchar_t* text) { markChanged(); copyWide(pointId_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setCodeW(const wchar_t* text) { markChanged(); copyWide(code_, text); }
    void setPointClass(int pointClass) { markChanged(); pointClass_ = pointClass; }
    bool setJobName(const char* name);

    const char* getPointId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const char* getCode() const { return code_; }
    int getPointClass() const { return pointClass_; }
    const char* getJobName() const { return jobName_; }

protected:
    explicit FSFixedPointC(int itemType) : FSItemC(itemType) {}
    // The stream after the item type byte, for the extended point to continue.
    bool readOwnFields(FSIStrStreamC& stream);

private:
    static void copyWide(char (&field)[kTextSize], const wchar_t* text);

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.i8(self.pointClass_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
        fields.text(self.code_);
    }

    char pointId_[kTextSize] = {};
    int pointClass_ = 0;
    double east_ = kFSNoValue;
    double north_ = kFSNoValue;
    double height_ = kFSNoValue;
    char code_[kTextSize] = {};
    char jobName_[kTextSize] = {};
};

class FSUgtFixedPointC : public FSFixedPointC {
public:
    static constexpr int kItemType = 52;
    FSUgtFixedPointC() : FSFixedPointC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setUgtHeight(double value) { markChanged(); ugtHeight_ = value; }
    void setDescription(const char* text) { markChanged(); fsCopyText(description_, text); }
    double getUgtHeight() const { return ugtHeight_; }
    const char* getDescription() const { return description_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.ugtHeight_);
        fields.text(self.description_);
    }

    double ugtHeight_ = kFSNoValue;
    char description_[kTextSize] = {};
};
