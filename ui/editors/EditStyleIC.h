#pragma once
// Where the segments of a segmented editor lie in its text. Positions are
// pointers into the editor's text.
#include <cstdint>

#include "ui/editors/ConstraintIC.h"

class UIStringC;

class EditStyleIC {
public:
    virtual ~EditStyleIC() = default;
    virtual const UIStringC& getAllowedCharsAt(const char* position) = 0;
    virtual char getFillCharAt(const char* position) const = 0;
    virtual bool isSegmentBlankAt(const char* position) const = 0;
    virtual SegmentDescC* getSegmentAt(const char* position) const = 0;
    virtual SegmentDescC* getNextSegment(const char* position) const = 0;
    virtual const SegmentRangeC* getRangeAt(const char* position) const = 0;
    virtual int getOffsetInSegment(const char* position) const = 0;
    virtual bool insertAt(char c, char* position, bool before) = 0;
    virtual bool deleteAt(char* position) = 0;
    virtual bool isValid() const = 0;
    virtual std::uint16_t getSegmentCount() const = 0;
    virtual std::uint16_t getMaxLength() const = 0;
    virtual std::uint16_t getMinLength() const = 0;
    virtual int getSegmentIndex(const char* position) const = 0;
};
