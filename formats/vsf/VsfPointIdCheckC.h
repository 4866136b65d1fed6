#pragma once
// The point ids of one VSF export. A VSF line writes a point id in its
// numeric form, which peers read: a leading sign and the zeros and blanks
// after it go ("007" is written as "7", "-5" and "+5" both as "5"). The
// check counts the ids so changed, and refuses the line of a point whose id
// would be written as that of another point before it, so that no two points
// of the file share an id.
#include <cstdint>
#include <string>
#include <unordered_map>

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
    // Each written id, with the stored id it was changed from, or empty when it was written as stored:
    // one lookup a point.
    std::unordered_map<std::string, std::string> written_;
    std::uint32_t changedCount_ = 0;
    std::uint32_t leftOutCount_ = 0;
};
