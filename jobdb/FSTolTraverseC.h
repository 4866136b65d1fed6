#pragma once
// A traverse tolerance set. The sets that the tolerance settings manage live in the
// tolerance database (the job "Tolerance" of content type 5); a set can also be stored into
// a job's measurement database, where the newest one is that job's set.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

inline constexpr const char* kFSToleranceJobName = "Tolerance";

// A named traverse tolerance set; its name is its text id.
class FSTolTraverseC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 48;
    FSTolTraverseC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    // Stores the set among the instrument's tolerance sets (the job "Tolerance").
    bool storeTolerance();
    // Deletes every tolerance set of the instrument.
    static bool deleteAll();

#define FS_FIELDS(F)                                                                                                   \
    F(f64, AngleTolerance, angleTolerance_, kFSNoValue)                                                                \
    F(f64, DistanceTolerance, distanceTolerance_, kFSNoValue)                                                          \
    F(f64, HeightTolerance, heightTolerance_, kFSNoValue)                                                              \
    F(i16<std::int16_t>, FirstCount, firstCount_, 0)                                                                   \
    F(i16<std::int16_t>, SecondCount, secondCount_, 0)                                                                 \
    F(text, Name, name_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};
