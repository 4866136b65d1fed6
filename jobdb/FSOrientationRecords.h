/*
 * Declares three record classes whose stream layout comes from field lists, from the
 * numbered-field bases, or from both. Each class passes its own item type to the base constructor
 * and declares write and read, which follow the same field order. That order is the stored format,
 * so moving, adding or removing a field changes how existing records are read.
 */
#pragma once
// How the horizontal circle was tied to the grid: the orientation target
// point, the orientation result that every later measurement links to, and
// the residuals of each target of a multi-point orientation.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSPointNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

class FSOrientationTargetPointC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 6;
    FSOrientationTargetPointC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

// Each row gives the stored kind, accessor name, member and initial value; the rows stand in
// stream order.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Code, code_, {})                                                                                           \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)                                                                                       \
    F(text, ExtensionText, extensionText_, {})                                                                         \
    F(f64, ExtensionValue, extensionValue_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// Combines named fields with two numbered values. The one-argument base constructor leaves both
// values at 0.0, not at a no-value marker.
class FSOrientationResultC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 7;
    // The Method field holds one of these numbers in a single byte and starts at 0, which is
    // kUnknown. The numbers are stored, so renumbering would change the meaning of existing
    // records.
    enum Method : int { kUnknown = 0, kKnownAzimuth = 1, kKnownBacksight = 2, kResection = 3 };

    FSOrientationResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(f64, Orientation, orientation_, 0.0)                                                                             \
    /* Set when the orientation was taken in telescope face 0. */                                                      \
    F(statusByte, Status, status_, 1)                                                                                  \
    F(i16<std::int16_t>, NumOfPoints, numOfPoints_, 0)
// Kept in a list of its own because this field follows the numbered values in the stream, while
// the first list comes before them.
#define FS_FIELDS_AFTER_VALUES(F) F(u8<std::uint8_t>, Method, method_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    // Hides the inherited describe, which would cover the two values alone. The resulting order is
    // point id, orientation, status, number of points, value 1, value 2, method.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        describeNumbered(self, fields);
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    // Expanded from the same lists as the accessors, so both lists must stay defined up to here.
    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};

// Point id followed by three values. The inherited describe already covers this shape, and
// accessors from value 4 upwards are not available because their requires clauses fail.
class FSOrientationResidualC : public FSPointNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 8;
    FSOrientationResidualC() : FSPointNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};
