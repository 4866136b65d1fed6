#pragma once
// The measuring dialog of the cylinder offset: the left and the right edge
// are taken with angles in one face, the aim direction halfway between them
// is shown as a live turn difference with a hint, and on the aim direction
// the distance to the cylinder's front is measured and the centre computed.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "programs/measure/OstDataC.h"
#include "jobdb/ProgramIds.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class OffsetMeasureApplC;

class CylinderOffsetMeasDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15750;
    enum FieldT : std::int16_t {
        kLeftHz = 15751,
        kRightHz = 15752,
        kSlopeDistance = 15753,
        kTurnDifference = 15754,
        kAdditionalDistance = 15755,
        kTurnHint = 15756,
        kSoftkeys = 15757,
        kLeftEdgeKey = 15758,
        kRightEdgeKey = 15759,
        kMeasureKey = 15760,
        kContinueKey = 15761,
        kEdmKey = 15762,
        kMeasureOnlyKey = 15763,
    };
    // The program number that the user keys hand to their functions.
    static constexpr int kUserKeyProgram = program_id::kCogo;
    // Edges closer than this (radians) are one and the same direction.
    static constexpr double kMinimumEdgeAngle = 0.000235619;
    // The telescope counts as on the aim direction within this turn (radians).
    static constexpr double kAimTolerance = 0.0001;

    explicit CylinderOffsetMeasDlgC(OffsetMeasureApplC* application);
    ~CylinderOffsetMeasDlgC() override { close(); }
    CylinderOffsetMeasDlgC(const CylinderOffsetMeasDlgC&) = delete;
    CylinderOffsetMeasDlgC& operator=(const CylinderOffsetMeasDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // The aim direction halfway from the left to the right edge (clockwise); false, with its box, when the
    // edges are too close or half a turn or more apart.
    bool computeAimDirection(double leftHz, double rightHz);
    // Both below or both above half a turn; a V of exactly half a turn is in neither face.
    static bool isSameFace(double firstV, double secondV);
    // The station of the instrument into the program's data; without a height the station has none.
    void readStation();
    // True when the distance may be measured; otherwise its box was shown.
    bool checkAim();

    double getLeftHz() const { return leftHz_; }
    double getRightHz() const { return rightHz_; }
    double getAimDirection() const { return aimDirection_; }
    double getTurnDifference() const { return turnDifference_; }
    double getSlopeDistance() const { return slopeDistance_; }
    const UIStringC& getTurnHint() const { return turnHint_; }

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void onAngles();
    void takeEdge(bool left);
    // Measures on the aim direction and computes the centre; true when a distance was measured.
    bool measureOnAim();
    void updateTurnDifference();
    void updateTurnHint();

    OffsetMeasureApplC* application_;
    double leftHz_ = HUGE_VAL;
    double rightHz_ = HUGE_VAL;
    double leftV_ = HUGE_VAL;
    double rightV_ = HUGE_VAL;
    double currentHz_ = HUGE_VAL;
    double currentV_ = HUGE_VAL;
    double aimDirection_ = HUGE_VAL;
    double turnDifference_ = HUGE_VAL;
    double slopeDistance_ = HUGE_VAL;
    double additionalDistance_;
    UIStringC turnHint_;
    CylinderMeasDataC measurement_;
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    AngleAdgC leftHzField_;
    AngleAdgC rightHzField_;
    DistanceAdgC slopeDistanceField_;
    AngleDifferenceAdgC turnDifferenceField_;
    DistanceAdgC additionalDistanceField_;
    StringAdgC turnHintField_;
    SoftkeysAdgC softkeys_;
};
