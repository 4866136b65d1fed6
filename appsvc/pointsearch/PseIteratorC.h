#pragma once
// The cursor of a point search: the record cursor over the point-bearing
// record kinds, restricted by job and by a point-id pattern of at most 16
// characters ("*" is the wildcard; "*" alone or an empty pattern means any id).
// It has no content-type restriction, so the measurement and the fixed-point
// databases of a job are both searched.
#include <cstdint>

#include "jobdb/FSItemIteratorC.h"

class PseIteratorC : public FSItemIteratorC {
public:
    static constexpr std::uint32_t kPatternMax = 16;

    // Bits of a kind mask and the item type each stands for.
    enum KindBitT : std::uint32_t {
        kMeasurementBit = 1,     // 10
        kStationBit = 2,         // 2
        kHiddenTargetBit = 4,    // 67
        kFixedPointBit = 8,      // 18
        kUgtTargetPointBit = 16, // 49, only with the extended point kinds
        kUgtFixedPointBit = 32,  // 52, only with the extended point kinds
    };

    // Measurements and fixed points (and extended fixed points where the instrument has them).
    PseIteratorC();
    ~PseIteratorC() override;

    bool first(bool goToLast) override;
    // Without any item type (the extended kinds alone on an instrument without
    // them) the cursor matches nothing, instead of every record of the job.
    std::int32_t getCount() override;

    // The kind mask of a search mode 0..4; false (mask untouched) for any other mode.
    static bool kindMaskOfMode(int mode, std::uint32_t& mask);
    // Applies the mode's kind mask; a mode outside 0..4 changes nothing.
    void applySearchMode(int mode);
    void setItemKinds(std::uint32_t kindMask);

    // No current record; the count is recomputed on the next walk.
    void reset();
    void setPointIdPattern(const char* pattern);
    void clearPointIdPattern();
    bool searchInJob(const char* jobName, const char* pattern);
    bool searchAllJobs(const char* pattern);
    bool restartInJob(const char* jobName, bool fromEnd);
    void toFirst();
    void toLast();

private:
    std::uint8_t patternSet_ = 0;
    std::uint32_t patternLength_ = 0;
    char pattern_[kPatternMax + 1] = {};
};
