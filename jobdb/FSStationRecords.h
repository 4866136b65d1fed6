/*
 * Lays out the records of an instrument setup as field tables and numbered values. A class with
 * own fields either takes its whole layout from one table, or combines a table with numbered
 * values in describe(), where the order of the calls is the order on the stream. The item type
 * constant tells the record kinds apart in storage, which is why classes with the same layout
 * still carry different numbers.
 */
#pragma once
// How the instrument was set up: the station record that every measurement
// links to, and the target, result and residual records of the free-station
// and height-transfer programs. All live in the job's measurement database.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

class FSStationC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 2;
    FSStationC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

// StationNr doubles as the text id of the record. A row inserted in the middle of this table
// shifts the fields after it, so records already stored would no longer match.
#define FS_FIELDS(F)                                                                                                   \
    F(text, StationNr, stationNr_, {})                                                                                 \
    F(text, Description, description_, {})                                                                             \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)                                                                                       \
    F(f64, InstrumentHeight, instrumentHeight_, 0.0)                                                                   \
    F(f64, ExtensionValue, extensionValue_, 0.0)                                                                       \
    F(text, ExtensionText, extensionText_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

// The target points of a free station (3) and of a height transfer (64) share one layout.
class FSSetupTargetPointC : public FSFieldbookItemC {
public:
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

protected:
    // Protected, since the layout alone has no item type: the two derived classes supply 3 or 64.
    explicit FSSetupTargetPointC(int itemType) : FSFieldbookItemC(itemType) {}

// PointId also serves as the text id, for both derived classes.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(text, Code, code_, {})                                                                                           \
    F(text, SetupText, setupText_, {})                                                                                 \
    F(f64, East, east_, 0.0)                                                                                           \
    F(f64, North, north_, 0.0)                                                                                         \
    F(f64, Height, height_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};

class FSFreeStationTargetPointC : public FSSetupTargetPointC {
public:
    static constexpr int kItemType = 3;
    FSFreeStationTargetPointC() : FSSetupTargetPointC(kItemType) {}
};

// Adds nothing but its item type, so that these targets can be selected apart from those of a free
// station.
class FSHeightTransferTargetPointC : public FSSetupTargetPointC {
public:
    static constexpr int kItemType = 64;
    FSHeightTransferTargetPointC() : FSSetupTargetPointC(kItemType) {}
};

// Adds no fields to the four numbered values, so it needs no table and no describe() of its own.
class FSStationResultC : public FSNumberedFieldsT<0, 4> {
public:
    static constexpr int kItemType = 4;
    FSStationResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

class FSStationResidualC : public FSNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 5;
    FSStationResidualC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

// A table of one row still supplies the accessor, the member and the describing code of the point
// id.
#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // The numbered values come first and the point id last; swapping these calls would change
        // the stored layout.
        describeNumbered(self, fields);
        describeFields(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
};

// Has the same two numbered values as the residual record below but no point id; the item type
// keeps the two apart.
class FSHeightTransferResultC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 65;
    FSHeightTransferResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Built like FSStationResidualC, with two numbered values instead of six.
class FSHeightTransferResidualC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 66;
    FSHeightTransferResidualC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})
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
};
