#pragma once
// A traverse tolerance set. The sets that the tolerance settings manage live in the
// tolerance database (the job "Tolerance" of content type 5); a set can also be stored into
// a job's measurement database, where the newest one is that job's set.
#include <cmath>
#include <cstdint>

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

    void setAngleTolerance(double value) { markChanged(); angleTolerance_ = value; }
    void setDistanceTolerance(double value) { markChanged(); distanceTolerance_ = value; }
    void setHeightTolerance(double value) { markChanged(); heightTolerance_ = value; }
    void setFirstCount(int value) { markChanged(); firstCount_ = static_cast<std::int16_t>(value); }
    void setSecondCount(int value) { markChanged(); secondCount_ = static_cast<std::int16_t>(value); }
    void setName(const char* text) { markChanged(); fsCopyText(name_, text); }

    double getAngleTolerance() const { return angleTolerance_; }
    double getDistanceTolerance() const { return distanceTolerance_; }
    double getHeightTolerance() const { return heightTolerance_; }
    int getFirstCount() const { return firstCount_; }
    int getSecondCount() const { return secondCount_; }
    const char* getName() const { return name_; }

    // Stores the set among the instrument's tolerance sets (the job "Tolerance").
    bool storeTolerance();
    // Deletes every tolerance set of the instrument.
    static bool deleteAll();

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.angleTolerance_);
        fields.f64(self.distanceTolerance_);
        fields.f64(self.heightTolerance_);
        fields.i16(self.firstCount_);
        fields.i16(self.secondCount_);
        fields.text(self.name_);
    }

    double angleTolerance_ = kFSNoValue;
    double distanceTolerance_ = kFSNoValue;
    double heightTolerance_ = kFSNoValue;
    std::int16_t firstCount_ = 0;
    std::int16_t secondCount_ = 0;
    char name_[kTextSize] = {};
};
