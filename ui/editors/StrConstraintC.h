#pragma once
// Admits a fixed set of characters (a sign, a decimal point).
#include "ui/editors/ConstraintIC.h"

class StrConstraintC : public ConstraintIC {
public:
    // The text is not copied: it must outlive the constraint.
    explicit StrConstraintC(const char* allowed) : allowed_(allowed) {}
    void setAllowedChars(const char* allowed) { allowed_ = allowed; }

    void getAllowedChars(UIStringC& allowed, int position, const SegmentRangeC& range) const override;
    bool isTextValid(const SegmentRangeC& range) const override;
    char getFillChar(int position, const SegmentRangeC& range) const override;
    bool isBlank(const SegmentRangeC& range) const override;
    bool isValid() const override { return true; }

private:
    const char* allowed_;
};
