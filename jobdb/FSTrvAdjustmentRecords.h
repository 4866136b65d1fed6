#pragma once
// The traverse adjustment program's records. Each carries its own job name and is
// stored into that job's fixed-point database, not into its measurement database.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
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

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }

    // The own fields stand in two runs of the stream, one each side of the values.
#define FS_FIELDS_RUN1(F) F(i16<std::int16_t>, Number, number_, 0)
#define FS_FIELDS_RUN2(F) F(text, Code, code_, {})
#define FS_FIELDS(F) FS_FIELDS_RUN1(F) FS_FIELDS_RUN2(F)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[0]);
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

// The overall result and closure; the closure values are no-value when there is no closure.
class FSTrvResultC : public FSNumberedFieldsT<0, 5> {
public:
    static constexpr int kItemType = 93;
    FSTrvResultC() : FSNumberedFieldsT(kItemType, kFSNoValue) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // The job whose database the record is stored into; not in the stream.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }

#define FS_FIELDS(F)                                                                                                   \
    F(i16<std::int16_t>, Number1, number1_, 0)                                                                         \
    F(i16<std::int16_t>, Number2, number2_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        describeNumbered(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
    char ownJobName_[kTextSize] = {};
};
