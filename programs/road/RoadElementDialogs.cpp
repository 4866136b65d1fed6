/*
 * Takes the entries of the road definition dialogs, checks them, stores them as records and
 * reports the outcome to the program. New elements are chained through the shared
 * RoadRunningStartT: the start point sets it, and each element stored moves it to its own end,
 * where the next one begins. When the program is editing, the record behind a stored key is
 * replaced instead and the whole chain is computed again. The element dialogs share one store path
 * in their base class and supply only the entered element and the check of its values.
 */
#include "programs/road/RoadElementDialogs.h"

#include <cmath>

#include "appsvc/RecordSavers.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/traverse/ProgramAngles.h"

using namespace roaddesign;

namespace {
// The horizontal direction's unit conversion.
constexpr std::uint16_t kDirectionValueId = 21;
constexpr double kLargestElementNumber = 10000.0;

void refuse()
{
    RodInvalidMsgBoxC box;
    box.doModal();
}

// Zero is a valid chainage, the limit itself is not. The isSet test comes first so that the mark
// for an empty field is never compared as a number.
bool isChainageValid(double chainage) { return isSet(chainage) && chainage >= 0.0 && chainage < kChainageLimit; }

// The direction flag of the record, from the signs as entered.
std::int32_t directionOf(double radius) { return radius > 0.0 ? RoadElementT::kRight : RoadElementT::kLeft; }

// The element table holds 99 elements after the start point.
bool isElementTableFull()
{
    // Counted afresh at each call, in an object of its own, so the count the dialogs work with is
    // left alone.
    RoadDesignDataC count;
    count.countElementRecords();
    return count.elementRecordCount > kMaxElements;
}
} // namespace

J9RodLevelStartPDlgC::J9RodLevelStartPDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &east, nullptr, kNoValue),
    northField_(kNorthField, &north, nullptr, kNoValue),
    chainageField_(kChainageField, &chainage, nullptr, kNoValue),
    directionField_(kDirectionField, &direction, nullptr, kDirectionValueId)
{
    addKeys({kLeaveKey, kStoreKey});
    // Only editing preloads the fields; for a new start point, or when the record cannot be
    // loaded, they keep kNoValue and show as not entered.
    if (program_.editing != 0) {
        FSRoadDefC record;
        if (data_.firstKey.isValid() && record.load(data_.firstKey)) {
            east = record.getStartEast();
            north = record.getStartNorth();
            // The record keeps the start direction under the name StartChainage; the chainage
            // itself is held as text and has to be converted.
            direction = record.getStartChainage();
            chainage = RoadDesignDataC::chainageOfText(record.getStartChainageText());
        }
    }
}

bool J9RodLevelStartPDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() && chainageField_.isValid() &&
           directionField_.isValid();
}

// Looks at the values, whereas isValid asks the field adapters. The direction is in radians, and
// both 0 and a full turn are accepted.
bool J9RodLevelStartPDlgC::isStartPointValid() const
{
    return isChainageValid(chainage) && isSet(east) && isSet(north) && isSet(direction) && direction >= 0.0 &&
           direction <= programAngle::kTwoPi;
}

// Returns 0 without a message when the record cannot be loaded, replaced or saved; onSoftKey then
// leaves the dialog open with its entries.
int J9RodLevelStartPDlgC::storeStartPoint()
{
    const UIStringC text = RoadDesignDataC::chainageTextOf(chainage);
    if (program_.editing != 0) {
        FSRoadDefC record;
        if (!data_.firstKey.isValid() || !record.load(data_.firstKey)) {
            return 0;
        }
        // The start point has no length, so its start and end chainage are the same text.
        record.setStartChainageText(RoadDesignDataC::narrowChainage(chainage).c_str());
        record.setChainageText(RoadDesignDataC::narrowChainage(chainage).c_str());
        record.setStartEast(east);
        record.setStartNorth(north);
        record.setStartChainage(direction);
        if (!record.replace()) {
            return 0;
        }
        // Every element hangs on the start point, so the chain is computed again once the replaced
        // record is in the store, and the element records are scanned after that to pick up the
        // new values.
        data_.rechainElements();
        data_.scanElementRecords();
        return 1;
    }
    FSRecordKeyT key;
    // North goes before east here, matching x as north and y as east in the element records. The
    // radii and the length are zero for a point.
    saveRoadDefRecord(key, text, RoadDesignDataC::currentJobName(), FSRoadDefC::kStartPoint, 0.0, 0.0, north, east,
                      direction, 0.0, 0, text, RoadElementT::kLeft);
    return key.isValid() ? 1 : 0;
}

// Makes the start point the place where the first element begins. The elements read the running
// start and never the start point's record.
void J9RodLevelStartPDlgC::setRunningStart()
{
    RoadRunningStartT& running = RoadRunningStartT::instance();
    running.chainage = chainage;
    running.north = north;
    running.east = east;
    running.azimuth = direction;
    data_.startChainage = chainage;
}

void J9RodLevelStartPDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kLeaveKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != kStoreKey) {
        return;
    }
    if (!isStartPointValid()) {
        refuse();
        return;
    }
    if (storeStartPoint() == 0) {
        return;
    }
    // An edited start point leaves the running start alone, since that marks the end of the last
    // element stored and not the beginning of the road.
    if (program_.editing == 0) {
        setRunningStart();
    }
    report(command, J9RoadApplC::kContinue);
}

// The fields are bound to the shared running start itself and not to copies, so they show where
// the next element begins, and a value changed through them is what elementAtRunningStart reads.
J9RodLevelExistEleDlgC::J9RodLevelExistEleDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &RoadRunningStartT::instance().east, nullptr, kNoValue),
    northField_(kNorthField, &RoadRunningStartT::instance().north, nullptr, kNoValue),
    chainageField_(kChainageField, &RoadRunningStartT::instance().chainage, nullptr, kNoValue),
    directionField_(kDirectionField, &RoadRunningStartT::instance().azimuth, nullptr, kDirectionValueId),
    elementNumberField_(kElementNumberField, &RoadRunningStartT::instance().elementNumber, nullptr)
{
    addKeys({kStraightKey, kArcKey, kSpiralKey, kCentreSideKey});
    elementNumberField_.setRange(1.0, kLargestElementNumber);
    elementNumberField_.setDecimals(0);
    elementNumberField_.setNegativeAllowed(false);
}

bool J9RodLevelExistEleDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() && chainageField_.isValid() &&
           directionField_.isValid() && elementNumberField_.isValid();
}

void J9RodLevelExistEleDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    // Relies on the four key numbers being consecutive and in menu order: kArcKey gives 22217 -
    // 22216 = 1, kCentreSideKey gives 3. A key added between them would shift the selections.
    if (key < kStraightKey || key > kCentreSideKey) {
        return;
    }
    selection_ = key - kStraightKey;
    report(command, J9RoadApplC::kContinue);
}

// Each derived dialog has its own key numbers, so they are kept here for the shared onSoftKey to
// compare with.
J9RodElementDlgBaseC::J9RodElementDlgBaseC(std::int16_t dialogId, std::int16_t barId, std::int16_t leaveKey,
                                           std::int16_t storeKey, J9RoadApplC& program) :
    J9RoadDlgBaseC(dialogId, barId, program), leaveKey_(leaveKey), storeKey_(storeKey)
{
    addKeys({leaveKey, storeKey});
}

bool J9RodElementDlgBaseC::isEditing() const { return program_.editing != 0; }

bool J9RodElementDlgBaseC::loadEditedRecord(FSRoadDefC& record) const
{
    return data_.currentKey.isValid() && record.load(data_.currentKey);
}

void J9RodElementDlgBaseC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == leaveKey_) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != storeKey_) {
        return;
    }
    // Edited elements are checked as new ones: a zero radius or length would break the chain.
    if (!areValuesValid() || (!isEditing() && isElementTableFull())) {
        refuse();
        return;
    }
    // A failed store reports nothing, so the dialog stays open and the entries can be tried again.
    if (storeElement() != 0) {
        report(command, J9RoadApplC::kContinue);
    }
}

// Editing changes the stored record and leaves the running start as it is; a new element is
// computed, saved and then moves the running start. Returns 0 on failure, and callers must not go
// on in that case.
int J9RodElementDlgBaseC::storeElement()
{
    const RoadElementT element = enteredElement();
    if (isEditing()) {
        FSRoadDefC record;
        if (!loadEditedRecord(record)) {
            return 0;
        }
        // Only the shape is written. The entered element carries the running start, which is not
        // where an edited element begins, so its position and azimuth must not reach the record.
        record.setParameter1(element.radius);
        record.setParameter2(element.endRadius);
        record.setLength(element.length);
        record.setDirection(element.direction);
        // The start chainage therefore comes from the record: a start of 100 with a new length of
        // 50 gives an end chainage of 150.
        const double start = RoadDesignDataC::chainageOfText(record.getStartChainageText());
        record.setChainageText(RoadDesignDataC::narrowChainage(start + element.length).c_str());
        if (!record.replace()) {
            return 0;
        }
        // A changed length or radius moves everything behind this element, so the chain is
        // computed again before anything is read back.
        data_.rechainElements();
        data_.scanElementRecords();
        FSRoadDefC reloaded;
        // Loaded again after the chain was recomputed, so that currentElement matches the store.
        // If this fails the old copy stays, but the change itself is stored and still counts as
        // success.
        if (reloaded.load(data_.currentKey)) {
            data_.currentElement = reloaded;
        }
        return 1;
    }
    double endX = 0.0;
    double endY = 0.0;
    double endAzimuth = element.azimuth;
    // The end is computed before saving, so an element whose end cannot be found, such as a spiral
    // whose series does not settle, never becomes a record.
    if (RoadDesignDataC::elementEnd(element, endX, endY, endAzimuth) != 0) {
        refuse();
        return 0;
    }
    FSRecordKeyT key;
    saveRoadDefRecord(key, RoadDesignDataC::chainageTextOf(element.startChainage), RoadDesignDataC::currentJobName(),
                      element.kind, element.radius, element.endRadius, element.x, element.y, element.azimuth,
                      element.length, 0, RoadDesignDataC::chainageTextOf(element.startChainage + element.length),
                      element.direction);
    if (!key.isValid()) {
        return 0;
    }
    // Moved only after the save succeeded; otherwise a second try would begin at the end of an
    // element that was never stored.
    RoadRunningStartT& running = RoadRunningStartT::instance();
    running.chainage = element.startChainage + element.length;
    // The geometry's x is north and its y is east.
    running.north = endX;
    running.east = endY;
    running.azimuth = endAzimuth;
    return 1;
}

namespace {
// Turns the running start into an element of the given kind with x as north and y as east. The
// caller adds length, radii and direction.
RoadElementT elementAtRunningStart(std::int32_t kind)
{
    const RoadRunningStartT& running = RoadRunningStartT::instance();
    RoadElementT element;
    element.kind = kind;
    element.startChainage = running.chainage;
    element.x = running.north;
    element.y = running.east;
    element.azimuth = running.azimuth;
    return element;
}
} // namespace

J9RodLevelStraightDlgC::J9RodLevelStraightDlgC(J9RoadApplC& program) :
    J9RodElementDlgBaseC(kDialogId, kBar, kLeaveKey, kStoreKey, program),
    lengthField_(kLengthField, &length, nullptr, kNoValue)
{
    FSRoadDefC record;
    if (isEditing() && loadEditedRecord(record)) {
        length = record.getLength();
    }
}

RoadElementT J9RodLevelStraightDlgC::enteredElement() const
{
    RoadElementT element = elementAtRunningStart(RoadElementT::kStraight);
    element.length = length;
    return element;
}

bool J9RodLevelStraightDlgC::areValuesValid() const { return isSet(length) && length > 0.0; }

J9RodLevelCurveDlgC::J9RodLevelCurveDlgC(J9RoadApplC& program) :
    J9RodElementDlgBaseC(kDialogId, kBar, kLeaveKey, kStoreKey, program),
    radiusField_(kRadiusField, &radius, nullptr, kNoValue),
    lengthField_(kLengthField, &length, nullptr, kNoValue)
{
    FSRoadDefC record;
    if (isEditing() && loadEditedRecord(record)) {
        // The record holds a positive radius and a direction flag, the field a signed radius: 300
        // with kLeft is shown as -300, and enteredElement splits it again.
        radius = record.getDirection() == RoadElementT::kLeft ? -record.getParameter1() : record.getParameter1();
        length = record.getLength();
    }
}

bool J9RodLevelCurveDlgC::isValid()
{
    return J9RodElementDlgBaseC::isValid() && radiusField_.isValid() && lengthField_.isValid();
}

RoadElementT J9RodLevelCurveDlgC::enteredElement() const
{
    RoadElementT element = elementAtRunningStart(RoadElementT::kArc);
    element.radius = std::fabs(radius);
    element.length = length;
    element.direction = directionOf(radius);
    return element;
}

bool J9RodLevelCurveDlgC::areValuesValid() const
{
    // Zero has to be refused here: it has no sign to give a direction, and the arc formulas divide
    // by the radius.
    return isSet(radius) && radius != 0.0 && isSet(length) && length > 0.0;
}

J9RodLevelSpiralDlgC::J9RodLevelSpiralDlgC(J9RoadApplC& program) :
    J9RodElementDlgBaseC(kDialogId, kBar, kLeaveKey, kStoreKey, program),
    startRadiusField_(kStartRadiusField, &startRadius, nullptr, kNoValue),
    endRadiusField_(kEndRadiusField, &endRadius, nullptr, kNoValue),
    lengthField_(kLengthField, &length, nullptr, kNoValue)
{
    FSRoadDefC record;
    if (isEditing() && loadEditedRecord(record)) {
        startRadius = record.getParameter1();
        endRadius = record.getParameter2();
        // The sign goes on the smaller radius, which is the finite one when the other is infinite:
        // a left spiral from infinite to 200 is shown with an end radius of -200. enteredElement
        // finds the direction again from either sign.
        if (record.getDirection() == RoadElementT::kLeft) {
            (startRadius < endRadius ? startRadius : endRadius) *= -1.0;
        }
        length = record.getLength();
    }
}

bool J9RodLevelSpiralDlgC::isValid()
{
    return J9RodElementDlgBaseC::isValid() && startRadiusField_.isValid() && endRadiusField_.isValid() &&
           lengthField_.isValid();
}

RoadElementT J9RodLevelSpiralDlgC::enteredElement() const
{
    RoadElementT element = elementAtRunningStart(RoadElementT::kSpiral);
    element.radius = std::fabs(startRadius);
    element.endRadius = std::fabs(endRadius);
    element.length = length;
    // One negative radius is enough for a left turn, so 500 and -200 give a left spiral from 500
    // to 200.
    element.direction = startRadius < 0.0 || endRadius < 0.0 ? RoadElementT::kLeft : RoadElementT::kRight;
    return element;
}

bool J9RodLevelSpiralDlgC::areValuesValid() const
{
    if (!isSet(startRadius) || !isSet(endRadius) || !isSet(length)) {
        return false;
    }
    // Two infinite radii would be a straight. Both fields start out infinite, so a spiral is
    // refused until a radius has been entered.
    const bool bothInfinite =
        std::fabs(startRadius) >= kInfiniteRadius && std::fabs(endRadius) >= kInfiniteRadius;
    // Two equal finite radii make an arc, not a spiral.
    const bool equal = std::fabs(startRadius) == std::fabs(endRadius);
    return !bothInfinite && !equal && length > 0.0 && startRadius != 0.0 && endRadius != 0.0;
}

J9RodLevelCenterSideDlgC::J9RodLevelCenterSideDlgC(J9RoadApplC& program) : J9RoadDlgBaseC(kDialogId, kBar, program)
{
    addKeys({kPileSpacingKey, kBackKey});
}

void J9RodLevelCenterSideDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    // Both keys report kContinue; only selection_ tells the program which was pressed, 0 for the
    // pile spacing and 3 for back.
    if (key == kPileSpacingKey) {
        selection_ = 0;
        report(command, J9RoadApplC::kContinue);
    } else if (key == kBackKey) {
        selection_ = 3;
        report(command, J9RoadApplC::kContinue);
    }
}

int storeJobPileSpacing(const UIStringC& jobName, double spacing)
{
    RoadDesignDataC store;
    // A spacing already held is changed in place, so the job does not collect a second record.
    // jobName is used only for a new record.
    if (store.loadPileSpacing() == 1) {
        return store.updatePileSpacing(spacing) == 1 ? 2 : 0;
    }
    FSRecordKeyT key;
    saveRoadPileSpacingRecord(key, UIStringC("0.000"), jobName, spacing, 0);
    return key.isValid() ? 1 : 0;
}

J9RodLevelPileSpacingDlgC::J9RodLevelPileSpacingDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program), spacingField_(kSpacingField, &spacing, nullptr, kNoValue)
{
    addKeys({kLeaveKey, kStoreKey});
}

void J9RodLevelPileSpacingDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kLeaveKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != kStoreKey) {
        return;
    }
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative ones.
    if (!isSet(spacing) || !(spacing > 0.0)) {
        refuse();
        return;
    }
    // Both 1 (stored) and 2 (changed) are success; only 0 keeps the dialog open.
    if (storeJobPileSpacing(RoadDesignDataC::currentJobName(), spacing) != 0) {
        report(command, J9RoadApplC::kContinue);
    }
}
