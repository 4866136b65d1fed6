/*
 * Turns a point's coordinates into chainage, side offset and height difference against a road axis
 * made of horizontal and vertical elements. The horizontal path keeps a cursor that the searches
 * move and leave on the element found, and the chainage is then read from it. A quick search tries
 * the hinted element, the current one and a neighbour; if it fails or a restart is requested, a
 * full search walks the whole path. The design height is looked up last, because it needs the
 * chainage.
 */
#include "programs/road/AlignmentC.h"

#include "programs/road/RoadValues.h"

using road::areValues;
using road::isValue;
using road::kNoValue;

namespace {
constexpr double kEndTolerance = 0.001;
} // namespace

AlignmentC::AlignmentC()
{
    horizontal_.setMode(SegmentC::kHorizontal);
    vertical_.setMode(SegmentC::kVertical);
}

AlignmentC::~AlignmentC()
{
    horizontal_.clear();
    vertical_.clear();
}

// Left is negative and right positive: a left width of 3.5 gives -3.5. A mode other than the two
// edges means the axis itself.
double AlignmentC::getSideOffset() const
{
    switch (sideMode_) {
    case kLeftEdge: return -leftWidth_;
    case kRightEdge: return rightWidth_;
    default: return 0.0;
    }
}

double AlignmentC::getDesignHeight(double chainage)
{
    // Without a vertical path the design height is the same at every chainage, and both parts must
    // have values.
    if (useVerticalPath_ == 0) {
        return areValues({designHeight_, heightOffset_}) ? designHeight_ + heightOffset_ : kNoValue;
    }
    SegmentC* element = vertical_.findAtChainage(chainage);
    if (element == nullptr) {
        return kNoValue;
    }
    RoadPointC point;
    // In the vertical path X is the chainage, so the element is given the distance from its own
    // start: chainage 120 in an element starting at 100 is 20 along.
    if (element->computePoint(chainage - element->getStartPoint().getX(), heightOffset_, point, SegmentC::kVertical) !=
        0) {
        return kNoValue;
    }
    return road::valueOrNone(point.getY());
}

int AlignmentC::projectCurrent(const RoadPointC& point, double& along, double& perpendicular)
{
    const SegmentC* element = horizontal_.getCurrent();
    if (element == nullptr) {
        return SegmentC::kFailed;
    }
    RoadPointC scratch;
    return element->projectPoint(point, SegmentC::kHorizontal, &scratch, &along, &perpendicular, nullptr);
}

// For a point in the wedge between two elements, which projects onto neither. The cursor must
// already be on the later element, whose start is the corner. The distance takes its sign from the
// last projection: corner (0, 0), point (3, 4) and a last value of -2 give -5; zero or no value
// gives +5.
void AlignmentC::placeInGap(const RoadPointC& point, double lastPerpendicular, double& along, double& perpendicular)
{
    const SegmentC* element = horizontal_.getCurrent();
    const RoadPointC& corner = element->getStartPoint();
    const double distance = computeDistance(corner.getX(), corner.getY(), point.getX(), point.getY());
    along = 0.0;
    perpendicular = isValue(lastPerpendicular) && lastPerpendicular < 0.0 ? -distance : distance;
}

bool AlignmentC::quickSearch(const RoadPointC& point, double& along, double& perpendicular)
{
    if (useHint_ != 0 && hintIndex_ != horizontal_.getCurrentIndex()) {
        const std::uint16_t cursor = horizontal_.getCurrentIndex();
        if (horizontal_.setCurrentIndex(hintIndex_)) {
            if (projectCurrent(point, along, perpendicular) == SegmentC::kBeside) {
                return true;
            }
            // A hint that misses must not move the search, so the cursor returns to where it was.
            horizontal_.setCurrentIndex(cursor);
        }
    }
    int place = projectCurrent(point, along, perpendicular);
    if (place == SegmentC::kAfterEnd) {
        if (horizontal_.next() && !horizontal_.isPastEnd()) {
            // Kept before the next projection overwrites it, because the sign in the gap comes
            // from the element just left.
            const double last = perpendicular;
            place = projectCurrent(point, along, perpendicular);
            if (place == SegmentC::kBeforeStart) {
                placeInGap(point, last, along, perpendicular);
                return true;
            }
        }
    } else if (place == SegmentC::kBeforeStart) {
        if (horizontal_.previous() && !horizontal_.isAtFirst()) {
            const double last = perpendicular;
            place = projectCurrent(point, along, perpendicular);
            // The step to the previous element is taken back here, since placeInGap() measures
            // from the start of the later one.
            if (place == SegmentC::kAfterEnd && horizontal_.next()) {
                placeInGap(point, last, along, perpendicular);
                return true;
            }
        }
    }
    // On false the cursor may have moved and the outputs may hold values of a rejected element;
    // fullSearch() starts over from the first element and sets its own.
    return place == SegmentC::kBeside;
}

bool AlignmentC::fullSearch(const RoadPointC& point, double& along, double& perpendicular)
{
    horizontal_.goToFirst();
    int taken = -1;
    double bestAlong = kNoValue;
    double bestPerpendicular = kNoValue;
    bool endPassed = false;
    for (; !horizontal_.isPastEnd(); horizontal_.next()) {
        double a = kNoValue;
        double p = kNoValue;
        const int place = projectCurrent(point, a, p);
        // Of the elements the point lies beside, the one with the smallest absolute distance wins:
        // -2 beats +3.
        if (place == SegmentC::kBeside) {
            // Of two elements equally near the earlier one stays.
            if (taken < 0 || std::fabs(p) < std::fabs(bestPerpendicular)) {
                taken = horizontal_.getCurrentIndex();
                bestAlong = a;
                bestPerpendicular = p;
            }
        } else if (place == SegmentC::kAfterEnd && taken < 0) {
            endPassed = true;
        } else if (place == SegmentC::kBeforeStart && endPassed && taken < 0) {
            // Past the end of one element and before the start of a later one, with none beside so
            // far, the point is in a gap and the walk ends there.
            placeInGap(point, p, along, perpendicular);
            return true;
        }
    }
    if (taken < 0) {
        horizontal_.goToFirst();
        return false;
    }
    // The loop has left the cursor past the end; the caller reads the index and start chainage
    // from it, so it must go back to the chosen element.
    horizontal_.setCurrentIndex(static_cast<std::uint16_t>(taken));
    along = bestAlong;
    perpendicular = bestPerpendicular;
    return true;
}

int AlignmentC::computeChainageOffset(const RoadPoint3DC& point, double& chainage, double& offset,
                                      double& heightDifference, const double* sideOffset, RoadPointC* foot)
{
    // Cleared first, so that an early failure leaves no results of a former call.
    chainage = kNoValue;
    offset = kNoValue;
    heightDifference = kNoValue;
    if (horizontal_.getCount() < 3 || !areValues({point.getX(), point.getY()})) {
        return kFailed;
    }
    const double side = sideOffset != nullptr ? *sideOffset : getSideOffset();
    if (!isValue(side)) {
        return kFailed;
    }
    double along = kNoValue;
    double perpendicular = kNoValue;
    bool placed = false;
    // The restart request holds for one call only and skips the quick search, which depends on the
    // old cursor.
    if (restartSearch_ != 0) {
        restartSearch_ = 0;
    } else {
        placed = quickSearch(point, along, perpendicular);
    }
    if (!placed && !fullSearch(point, along, perpendicular)) {
        return kFailed;
    }
    if (!areValues({along, perpendicular})) {
        return kFailed;
    }
    const std::uint16_t found = horizontal_.getCurrentIndex();
    hintIndex_ = found;
    const double start = horizontal_.getCurrentStartChainage();
    if (!isValue(start)) {
        return kFailed;
    }
    // Element 0 is the lead line, whose stored chainage counts for its end. With 100 stored and
    // the point 30 before that end, the result is 70. For others, a start of 150 and 12.5 along
    // give 162.5.
    chainage = found == 0 ? start - (road::kLeadLineLength - along) : start + along;
    // Measured from the chosen edge, not the axis: side 3.5 and perpendicular 5.0 give -1.5.
    offset = side - perpendicular;
    if (foot != nullptr) {
        if (const SegmentC* element = horizontal_.getCurrent()) {
            element->computePoint(along, side, *foot, SegmentC::kHorizontal);
        }
    }
    // A point without height still gets chainage and offset. A positive difference means that it
    // lies below the design: 101.20 - 100.90 = 0.30.
    if (isValue(point.getHeight())) {
        const double design = getDesignHeight(chainage);
        heightDifference = isValue(design) ? road::valueOrNone(design - point.getHeight()) : kNoValue;
    }
    const double s0 = horizontal_.getStartChainage();
    const double length = horizontal_.getLength();
    // Beyond either end the outputs stay filled and only the return value tells. With a start of
    // 100 and a length of 50, 150.0005 is still within, 150.002 is after the end.
    if (chainage < s0 - kEndTolerance) {
        return kBeforeStart;
    }
    if (chainage > s0 + length + kEndTolerance) {
        return kAfterEnd;
    }
    return kWithin;
}
