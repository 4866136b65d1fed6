/*
 * Declares five check records whose members, accessors and stream layout come from the same field
 * lists, so that a field added to a list reaches all three. An entry names the stream kind, the
 * accessor, the member and its start value, and the order of the entries is their order in the
 * stream. The plain records expand one list each; the grade result and the offsets also have an
 * array of values in their base and place it among the listed fields with a describe of their own.
 * Reordering or retyping an entry changes how stored records are read.
 */
#pragma once
// The UG check records: read, shown and exported, written by no program of this system.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// A UG check target point; read as a point by its point id.
class FSUgtTargetPointC : public FSFieldbookItemC {
public:
    // The record iterator keeps item types as signed 8-bit numbers, so a type has to stay within
    // 127 to be found there.
    static constexpr int kItemType = 49;
    FSUgtTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    // The residual, result and grade records hold a point id too but do not override this, so they
    // keep the base's answer.
    void getTextId(char* textId) const override;

// East comes before North here, the reverse of the traverse adjustment point. Both are f64, so
// swapping the entries would exchange the coordinates of stored records without any read failing.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Code, code_, {})                                                                                           \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)                                                                                       \
    F(f64, Value4, value4_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The residuals of a UG check target.
class FSUgtResidualC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 50;
    FSUgtResidualC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

// A new entry in the middle shifts all that follow: with one put before Value3, the Value3 of an
// already stored record would be read into the new field.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Text2, text2_, {})                                                                                         \
    F(f64, Value1, value1_, 0.0)                                                                                       \
    F(f64, Value2, value2_, 0.0)                                                                                       \
    F(f64, Value3, value3_, 0.0)                                                                                       \
    F(f64, Value4, value4_, 0.0)                                                                                       \
    F(f64, Value5, value5_, 0.0)                                                                                       \
    F(f64, Value6, value6_, 0.0)                                                                                       \
    F(f64, Value7, value7_, 0.0)                                                                                       \
    F(i16<std::int16_t>, Number, number_, 0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The result of a UG check.
class FSUgtResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 51;
    FSUgtResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

// Starts like the residual record but ends after the fifth value and has no number, so the item
// type, 50 or 51, decides which layout applies.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Text2, text2_, {})                                                                                         \
    F(f64, Value1, value1_, 0.0)                                                                                       \
    F(f64, Value2, value2_, 0.0)                                                                                       \
    F(f64, Value3, value3_, 0.0)                                                                                       \
    F(f64, Value4, value4_, 0.0)                                                                                       \
    F(f64, Value5, value5_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// A grade result; its number stands between the second and the third value.
class FSGradeResultC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 53;
    // Only the item type is passed, where the traverse records add kFSNoValue, so do not take it
    // from them that an unset value reads as no-value.
    FSGradeResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F) F(text, PointId, pointId_, {})
// A list of its own, because describe has to expand it between two values while the point id goes
// before them all.
#define FS_FIELDS_AMID_VALUES(F) F(i16<std::int16_t>, Number, number_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AMID_VALUES)

private:
    // Self is const when writing and not when reading, so this one sequence serves both directions
    // and they cannot drift apart.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        fields.f64(self.values_[0]);
        fields.f64(self.values_[1]);
        // With the values 1.5, 2.5 and 3.5 and the number 7, the stream holds the point id, 1.5,
        // 2.5, 7, 3.5.
        FS_FIELDS_AMID_VALUES(FS_FIELD_DESCRIBE)
        fields.f64(self.values_[2]);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AMID_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AMID_VALUES
};

// UG offsets of a point; the flag is stored as its low byte and read back sign-extended.
class FSUgtOffsetC : public FSNumberedFieldsT<0, 8> {
public:
    static constexpr int kItemType = 54;
    FSUgtOffsetC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

#define FS_FIELDS(F) F(text, PointId, pointId_, {})
// The member is an int but one byte is kept: 200 comes back as -56 and 300 as 44, while -128 to
// 127 survive unchanged.
#define FS_FIELDS_AFTER_VALUES(F) F(i8<int>, Flag, flag_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        describeNumbered(self, fields);
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    // The lists may be undefined only after this third use; accessors and describe have expanded
    // them above.
    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};
