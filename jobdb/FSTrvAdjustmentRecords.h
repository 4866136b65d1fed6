#pragma once
// The traverse adjustment program's records. Each carries its own job name and is
// stored into that job's fixed-point database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// The first and last station of an adjusted traverse with their orientation points; North before East.
class FSTrvInfoC : public FSNumberedFieldsT<4, 8> {
public:
    static constexpr int kItemType = 91;
    FSTrvInfoC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[0]);
        fields.f64(self.values_[0]);
        fields.f64(self.values_[1]);
        fields.f64(self.values_[2]);
        fields.text(self.texts_[1]);
        fields.f64(self.values_[3]);
        fields.text(self.texts_[2]);
        fields.f64(self.values_[4]);
        fields.f64(self.values_[5]);
        fields.f64(self.values_[6]);
        fields.text(self.texts_[3]);
        fields.f64(self.values_[7]);
    }

    char ownJobName_[kTextSize] = {};
};

// One adjusted point: North, East, Height and four residuals.
class FSTrvAdjustmentC : public FSNumberedFieldsT<1, 7> {
public:
    static constexpr int kItemType = 92;
    FSTrvAdjustmentC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setNumber(int value) { markChanged(); number_ = static_cast<std::int16_t>(value); }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    int getNumber() const { return number_; }
    const char* getCode() const { return code_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[0]);
        fields.i16(self.number_);
        describeValues(self, fields);
        fields.text(self.code_);
    }

    std::int16_t number_ = 0;
    char code_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// The overall result and closure; the closure values are no-value when there is no closure.
class FSTrvResultC : public FSNumberedFieldsT<0, 5> {
public:
    static constexpr int kItemType = 93;
    FSTrvResultC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setNumber1(int value) { markChanged(); number1_ = static_cast<std::int16_t>(value); }
    void setNumber2(int value) { markChanged(); number2_ = static_cast<std::int16_t>(value); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.i16(self.number1_);
        fields.i16(self.number2_);
        describeNumbered(self, fields);
    }

    std::int16_t number1_ = 0;
    std::int16_t number2_ = 0;
    char ownJobName_[kTextSize] = {};
};
