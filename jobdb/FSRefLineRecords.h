#pragma once
// The definitions and results of the reference line and reference arc program.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// A base point of the reference line; its index in the line is kept in memory only.
class FSRefLineGivenPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 23;
    FSRefLineGivenPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    void setPointIndex(int value) { markChanged(); pointIndex_ = static_cast<std::int16_t>(value); }

    const char* getPointId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    int getPointIndex() const { return pointIndex_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
    }

    char pointId_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    std::int16_t pointIndex_ = 0;
};

// The four shift values of the reference line, in the model's order.
class FSRefLineShiftC : public FSNumberedFieldsT<0, 4> {
public:
    static constexpr int kItemType = 24;
    FSRefLineShiftC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// A measured point and its three offsets against the line.
class FSRefLineOffsetC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 25;
    FSRefLineOffsetC() : FSNumberedFieldsT(kItemType) {}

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

// The radius of the reference arc.
class FSRefArcRadius : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 26;
    FSRefArcRadius() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setRadius(double value) { markChanged(); radius_ = value; }

    double getRadius() const { return radius_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.radius_);
    }

    double radius_ = 0.0;
};

// The result of the reference-arc definition.
class FSRefArcResult : public FSNumberedFieldsT<4, 0> {
public:
    static constexpr int kItemType = 27;
    FSRefArcResult() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setValue(double value) { markChanged(); value_ = value; }

    double getValue() const { return value_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        fields.f64(self.value_);
    }

    double value_ = 0.0;
};

// Stake-out of a point against the arc.
class FSRefArcStkPT : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 28;
    FSRefArcStkPT() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setMethodValue(double value) { markChanged(); methodValue_ = value; }
    void setCommonValue1(double value) { markChanged(); commonValue1_ = value; }
    void setCommonValue2(double value) { markChanged(); commonValue2_ = value; }

    const char* getPointId() const { return pointId_; }
    double getMethodValue() const { return methodValue_; }
    double getCommonValue1() const { return commonValue1_; }
    double getCommonValue2() const { return commonValue2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.methodValue_);
        fields.f64(self.commonValue1_);
        fields.f64(self.commonValue2_);
    }

    char pointId_[kTextSize] = {};
    double methodValue_ = 0.0;
    double commonValue1_ = 0.0;
    double commonValue2_ = 0.0;
};

// Stake-out along the arc, by chord and by angle: three item types of one layout.
template <int ItemType>
class FSRefArcStakeoutT : public FSFieldbookItemC {
public:
    static constexpr int kItemType = ItemType;
    FSRefArcStakeoutT() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override
    {
        if (!FSFieldbookItemC::write(stream) || stream.isFailed()) {
            return false;
        }
        FSFieldWriterC fields(stream);
        describe(*this, fields);
        return true;
    }
    bool read(FSIStrStreamC& stream) override
    {
        if (!FSFieldbookItemC::read(stream) || stream.isFailed()) {
            return false;
        }
        FSFieldReaderC fields(stream, getKey().jobId());
        describe(*this, fields);
        return true;
    }

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setReferenceText(const char* text) { markChanged(); fsCopyText(referenceText_, text); }
    void setMethodValue(double value) { markChanged(); methodValue_ = value; }
    void setCommonValue1(double value) { markChanged(); commonValue1_ = value; }
    void setCommonValue2(double value) { markChanged(); commonValue2_ = value; }

    const char* getPointId() const { return pointId_; }
    const char* getReferenceText() const { return referenceText_; }
    double getMethodValue() const { return methodValue_; }
    double getCommonValue1() const { return commonValue1_; }
    double getCommonValue2() const { return commonValue2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.referenceText_);
        fields.f64(self.methodValue_);
        fields.f64(self.commonValue1_);
        fields.f64(self.commonValue2_);
    }

    char pointId_[kTextSize] = {};
    char referenceText_[kTextSize] = {};
    double methodValue_ = 0.0;
    double commonValue1_ = 0.0;
    double commonValue2_ = 0.0;
};

using FSRefArcStkARC = FSRefArcStakeoutT<29>;
using FSRefArcStkCHORD = FSRefArcStakeoutT<30>;
using FSRefArcStkANGLE = FSRefArcStakeoutT<31>;

// The line result of a point.
class FSRefLineResultC : public FSNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 32;
    FSRefLineResultC() : FSNumberedFieldsT(kItemType) {}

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

// A target point of line segmentation or grid stake-out; value 9 and the flag stay in memory.
class FSRefLineTargetPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 33;
    FSRefLineTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setValue8(double value) { markChanged(); value8_ = value; }
    void setValue9(double value) { markChanged(); value9_ = value; }
    void setFlag(int value) { markChanged(); flag_ = static_cast<std::int16_t>(value); }

    const char* getPointId() const { return pointId_; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    double getValue8() const { return value8_; }
    double getValue9() const { return value9_; }
    int getFlag() const { return flag_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.text2_);
        fields.text(self.text3_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value7_);
        fields.f64(self.value8_);
    }

    char pointId_[kTextSize] = {};
    char text2_[kTextSize] = {};
    char text3_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
    double value5_ = 0.0;
    double value6_ = 0.0;
    double value7_ = 0.0;
    double value8_ = 0.0;
    double value9_ = kFSNoValue;
    std::int16_t flag_ = 0;
};
