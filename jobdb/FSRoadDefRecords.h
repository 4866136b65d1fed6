/*
 * Six kinds of road records share one life cycle. store and replace take the database from the
 * record's own job name; loadLast finds the last key through the matching cursor and loads a new
 * object from it. Each describe serves both write and read, so the order of its calls is the
 * stored layout. Where base values or parameters lie between a record's own fields in the stream,
 * the field list is split in two around them. read fills the own job name from the key, so a
 * record that was read can be replaced in the job it came from.
 */
#pragma once
// The definition of a road as the road design program keeps it in the
// program-data database of the current job: horizontal and vertical element
// definitions (ordered by fs_recid), widths and pile spacing by chainage,
// computation results and cross-section definitions, each with its cursor.
// Their stream is the item type and their own fields, without a fieldbook
// part; they are edited in place with replace, which keeps the key.
#include <cstdint>
#include <memory>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSRoadItemIteratorT.h"
#include "jobdb/FSStorageManagerC.h"

// The using line brings back the FSItemC overloads of replace, which the declaration without
// parameters would otherwise hide. The macro leaves the access at public.
#define FS_ROAD_DEF_MEMBERS                                                                                            \
    FS_ROAD_OWN_JOB_MEMBERS                                                                                            \
    using FSItemC::replace;                                                                                            \
    /* Rewrites the stored row under the same key; the key must be valid. */                                         \
    virtual bool replace();

// One element of the horizontal alignment.
class FSRoadDefC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 111;
    // The numbers stand in stored records, one byte each in the stream, so existing ones must keep
    // their meaning and new ones must fit in a signed byte.
    enum ElementType : std::int32_t { kStartPoint = 0, kStraight = 1, kCurve = 2, kSpiral = 3 };

    FSRoadDefC() : FSFieldbookItemC(kItemType) {}
    // For a record of this layout under another item type; loadLast still asks for type 111.
    explicit FSRoadDefC(int itemType) : FSFieldbookItemC(itemType) {}

    // Kept as absolute values; the sign as entered survives only in the direction.
    void setParameter1(double value) { markChanged(); parameter1_ = value; }
    // Both setters keep the sign as given; absF64 in describe drops it on the way through the
    // stream, so -250.0 set here is 250.0 after storing and loading. Neither setter touches the
    // direction, so the caller has to set it separately or the sign is lost.
    void setParameter2(double value) { markChanged(); parameter2_ = value; }
    double getParameter1() const { return parameter1_; }
    double getParameter2() const { return parameter2_; }

    static std::unique_ptr<FSRoadDefC> loadLast(const char* jobName, const char* text);

// The i8 and i16 fields are 32-bit in memory but take one or two bytes in the stream. Their
// setters accept more than the stream can hold, so values must stay within -128 to 127 and -32768
// to 32767.
#define FS_FIELDS(F)                                                                                                   \
    F(text, StartChainageText, startChainageText_, {})                                                                 \
    F(i8<std::int32_t>, ElementType, elementType_, 0)                                                                  \
    F(f64, StartEast, startEast_, 0)                                                                                   \
    F(f64, StartNorth, startNorth_, 0)
// A second list, because the two parameters stand between the halves in the stream and go through
// absF64, which the lists do not use.
#define FS_FIELDS_AFTER_PARAMETERS(F)                                                                                  \
    F(f64, StartChainage, startChainage_, 0)                                                                           \
    F(f64, Length, length_, 0)                                                                                         \
    F(i16<std::int32_t>, ShortValue, shortValue_, 0)                                                                   \
    /* The end chainage text. */                                                                                       \
    F(text, ChainageText, endChainageText_, {})                                                                        \
    /* 1 when the parameters as entered were positive. */                                                              \
    F(i8<std::int32_t>, Direction, direction_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_PARAMETERS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // Eleven fields in fixed order: four of the first list, the two parameters, then five of
        // the second. describeFields covers the first list only, so the second is expanded by hand
        // below.
        describeFields(self, fields);
        fields.absF64(self.parameter1_);
        fields.absF64(self.parameter2_);
        FS_FIELDS_AFTER_PARAMETERS(FS_FIELD_DESCRIBE)
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_PARAMETERS(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_PARAMETERS
    double parameter1_ = 0;
    double parameter2_ = 0;
};

// One element of the vertical alignment.
class FSRoadVDefC : public FSNumberedFieldsT<0, 6> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 112;
    // Must equal the second argument of the base template, since getValue uses it as the bound of
    // the values array.
    static constexpr int kValueCount = 6;

    FSRoadVDefC() : FSNumberedFieldsT(kItemType) {}
    explicit FSRoadVDefC(int itemType) : FSNumberedFieldsT(itemType) {}

    // Numbered 1 to 6; the no-value double for another number.
    double getValue(int number) const
    {
        // Number 1 reads values_[0] and number 6 reads values_[5]. The range test runs first, so 0
        // or 7 does not index the array.
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadVDefC> loadLast(const char* jobName, const char* text);

// Both chainage texts stand at the front here, unlike the horizontal element, where the end
// chainage text comes just before the direction.
#define FS_FIELDS(F)                                                                                                   \
    F(text, StartChainageText, text1_, {})                                                                             \
    F(text, ChainageText, text2_, {})                                                                                  \
    F(i8<std::int32_t>, ElementType, elementType_, 0)
#define FS_FIELDS_AFTER_VALUES(F) F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // Three fields, the six values of the base, then the short value: ten in all.
        describeFields(self, fields);
        describeNumbered(self, fields);
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};

// Two widths at one chainage. The chainage is held only as text, so comparing positions needs the
// text turned into a number first.
class FSRoadDefWidthC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 113;
    FSRoadDefWidthC() : FSFieldbookItemC(kItemType) {}

    static std::unique_ptr<FSRoadDefWidthC> loadLast(const char* jobName, const char* text);

#define FS_FIELDS(F)                                                                                                   \
    F(text, ChainageText, chainageText_, {})                                                                           \
    F(f64, Width1, width1_, 0)                                                                                         \
    F(f64, Width2, width2_, 0)                                                                                         \
    F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The pile spacing at one chainage. It is laid out like the width record but with one double in
// place of two, so the streams are not interchangeable.
class FSRoadDefPileSpacingC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 114;
    FSRoadDefPileSpacingC() : FSFieldbookItemC(kItemType) {}

    static std::unique_ptr<FSRoadDefPileSpacingC> loadLast(const char* jobName, const char* text);

#define FS_FIELDS(F)                                                                                                   \
    F(text, ChainageText, chainageText_, {})                                                                           \
    F(f64, Spacing, spacing_, 0)                                                                                       \
    F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Its values stand in the stream in another order than they are numbered.
class FSRoadResC : public FSNumberedFieldsT<0, 4> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 115;
    // Kept equal to the base's value count, as it bounds getValue and the numbers used in
    // describe.
    static constexpr int kValueCount = 4;
    FSRoadResC() : FSNumberedFieldsT(kItemType) {}

    double getValue(int number) const
    {
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadResC> loadLast(const char* jobName, const char* text);

// The text goes before the values and the short value after them, hence two lists of one field
// each.
#define FS_FIELDS(F) F(text, Text, text_, {})
#define FS_FIELDS_AFTER_VALUES(F) F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        // Value 4 goes first, so the doubles in the stream are values_[3], values_[0], values_[1]
        // and values_[2]. describeNumbered is not used because it would not give this order.
        for (int number : {4, 1, 2, 3}) {
            fields.f64(self.values_[number - 1]);
        }
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};

// Its values stand in the stream in another order than they are numbered.
class FSRoadCrossDefC : public FSNumberedFieldsT<1, 9> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 116;
    static constexpr int kValueCount = 9;
    FSRoadCrossDefC() : FSNumberedFieldsT(kItemType) {}
    explicit FSRoadCrossDefC(int itemType) : FSNumberedFieldsT(itemType) {}

    double getValue(int number) const
    {
        // Takes the number and not the place in the stream: number 8 gives values_[7], although
        // that is the first double stored.
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadCrossDefC> loadLast(const char* jobName, const char* text);

#define FS_FIELDS(F) F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // The base's single text is passed by hand, since the values behind it need an order of
        // their own.
        fields.text(self.texts_[0]);
        // The third double in the stream is value 6 and the fifth is value 1. Each number from 1
        // to 9 must appear exactly once: one left out would be neither written nor read back, and
        // one repeated would shift those after it.
        for (int number : {8, 9, 6, 7, 1, 2, 3, 4, 5}) {
            fields.f64(self.values_[number - 1]);
        }
        describeFields(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
};

// The cursors add nothing to the template. Taking the item type from the record class keeps cursor
// and record in step when a number changes.
class FSRoadDefIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefC::kItemType> {};
class FSRoadVDefIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadVDefC::kItemType> {};
class FSRoadDefWidthIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefWidthC::kItemType> {};
// Spelled so: the name the road design program uses.
class FSRoadDefPileSapcingIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefPileSpacingC::kItemType> {};
class FSRoadResIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadResC::kItemType> {};
class FSRoadCrossDefIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadCrossDefC::kItemType> {};
