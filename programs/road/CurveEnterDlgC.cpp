/*
 * A radius and a turning direction are written into the shared data_, and the resulting curve must
 * pass isCurveValid before it is recorded. The accept key runs the check, stores the record, shows
 * a confirmation and moves on to the chainage entry, in that order. The new element key leaves at
 * once, without check or record.
 */
#include "programs/road/CurveEnterDlgC.h"

#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/road/RoadValues.h"

namespace {
constexpr double kShortestArc = 0.01;
} // namespace

CurveEnterDlgC::CurveEnterDlgC(RoadApplC& program) :
    RoadEntryDlgC(kDialogId, program), radiusField_(kRadiusField, &data_.radius, nullptr, road::kNoValue)
{
    directionList_.addItemById(kLeftText, &confirm_);
    directionList_.addItemById(kRightText, &confirm_);
    // The list starts on its first item, left, and the stored direction is set to 0 to match. A
    // direction chosen on an earlier visit is therefore lost, while the radius is not reset here.
    directionList_.selectInitial(0);
    data_.direction = 0;
    softkeys_.addKey(kNewElementKey, &confirm_);
    softkeys_.addKey(kAcceptKey, &confirm_);
}

// The direction list is not asked.
bool CurveEnterDlgC::isValid()
{
    return UserDialogAdgC::isValid() && radiusField_.isValid() && softkeys_.isValid();
}

DialogAdgC* CurveEnterDlgC::newPreviousDialog()
{
    return new RoadMer1DlgC(program_);
}

bool CurveEnterDlgC::isCurveValid()
{
    const double length = data_.computeElementLength();
    // The tests for unset values stand before the comparisons that use them. A length of exactly
    // 0.01 passes.
    if (!road::isValue(data_.radius) || data_.radius <= 0.0 || !road::isValue(length) || length < kShortestArc ||
        (data_.startEast == data_.endEast && data_.startNorth == data_.endNorth)) {
        return false;
    }
    const double dEast = data_.endEast - data_.startEast;
    const double dNorth = data_.endNorth - data_.startNorth;
    double chordSquared = dEast * dEast + dNorth * dNorth;
    if (road::areValues({data_.startHeight, data_.endHeight})) {
        const double dHeight = data_.endHeight - data_.startHeight;
        chordSquared += dHeight * dHeight;
    }
    // No chord is longer than the diameter. With radius 50, points 60 east and 80 north apart have
    // a chord of 100 and just pass as a half circle; a height difference of 10 makes it about
    // 100.5, and the curve is refused.
    return std::sqrt(chordSquared) <= 2.0 * data_.radius;
}

void CurveEnterDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &directionList_) {
        // The choice is stored as soon as the list reports it, so the accept key finds it in
        // data_. Whatever is not the right-hand text counts as left.
        data_.direction = directionList_.getSelectedTextId() == kRightText ? 1 : 0;
        consumeKey(command);
        return;
    }
    if (target != &softkeys_) {
        consumeKey(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNewElementKey: replaceDialogBy(command, new RoadMer1DlgC(program_)); return;
    case kAcceptKey:
        // A refused curve keeps the dialog open with its entries, so that they can be corrected.
        if (!isCurveValid()) {
            CheckObjectDlgC box;
            box.doModal();
            consumeKey(command);
            return;
        }
        // Only a curve that passed its checks is recorded.
        data_.storeCurveRecord();
        {
            ConfirmObjectDlgC box;
            box.doModal();
        }
        replaceDialogBy(command, new ChainageEnterDlgC(program_));
        return;
    default: consumeKey(command); return;
    }
}
