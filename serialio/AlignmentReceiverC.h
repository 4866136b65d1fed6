#pragma once
// Takes the exchange lines of one road alignment apart and stores the
// alignment: the first line is the header (name and kind), the second the
// first point with the start chainage, and every further line closes the
// element that began at the line before it and starts the next one. The "EOP"
// line stores the end record. Used by the serial road transfer and by the
// road file import.
#include <cstdint>

#include "jobdb/FSR3dAlignmentRecords.h"

class AlignmentReceiverC {
public:
    // Header, first point and 200 elements; the line after them is refused.
    static constexpr std::int32_t kLimitLine = 202;
    static constexpr int kTypeTextChars = 30;

    AlignmentReceiverC();
    ~AlignmentReceiverC();
    AlignmentReceiverC(const AlignmentReceiverC&) = delete;
    AlignmentReceiverC& operator=(const AlignmentReceiverC&) = delete;

    // The words of the line into the temporary pool; counts the line.
    bool parseLine(const char* line);
    // The parsed line into the alignment; false on a missing word, a refused
    // name, an alignment that exists, a failed store or the element limit.
    bool storeLine();
    bool isSegmentLimitReached() const { return segmentLimitReached_ != 0; }
    static bool alignmentExists(const char* name, std::int32_t kind);

    std::int32_t getLineCount() const { return lineCount_; }
    const char* getAlignmentName() const { return header_.getJobName(); }

private:
    bool storeHeaderName();
    bool storeElement();
    bool takePointAndValues();
    bool readPoint(double& first, double& second) const;

    std::int32_t lineCount_ = 0;
    std::uint8_t nameWordSeen_ = 0;
    std::uint8_t unitsKnown_ = 0;
    FSR3dAlignmentC header_;
    double previousFirst_;
    double previousSecond_;
    double firstValue_;
    double secondValue_;
    double previousChainage_;
    char typeText_[kTypeTextChars + 1] = {};
    char units_[3] = {};
    std::uint8_t segmentLimitReached_ = 0;
    int valueStoreFlag_ = 1;
    // Elements are taken only into a header that was stored.
    std::uint8_t headerStored_ = 0;
};
