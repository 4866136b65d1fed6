/*
 * Both limits belong to the range. A text is judged either as it stands or by the numbers it can
 * still become.
 */
#pragma once
// Keeps an integer segment between a minimum and a maximum, digit by digit.
#include <cstdint>

#include "ui/editors/ConstraintIC.h"

class NumConstraintC : public ConstraintIC {
public:
    static constexpr std::int32_t kLargest = 999999999; // nine "9" characters

    NumConstraintC() = default;
    NumConstraintC(std::int32_t minimum, std::int32_t maximum) : minimum_(minimum), maximum_(maximum) {}

    void getAllowedChars(UIStringC& allowed, int position, const SegmentRangeC& range) const override;
    bool isTextValid(const SegmentRangeC& range) const override;
    char getFillChar(int position, const SegmentRangeC& range) const override;
    bool isBlank(const SegmentRangeC& range) const override;
    // Looks at the limits, not at a text; reversed limits make the whole editor invalid.
    bool isValid() const override { return minimum_ <= maximum_; }
    // With one place to come, 3 stands for 3 or for 30 to 39, so limits of 30 and 50 admit it.
    bool admitsEntry(const SegmentRangeC& range, int placesToCome) const override;

    std::int32_t getMaximum() const { return maximum_; }

private:
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = kLargest;
};
