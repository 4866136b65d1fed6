#pragma once
// The sets-of-angles records. Each carries its own job name and is stored into that
// job's program-data database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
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

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    // Every own field back to its value after construction.
    void clear();

    // The own fields stand in three runs of the stream, around value 1 and value 2.
#define FS_FIELDS_RUN1(F) F(text, StationId, stationId_, {})
#define FS_FIELDS_RUN2(F)                                                                                              \
    F(i32, Count1, count1_, kFSNoValueInt32)                                                                           \
    F(i32, Count2, count2_, kFSNoValueInt32)                                                                           \
    F(i16<std::int16_t>, Count3, count3_, kFSNoValueInt16)
#define FS_FIELDS_RUN3(F)                                                                                              \
    F(text, ExtraText1, extraText1_, {})                                                                               \
    F(text, ExtraText2, extraText2_, {})
#define FS_FIELDS(F) FS_FIELDS_RUN1(F) FS_FIELDS_RUN2(F) FS_FIELDS_RUN3(F)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        FS_FIELDS_RUN1(FS_FIELD_DESCRIBE)
        fields.f64(self.values_[0]);
        FS_FIELDS_RUN2(FS_FIELD_DESCRIBE)
        fields.f64(self.values_[1]);
        FS_FIELDS_RUN3(FS_FIELD_DESCRIBE)
    }

    FS_FIELDS(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_RUN1
#undef FS_FIELDS_RUN2
#undef FS_FIELDS_RUN3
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

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    // Every own field back to its value after construction.
    void clear();

#define FS_FIELDS(F)                                                                                                   \
    F(i32, Number, number_, kFSNoValueInt32)                                                                           \
    F(text, ExtraText1, extraText1_, {})                                                                               \
    F(text, ExtraText2, extraText2_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        describeFields(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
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

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    // Every own field back to its value after construction.
    void clear();

    // The own fields stand in two runs of the stream: after the texts and after the values.
#define FS_FIELDS_RUN1(F)                                                                                              \
    F(i32, Number1, number1_, kFSNoValueInt32)                                                                         \
    F(i16<std::int16_t>, Number2, number2_, kFSNoValueInt16)                                                           \
    F(i16<std::int16_t>, Number3, number3_, 1)
#define FS_FIELDS_RUN2(F)                                                                                              \
    F(text, ExtraText1, extraText1_, {})                                                                               \
    F(text, ExtraText2, extraText2_, {})
#define FS_FIELDS(F) FS_FIELDS_RUN1(F) FS_FIELDS_RUN2(F)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeTexts(self, fields);
        FS_FIELDS_RUN1(FS_FIELD_DESCRIBE)
        describeValues(self, fields);
        FS_FIELDS_RUN2(FS_FIELD_DESCRIBE)
    }

    FS_FIELDS(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_RUN1
#undef FS_FIELDS_RUN2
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

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }
    // Every own field back to its value after construction.
    void clear();

#define FS_FIELDS(F)                                                                                                   \
    F(text, Id, id_, {})                                                                                               \
    F(i32, Number1, number1_, kFSNoValueInt32)                                                                         \
    F(i32, Number2, number2_, kFSNoValueInt32)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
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

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
    char ownJobName_[kTextSize] = {};
};
