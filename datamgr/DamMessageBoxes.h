#pragma once
// Stand-in for the data manager's storage boxes until they are built: each runs as a root notice.
#include <cstdint>

#include "shell/RootNotices.h"

class DamMemoryFullDlgC {
public:
    int doModal() { return showRootNotice(RootNoticeT::MemoryFull); }
};

// The fill ratio (0 to 1) as a bar, with the lower bound of free records as the warning limit.
class DamFSStsDlgC {
public:
    DamFSStsDlgC(double fillRatio, std::int32_t lowerBound) : fillRatio_(fillRatio), lowerBound_(lowerBound) {}
    int doModal() { return showRootNotice(RootNoticeT::StorageStatus, lowerBound_, fillRatio_); }

private:
    double fillRatio_;
    std::int32_t lowerBound_;
};
