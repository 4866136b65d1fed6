#pragma once
// Known points, kept apart from the measurements in the fixed-point database
// of a job: the fixed point and, on instruments with the extended point kind,
// the extended fixed point with a second height and a description. Both carry
// their own job name (not in the stream), filled from the key on load.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSFixedPointC : public FSItemC {
public:
    static constexpr int kItemType = 18;
    FSFixedPointC() : FSFixedPointC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;
    // Checks and normalises the point before it is stored: a height point
    // loses its plan coordinates, a plan point its height.
    virtual bool validate();
    // Rewrites the stored row in the fixed-point database of the point's job.
    virtual bool replace();

    void setPointIdW(const wchar_t* text) { markChanged(); copyWide(pointId_, text); }
    void setCodeW(const wchar_t* text) { markChanged(); copyWide(code_, text); }
    bool setJobName(const char* name);
    const char* getJobName() const { return jobName_; }

#define FS_FIELDS(F)                                                                                                   \
    F(text, PointId, pointId_, {})                                                                                     \
    F(i8<int>, PointClass, pointClass_, 0)                                                                             \
    F(f64, East, east_, kFSNoValue)                                                                                    \
    F(f64, North, north_, kFSNoValue)                                                                                  \
    F(f64, Height, height_, kFSNoValue)                                                                                \
    F(text, Code, code_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS

protected:
    explicit FSFixedPointC(int itemType) : FSItemC(itemType) {}
    // The stream after the item type byte, for the extended point to continue.
    bool readOwnFields(FSIStrStreamC& stream);

private:
    static void copyWide(char (&field)[kTextSize], const wchar_t* text);

    char jobName_[kTextSize] = {};
};

class FSUgtFixedPointC : public FSFixedPointC {
public:
    static constexpr int kItemType = 52;
    FSUgtFixedPointC() : FSFixedPointC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F)                                                                                                   \
    F(f64, UgtHeight, ugtHeight_, kFSNoValue)                                                                          \
    F(text, Description, description_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};
