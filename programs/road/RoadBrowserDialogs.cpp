/*
 * Both dialogs work on the shared design data rather than on copies of their own. Each move in the
 * browser loads a record into data_.currentElement, copies it into the value members bound to the
 * fields and turns to the page for its kind. The chainage shown then serves as the search key for
 * the next move, so it has to come from the stored text. The search dialog looks among elements or
 * vertical points depending on program_.searchFromBrowser, which the browser clears on opening and
 * sets when its search key is pressed.
 */
#include "programs/road/RoadBrowserDialogs.h"

#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "shell/TeskWrappers.h"

using namespace roaddesign;

namespace {
constexpr std::uint16_t kDirectionValueId = 21;
} // namespace

J9RodLevelEditDlgC::J9RodLevelEditDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &east_, nullptr, kNoValue),
    northField_(kNorthField, &north_, nullptr, kNoValue),
    startChainageField_(kStartChainageField, &startChainage_, nullptr, kNoValue),
    directionField_(kDirectionField, &direction_, nullptr, kDirectionValueId),
    straightLengthField_(kStraightLengthField, &straightLength_, nullptr, kNoValue),
    arcRadiusField_(kArcRadiusField, &arcRadius_, nullptr, kNoValue),
    arcLengthField_(kArcLengthField, &arcLength_, nullptr, kNoValue),
    spiralLengthField_(kSpiralLengthField, &spiralLength_, nullptr, kNoValue),
    spiralStartRadiusField_(kSpiralStartRadiusField, &spiralStartRadius_, nullptr, kNoValue),
    spiralEndRadiusField_(kSpiralEndRadiusField, &spiralEndRadius_, nullptr, kNoValue)
{
    addKeys({kEditKey, kFirstKey, kLastKey, kSearchKey});
    // The scan has to come before the two chainages are read, since they are taken from the
    // firstElement and lastElement buffers. They decide later whether Up and Down may still move.
    data_.scanElementRecords();
    firstChainage_ = RoadDesignDataC::chainageOfText(data_.firstElement.getStartChainageText());
    lastChainage_ = RoadDesignDataC::chainageOfText(data_.lastElement.getStartChainageText());
    program_.searchFromBrowser = 0;
    if (program_.elementKindToEdit == RoadElementT::kStartPoint) {
        showStartPoint();
    } else {
        showCurrentElement();
    }
}

bool J9RodLevelEditDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() &&
           startChainageField_.isValid() && directionField_.isValid() && straightLengthField_.isValid() &&
           arcRadiusField_.isValid() && arcLengthField_.isValid() && spiralLengthField_.isValid() &&
           spiralStartRadiusField_.isValid() && spiralEndRadiusField_.isValid();
}

void J9RodLevelEditDlgC::showStartPoint()
{
    const FSRoadDefC& start = data_.startElement;
    east_ = start.getStartEast();
    north_ = start.getStartNorth();
    startChainage_ = RoadDesignDataC::chainageOfText(start.getStartChainageText());
    // In the start record the number behind getStartChainage fills the direction field, while the
    // chainage itself is parsed from the text.
    direction_ = start.getStartChainage();
    shownChainage_ = startChainage_;
    program_.elementKindToEdit = RoadElementT::kStartPoint;
    data_.currentKey = data_.firstKey;
    // Set directly instead of through updatePosition, because the first element can start at the
    // same chainage as the start point and would then be taken for the position shown.
    position_ = kAtStart;
    turnTo(0);
}

void J9RodLevelEditDlgC::showCurrentElement()
{
    const FSRoadDefC& element = data_.currentElement;
    const bool left = element.getDirection() == RoadElementT::kLeft;
    shownChainage_ = RoadDesignDataC::chainageOfText(element.getStartChainageText());
    startChainage_ = shownChainage_;
    switch (element.getElementType()) {
    case RoadElementT::kStraight: straightLength_ = element.getLength(); break;
    case RoadElementT::kArc:
        // Left-hand arcs are shown with a negative radius: a stored 200 appears as -200. The
        // stored record is not changed.
        arcRadius_ = left ? -element.getParameter1() : element.getParameter1();
        arcLength_ = element.getLength();
        break;
    case RoadElementT::kSpiral: {
        spiralLength_ = element.getLength();
        spiralStartRadius_ = element.getParameter1();
        spiralEndRadius_ = element.getParameter2();
        // On a left-hand spiral the smaller radius takes the sign, so 300 and 1000 are shown as
        // -300 and 1000. With equal radii it goes to the end radius.
        if (left) {
            (spiralStartRadius_ < spiralEndRadius_ ? spiralStartRadius_ : spiralEndRadius_) *= -1.0;
        }
        break;
    }
    // Any other kind is shown as the start point. The early return keeps the page and position
    // that showStartPoint has set.
    default: showStartPoint(); return;
    }
    // The number of the element type is also the page number; page 0 belongs to the start point.
    turnTo(static_cast<std::int16_t>(element.getElementType()));
    updatePosition();
}

// Exact comparison works here because both sides are parsed from stored text by the same function.
// When a single element is both first and last, kAtFirst wins, so Up still leads to the start
// point.
void J9RodLevelEditDlgC::updatePosition()
{
    if (shownChainage_ == firstChainage_) {
        position_ = kAtFirst;
    } else if (shownChainage_ == lastChainage_) {
        position_ = kAtLast;
    } else {
        position_ = kOther;
    }
}

void J9RodLevelEditDlgC::showElement(double at, int mode)
{
    // A failed browse leaves the shown element, its position and the kind to edit as they were.
    if (data_.browseElementAtChainage(at, mode) == 0) {
        return;
    }
    program_.elementKindToEdit = data_.currentElement.getElementType();
    showCurrentElement();
}

bool J9RodLevelEditDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    if (keyCode == ui_keys::kUp) {
        if (position_ == kAtFirst) {
            showStartPoint();
        } else if (position_ != kAtStart) {
            showElement(shownChainage_, RoadDesignDataC::kPrevious);
        }
    } else if (keyCode == ui_keys::kDown) {
        if (position_ == kAtStart) {
            showElement(shownChainage_, RoadDesignDataC::kFirst);
        } else if (position_ != kAtLast) {
            showElement(shownChainage_, RoadDesignDataC::kNext);
        }
    } else {
        return J9RoadDlgBaseC::onKey(keyCode, command);
    }
    // The key is consumed even when the browser is already at an end and nothing moved.
    consumeKey(command);
    return true;
}

void J9RodLevelEditDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kFirstKey: showElement(shownChainage_, RoadDesignDataC::kFirst); return;
    case kLastKey: showElement(shownChainage_, RoadDesignDataC::kLast); return;
    case kEditKey:
        // Editing and searching report the same result, so searchRequested is what tells them
        // apart.
        program_.searchRequested = 0;
        report(command, J9RoadApplC::kContinue);
        return;
    case kSearchKey:
        program_.searchRequested = 1;
        program_.searchFromBrowser = 1;
        report(command, J9RoadApplC::kContinue);
        return;
    default: return;
    }
}

J9RodLevelSearchDlgC::J9RodLevelSearchDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program), chainageField_(kChainageField, &chainage, nullptr, kNoValue)
{
    addKeys({kBackKey, kSearchKey});
}

int J9RodLevelSearchDlgC::findByChainage()
{
    if (!isSet(chainage)) {
        return 0;
    }
    if (program_.searchFromBrowser != 0) {
        if (data_.browseElementAtChainage(chainage, RoadDesignDataC::kAtChainage) == 0) {
            return 0;
        }
        const std::int32_t kind = data_.currentElement.getElementType();
        // A record of another kind still counts as found but leaves elementKindToEdit unchanged.
        if (kind >= RoadElementT::kStraight && kind <= RoadElementT::kSpiral) {
            program_.elementKindToEdit = kind;
        }
        return 1;
    }
    return data_.browseVerticalAtChainage(chainage, RoadDesignDataC::kAtChainage);
}

void J9RodLevelSearchDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kBackKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != kSearchKey) {
        return;
    }
    if (findByChainage() == 1) {
        report(command, J9RoadApplC::kContinue);
        return;
    }
    // Nothing is reported after a failed search, so the command is left alone and another chainage
    // can be entered.
    J9RoadMsgSearchFailedDlgC box;
    box.doModal();
}
