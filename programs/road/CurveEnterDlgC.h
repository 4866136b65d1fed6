#pragma once
// The radius and turning direction of a circular curve between the element's
// points; the curve is checked before the chainage entry follows.
#include "programs/road/RoadEntryDlgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CurveEnterDlgC : public RoadEntryDlgC {
public:
    static constexpr std::int16_t kDialogId = 16300;
    enum IdT : std::int16_t {
        kRadiusField = 16301,
        kDirectionList = 16302,
        kSoftkeys = 16303,
        kNewElementKey = 16304,
        kAcceptKey = 16305,
    };
    // The items of the direction list: turning left (0) and right (1).
    static constexpr std::int16_t kLeftText = 16423;
    static constexpr std::int16_t kRightText = 16424;

    explicit CurveEnterDlgC(RoadApplC& program);
    ~CurveEnterDlgC() override { close(); }
    bool isValid() override;

    // Whether the curve of the entered radius fits between the points: a
    // positive radius, an arc of at least 0.01, distinct points and a chord
    // (in space when both heights are known) of at most the diameter.
    bool isCurveValid();

private:
    DialogAdgC* newPreviousDialog() override;
    void handleUserCommand(CommandC** command) override;

    CoordinateAdgC radiusField_;
    SelectionListAdgC directionList_{kDirectionList};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
