#pragma once
// The point ids of one VSF export. A VSF line writes a point id in its
// numeric form, which peers read: a leading sign and the zeros and blanks
// after it go ("007" is written as "7", "-5" and "+5" both as "5"). The
// check counts the ids so changed, and refuses the line of a point whose id
// would be written as that of another point before it, so that no two points
// of the file share an id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VsfPointIdCheckC {
public:
    // Whether the line of the point id last stored for a VSF line may be written; a refused line is
    // counted as left out.
    bool admitLastPointId();
    void reset();

    // The ids written otherwise than stored, each counted once.
    std::uint32_t getChangedCount() const { return changedCount_; }
    // The lines refused.
    std::uint32_t getLeftOutCount() const { return leftOutCount_; }

private:
    // A written id, and the stored id it was changed from (empty when it was written as stored), as
    // places in the texts.
    struct EntryT {
        std::uint64_t hash;
        std::uint32_t writtenAt;
        std::uint32_t writtenLength;
        std::uint32_t storedAt;
        std::uint32_t storedLength;
    };

    std::string_view textAt(std::uint32_t at, std::uint32_t length) const { return {texts_.data() + at, length}; }
    // The slot of the written id: the one that holds it, or the free one where it goes.
    std::size_t slotOf(std::string_view written, std::uint64_t hash) const;
    void grow();

    // Every point of an export passes here: the ids are kept in one text and found through a table of
    // open slots (each the number of its entry, 0 when free), without an allocation a point.
    std::string texts_;
    std::vector<EntryT> entries_;
    std::vector<std::uint32_t> slots_;
    std::uint32_t changedCount_ = 0;
    std::uint32_t leftOutCount_ = 0;
};
