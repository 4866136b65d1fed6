#pragma once
// The UG check records: read, shown and exported, written by no program of this system.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// A UG check target point; read as a point by its point id.
class FSUgtTargetPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 49;
    FSUgtTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }

    const char* getPointId() const { return pointId_; }
    const char* getCode() const { return code_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    double getValue4() const { return value4_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.code_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
        fields.f64(self.value4_);
    }

    char pointId_[kTextSize] = {};
    char code_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    double value4_ = 0.0;
};

// The residuals of a UG check target.
class FSUgtResidualC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 50;
    FSUgtResidualC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setNumber(int value) { markChanged(); number_ = static_cast<std::int16_t>(value); }

    const char* getPointId() const { return pointId_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    int getNumber() const { return number_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value7_);
        fields.i16(self.number_);
    }

    char pointId_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
    double value5_ = 0.0;
    double value6_ = 0.0;
    double value7_ = 0.0;
    std::int16_t number_ = 0;
};

// The result of a UG check.
class FSUgtResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 51;
    FSUgtResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }

    const char* getPointId() const { return pointId_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
    }

    char pointId_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
    double value5_ = 0.0;
};

// A grade result.
class FSGradeResultC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 53;
    FSGradeResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setNumber(int value) { markChanged(); number_ = static_cast<std::int16_t>(value); }

    const char* getPointId() const { return pointId_; }
    int getNumber() const { return number_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.values_[0]);
        fields.f64(self.values_[1]);
        fields.i16(self.number_);
        fields.f64(self.values_[2]);
    }

    char pointId_[kTextSize] = {};
    std::int16_t number_ = 0;
};

// UG offsets of a point; the flag is stored as its low byte and read back sign-extended.
class FSUgtOffsetC : public FSNumberedFieldsT<0, 8> {
public:
    static constexpr int kItemType = 54;
    FSUgtOffsetC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setFlag(int value) { markChanged(); flag_ = value; }

    const char* getPointId() const { return pointId_; }
    int getFlag() const { return flag_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        describeNumbered(self, fields);
        fields.i8(self.flag_);
    }

    char pointId_[kTextSize] = {};
    int flag_ = 0;
};
