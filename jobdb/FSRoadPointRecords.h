/*
 * Declares three road point records and the cursor that walks over each of them. A record lists
 * its fields in a table macro, from which its accessors, members and describing code are expanded,
 * so a field is added or moved in one place. The order of the rows, and of the calls in a
 * handwritten describe(), is the stored layout. Each table macro is undefined after its class so
 * that the next class can reuse the name.
 */
#pragma once
// Points of the road design program: principal points (program-data
// database), stake-out results and cross-section points (measurement
// database), each with its cursor. Their stream is the item type and their
// own fields; the fieldbook part of the base is neither stored nor read.
#include <cstdint>
#include <memory>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSRoadItemIteratorT.h"
#include "jobdb/FSStorageManagerC.h"

// Own fields stand on both sides of the three numbered values, so the table is split in two and
// describe() is written out instead of coming from FS_RECORD_FIELDS.
class FSPrincipalPTC : public FSNumberedFieldsT<0, 3> {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 94;
    FSPrincipalPTC() : FSNumberedFieldsT(kItemType) {}
    explicit FSPrincipalPTC(int itemType) : FSNumberedFieldsT(itemType) {}

    static std::unique_ptr<FSPrincipalPTC> loadLast(const char* jobName, const char* text);

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(i8<std::int32_t>, Kind, kind_, 0)
#define FS_FIELDS_AFTER_VALUES(F) F(i16<std::int32_t>, ShortValue, shortValue_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    // Self is deduced, so one body takes a const record as well as one that is being filled, and
    // both see the same order: point id, kind, the three numbered values, short value.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        describeNumbered(self, fields);
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};

// The road design program's point id is the staked chainage ("%.3lf"), the
// second text a second value of the staked position ("%.3f").
class FSStoResultC : public FSFieldbookItemC {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 95;
    FSStoResultC() : FSFieldbookItemC(kItemType) {}
    explicit FSStoResultC(int itemType) : FSFieldbookItemC(itemType) {}

    static std::unique_ptr<FSStoResultC> loadLast(const char* jobName, const char* text);

// A row gives the coding, the accessor name, the member and the initial value. Accessor and member
// names differ here: Value1 goes with coordinate1_.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, Value1, coordinate1_, 0)                                                                                    \
    F(f64, Value2, coordinate2_, 0)                                                                                    \
    F(f64, Value3, coordinate3_, 0)                                                                                    \
    F(text, Text2, text2_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

class FSCssPTC : public FSFieldbookItemC {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 96;
    FSCssPTC() : FSFieldbookItemC(kItemType) {}
    explicit FSCssPTC(int itemType) : FSFieldbookItemC(itemType) {}

    static std::unique_ptr<FSCssPTC> loadLast(const char* jobName, const char* text);

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, Value, value_, 0)                                                                                           \
    F(text, Text2, text2_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Each cursor takes the item type from its record class and repeats the content type given to that
// record's macro in the source file; the two have to stay equal.
class FSPrincipalPtIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSPrincipalPTC::kItemType> {};
class FSStoResultIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kMeasurementData, FSStoResultC::kItemType> {};
class FSCssPTIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kMeasurementData, FSCssPTC::kItemType> {};
