#pragma once
// The segments of an editor's text laid out from the right end, with the
// constraint of each; the editors ask it while the user types.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/editors/EditStyleIC.h"

class EditStyleC : public EditStyleIC {
public:
    static constexpr std::uint16_t kMaxSegments = 10;

    EditStyleC(char* textFirst, char* textLast, std::uint16_t segmentCount);

    // Both arrays hold segmentCount entries (null allowed) and stay the editor's.
    void setSegments(SegmentDescC** descriptors, ConstraintIC** constraints);

    const UIStringC& getAllowedCharsAt(const char* position) override;
    char getFillCharAt(const char* position) const override;
    bool isSegmentBlankAt(const char* position) const override;
    SegmentDescC* getSegmentAt(const char* position) const override;
    SegmentDescC* getNextSegment(const char* position) const override;
    const SegmentRangeC* getRangeAt(const char* position) const override;
    int getOffsetInSegment(const char* position) const override;
    bool insertAt(char c, char* position, bool before) override;
    bool deleteAt(char* position) override;
    bool isValid() const override;
    std::uint16_t getSegmentCount() const override { return segmentCount_; }
    std::uint16_t getMaxLength() const override;
    std::uint16_t getMinLength() const override;
    int getSegmentIndex(const char* position) const override;

    std::uint16_t getCurrentLength() const;
    // The range of segment index; an empty range for an index out of bounds.
    const SegmentRangeC& getRange(int index) const;
    SegmentDescC* getDescriptor(int index) const;
    ConstraintIC* getConstraint(int index) const;
    void layout();

private:
    bool holdsText(const char* position) const;
    // Takes the first cell of a segment out, even at the minimum length.
    void removeCell(int index, char* position);

    char* textFirst_;
    char* textLast_;
    std::uint16_t segmentCount_;
    SegmentDescC** descriptors_ = nullptr;
    ConstraintIC** constraints_ = nullptr;
    SegmentRangeC ranges_[kMaxSegments];
    UIStringC allowed_;
};
