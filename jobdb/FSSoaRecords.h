#pragma once
// The sets-of-angles records. Each carries its own job name and is stored into that
// job's program-data database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// The station of a sets-of-angles measurement.
class FSSoaStnInfoC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 97;
    FSSoaStnInfoC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setStationId(const char* text) { markChanged(); fsCopyText(stationId_, text); }
    void setCount1(int value) { markChanged(); count1_ = value; }
    void setCount2(int value) { markChanged(); count2_ = value; }
    void setCount3(int value) { markChanged(); count3_ = static_cast<std::int16_t>(value); }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getStationId() const { return stationId_; }
    int getCount1() const { return count1_; }
    int getCount2() const { return count2_; }
    int getCount3() const { return count3_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.stationId_);
        fields.f64(self.values_[0]);
        fields.i32(self.count1_);
        fields.i32(self.count2_);
        fields.i16(self.count3_);
        fields.f64(self.values_[1]);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    char stationId_[kTextSize] = {};
    std::int32_t count1_ = kFSNoValueInt32;
    std::int32_t count2_ = kFSNoValueInt32;
    std::int16_t count3_ = kFSNoValueInt16;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// One target of a sets-of-angles measurement.
class FSSoaTgInfoC : public FSNumberedFieldsT<2, 1> {
public:
    static constexpr int kItemType = 98;
    FSSoaTgInfoC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setNumber(int value) { markChanged(); number_ = value; }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    int getNumber() const { return number_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        fields.i32(self.number_);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    std::int32_t number_ = kFSNoValueInt32;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// One measurement of one target in one cycle and face.
class FSSoaMeasC : public FSNumberedFieldsT<2, 6> {
public:
    static constexpr int kItemType = 99;
    FSSoaMeasC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setNumber1(int value) { markChanged(); number1_ = value; }
    void setNumber2(int value) { markChanged(); number2_ = static_cast<std::int16_t>(value); }
    void setNumber3(int value) { markChanged(); number3_ = static_cast<std::int16_t>(value); }
    void setExtraText1(const char* text) { markChanged(); fsCopyText(extraText1_, text); }
    void setExtraText2(const char* text) { markChanged(); fsCopyText(extraText2_, text); }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }
    int getNumber3() const { return number3_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeTexts(self, fields);
        fields.i32(self.number1_);
        fields.i16(self.number2_);
        fields.i16(self.number3_);
        describeValues(self, fields);
        fields.text(self.extraText1_);
        fields.text(self.extraText2_);
    }

    std::int32_t number1_ = kFSNoValueInt32;
    std::int16_t number2_ = kFSNoValueInt16;
    std::int16_t number3_ = 1;
    char extraText1_[kTextSize] = {};
    char extraText2_[kTextSize] = {};
    char ownJobName_[kTextSize] = {};
};

// The averaged result of one target; its texts and values stand in the stream in another order than they are numbered.
class FSSoaResultC : public FSNumberedFieldsT<2, 8> {
public:
    static constexpr int kItemType = 100;
    FSSoaResultC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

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
        fields.text(self.texts_[1]);
        fields.text(self.texts_[0]);
        fields.f64(self.values_[2]);
        fields.f64(self.values_[3]);
        fields.f64(self.values_[4]);
        fields.f64(self.values_[5]);
        fields.f64(self.values_[6]);
        fields.f64(self.values_[7]);
        fields.f64(self.values_[1]);
        fields.f64(self.values_[0]);
    }

    char ownJobName_[kTextSize] = {};
};

// The result of one cycle; its values stand in the stream in another order than they are numbered.
class FSSoaResultForCycleC : public FSNumberedFieldsT<0, 12> {
public:
    static constexpr int kItemType = 101;
    FSSoaResultForCycleC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setId(const char* text) { markChanged(); fsCopyText(id_, text); }
    void setNumber1(int value) { markChanged(); number1_ = value; }
    void setNumber2(int value) { markChanged(); number2_ = value; }

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    const char* getId() const { return id_; }
    int getNumber1() const { return number1_; }
    int getNumber2() const { return number2_; }
    // Every own field back to its value after construction.
    void clear();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.id_);
        fields.i32(self.number1_);
        fields.i32(self.number2_);
        fields.f64(self.values_[2]);
        fields.f64(self.values_[0]);
        fields.f64(self.values_[1]);
        fields.f64(self.values_[3]);
        fields.f64(self.values_[6]);
        fields.f64(self.values_[4]);
        fields.f64(self.values_[5]);
        fields.f64(self.values_[9]);
        fields.f64(self.values_[7]);
        fields.f64(self.values_[8]);
        fields.f64(self.values_[10]);
        fields.f64(self.values_[11]);
    }

    char id_[kTextSize] = {};
    std::int32_t number1_ = kFSNoValueInt32;
    std::int32_t number2_ = kFSNoValueInt32;
    char ownJobName_[kTextSize] = {};
};
