/*
 * Shows the figures of the line between two base points and controls which height the line refers
 * to. On opening, the figures are computed from the model's points and the height mode is checked
 * against the heights those points really have. A later choice of mode runs through the same
 * check, so the list, the stored mode and the height shift field change together. The plan length
 * is also written to the model, where the segment dialog picks it up. The zero key clears shifts
 * and rotation in both dialog and model.
 */
#include "programs/stakeout/RLiRefDefDlgC.h"

#include <cmath>

#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "shell/EventC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
constexpr double kNoValue = HUGE_VAL;
// A height mode serves as index into this table and as position in the selection list, so the
// order here must follow the mode values from kHeightToBasePoint1 to kNoHeight.
constexpr std::int16_t kModeTexts[] = {115, 116, 117, 118};

bool known(double value) { return value != kNoValue; }
} // namespace

// The smaller side is written as 1. Plan length 50 with height difference 2 gives "1:25.000", and
// plan length 2 with height difference 5 gives "2.500:1". A height difference near zero takes the
// first form as well, which avoids dividing by a zero ratio.
void formatRefLineRatio(UIStringC& text, double planLength, double heightDifference)
{
    const double a = planLength;
    const double b = heightDifference;
    // A line without plan length has no ratio either.
    if (!known(a) || !known(b) || a == 0.0) {
        text = UIStringC("-:-");
        return;
    }
    const double q = b / a;
    if (std::fabs(b) >= std::fabs(a) || std::fabs(b) < 1e-7) {
        text.format("%.3f:1", q);
    } else {
        text.format("1:%.3f", 1.0 / q);
    }
}

// Returns a mode the available heights can support. With a height at the first point only,
// choosing the second point's height yields kNoHeight and any other choice the first point's. With
// a height at the second point only, choosing the first point's height moves on to the second's,
// and any other choice yields kNoHeight. With both heights the stored mode stands, unless it is
// out of range.
std::int32_t checkedRefLineHeightMode(std::int32_t mode, std::int16_t selectedTextId, bool firstHasHeight,
                                      bool secondHasHeight)
{
    if (firstHasHeight && !secondHasHeight) {
        return selectedTextId == kModeTexts[kHeightToBasePoint2] ? kNoHeight : kHeightToBasePoint1;
    }
    if (!firstHasHeight) {
        const std::int32_t m = selectedTextId == kModeTexts[kHeightToBasePoint1] ? kHeightToBasePoint2 : kNoHeight;
        return secondHasHeight ? m : kNoHeight;
    }
    return mode >= kHeightToBasePoint1 && mode <= kNoHeight ? mode : kHeightToBasePoint1;
}

RLiRefDefDlgC::RLiRefDefDlgC(RefLineModelC& model)
    : UserDialogAdgC(kDialogId, 0),
      planLength_(kNoValue),
      heightDifference_(kNoValue),
      slopeLength_(kNoValue),
      grade_(kNoValue),
      bearing_(kNoValue),
      model_(model),
      basePoint1Field_(kBasePoint1, &basePoint1Id_, nullptr),
      basePoint2Field_(kBasePoint2, &basePoint2Id_, nullptr),
      shiftAcrossField_(kShiftAcross, &shiftAcross_, nullptr, 0.0),
      shiftAlongField_(kShiftAlong, &shiftAlong_, nullptr, 0.0),
      heightShiftField_(kHeightShift, &heightShift_, nullptr, 0.0),
      rotationField_(kRotation, &rotation_, nullptr, 0),
      planLengthField_(kPlanLength, &planLength_, nullptr, kNoValue),
      ratioField_(kRatio, &ratioText_, nullptr),
      gradeField_(kGrade, &grade_, nullptr, false),
      slopeLengthField_(kSlopeLength, &slopeLength_, nullptr, kNoValue),
      heightDifferenceField_(kHeightDifference, &heightDifference_, nullptr, kNoValue),
      bearingField_(kBearing, &bearing_, nullptr, 0)
{
    for (const std::int16_t text : kModeTexts) {
        heightModeField_.addItemById(text, &prototype_);
    }
    const std::int32_t mode = getRefLineHeightMode();
    heightModeField_.selectInitial(mode >= kHeightToBasePoint1 && mode <= kNoHeight ? mode : 0);
    for (std::int16_t key = kNewLineKey; key <= kBackKey; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
    gradeField_.setEditFormat(GradeAdgC::kPercent);
    planLengthField_.setReadOnly(true);
    slopeLengthField_.setReadOnly(true);
    heightDifferenceField_.setReadOnly(true);
    bearingField_.setReadOnly(true);
    gradeField_.setReadOnly(true);
    ratioField_.setReadOnly(true);
    basePoint1Field_.setReadOnly(true);
    basePoint2Field_.setReadOnly(true);

    // Must come before the shift is read below: without any height the model's shift is cleared
    // and the field excluded, and both decide whether the dialog starts with a value, 0 or none.
    const bool anyHeight = model_.points[RefLineModelC::kBasePoint1].hasHeight() ||
                           model_.points[RefLineModelC::kBasePoint2].hasHeight();
    if (!anyHeight) {
        heightShiftField_.setExcluded(true);
        model_.heightShift = kNoValue;
    }
    rotation_ = model_.rotation;
    shiftAlong_ = model_.shiftAlong;
    shiftAcross_ = model_.shiftAcross;
    savedHeightShift_ = 0.0;
    if (known(model_.heightShift)) {
        heightShift_ = savedHeightShift_ = model_.heightShift;
    } else {
        heightShift_ = heightShiftField_.isExcluded() ? kNoValue : 0.0;
    }
}

RLiRefDefDlgC::~RLiRefDefDlgC()
{
    // The widgets go before the fields they show.
    close();
}

// Changes and redraws nothing; it reports whether the dialog and all its fields are valid,
// stopping at the first that is not.
bool RLiRefDefDlgC::refresh()
{
    if (!UserDialogAdgC::isValid() || getKind() != kDialogKind) {
        return false;
    }
    LeafAdgC* const fields[] = {&basePoint1Field_, &basePoint2Field_,    &shiftAcrossField_,      &shiftAlongField_,
                                &heightShiftField_, &rotationField_,     &planLengthField_,       &heightModeField_,
                                &ratioField_,       &gradeField_,        &slopeLengthField_,      &heightDifferenceField_,
                                &bearingField_,     &softkeys_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RLiRefDefDlgC::onOpened()
{
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    // The id is passed as an argument and not as the format itself, so a percent sign in a point
    // id does no harm.
    basePoint1Id_.format("%s", model_.points[RefLineModelC::kBasePoint1].getPointId());
    basePoint2Id_.format("%s", model_.points[RefLineModelC::kBasePoint2].getPointId());
    computeLineFigures();
    checkHeightMode();
    UserDialogAdgC::onOpened();
}

// Each figure is set to no value when its inputs are missing, so nothing stale remains from
// earlier points. For differences of 30 east, 40 north and 2 in height, the plan length is 50, the
// slope length 50.040 and the grade 0.04, a plain fraction that the field shows as a percentage.
void RLiRefDefDlgC::computeLineFigures()
{
    const RLICoordPointC& a = model_.points[RefLineModelC::kBasePoint1];
    const RLICoordPointC& b = model_.points[RefLineModelC::kBasePoint2];
    if (a.hasPosition() && b.hasPosition()) {
        const double dE = b.getEast() - a.getEast();
        const double dN = b.getNorth() - a.getNorth();
        planLength_ = std::sqrt(dE * dE + dN * dN);
    } else {
        planLength_ = kNoValue;
    }
    model_.lineLength = planLength_;
    heightDifference_ = a.hasHeight() && b.hasHeight() ? b.getHeight() - a.getHeight() : kNoValue;
    if (known(planLength_) && known(heightDifference_)) {
        slopeLength_ = std::sqrt(heightDifference_ * heightDifference_ + planLength_ * planLength_);
        // Base points one above the other have no grade.
        grade_ = planLength_ > 0.0 ? heightDifference_ / planLength_ : kNoValue;
    } else {
        slopeLength_ = grade_ = kNoValue;
    }
    formatRefLineRatio(ratioText_, planLength_, heightDifference_);
    bearing_ = refLineBearing(a.getNorth(), a.getEast(), b.getNorth(), b.getEast());
}

// Translates the selected text into its mode and stores it first, because the check that follows
// reads the stored mode and may replace it.
void RLiRefDefDlgC::applyHeightMode()
{
    const std::int16_t selected = heightModeField_.getSelectedTextId();
    for (std::int32_t mode = kHeightToBasePoint1; mode <= kNoHeight; ++mode) {
        if (kModeTexts[mode] == selected) {
            setRefLineHeightMode(mode);
        }
    }
    checkHeightMode();
}

void RLiRefDefDlgC::checkHeightMode()
{
    const std::int32_t mode = checkedRefLineHeightMode(
        getRefLineHeightMode(), heightModeField_.getSelectedTextId(),
        model_.points[RefLineModelC::kBasePoint1].hasHeight(), model_.points[RefLineModelC::kBasePoint2].hasHeight());
    setRefLineHeightMode(mode);
    heightModeField_.select(mode);
    if (mode == kNoHeight) {
        excludeFromFocus(&heightShiftField_);
        // The check can run again while the mode is already kNoHeight. The shift is then empty,
        // and saving it would destroy the value put aside. A shift of 0.25 thus survives repeated
        // checks and returns with the next mode that uses heights.
        if (known(heightShift_)) {
            savedHeightShift_ = heightShift_;
        }
        heightShift_ = kNoValue;
    } else if (heightShiftField_.isExcluded()) {
        // Back from no height: the value put aside returns. Between the other modes an entered value stays.
        includeInFocus(&heightShiftField_);
        heightShift_ = savedHeightShift_;
    }
}

void RLiRefDefDlgC::zeroShifts()
{
    model_.rotation = model_.shiftAlong = model_.shiftAcross = model_.heightShift = 0.0;
    rotation_ = shiftAlong_ = shiftAcross_ = heightShift_ = 0.0;
}

void RLiRefDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void RLiRefDefDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &heightModeField_) {
        applyHeightMode();
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kZeroKey) {
        // The key's command is used up here: it is deleted and replaced by a NopCmdC, so the
        // caller never sees it. Commands of the other softkeys stay in place for the caller.
        zeroShifts();
        delete *command;
        *command = new NopCmdC(0);
    }
}
