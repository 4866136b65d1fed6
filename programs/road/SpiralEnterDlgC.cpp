/*
 * Lets the user enter two of a spiral's radius, length and parameter, derives the third, and
 * stores the spiral once it fits between its end points. Each command from a list or field updates
 * data_ at once, so accept works on data_ alone and does not read the controls' contents. The end
 * points are taken from data_ as they stand; nothing here sets them. Leaving by a softkey replaces
 * the dialog, either with the element choice or, after storing, with the chainage entry.
 */
#include "programs/road/SpiralEnterDlgC.h"

#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/road/RoadValues.h"

using road::isValue;
using road::kNoValue;

namespace {
constexpr double kShortestSpiral = 0.01;
} // namespace

SpiralEnterDlgC::SpiralEnterDlgC(RoadApplC& program) :
    RoadEntryDlgC(kDialogId, program),
    radiusField_(kRadiusField, &data_.radius, &confirm_, kNoValue),
    lengthField_(kLengthField, &data_.elementLength, &confirm_, kNoValue),
    parameterField_(kParameterField, &data_.spiralParameter, &confirm_, kNoValue)
{
    // Matches the computed list, whose first item, selected below, is the length; the two must
    // change together.
    lengthField_.setReadOnly(true);
    lengthField_.setExcluded(true);
    directionList_.addItemById(kLeftText, &confirm_);
    directionList_.addItemById(kRightText, &confirm_);
    typeList_.addItemById(kStraightAtStartText, &confirm_);
    typeList_.addItemById(kStraightAtEndText, &confirm_);
    computedList_.addItemById(kComputeLengthText, &confirm_);
    computedList_.addItemById(kComputeParameterText, &confirm_);
    // Runs after the items are added, since it selects the first item of each list.
    for (SelectionListAdgC* list : {&directionList_, &typeList_, &computedList_}) {
        list->selectInitial(0);
    }
    data_.radius = kNoValue;
    data_.elementLength = kNoValue;
    data_.spiralParameter = kNoValue;
    // Zero for direction and type stands for left and straight at the start, the first items of
    // their lists.
    data_.direction = 0;
    data_.spiralType = 0;
    softkeys_.addKey(kNewElementKey, &confirm_);
    softkeys_.addKey(kAcceptKey, &confirm_);
}

bool SpiralEnterDlgC::isValid()
{
    return UserDialogAdgC::isValid() && radiusField_.isValid() && lengthField_.isValid() && parameterField_.isValid() &&
           directionList_.isValid() && typeList_.isValid() && computedList_.isValid() && softkeys_.isValid();
}

DialogAdgC* SpiralEnterDlgC::newPreviousDialog()
{
    return new RoadMer1DlgC(program_);
}

void SpiralEnterDlgC::chooseComputedValue()
{
    // The computed value's field shows the result and cannot be entered.
    const auto computed = [this](CoordinateAdgC& field, bool isComputed) {
        // Set in both directions, because a field that was computed before becomes an entry field
        // when the choice changes.
        field.setReadOnly(isComputed);
        if (isComputed) {
            excludeFromFocus(&field);
        } else {
            includeInFocus(&field);
        }
    };
    computed(lengthField_, computesLength());
    computed(parameterField_, computedList_.getSelectedTextId() == kComputeParameterText);
    // All three are emptied, so a result computed under the former choice cannot pass as an
    // entered value.
    data_.radius = kNoValue;
    data_.elementLength = kNoValue;
    data_.spiralParameter = kNoValue;
}

void SpiralEnterDlgC::computeThirdValue()
{
    // Only the radius is refused at 0. A zero length or parameter passes here, but accept stops
    // it, as the length then stays below kShortestSpiral.
    double* values[] = {&data_.elementLength, &data_.spiralParameter, &data_.radius};
    bool refused = false;
    for (double* value : values) {
        // The radius divides; it must be positive like the others.
        if (isValue(*value) && (*value < 0.0 || (value == &data_.radius && *value == 0.0))) {
            *value = kNoValue;
            refused = true;
        }
    }
    if (refused) {
        CheckInputDlgC box;
        box.doModal();
        return;
    }
    if (!isValue(data_.radius)) {
        return;
    }
    if (computesLength()) {
        if (isValue(data_.spiralParameter)) {
            // The parameter squared equals radius times length: parameter 100 and radius 200 give
            // 100 / 200 * 100 = 50. The other branch reverses this, sqrt(200 * 50) = 100.
            data_.elementLength = road::valueOrNone(data_.spiralParameter / data_.radius * data_.spiralParameter);
        }
    } else if (isValue(data_.elementLength)) {
        data_.spiralParameter = road::valueOrNone(std::sqrt(data_.radius * data_.elementLength));
    }
}

void SpiralEnterDlgC::accept(CommandC** command)
{
    consumeKey(command);
    const double chord = RoadStoDataC::planDistance(data_.startEast, data_.startNorth, data_.endEast, data_.endNorth);
    // Tested before the general check so that the user is led to the value at fault. A length of
    // 50 over a chord of 52 is refused; when the length is computed, the radius is cleared,
    // otherwise the length itself.
    if (isValue(data_.elementLength) && isValue(chord) && data_.elementLength < chord) {
        // A spiral cannot be shorter than its chord: the value it came from is to be entered again.
        CheckObjectDlgC box;
        box.doModal();
        if (computesLength()) {
            data_.radius = kNoValue;
            focusField(&radiusField_);
        } else {
            data_.elementLength = kNoValue;
            focusField(&lengthField_);
        }
        return;
    }
    // Coinciding end points have a chord of 0, which no length falls below, so they need this test
    // of their own.
    const bool distinct = data_.startEast != data_.endEast || data_.startNorth != data_.endNorth;
    if (isValue(data_.elementLength) && data_.elementLength >= kShortestSpiral && distinct && isValue(data_.radius) &&
        data_.radius > 0.0 && isValue(data_.spiralParameter) && isValue(chord)) {
        ConfirmObjectDlgC box;
        box.doModal();
        // The record is stored before the dialog is replaced, while the entries in data_ are still
        // those just checked.
        data_.storeSpiralRecord();
        replaceDialogBy(command, new ChainageEnterDlgC(program_));
        return;
    }
    // Reached when a value is unset or out of range; the entries stay and the dialog remains open
    // for correction.
    CheckObjectDlgC box;
    box.doModal();
}

void SpiralEnterDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        // Each case deals with the command itself and returns, so the consumeKey at the end is not
        // reached a second time.
        switch (softkeys_.getPressedKey()) {
        case kNewElementKey: replaceDialogBy(command, new RoadMer1DlgC(program_)); return;
        case kAcceptKey: accept(command); return;
        default: consumeKey(command); return;
        }
    }
    if (target == &computedList_) {
        chooseComputedValue();
    } else if (target == &radiusField_ || target == &lengthField_ || target == &parameterField_) {
        computeThirdValue();
    } else if (target == &directionList_) {
        data_.direction = directionList_.getSelectedTextId() == kRightText ? 1 : 0;
    } else if (target == &typeList_) {
        data_.spiralType = typeList_.getSelectedTextId() == kStraightAtEndText ? 1 : 0;
    }
    consumeKey(command);
}
