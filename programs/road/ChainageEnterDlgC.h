#pragma once
// The element's start and end point ids, its length and the chainage of its
// start; from here a new element begins, current points are measured against
// this one, or the stake-out parameters are entered.
#include "programs/road/RoadEntryDlgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class ChainageEnterDlgC : public RoadEntryDlgC {
public:
    static constexpr std::int16_t kDialogId = 16170;
    enum IdT : std::int16_t {
        kStartIdField = 16171,
        kEndIdField = 16172,
        kLengthField = 16173,
        kStartChainageField = 16174,
        kSoftkeys = 16175,
        kNewElementKey = 16176,
        kMeasureKey = 16177,
        kStakeoutKey = 16178,
    };

    explicit ChainageEnterDlgC(RoadApplC& program);
    ~ChainageEnterDlgC() override { close(); }
    bool isValid() override;

private:
    DialogAdgC* newPreviousDialog() override;
    void handleUserCommand(CommandC** command) override;
    // The start chainage record, when the ids and the chainage are there to store.
    void storeChainage();

    PointNoAdgC startIdField_;
    PointNoAdgC endIdField_;
    CoordinateAdgC lengthField_;
    CoordinateAdgC startChainageField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
