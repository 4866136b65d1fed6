#pragma once
// The line definition of the reference line: the two base point ids, the
// line between them (plan length, height difference, slope length, grade in
// percent and as a ratio, bearing), the four values that move the line (a
// shift along, a shift across, a height shift, a rotation) and the height
// mode by which heights are later compared with the line. Its soft keys lead
// to measuring, stake-out, grid, segments and a new line; the program takes
// the entered values into the model when it leaves towards one of them.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/GradeAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineModelC;

// The grade as a ratio: "-:-" without a length or height, q:1 when the line is
// level or steeper than 45 degrees, else 1:(1/q); q carries the sign.
void formatRefLineRatio(UIStringC& text, double planLength, double heightDifference);
// The height mode that the base points' heights allow, from the current mode
// and the text id of the item chosen in the list.
std::int32_t checkedRefLineHeightMode(std::int32_t mode, std::int16_t selectedTextId, bool firstHasHeight,
                                      bool secondHasHeight);

class RLiRefDefDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5620;
    enum FieldT : std::int16_t {
        kBasePoint1 = 5621,
        kBasePoint2 = 5622,
        kShiftAcross = 5623,
        kShiftAlong = 5624,
        kHeightShift = 5625,
        kRotation = 5626,
        kPlanLength = 5627,
        kHeightMode = 5628,
        kSoftkeys = 5629,
        kRatio = 5637,
        kGrade = 5638,
        kSlopeLength = 5639,
        kHeightDifference = 5640,
        kBearing = 5641,
    };
    enum KeyT : std::int16_t {
        kNewLineKey = 5630,
        kMeasureKey = 5631,
        kStakeoutKey = 5632,
        kZeroKey = 5633,
        kGridKey = 5634,
        kSegmentsKey = 5635,
        kBackKey = 5636,
    };
    // The list's items by height mode 0 to 3.
    static constexpr std::int16_t kFirstModeTextId = 115;

    explicit RLiRefDefDlgC(RefLineModelC& model);
    ~RLiRefDefDlgC() override;
    RLiRefDefDlgC(const RLiRefDefDlgC&) = delete;
    RLiRefDefDlgC& operator=(const RLiRefDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override { return refresh(); }
    virtual bool refresh();
    void onOpened() override;
    void onClosing() override {}

    void computeLineFigures();
    void applyHeightMode();
    void checkHeightMode();

    double getRotation() const { return rotation_; }
    double getShiftAlong() const { return shiftAlong_; }
    double getShiftAcross() const { return shiftAcross_; }
    double getHeightShift() const { return heightShift_; }
    double getPlanLength() const { return planLength_; }
    double getGrade() const { return grade_; }
    double getSlopeLength() const { return slopeLength_; }
    double getBearing() const { return bearing_; }
    const UIStringC& getRatioText() const { return ratioText_; }
    SelectionListAdgC& getHeightModeField() { return heightModeField_; }

private:
    void zeroShifts();

    UIStringC basePoint1Id_;
    UIStringC basePoint2Id_;
    double shiftAcross_ = 0.0;
    double shiftAlong_ = 0.0;
    double heightShift_ = 0.0;
    double savedHeightShift_ = 0.0;
    double rotation_ = 0.0;
    double planLength_;
    double heightDifference_;
    double slopeLength_;
    double grade_;
    double bearing_;
    UIStringC ratioText_;
    RefLineModelC& model_;
    UserCmdC prototype_{CommandC::User, 0};

    PointNoAdgC basePoint1Field_;
    PointNoAdgC basePoint2Field_;
    DistanceAdgC shiftAcrossField_;
    DistanceAdgC shiftAlongField_;
    DistanceAdgC heightShiftField_;
    AngleAdgC rotationField_;
    DistanceAdgC planLengthField_;
    SelectionListAdgC heightModeField_{kHeightMode};
    StringAdgC ratioField_;
    GradeAdgC gradeField_;
    DistanceAdgC slopeLengthField_;
    DistanceAdgC heightDifferenceField_;
    AngleAdgC bearingField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
