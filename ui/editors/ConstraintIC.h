#pragma once
// What an editor knows about one segment of its text, and the rule that says
// which characters may stand in it.
#include <cstdint>

class UIStringC;

// One segment of a segmented editor's text; owned by the editor.
class SegmentDescC {
public:
    static constexpr std::uint16_t kFixed = 1;   // nothing can be typed, it neither grows nor shrinks
    static constexpr std::uint16_t kSkipped = 2; // the cursor passes over it

    void initSegment(std::uint16_t index, std::uint16_t minimumLength, std::uint16_t maximumLength);
    bool isSegmentValid(bool strict = true) const;

    std::uint16_t getIndex() const { return index_; }
    std::uint16_t getCurrentLength() const { return currentLength_; }
    std::uint16_t getMinLength() const { return minimumLength_; }
    std::uint16_t getMaxLength() const { return maximumLength_; }
    std::uint16_t getFlags() const { return flags_; }
    bool isFixed() const { return (flags_ & kFixed) != 0; }
    bool isSkipped() const { return (flags_ & kSkipped) != 0; }
    void setCurrentLength(std::uint16_t length)
    {
        currentLength_ = length;
        enabled_ = 1;
    }
    void addFlags(std::uint16_t flags)
    {
        flags_ = static_cast<std::uint16_t>(flags_ | flags);
        enabled_ = 1;
    }

private:
    std::uint16_t index_ = 0;
    std::uint16_t kind_ = 0; // only ever tested: a descriptor is valid while it is below 2
    std::uint16_t flags_ = 0;
    std::uint16_t minimumLength_ = 0;
    std::uint16_t maximumLength_ = 0;
    std::uint16_t currentLength_ = 0;
    std::uint8_t enabled_ = 1;
};

// The cells of one segment in the text; both null while the segment has no length.
struct SegmentRangeC {
    char* first = nullptr;
    char* last = nullptr;

    int length() const { return first == nullptr || last == nullptr ? -1 : static_cast<int>(last - first + 1); }
    bool holds(const char* position) const
    {
        return first != nullptr && last != nullptr && position >= first && position <= last;
    }
    int offsetInRange(const char* position) const
    {
        return holds(position) ? static_cast<int>(position - first) : -1;
    }
};

class ConstraintIC {
public:
    virtual ~ConstraintIC() = default;
    // The characters that may stand at position (an offset in the segment).
    virtual void getAllowedChars(UIStringC& allowed, int position, const SegmentRangeC& range) const = 0;
    virtual bool isTextValid(const SegmentRangeC& range) const = 0;
    virtual char getFillChar(int position, const SegmentRangeC& range) const = 0;
    virtual bool isBlank(const SegmentRangeC& range) const = 0;
    virtual bool isValid() const = 0;
    // Whether the segment's text may stand while placesToCome digits can still
    // be typed after it (each one pushing it a place left).
    virtual bool admitsEntry(const SegmentRangeC& range, int placesToCome) const
    {
        return placesToCome >= 0 && isTextValid(range);
    }
};
