// The horizontal alignment from the job's records: the element records kept
// chained (each element starts where the one before ends), the element table
// from them, the layout of tangents and curves through intersection points,
// and the start and end of the alignment with the running start of the next
// element.
#include <cmath>
#include <cstdio>

#include "programs/road/RoadDesignDataC.h"
#include "programs/traverse/ProgramAngles.h"

using namespace roaddesign;
using programAngle::kTwoPi;

namespace {
// Deflections below this pass an intersection point straight: no curve, no division by sin 0.
constexpr double kStraightDeflection = 1e-9;

// A value that is not a number fails the comparison and so counts as out of range; the limit
// itself is in range.
bool inRange(double value) { return std::fabs(value) <= kLargestValue; }

// An entry of the layout from its start on, the radii and direction left to the caller.
RoadElementT entryAt(std::int32_t kind, double chainage, double x, double y, double azimuth, double length)
{
    RoadElementT entry;
    entry.kind = kind;
    entry.startChainage = chainage;
    entry.x = x;
    entry.y = y;
    entry.azimuth = azimuth;
    entry.length = length;
    entry.endChainage = chainage + length;
    return entry;
}
} // namespace

RoadElementT RoadDesignDataC::elementFromRecord(const FSRoadDefC& record) const
{
    // The end chainage comes from the record's own text, not from start plus length. The two agree
    // only as long as rechainElements has rewritten the text after a change.
    RoadElementT element;
    element.kind = record.getElementType();
    element.startChainage = chainageOfText(record.getStartChainageText());
    element.x = record.getStartNorth();
    element.y = record.getStartEast();
    // The record keeps the start azimuth in its start-chainage value.
    element.azimuth = record.getStartChainage();
    element.radius = record.getParameter1();
    element.length = record.getLength();
    element.endChainage = chainageOfText(record.getChainageText());
    element.endRadius = record.getParameter2();
    element.direction = record.getDirection();
    return element;
}

// Goes through the records in key order, carrying the end of one element as the start of the next.
// With a start point at 100 and lengths of 50 and 30, the elements get the starts 100.000 and
// 150.000 and the ends 150.000 and 180.000.
int RoadDesignDataC::rechainElements()
{
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefC::kItemType);
    if (keys.empty()) {
        return kFailed;
    }
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    double chainage = 0.0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        FSRoadDefC record;
        // The chain passes over a record that does not load: the next one is joined to the last
        // that did.
        if (!record.load(keys[i])) {
            continue;
        }
        // The start point gives the chain its first position, azimuth and chainage and is itself
        // left unchanged. Without one in first place the chain begins at zero in all four values.
        if (i == 0 && record.getElementType() == FSRoadDefC::kStartPoint) {
            x = record.getStartNorth();
            y = record.getStartEast();
            azimuth = record.getStartChainage();
            chainage = chainageOfText(record.getStartChainageText());
            continue;
        }
        record.setStartNorth(x);
        record.setStartEast(y);
        record.setStartChainage(azimuth);
        record.setStartChainageText(narrowChainage(chainage).c_str());
        const int kind = record.getElementType();
        // A record of another kind gets the new start but does not move the chain on, so the
        // record after it starts at the same place.
        if (kind == FSRoadDefC::kStraight || kind == FSRoadDefC::kCurve || kind == FSRoadDefC::kSpiral) {
            // The end chainage moves with the start, so that the table's end stays that of the chain.
            record.setChainageText(narrowChainage(chainage + record.getLength()).c_str());
            // Built only after the setters above, so that the end is worked out from the new
            // start. elementEnd writes it into x, y and azimuth, from which the next pass goes on.
            RoadElementT element = elementFromRecord(record);
            elementEnd(element, x, y, azimuth);
            // The running chainage stays an unrounded number while the records get text with three
            // decimals, so the rounding does not add up along the chain.
            chainage += record.getLength();
        }
        record.replace();
    }
    return kOk;
}

// Rounds to three decimals: 1234.5678 becomes "1234.568" and 50 becomes "50.000".
std::string RoadDesignDataC::narrowChainage(double chainage)
{
    char text[FSItemC::kTextSize + 16] = {};
    std::snprintf(text, sizeof text, "%.3lf", chainage);
    return text;
}

// Gives the number of entries including the closing one, or 0 with an empty table when the records
// cannot make one.
int RoadDesignDataC::loadElementTable(std::vector<RoadElementT>& table)
{
    table.clear();
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefC::kItemType);
    // The first record is taken as the start point and gets no entry, so at least two records are
    // needed and one more than kMaxElements is allowed.
    if (keys.size() < 2 || keys.size() > static_cast<std::size_t>(kMaxElements) + 1) {
        return 0;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        FSRoadDefC record;
        // One record that does not load empties the whole table, since a gap would leave
        // neighbours that do not join.
        if (!record.load(keys[i])) {
            table.clear();
            return 0;
        }
        table.push_back(elementFromRecord(record));
    }
    // This refers into the table itself, so it must be read for the last time before the push_back
    // below, which may move the entries.
    const RoadElementT& last = table.back();
    RoadElementT closing;
    closing.kind = RoadElementT::kEnd;
    elementEnd(last, closing.x, closing.y, closing.azimuth);
    // The closing entry has no length: it starts and ends at the end chainage of the last element.
    closing.startChainage = last.endChainage;
    closing.endChainage = last.endChainage;
    table.push_back(closing);
    return static_cast<int>(table.size());
}

void RoadDesignDataC::loadIntersectionPoints(std::vector<IntersectionPointT>& points)
{
    points.clear();
    for (const FSRecordKeyT& key : jobKeys(FSRoadCrossDefC::kItemType)) {
        FSRoadCrossDefC record;
        if (!record.load(key)) {
            continue;
        }
        IntersectionPointT point;
        // In the layout x is north and y is east, while the record keeps east in value 1 and north
        // in value 2, hence the crossed numbers.
        point.x = record.getValue(2);
        point.y = record.getValue(1);
        point.entryLength = record.getValue(6);
        point.exitLength = record.getValue(7);
        // The sign is dropped, as the side of the curve is taken later from the deflection: -200
        // and 200 lay out the same curve.
        point.radius = std::fabs(record.getValue(3));
        point.chainage = chainageOfText(record.getText1());
        point.radiusBefore = record.getValue(4);
        point.radiusAfter = record.getValue(5);
        points.push_back(point);
    }
}

// Goes from the first point to the last with x, y, azimuth and chainage as the place reached so
// far. A point in between adds up to four entries: tangent, entry spiral, arc and exit spiral. The
// last tangent and an end entry close the table. The deflections found are written back into the
// points.
int RoadDesignDataC::layoutByIntersections(std::vector<IntersectionPointT>& points, std::vector<RoadElementT>& table)
{
    table.clear();
    if (points.size() < 2) {
        return kFailed;
    }
    const std::size_t n = points.size();
    double x = points[0].x;
    double y = points[0].y;
    double chainage = points[0].chainage;
    // Only the first point's chainage is used; those further on follow from the lengths laid out.
    if (!isSet(chainage) || !inRange(chainage)) {
        return kFailed;
    }
    double azimuth = bearingBetween(points[0].x, points[0].y, points[1].x, points[1].y);
    const auto append = [&](const RoadElementT& entry) {
        if (table.size() >= static_cast<std::size_t>(kTableCapacity)) {
            return false;
        }
        table.push_back(entry);
        return true;
    };
    // Called after append has refused an entry. The last one that did fit is turned into the end
    // entry, so that the cut table still closes with kEnd.
    const auto full = [&]() {
        table.back().kind = RoadElementT::kEnd;
        return kOutOfRange;
    };
    // The first and last points carry no curve. With just two points the loop does not run, and
    // one tangent with the end entry is the result.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        IntersectionPointT& point = points[i];
        // The deflection is measured from the place reached, which after a curve is the end of
        // that curve, not the previous intersection point.
        const double here[3] = {x, y, 0.0};
        const double at[3] = {point.x, point.y, 0.0};
        const double next[3] = {points[i + 1].x, points[i + 1].y, 0.0};
        point.deflection = deflectionAt(here, at, next);
        // The negated comparison also catches a radius that is not a number, which "radius <= 0.0"
        // would let through.
        if (std::fabs(point.deflection) < kStraightDeflection || !(point.radius > 0.0)) {
            continue;
        }
        double entryTangent = 0.0;
        double exitTangent = 0.0;
        double arcLength = 0.0;
        double total = 0.0;
        curveAtIntersection(point, entryTangent, exitTangent, arcLength, total);
        const std::int32_t direction = point.deflection > 0.0 ? RoadElementT::kRight : RoadElementT::kLeft;
        // What is left of the way to the point once the curve's share is taken off: a distance of
        // 100 with an entry tangent of 30 leaves a straight of 70.
        double tangent = distanceBetween(x, y, point.x, point.y) - entryTangent;
        if (tangent >= kChainageTolerance) {
            if (!append(entryAt(RoadElementT::kStraight, chainage, x, y, azimuth, tangent))) {
                return full();
            }
        } else {
            // A remainder below the tolerance gets no entry, so it must not move the chainage
            // either; otherwise the next entry would not start where the last one ends.
            tangent = 0.0;
        }
        chainage += tangent;
        // The curve's start is measured back from the intersection point, not forward from x and
        // y, so a dropped remainder does not shift the curve. With azimuth 0, a point at x = 100
        // and an entry tangent of 30 it lies at x = 70.
        double curveX = point.x - entryTangent * std::cos(azimuth);
        double curveY = point.y - entryTangent * std::sin(azimuth);
        double curveAzimuth = azimuth;
        if (point.entryLength >= kChainageTolerance) {
            RoadElementT spiral = entryAt(RoadElementT::kSpiral, chainage, curveX, curveY, azimuth, point.entryLength);
            // Without a radius before the curve the spiral comes from a straight, for which
            // kEnteredInfiniteRadius stands.
            spiral.radius = point.radiusBefore > 0.0 ? point.radiusBefore : kEnteredInfiniteRadius;
            spiral.endRadius = point.radius;
            spiral.direction = direction;
            spiral.spiralSide = 0;
            // Overwrites curveX, curveY and curveAzimuth with the spiral's end, where the arc has
            // to begin. The spiral holds its own copy of the start, so that stays as it was.
            if (const int code = pointOnElement(spiral, spiral.length, curveX, curveY, curveAzimuth); code != 0) {
                return code;
            }
            if (!append(spiral)) {
                return full();
            }
            chainage += point.entryLength;
        }
        RoadElementT arc = entryAt(RoadElementT::kArc, chainage, curveX, curveY, curveAzimuth, arcLength);
        arc.radius = point.radius;
        arc.direction = direction;
        if (!append(arc)) {
            return full();
        }
        // Moves the curve position on to the end of the arc, from which an exit spiral starts.
        pointOnElement(arc, arcLength, curveX, curveY, curveAzimuth);
        chainage += arcLength;
        if (point.exitLength >= kChainageTolerance) {
            RoadElementT spiral =
                entryAt(RoadElementT::kSpiral, chainage, curveX, curveY, curveAzimuth, point.exitLength);
            spiral.radius = point.radius;
            spiral.endRadius = point.radiusAfter > 0.0 ? point.radiusAfter : kEnteredInfiniteRadius;
            spiral.direction = direction;
            spiral.spiralSide = 1;
            if (!append(spiral)) {
                return full();
            }
            chainage += point.exitLength;
        }
        azimuth += point.deflection;
        // Brings the azimuth back into one full circle: 6.0 plus a deflection of 0.5 gives 6.5,
        // which becomes about 0.217.
        if (azimuth > kTwoPi) {
            azimuth -= kTwoPi;
        } else if (azimuth < 0.0) {
            azimuth += kTwoPi;
        }
        // The next start is measured from the intersection point along the new direction, not
        // taken from the computed end of the curve, so small errors in spirals and arcs do not
        // build up from point to point.
        x = point.x + exitTangent * std::cos(azimuth);
        y = point.y + exitTangent * std::sin(azimuth);
        if (!inRange(x) || !inRange(y) || !inRange(chainage)) {
            return kOutOfRange;
        }
    }
    const IntersectionPointT& last = points[n - 1];
    const double closingLength = distanceBetween(x, y, last.x, last.y);
    if (closingLength >= kChainageTolerance) {
        if (!append(entryAt(RoadElementT::kStraight, chainage, x, y, azimuth, closingLength))) {
            return full();
        }
        chainage += closingLength;
    }
    // The end entry is set on the last intersection point itself, with no length, so its start
    // chainage is the end of the alignment.
    if (!append(entryAt(RoadElementT::kEnd, chainage, last.x, last.y, azimuth, 0.0))) {
        return full();
    }
    return inRange(chainage) ? kOk : kOutOfRange;
}

int RoadDesignDataC::buildIntersectionLayout(std::vector<RoadElementT>& table)
{
    std::vector<IntersectionPointT> points;
    loadIntersectionPoints(points);
    return layoutByIntersections(points, table);
}

int RoadDesignDataC::prepareIntersectionTable()
{
    const int code = buildIntersectionLayout(elementTable_);
    // The closing entry is not counted: a table of 5 entries gives 4 elements. An empty table
    // gives 0, not -1.
    elementTableCount_ = elementTable_.empty() ? 0 : static_cast<int>(elementTable_.size()) - 1;
    if (!elementTable_.empty()) {
        // After a complete layout the last entry is the end entry, so both fields get the chainage
        // of the alignment's end. With an empty table all three keep their earlier values.
        lastElementStartChainage = elementTable_.back().startChainage;
        endChainage = elementTable_.back().startChainage;
        startChainage = elementTable_.front().startChainage;
    }
    return code;
}

// Goes through the records from the last key to the first and picks out the start point, the
// element nearest the front and the element with the greatest start chainage. Gives 0 only when
// the job has no element records.
int RoadDesignDataC::scanElementRecords()
{
    startChainage = kNoValue;
    lastElementStartChainage = 0.0;
    firstKey.unset();
    secondKey.unset();
    thirdKey.unset();
    firstElement = FSRoadDefC();
    lastElement = FSRoadDefC();
    startElement = FSRoadDefC();
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefC::kItemType);
    elementRecordCount = static_cast<std::int16_t>(keys.size());
    bool lastFound = false;
    for (std::size_t back = 0; back < keys.size(); ++back) {
        const FSRecordKeyT& key = keys[keys.size() - 1 - back];
        FSRoadDefC record;
        if (!record.load(key)) {
            continue;
        }
        const double at = chainageOfText(record.getStartChainageText());
        // The start point is kept apart and takes no part in the search for the first and last
        // element.
        if (record.getElementType() == FSRoadDefC::kStartPoint) {
            startElement = record;
            firstKey = key;
            startChainage = at;
            continue;
        }
        // The first element found from the end counts even at chainage 0.
        if (!lastFound || at > lastElementStartChainage) {
            lastFound = true;
            lastElementStartChainage = at;
            endChainage = at + record.getLength();
            lastElement = record;
            thirdKey = key;
        }
        // Overwritten on each pass, so what remains after the loop is the element nearest the
        // front of the key list.
        firstElement = record;
        secondKey = key;
    }
    return keys.empty() ? 0 : 1;
}

void RoadDesignDataC::prepareNextElementStart()
{
    // Must come first: the record count, keys and elements used below are filled by this scan.
    scanElementRecords();
    RoadRunningStartT& running = RoadRunningStartT::instance();
    if (elementRecordCount == 0) {
        endChainage = kNoValue;
        alignmentLength = kNoValue;
        return;
    }
    // With no element after the start point, the next one begins at the start point itself.
    if (elementRecordCount == 1 || !thirdKey.isValid()) {
        running.chainage = startChainage;
        running.north = startElement.getStartNorth();
        running.east = startElement.getStartEast();
        running.azimuth = startElement.getStartChainage();
        running.elementNumber = 0.0;
        return;
    }
    const RoadElementT last = elementFromRecord(lastElement);
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    elementEnd(last, x, y, azimuth);
    endX = x;
    endY = y;
    endAzimuth = azimuth;
    // Taken from start and length, not from the end text in the record.
    endChainage = last.startChainage + last.length;
    alignmentLength = endChainage - startChainage;
    running.chainage = endChainage;
    running.north = x;
    running.east = y;
    running.azimuth = azimuth;
    // The start point is a record but not an element, so 4 records make 3 elements.
    running.elementNumber = elementRecordCount - 1;
}

void RoadDesignDataC::prepareLayoutState()
{
    if (layoutMode_ == kByElements) {
        prepareNextElementStart();
    } else if (layoutMode_ == kByIntersections) {
        loadFirstIntersection();
        loadLastIntersection();
        countIntersectionRecords();
    }
}

// Clears what is held in memory; no record of the job is deleted here.
void RoadDesignDataC::resetAlignment()
{
    startChainage = alignmentLength = endChainage = kNoValue;
    endX = endY = endAzimuth = kNoValue;
    RoadRunningStartT::instance().reset();
    elementRecordCount = widthRecordCount = intersectionRecordCount = 0;
    elementTableCount_ = 0;
    elementTable_.clear();
}
