#pragma once
// The definition of a road element by element: the start point, the element
// menu that shows where the next element begins, the straight, arc and
// spiral (each stored at once as an element record, or changing the stored
// element that the element browser hands over), the centre and side menu and
// the pile spacing.
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignDataC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"

class J9RodLevelStartPDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22140;
    enum IdT : std::int16_t {
        kChainageField = 22141,
        kNorthField = 22142,
        kEastField = 22143,
        kDirectionField = 22144,
        kBar = 22145,
        kLeaveKey = 22146,
        kStoreKey = 22147,
    };
    explicit J9RodLevelStartPDlgC(J9RoadApplC& program);
    ~J9RodLevelStartPDlgC() override { close(); }
    bool isValid() override;

    bool isStartPointValid() const;
    double east = roaddesign::kNoValue;
    double north = roaddesign::kNoValue;
    double chainage = roaddesign::kNoValue;
    double direction = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    // 1 when the start point was stored (or the edited one replaced).
    int storeStartPoint();
    void setRunningStart();

    AngleResolutionGuardC resolution_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC chainageField_;
    AngleAdgC directionField_;
};

class J9RodLevelExistEleDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22210;
    enum IdT : std::int16_t {
        kChainageField = 22211,
        kDirectionField = 22212,
        kNorthField = 22213,
        kEastField = 22214,
        kBar = 22215,
        kStraightKey = 22216,
        kArcKey = 22217,
        kSpiralKey = 22218,
        kCentreSideKey = 22219,
        kElementNumberField = 22220,
    };
    explicit J9RodLevelExistEleDlgC(J9RoadApplC& program);
    ~J9RodLevelExistEleDlgC() override { close(); }
    bool isValid() override;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    AngleResolutionGuardC resolution_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC chainageField_;
    AngleAdgC directionField_;
    NumericAdgC elementNumberField_;
};

// The straight, arc and spiral: a new element is checked, its end computed
// from the running start and stored; an edited one is replaced and the chain
// of elements computed again.
class J9RodElementDlgBaseC : public J9RoadDlgBaseC {
public:
    // The element as entered, starting at the running start.
    virtual RoadElementT enteredElement() const = 0;
    virtual bool areValuesValid() const = 0;

protected:
    J9RodElementDlgBaseC(std::int16_t dialogId, std::int16_t barId, std::int16_t leaveKey, std::int16_t storeKey,
                         J9RoadApplC& program);
    void onSoftKey(std::int16_t key, CommandC** command) override;
    // The record of the edited element, loaded; false when it cannot be.
    bool loadEditedRecord(FSRoadDefC& record) const;
    bool isEditing() const;

private:
    // 1 when stored or replaced.
    int storeElement();

    std::int16_t leaveKey_;
    std::int16_t storeKey_;
};

class J9RodLevelStraightDlgC : public J9RodElementDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22150;
    enum IdT : std::int16_t { kLengthField = 22151, kBar = 22152, kLeaveKey = 22153, kStoreKey = 22154 };
    explicit J9RodLevelStraightDlgC(J9RoadApplC& program);
    ~J9RodLevelStraightDlgC() override { close(); }
    bool isValid() override { return J9RodElementDlgBaseC::isValid() && lengthField_.isValid(); }
    RoadElementT enteredElement() const override;
    bool areValuesValid() const override;

    double length = roaddesign::kNoValue;

private:
    DistanceAdgC lengthField_;
};

class J9RodLevelCurveDlgC : public J9RodElementDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22160;
    enum IdT : std::int16_t {
        kRadiusField = 22161,
        kLengthField = 22162,
        kBar = 22163,
        kLeaveKey = 22164,
        kStoreKey = 22165,
    };
    explicit J9RodLevelCurveDlgC(J9RoadApplC& program);
    ~J9RodLevelCurveDlgC() override { close(); }
    bool isValid() override;
    RoadElementT enteredElement() const override;
    bool areValuesValid() const override;

    // Negative turns left.
    double radius = roaddesign::kNoValue;
    double length = roaddesign::kNoValue;

private:
    CoordinateAdgC radiusField_;
    DistanceAdgC lengthField_;
};

class J9RodLevelSpiralDlgC : public J9RodElementDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22170;
    enum IdT : std::int16_t {
        kLengthField = 22171,
        kStartRadiusField = 22172,
        kEndRadiusField = 22173,
        kBar = 22174,
        kLeaveKey = 22175,
        kStoreKey = 22176,
    };
    explicit J9RodLevelSpiralDlgC(J9RoadApplC& program);
    ~J9RodLevelSpiralDlgC() override { close(); }
    bool isValid() override;
    RoadElementT enteredElement() const override;
    bool areValuesValid() const override;

    // Signed: a negative radius turns left; 99999999.999 is infinite.
    double startRadius = roaddesign::kEnteredInfiniteRadius;
    double endRadius = roaddesign::kEnteredInfiniteRadius;
    double length = roaddesign::kNoValue;

private:
    CoordinateAdgC startRadiusField_;
    CoordinateAdgC endRadiusField_;
    DistanceAdgC lengthField_;
};

class J9RodLevelCenterSideDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22230;
    enum IdT : std::int16_t { kBar = 22231, kPileSpacingKey = 22232, kBackKey = 22235 };
    explicit J9RodLevelCenterSideDlgC(J9RoadApplC& program);
    ~J9RodLevelCenterSideDlgC() override { close(); }

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;
};

class J9RodLevelPileSpacingDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22200;
    enum IdT : std::int16_t { kSpacingField = 22201, kBar = 22202, kLeaveKey = 22203, kStoreKey = 22204 };
    explicit J9RodLevelPileSpacingDlgC(J9RoadApplC& program);
    ~J9RodLevelPileSpacingDlgC() override { close(); }
    bool isValid() override { return J9RoadDlgBaseC::isValid() && spacingField_.isValid(); }

    double spacing = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    DistanceAdgC spacingField_;
};

// Stores the job's pile spacing, or changes the one it holds; 1 when a new record was stored, 2 when one changed.
int storeJobPileSpacing(const UIStringC& jobName, double spacing);
