#pragma once
// The traverse adjustment program's records. Each carries its own job name and is
// stored into that job's fixed-point database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

// The first and last station of an adjusted traverse with their orientation points; North before East.
class FSTrvInfoC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 91;
    FSTrvInfoC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setText4(const char* text) { markChanged(); fsCopyText(text4_, text); }
    void setValue8(double value) { markChanged(); value8_ = value; }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getText1() const { return text1_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    const char* getText2() const { return text2_; }
    double getValue4() const { return value4_; }
    const char* getText3() const { return text3_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    const char* getText4() const { return text4_; }
    double getValue8() const { return value8_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.text(self.text2_);
        fields.f64(self.value4_);
        fields.text(self.text3_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value7_);
        fields.text(self.text4_);
        fields.f64(self.value8_);
    }

    char text1_[kTextSize] = {};
    double value1_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value3_ = kFSNoValue;
    char text2_[kTextSize] = {};
    double value4_ = kFSNoValue;
    char text3_[kTextSize] = {};
    double value5_ = kFSNoValue;
    double value6_ = kFSNoValue;
    double value7_ = kFSNoValue;
    char text4_[kTextSize] = {};
    double value8_ = kFSNoValue;
    char ownJobName_[kTextSize] = {};
};

// One adjusted point: North, East, Height and four residuals.
class FSTrvAdjustmentC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 92;
    FSTrvAdjustmentC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setNumber(int value) { markChanged(); number_ = static_cast<std::int16_t>(value); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }
    void setValue6(double value) { markChanged(); value6_ = value; }
    void setValue7(double value) { markChanged(); value7_ = value; }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getText1() const { return text1_; }
    int getNumber() const { return number_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }
    double getValue6() const { return value6_; }
    double getValue7() const { return value7_; }
    const char* getCode() const { return code_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.i16(self.number_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
        fields.f64(self.value6_);
        fields.f64(self.value7_);
        fields.text(self.code_);
    }

    char text1_[kTextSize] = {};
    std::int16_t number_ = 0;
    double value1_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value3_ = kFSNoValue;
    double value4_ = kFSNoValue;
    double value5_ = kFSNoValue;
    double value6_ = kFSNoValue;
    double value7_ = kFSNoValue;
    char code_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// The overall result and closure; the closure values are no-value when there is no closure.
class FSTrvResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 93;
    FSTrvResultC() : FSFieldbookItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setNumber1(int value) { markChanged(); number1_ = static_cast<std::int16_t>(value); }
    void setNumber2(int value) { markChanged(); number2_ = static_cast<std::int16_t>(value); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.i16(self.number1_);
        fields.i16(self.number2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
    }

    std::int16_t number1_ = 0;
    std::int16_t number2_ = 0;
    double value1_ = kFSNoValue;
    double value2_ = kFSNoValue;
    double value3_ = kFSNoValue;
    double value4_ = kFSNoValue;
    double value5_ = kFSNoValue;
    char ownJobName_[kTextSize] = {};
};
