#pragma once
// The data manager's boxes that other programs show.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/RootNotices.h"

// Stand-in for the storage boxes until the data manager is built: each runs as a root notice.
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

// The data was deleted; closes by itself after 800 ms.
class DamDataDeletedDlgC : public SurveyBoxT<7055, kNone, kNone, kNone, false, 800> {};
// The data could not be deleted; key 7027 closes it.
class DamDataNotDeletedDlgC : public SurveyBoxT<7025, 7026, 7027, kNone, true, 0> {};
