/*
 * Declares six record classes that differ mainly in the layout of their fields. Plain runs of
 * values take their layout from the numbered bases, records with only named fields build it from a
 * field list, and the spiral record joins both. Numbered values start at 0.0, so a zero alone does
 * not tell whether a value was entered.
 */
#pragma once
// What the road stake-out (points by chainage and offset against a road line)
// records in the measurement database of the current job: the entered start
// chainage, a measured chainage and offset, the entered stake-out, curve and
// spiral parameters, and the stake-out result.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSPointNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

// Holds named fields only: the chainage comes first in the stream, then the two point ids.
class FSR2dChainEnterC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 77;
    FSR2dChainEnterC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(f64, StartChainage, startChainage_, 0)                                                                           \
    F(text, PointId1, pointId1_, {})                                                                                   \
    F(text, PointId2, pointId2_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Found again by its point id, the only one of these records with a text id.
class FSR2dMerEnterC : public FSPointNumberedFieldsT<0, 5> {
public:
    // Identifies this kind of record in the database, so each class needs its own number, and
    // changing it would cut the class off from records already stored.
    static constexpr int kItemType = 78;
    FSR2dMerEnterC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override { fsCopyTextOut(textId, pointId_); }

    // Takes the one-based number used in the accessor names: 1 gives values_[0] and 5 gives
    // values_[4]. Numbers such as 0 or 6 give kFSNoValue instead of reading outside the array.
    double getValue(int number) const { return number >= 1 && number <= 5 ? values_[number - 1] : kFSNoValue; }

};

// Five values without a point id; the inherited describe is enough, as there are no further
// fields.
class FSR2dStakeEnterC : public FSNumberedFieldsT<0, 5> {
public:
    static constexpr int kItemType = 79;
    FSR2dStakeEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    double getValue(int number) const { return number >= 1 && number <= 5 ? values_[number - 1] : kFSNoValue; }
};

// A point id, then six values, in the order of the inherited describe.
class FSR2dStakeResultC : public FSPointNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 80;
    FSR2dStakeResultC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // The upper bound must match the value count in the base class's template arguments, here 6,
    // so 6 gives values_[5] and 7 gives kFSNoValue.
    double getValue(int number) const { return number >= 1 && number <= 6 ? values_[number - 1] : kFSNoValue; }

};

class FSR2dCurveEnterC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 81;
    FSR2dCurveEnterC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // DirectionText: the display text of the curve's direction in 8-bit characters.
#define FS_FIELDS(F)                                                                                                   \
    F(f64, Radius, radius_, 0)                                                                                         \
    F(text, DirectionText, directionText_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Three values plus a direction text. Since the numbered base knows nothing of the text, this
// class adds the field and its own describe.
class FSR2dSpiralEnterC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 82;
    FSR2dSpiralEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Covers the three values only; the direction text has its own accessor.
    double getValue(int number) const { return number >= 1 && number <= 3 ? values_[number - 1] : kFSNoValue; }

#define FS_FIELDS(F) F(text, DirectionText, directionText_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    // Hides the inherited describe, which would leave the direction text out of the stream.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // The values go first and the text last, the reverse of the point-numbered records, whose
        // text field leads. Swapping the two calls would misread stored records.
        describeNumbered(self, fields);
        describeFields(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
};
