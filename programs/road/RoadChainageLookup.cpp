// The chainage lookups of the horizontal alignment: the point at a chainage
// of an element table, the elements around a chainage, the element whose
// start is nearest to a point, the design point at a chainage and offset, and
// the chainage and offset of a point, found by stepping along the tangent
// until the foot of the perpendicular is reached.
#include <cmath>

#include "programs/road/RoadDesignDataC.h"
#include "programs/traverse/ProgramAngles.h"

using namespace roaddesign;
using programAngle::kTwoPi;

namespace {
// Limit for the stepping in chainageAndOffsetOf; a point whose foot is not reached within it gives
// kFailed.
constexpr int kMaxIterations = 50;
// A candidate must be nearer by more than this to replace the best so far, so of two practically
// equal distances the one examined first is kept.
constexpr double kNearTie = 0.0001;

// The elements around the chainage, the list examined from its last element
// to its first; at the reference chainage the element starting there follows
// and the nearest one below precedes. When no element lies below the
// reference (a road of one element, whose start point and element start at
// the same chainage) the element starting there precedes, as just past it.
int findAround(const std::vector<RoadElementT>& elements, double chainage, double reference, RoadElementT& before,
               RoadElementT& after, bool atReference)
{
    // The test against bestAfter has no flag of its own and relies on kNoValue being larger than
    // any real distance.
    double bestBefore = kNoValue;
    double bestAfter = kNoValue;
    bool foundBefore = false;
    after = RoadElementT();
    // With no element ahead, the follower keeps this start value. It differs from the start of the
    // preceding element, so a chainage inside the last element still gives kOk.
    after.startChainage = kNoValue;
    for (std::size_t back = 0; back < elements.size(); ++back) {
        const RoadElementT& element = elements[elements.size() - 1 - back];
        const double ahead = chainage - element.startChainage;
        // The zero distance prevents a later candidate from replacing this follower, and the
        // continue keeps the same element from also becoming the preceding one.
        if (atReference && element.startChainage == reference) {
            after = element;
            bestAfter = 0.0;
            continue;
        }
        // The strict comparison lets the later of two elements with the same start win, since the
        // list is read backwards. For starts 0, 0, 100 and 250 and chainage 120, the entry at 100
        // precedes (20 behind) and the one at 250 follows (130 ahead).
        if (ahead >= 0.0 && (!foundBefore || ahead < bestBefore) && !(atReference && ahead == 0.0)) {
            foundBefore = true;
            bestBefore = ahead;
            before = element;
        }
        if (-ahead > 0.0 && -ahead < bestAfter) {
            bestAfter = -ahead;
            after = element;
        }
    }
    // The second pass runs with atReference false, so it cannot repeat itself again. For two
    // records both starting at 0 and chainage 0, the first pass finds no predecessor and the
    // second takes the later record.
    if (!foundBefore) {
        return atReference ? findAround(elements, chainage, reference, before, after, false) : RoadDesignDataC::kFailed;
    }
    return before.startChainage != after.startChainage ? RoadDesignDataC::kOk : RoadDesignDataC::kFailed;
}

int findAround(const std::vector<RoadElementT>& elements, double chainage, double reference, RoadElementT& before,
               RoadElementT& after)
{
    return findAround(elements, chainage, reference, before, after, chainage == reference);
}
} // namespace

int RoadDesignDataC::pointAtChainage(const std::vector<RoadElementT>& table, double chainage, double& x, double& y,
                                     double& azimuth)
{
    const std::size_t count = table.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RoadElementT& entry = table[i];
        // A chainage within the tolerance of an entry takes the stored coordinates as they are,
        // without computing along an element.
        if (std::fabs(chainage - entry.startChainage) < kChainageTolerance) {
            x = entry.x;
            y = entry.y;
            azimuth = entry.azimuth;
            return kOk;
        }
        // Needs entries in ascending chainage; the point is computed from the start of the entry
        // that lies before it.
        if (i + 1 < count && chainage > entry.startChainage && chainage < table[i + 1].startChainage) {
            return pointOnElement(entry, chainage - entry.startChainage, x, y, azimuth);
        }
    }
    // The difference is signed, so chainages beyond the last entry also end here: with the last
    // entry at 250, chainage 300 gives -50 and returns the last point. A chainage before the first
    // entry fails.
    if (count != 0 && table[count - 1].startChainage - chainage < kChainageTolerance) {
        x = table[count - 1].x;
        y = table[count - 1].y;
        azimuth = table[count - 1].azimuth;
        return kOk;
    }
    return kFailed;
}

int RoadDesignDataC::findElementInTable(double chainage, RoadElementT& before, RoadElementT& after) const
{
    if (elementTableCount_ < 2 || elementTable_.empty()) {
        return kFailed;
    }
    // The last table entry closes the road, so its start chainage is the end of the range and the
    // reference. For entries at 0, 100 and 250, chainage 250 yields the entry at 100 as the
    // preceding element and the one at 250 as the following.
    const double end = elementTable_.back().startChainage;
    if (chainage < elementTable_.front().startChainage || chainage > end) {
        return kOutOfRange;
    }
    return findAround(elementTable_, chainage, end, before, after);
}

// Reads the records of the job anew on each call, so changes are seen at once, but every step of
// chainageAndOffsetOf pays for a full read.
int RoadDesignDataC::findElementInRecords(double chainage, RoadElementT& before, RoadElementT& after)
{
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefC::kItemType);
    if (keys.size() < 2) {
        return kFailed;
    }
    std::vector<RoadElementT> elements;
    elements.reserve(keys.size());
    for (const FSRecordKeyT& key : keys) {
        FSRoadDefC record;
        if (record.load(key)) {
            elements.push_back(elementFromRecord(record));
        }
    }
    // Counted again because records that fail to load are left out.
    if (elements.size() < 2) {
        return kFailed;
    }
    const RoadElementT& last = elements.back();
    // Unlike the table, the last record is a real element and its length counts: one starting at
    // 250 with length 80 extends the range to 330. The bounds rely on the records being in
    // chainage order.
    if (chainage < elements.front().startChainage || chainage > last.startChainage + last.length) {
        return kOutOfRange;
    }
    return findAround(elements, chainage, last.startChainage, before, after);
}

double RoadDesignDataC::nearestTableElement(double x, double y) const
{
    double best = kNoValue;
    double chainage = kNoValue;
    for (int i = 0; i < elementTableCount_ && i < static_cast<int>(elementTable_.size()); ++i) {
        const RoadElementT& entry = elementTable_[static_cast<std::size_t>(i)];
        const double distance = distanceBetween(entry.x, entry.y, x, y);
        if (best - distance > kNearTie) {
            best = distance;
            chainage = entry.startChainage;
        }
    }
    return chainage;
}

// Reads backwards, so of two records starting at nearly the same point the later one is kept,
// whereas nearestTableElement keeps the earlier. Returns kNoValue when no record could be loaded.
double RoadDesignDataC::nearestElementRecord(double x, double y)
{
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefC::kItemType);
    double best = kNoValue;
    double chainage = kNoValue;
    for (std::size_t back = 0; back < keys.size(); ++back) {
        FSRoadDefC record;
        if (!record.load(keys[keys.size() - 1 - back])) {
            continue;
        }
        // x is the north coordinate and y the east one throughout these lookups.
        const double distance = distanceBetween(record.getStartNorth(), record.getStartEast(), x, y);
        if (best - distance > kNearTie) {
            best = distance;
            chainage = chainageOfText(record.getStartChainageText());
        }
    }
    return chainage;
}

int RoadDesignDataC::designPointAt(double chainage, double offset, double& x, double& y, double& azimuth)
{
    RoadElementT before;
    RoadElementT after;
    int code = kOk;
    if (layoutMode_ == kByIntersections) {
        code = findElementInTable(chainage, before, after);
    } else {
        scanElementRecords();
        code = findElementInRecords(chainage, before, after);
    }
    if (code != kOk) {
        return code;
    }
    double centreX = 0.0;
    double centreY = 0.0;
    double tangent = 0.0;
    code = pointOnElement(before, chainage - before.startChainage, centreX, centreY, tangent);
    if (code != kOk) {
        return code;
    }
    // Without an offset the point on the axis is the result and the azimuth is the tangent there.
    if (offset != 0.0) {
        return offsetPoint(centreX, centreY, tangent, offset, x, y, azimuth);
    }
    x = centreX;
    y = centreY;
    azimuth = tangent;
    return kOk;
}

int RoadDesignDataC::chainageAndOffsetOf(double x, double y)
{
    // Cleared first, so that after every failure below the results read as not set.
    resultChainage = resultOffset = resultAzimuth = resultRadius = kNoValue;
    double chainage = layoutMode_ == kByIntersections ? nearestTableElement(x, y) : nearestElementRecord(x, y);
    if (!isSet(chainage)) {
        return kFailed;
    }
    RoadElementT element;
    double offset = 0.0;
    double tangent = 0.0;
    bool converged = false;
    // Each step projects the point onto the tangent at the current chainage and moves by the part
    // along it. On a straight at chainage 100, a point 30 ahead and 4 aside gives ahead 30 and
    // offset 4; the next step at 130 finds ahead 0 and stops. On curves the tangent turns, so more
    // steps are needed.
    for (int step = 0; step < kMaxIterations && !converged; ++step) {
        RoadElementT after;
        const int found = layoutMode_ == kByIntersections ? findElementInTable(chainage, element, after)
                                                          : findElementInRecords(chainage, element, after);
        // A step that leaves the road ends the search with this code, as for a point lying well
        // before the start.
        if (found != kOk) {
            return found;
        }
        double centreX = 0.0;
        double centreY = 0.0;
        if (const int code = pointOnElement(element, chainage - element.startChainage, centreX, centreY, tangent);
            code != kOk) {
            return code;
        }
        double theta = bearingBetween(centreX, centreY, x, y) - tangent;
        if (theta < 0.0) {
            theta += kTwoPi;
        }
        const double distance = distanceBetween(centreX, centreY, x, y);
        const double ahead = distance * std::cos(theta);
        offset = distance * std::sin(theta);
        chainage += ahead;
        converged = std::fabs(ahead) < kChainageTolerance;
    }
    if (!converged) {
        return kFailed;
    }
    resultChainage = chainage;
    resultOffset = offset;
    resultAzimuth = tangent;
    // A straight has no radius, so resultRadius stays kNoValue.
    if (element.kind == RoadElementT::kArc) {
        resultRadius = std::fabs(element.radius);
    } else if (element.kind == RoadElementT::kSpiral) {
        const double r1 = std::fabs(element.radius);
        const double r2 = std::fabs(element.endRadius);
        const double smaller = std::fmin(r1, r2);
        const double larger = std::fmax(r1, r2);
        // Length the spiral would have if it were extended to an infinite radius. Radii 600 and
        // 200 over a length of 80 give 80 * 600 / 400 = 120.
        const double full = r1 >= kInfiniteRadius || r2 >= kInfiniteRadius ? element.length
                                                                              : element.length * larger / std::fabs(r1 - r2);
        const double smallEnd = r1 > r2 ? element.startChainage + element.length : element.startChainage;
        // The radius grows with the distance from the tight end: with the 120 above it is 120 *
        // 200 / 120 = 200 there and 120 * 200 / 40 = 600 at the other end, 80 away. Where the
        // divisor reaches zero, or both radii are equal, the result is not finite and is stored as
        // kNoValue.
        const double radius = full * smaller / (full - std::fabs(chainage - smallEnd));
        // Left-hand spirals report the same unsigned radius as right-hand ones.
        resultRadius = std::isfinite(radius) ? radius : kNoValue;
    }
    return kOk;
}
