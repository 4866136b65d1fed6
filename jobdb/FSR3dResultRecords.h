#pragma once
// Entered parameters and results of a three-dimensional road stake-out. No
// program of this system writes them; they are read from the measurement
// databases of jobs that hold them.
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

class FSR3dEnterC : public FSNumberedFieldsT<2, 4> {
public:
    static constexpr int kItemType = 68;
    // 0 left up, 1 left down, 2 right up, 3 right down.
    static constexpr std::int32_t kNoSide = 4;

    FSR3dEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F) F(i16<std::int32_t>, Side, side_, kNoSide)
#define FS_FIELDS_AFTER_VALUES(F)                                                                                      \
    /* A ratio; shown and exported as per cent. */                                                                     \
    F(f64, Slope, gradient_, 0)
    FS_FIELD_ACCESSORS(FS_FIELDS)
    FS_FIELD_ACCESSORS(FS_FIELDS_AFTER_VALUES)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeTexts(self, fields);
        describeFields(self, fields);
        describeValues(self, fields);
        FS_FIELDS_AFTER_VALUES(FS_FIELD_DESCRIBE)
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
    FS_FIELDS_AFTER_VALUES(FS_FIELD_MEMBER)
#undef FS_FIELDS
#undef FS_FIELDS_AFTER_VALUES
};

// The application sub id holds the result kind: 0 stake, 1 stake slope, 2 check, 3 check slope.
class FSR3dStakeCheckResultC : public FSNumberedFieldsT<0, 12> {
public:
    static constexpr int kItemType = 69;
    static constexpr int kValueCount = 12;
    // 0 left, 1 centre, 2 right.
    static constexpr std::int32_t kNoSide = 3;

    FSR3dStakeCheckResultC() : FSNumberedFieldsT(kItemType) {}
    explicit FSR3dStakeCheckResultC(int itemType) : FSNumberedFieldsT(itemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Values are numbered 1 to 12; the no-value double for another number.
    double getValue(int number) const;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(i8<std::int32_t>, Side, side_, kNoSide)
    FS_FIELD_ACCESSORS(FS_FIELDS)

protected:
    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        describeNumbered(self, fields);
    }
};

// Stores six of its base's values, the side code before the point id, and eight slope values.
class FSR3dSlopeResultC : public FSR3dStakeCheckResultC {
public:
    static constexpr int kItemType = 70;
    static constexpr int kSlopeValueCount = 8;

    FSR3dSlopeResultC() : FSR3dStakeCheckResultC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setSlopeValue1(double value) { setSlopeValue(1, value); }
    void setSlopeValue2(double value) { setSlopeValue(2, value); }
    void setSlopeValue3(double value) { setSlopeValue(3, value); }
    void setSlopeValue4(double value) { setSlopeValue(4, value); }
    void setSlopeValue5(double value) { setSlopeValue(5, value); }
    void setSlopeValue6(double value) { setSlopeValue(6, value); }
    void setSlopeValue7(double value) { setSlopeValue(7, value); }
    void setSlopeValue8(double value) { setSlopeValue(8, value); }
    // Numbered 1 to 8; the no-value double for another number.
    double getSlopeValue(int number) const;

private:
    void setSlopeValue(int number, double value)
    {
        markChanged();
        slopeValues_[number - 1] = value;
    }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.i8(self.side_);
        fields.text(self.pointId_);
        for (int number : {1, 4, 6, 8, 2, 5}) {
            fields.f64(self.values_[number - 1]);
        }
        for (int number = 2; number <= kSlopeValueCount; ++number) {
            fields.f64(self.slopeValues_[number - 1]);
        }
        fields.f64(self.slopeValues_[0]);
    }

    double slopeValues_[kSlopeValueCount] = {};
};
