#pragma once
// The sets-of-angles records. Each carries its own job name and is stored into that
// job's program-data database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

// The station of a sets-of-angles measurement.
class FSSoaStnInfoC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 97;
    FSSoaStnInfoC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setStationId(const char* text) { markChanged(); fsCopyText(stationId_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setCount1(int value) { markChanged(); count1_ = value; }
    void setCount2(int value) { markChanged(); count2_ = value; }
    void setCount3(int value) { markChanged(); count3_ = static_cast<std::int16_t>(value); }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getStationId() const { return stationId_; }
    double getValue1() const { return value1_; }
    int getCount1() const { return count1_; }
    int getCount2() const { return count2_; }
    int getCount3() const { return count3_; }
    double getValue2() const { return value2_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.stationId_);
        fields.f64(self.value1_);
        fields.i32(self.count1_);
        fields.i32(self.count2_);
        fields.i16(self.count3_);
        fields.f64(self.value2_);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    char stationId_[kTextSize] = {};
    double value1_ = kFSNoValue;
    std::int32_t count1_ = kFSNoValueInt32;
    std::int32_t count2_ = kFSNoValueInt32;
    std::int16_t count3_ = kFSNoValueInt16;
    double value2_ = kFSNoValue;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// One target of a sets-of-angles measurement.
class FSSoaTgInfoC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 98;
    FSSoaTgInfoC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setNumber(int value) { markChanged(); number_ = value; }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    int getNumber() const { return number_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.i32(self.number_);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = kFSNoValue;
    std::int32_t number_ = kFSNoValueInt32;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// One measurement of one target in one cycle and face.
class FSSoaMeasC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 99;
    FSSoaMeasC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setNumber1(int value) { markChanged(); number1_ = value; }
    void setNumber2(int value) { markChanged(); number2_ = static_cast<std::int16_t>(value); }
    void setNumber3(int value) { markChanged(); number3_ = static_cast<std::int16_t>(value); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }
    int getNumber3() const { return number3_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.i32(self.number1_);
        fields.i16(self.number2_);
        fields.i16(self.number3_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    std::int32_t number1_ = kFSNoValueInt32;
    std::int16_t number2_ = kFSNoValueInt16;
    std::int16_t number3_ = 1;
    double value1_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value3_ = kFSNoValue;
    double value4_ = kFSNoValue;
    double value5_ = kFSNoValue;
    double value6_ = kFSNoValue;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// The averaged result of one target; its texts and values stand in the stream in another order than they are numbered.
class FSSoaResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 100;
    FSSoaResultC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setValue8(double value) { markChanged(); value8_ = value; }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    double getValue8() const { return value8_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text2_);
        fields.text(self.text1_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value7_);
        fields.f64(self.value8_);
        fields.f64(self.value2_);
        fields.f64(self.value1_);
    }

    char text2_[kTextSize] = {};
    char text1_[kTextSize] = {};
    double value3_ = kFSNoValue;
    double value4_ = kFSNoValue;
    double value5_ = kFSNoValue;
    double value6_ = kFSNoValue;
    double value7_ = kFSNoValue;
    double value8_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value1_ = kFSNoValue;
    char ownJobName_[kTextSize] = {};
};

// The result of one cycle; its values stand in the stream in another order than they are numbered.
class FSSoaResultForCycleC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 101;
    FSSoaResultForCycleC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setId(const char* text) { markChanged(); fsCopyText(id_, text); }
    void setNumber1(int value) { markChanged(); number1_ = value; }
    void setNumber2(int value) { markChanged(); number2_ = value; }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setValue8(double value) { markChanged(); value8_ = value; }
    void setValue9(double value) { markChanged(); value9_ = value; }
    void setValue10(double value) { markChanged(); value10_ = value; }
    void setValue11(double value) { markChanged(); value11_ = value; }
    void setValue12(double value) { markChanged(); value12_ = value; }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getId() const { return id_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    double getValue8() const { return value8_; }
    double getValue9() const { return value9_; }
    double getValue10() const { return value10_; }
    double getValue11() const { return value11_; }
    double getValue12() const { return value12_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.id_);
        fields.i32(self.number1_);
        fields.i32(self.number2_);
        fields.f64(self.value3_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value4_);
        fields.f64(self.value7_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value10_);
        fields.f64(self.value8_);
        fields.f64(self.value9_);
        fields.f64(self.value11_);
        fields.f64(self.value12_);
    }

    char id_[kTextSize] = {};
    std::int32_t number1_ = kFSNoValueInt32;
    std::int32_t number2_ = kFSNoValueInt32;
    double value3_ = kFSNoValue;
    double value1_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value4_ = kFSNoValue;
    double value7_ = kFSNoValue;
    double value5_ = kFSNoValue;
    double value6_ = kFSNoValue;
    double value10_ = kFSNoValue;
    double value8_ = kFSNoValue;
    double value9_ = kFSNoValue;
    double value11_ = kFSNoValue;
    double value12_ = kFSNoValue;
    char ownJobName_[kTextSize] = {};
};
