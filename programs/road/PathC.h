#pragma once
// The ordered elements of one plane of an alignment, with the chainage of the
// first real element's start, the total length and a cursor. A path that
// begins and ends with a lead line (99999999.999 long) counts its chainages
// and its length without them.
#include <array>
#include <cstdint>
#include <memory>

#include "programs/road/SegmentC.h"
#include "shell/resources/UIStringC.h"

class PathC {
public:
    static constexpr std::uint16_t kCapacity = 202;

    PathC() = default;
    virtual ~PathC() = default;
    PathC(const PathC&) = delete;
    PathC& operator=(const PathC&) = delete;

    // 0 horizontal, 1 vertical; 2 until set. Passed to every element call.
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    double getStartChainage() const { return startChainage_; }
    void setStartChainage(double chainage) { startChainage_ = chainage; }
    const UIStringC& getName() const { return name_; }
    void setName(const UIStringC& name) { name_ = name; }

    // Adds the element after the last one, the cursor on it; false when the
    // path is full or no element is given (a refused element is deleted).
    bool append(std::unique_ptr<SegmentC> element);
    // Puts the element at the index (0 to 201) in place of the one there,
    // which is deleted; count, last and cursor stay. The new total length.
    double replaceAt(std::unique_ptr<SegmentC> element, std::uint16_t index);
    // Deletes every element; cursor, counts, start chainage and total length 0, the name empty.
    void clear();

    std::uint16_t getCount() const { return count_; }
    // The element at the cursor; null past the end.
    SegmentC* getCurrent() const;
    SegmentC* getAt(std::uint16_t index) const { return index < kCapacity ? elements_[index].get() : nullptr; }
    // False at (or past) the end; the cursor may so reach count, past the end.
    bool next();
    bool previous();
    bool isPastEnd() const { return cursor_ >= count_; }
    bool isAtFirst() const { return cursor_ <= first_; }
    void goToFirst() { cursor_ = first_; }
    void goToLast() { cursor_ = last_; }
    std::uint16_t getCurrentIndex() const { return cursor_; }
    bool setCurrentIndex(std::uint16_t index);

    // Element 0 is a lead line: its length is 99999999.999 within 0.001.
    bool hasLeadLines() const;
    // The total length without the two lead lines.
    double getLength() const;
    // The element of the chainage, the cursor on it; a chainage at an
    // element's end belongs to the next. With lead lines a chainage before
    // the start lies on the lead-in line. Null when no element holds it.
    SegmentC* findAtChainage(double chainage);
    // The chainage at the start of the element at the cursor.
    double getCurrentStartChainage() const;

private:
    UIStringC name_;
    int mode_ = 2;
    std::array<std::unique_ptr<SegmentC>, kCapacity> elements_;
    std::uint16_t cursor_ = 0;
    std::uint16_t last_ = 0;
    std::uint16_t count_ = 0;
    std::uint16_t first_ = 0;
    double startChainage_ = 0.0;
    double totalLength_ = 0.0;
};
