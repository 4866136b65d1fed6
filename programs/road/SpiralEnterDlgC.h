#pragma once
// The radius, length and clothoid parameter of a spiral (two of them
// entered, the third computed), its turning direction and whether it starts
// or ends straight; the spiral is checked before the chainage entry follows.
#include "programs/road/RoadEntryDlgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SpiralEnterDlgC : public RoadEntryDlgC {
public:
    static constexpr std::int16_t kDialogId = 16380;
    enum IdT : std::int16_t {
        kComputedList = 16381,
        kRadiusField = 16382,
        kParameterField = 16383,
        kLengthField = 16384,
        kDirectionList = 16385,
        kTypeList = 16386,
        kSoftkeys = 16387,
        kNewElementKey = 16388,
        kAcceptKey = 16389,
    };
    // The items of the lists: what is computed, the turning direction, where the spiral is straight.
    // Texts 12804 to 12808 are the reference arc's staking keys, so these words follow the road's own
    // dialog texts.
    static constexpr std::int16_t kComputeLengthText = 12803;
    static constexpr std::int16_t kComputeParameterText = 16420;
    static constexpr std::int16_t kStraightAtStartText = 16421;
    static constexpr std::int16_t kStraightAtEndText = 16422;
    static constexpr std::int16_t kLeftText = 16423;
    static constexpr std::int16_t kRightText = 16424;

    explicit SpiralEnterDlgC(RoadApplC& program);
    ~SpiralEnterDlgC() override { close(); }
    bool isValid() override;

    bool computesLength() const { return computedList_.getSelectedTextId() == kComputeLengthText; }

private:
    DialogAdgC* newPreviousDialog() override;
    void handleUserCommand(CommandC** command) override;
    void chooseComputedValue();
    // The third value from the two entered; a negative or zero one is refused.
    void computeThirdValue();
    void accept(CommandC** command);

    CoordinateAdgC radiusField_;
    CoordinateAdgC lengthField_;
    CoordinateAdgC parameterField_;
    SelectionListAdgC directionList_{kDirectionList};
    SelectionListAdgC typeList_{kTypeList};
    SelectionListAdgC computedList_{kComputedList};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
