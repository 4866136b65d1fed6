/*
 * The classes here are the stored records of reference line and arc work, told apart by item types
 * 23 to 33, which their constructors hand to the base. A field list gives the stream kind, name,
 * member and start value of each field once, and the macros build the accessors and members from
 * it. FSRefArcStakeoutT shows the path of the data: write and read first run the base part, then
 * pass one shared describe over a writer or a reader. The order of a field list is therefore the
 * stored order. Records without a list take their fields from the numbered base templates.
 */
#pragma once
// The definitions and results of the reference line and reference arc program.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSPointNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// A base point of the reference line; its index in the line is kept in memory only.
class FSRefLineGivenPointC : public FSFieldbookItemC {
public:
    // The item type goes into the signed type byte of the record key, so it must lie between 1 and
    // 127 for the key to be valid, and searches tell records apart by it.
    static constexpr int kItemType = 23;
    FSRefLineGivenPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Marks the record changed although the index is not in the field list below. It is held in 16
    // bits, so the value must lie between -32768 and 32767.
    void setPointIndex(int value) { markChanged(); pointIndex_ = static_cast<std::int16_t>(value); }
    int getPointIndex() const { return pointIndex_; }

// The list takes a macro as its argument so that one set of lines can be expanded into different
// code. Inserting or moving a line shifts the fields behind it in the stream, and records already
// stored would then be read wrongly.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS

    std::int16_t pointIndex_ = 0;
};

// The four shift values of the reference line, in the model's order.
class FSRefLineShiftC : public FSNumberedFieldsT<0, 4> {
public:
    static constexpr int kItemType = 24;
    // The base arguments are the number of texts and the number of values: no text and four
    // doubles. Inside the class the bare base name stands for FSNumberedFieldsT<0, 4>.
    FSRefLineShiftC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// A measured point and its three offsets against the line.
class FSRefLineOffsetC : public FSPointNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 25;
    // The point part comes from the base too, so this record needs no field list of its own.
    FSRefLineOffsetC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// The radius of the reference arc.
class FSRefArcRadius : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 26;
    FSRefArcRadius() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F) F(f64, Radius, radius_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The result of the reference-arc definition.
class FSRefArcResult : public FSNumberedFieldsT<4, 0> {
public:
    static constexpr int kItemType = 27;
    FSRefArcResult() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F) F(f64, Value, value_, 0.0)
    // Accessors, describe and members are given separately here, because the stream also holds the
    // four texts of the base, which the field list does not name.
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // Four texts first, then the value. Swapping the two calls would change the stored layout.
        describeNumbered(self, fields);
        describeFields(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
};

// Stake-out of a point against the arc.
class FSRefArcStkPT : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 28;
    FSRefArcStkPT() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

// The fields of FSRefArcStakeoutT below without the reference text, so the two layouts cannot
// stand in for each other.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, MethodValue, methodValue_, 0.0)                                                                             \
    F(f64, CommonValue1, commonValue1_, 0.0)                                                                           \
    F(f64, CommonValue2, commonValue2_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Stake-out along the arc, by chord and by angle: three item types of one layout.
template <int ItemType>
class FSRefArcStakeoutT : public FSFieldbookItemC {
public:
    // Only this number differs between the three types; a change to the field list changes the
    // stored layout of all three.
    static constexpr int kItemType = ItemType;
    FSRefArcStakeoutT() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override
    {
        // Stops when the base part reports failure or leaves the stream failed, so that no fields
        // follow a broken start.
        if (!FSFieldbookItemC::write(stream) || stream.isFailed()) {
            return false;
        }
        FSFieldWriterC fields(stream);
        // Self is deduced as const here and as non-const in read, which lets one describe serve
        // both directions and keeps their field order the same.
        describe(*this, fields);
        return true;
    }
    bool read(FSIStrStreamC& stream) override
    {
        if (!FSFieldbookItemC::read(stream) || stream.isFailed()) {
            return false;
        }
        // The reader needs the job id, so the key must be set by now: a key word of 0x01800005
        // gives job 3 (and record 5), while an unset key would give -1.
        FSFieldReaderC fields(stream, getKey().jobId());
        describe(*this, fields);
        return true;
    }

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, ReferenceText, referenceText_, {})                                                                         \
    F(f64, MethodValue, methodValue_, 0.0)                                                                             \
    F(f64, CommonValue1, commonValue1_, 0.0)                                                                           \
    F(f64, CommonValue2, commonValue2_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

using FSRefArcStkARC = FSRefArcStakeoutT<29>;
using FSRefArcStkCHORD = FSRefArcStakeoutT<30>;
using FSRefArcStkANGLE = FSRefArcStakeoutT<31>;

// The line result of a point.
class FSRefLineResultC : public FSPointNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 32;
    FSRefLineResultC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// A target point of line segmentation or grid stake-out; value 9 and the flag stay in memory.
class FSRefLineTargetPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 33;
    FSRefLineTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Value 9 starts as the no-value double and not as 0, so a value never set can be told from a
    // real zero.
    void setValue9(double value) { markChanged(); value9_ = value; }
    void setFlag(int value) { markChanged(); flag_ = static_cast<std::int16_t>(value); }
    double getValue9() const { return value9_; }
    int getFlag() const { return flag_; }

// Three texts and then eight doubles go through the stream, eleven fields in all.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Text2, text2_, {})                                                                                         \
    F(text, Text3, text3_, {})                                                                                         \
    F(f64, Value1, value1_, 0.0)                                                                                       \
    F(f64, Value2, value2_, 0.0)                                                                                       \
    F(f64, Value3, value3_, 0.0)                                                                                       \
    F(f64, Value4, value4_, 0.0)                                                                                       \
    F(f64, Value5, value5_, 0.0)                                                                                       \
    F(f64, Value6, value6_, 0.0)                                                                                       \
    F(f64, Value7, value7_, 0.0)                                                                                       \
    F(f64, Value8, value8_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS

    double value9_ = kFSNoValue;
    std::int16_t flag_ = 0;
};
