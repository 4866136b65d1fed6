#pragma once
// The stake-out parameters of the element: the first stake chainage, the
// left and right offsets of the stake lines, the interval between stake
// points and the design height; checked before the staking dialog follows.
#include "programs/road/RoadEntryDlgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StOutEnterDlgC : public RoadEntryDlgC {
public:
    static constexpr std::int16_t kDialogId = 16250;
    enum IdT : std::int16_t {
        kStakeStartField = 16251,
        kLeftOffsetField = 16252,
        kRightOffsetField = 16253,
        kIntervalField = 16254,
        kDesignHeightField = 16255,
        kSoftkeys = 16256,
        kBackKey = 16257,
        kClearKey = 16258,
        kStakeKey = 16259,
    };

    explicit StOutEnterDlgC(RoadApplC& program);
    ~StOutEnterDlgC() override { close(); }
    bool isValid() override;
    // With an interval entered the focus is on it.
    void onOpened() override;

private:
    DialogAdgC* newPreviousDialog() override;
    void handleUserCommand(CommandC** command) override;
    // The range box for a first stake chainage outside the element; true when it was cleared.
    bool askRange();
    void stake(CommandC** command);

    CoordinateAdgC stakeStartField_;
    DistanceAdgC leftOffsetField_;
    DistanceAdgC rightOffsetField_;
    DistanceAdgC intervalField_;
    DistanceAdgC designHeightField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
