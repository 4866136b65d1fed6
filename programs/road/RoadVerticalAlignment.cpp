// The vertical alignment: the job's vertical points (chainage, height, curve
// length, curve type) expanded into grades and vertical curves, and the
// design height at a chainage. A parabolic curve of length L between grades
// g and g' has the constant rate of change (g' - g) / L, so its height below
// the tangents is x^2 / 2R with R = L / |g - g'|; a circular curve is the arc
// of radius R = L / |atan g - atan g'| tangent to both grades.
#include <cmath>

#include "programs/road/RoadDesignDataC.h"

using namespace roaddesign;

namespace {
// A positive comparison, so NaN fails it just as an oversized value does.
bool inRange(double value) { return std::fabs(value) <= kLargestValue; }
// Grades are ratios of rise to run, so the limits are 45 degrees up and down. Infinity and NaN
// fail as well, which is how two neighbouring points at one chainage, with a run of zero, are
// turned away.
bool isGradeValid(double grade) { return grade >= -1.0 && grade <= 1.0; }
} // namespace

// Walks the points once, carrying the end of the last element (chainage and height) and the grade
// that leaves it. Points count in the order given; nothing is sorted here. The first and last
// points only fix the ends: their curve lengths must be set but shape nothing. On kFailed,
// elements may hold a partial result, so the caller must discard it.
int RoadDesignDataC::expandVerticalAlignment(const std::vector<VerticalElementT>& points,
                                             std::vector<VerticalElementT>& elements)
{
    elements.clear();
    const std::size_t n = points.size();
    if (n < 2 || n > static_cast<std::size_t>(kMaxVerticalPoints)) {
        return kFailed;
    }
    for (const VerticalElementT& point : points) {
        if (!isSet(point.vertexChainage) || !isSet(point.vertexHeight) || !isSet(point.length)) {
            return kFailed;
        }
    }
    double chainage = points[0].vertexChainage;
    double height = points[0].vertexHeight;
    const auto gradeBetween = [&](std::size_t i) {
        const double run = std::fabs(points[i + 1].vertexChainage - points[i].vertexChainage);
        return (points[i + 1].vertexHeight - points[i].vertexHeight) / run;
    };
    double grade = gradeBetween(0);
    if (!isGradeValid(grade)) {
        return kFailed;
    }
    // Elements enter the table only through here, so the size limit and the value ranges hold for
    // each of them.
    const auto append = [&](const VerticalElementT& element) {
        if (elements.size() >= static_cast<std::size_t>(kMaxVerticalElements)) {
            return false;
        }
        if (!inRange(element.startChainage) || !inRange(element.startHeight) || !inRange(element.length) ||
            element.length < 0.0 || !inRange(element.radius) || element.radius < 0.0) {
            return false;
        }
        elements.push_back(element);
        return true;
    };
    // Fills the straight stretch from the running position to toChainage. It is asked for only
    // when the gap exceeds the tolerance, so curves that touch get no sliver of grade between
    // them.
    const auto gradeTo = [&](double toChainage) {
        VerticalElementT element;
        element.type = VerticalElementT::kGrade;
        element.startChainage = chainage;
        element.startHeight = height;
        element.length = toChainage - chainage;
        element.gradeIn = grade;
        return append(element);
    };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const VerticalElementT& point = points[i];
        const double gradeOut = gradeBetween(i);
        if (!isGradeValid(gradeOut)) {
            return kFailed;
        }
        if (point.type == VerticalElementT::kParabolic || point.type == VerticalElementT::kCircular) {
            const bool parabolic = point.type == VerticalElementT::kParabolic;
            // The change of direction is a difference of grades for a parabola and an angle in
            // radians for an arc. Grades of 0.02 and -0.03 with a parabola of length 100 give a
            // turn of 0.05 and a radius of 2000.
            const double turn = parabolic ? std::fabs(grade - gradeOut) : std::fabs(std::atan(grade) - std::atan(gradeOut));
            const double radius = point.length / turn;
            // The negated test also refuses NaN, which a zero length between equal grades yields
            // as 0/0. A positive length between equal grades gives an infinite radius and fails
            // too.
            if (!(radius <= kLargestValue) || radius < 0.0) {
                return kFailed;
            }
            double beginChainage = 0.0;
            double beginHeight = 0.0;
            double endChainage = 0.0;
            double endHeight = 0.0;
            if (parabolic) {
                // The vertex lies midway in chainage. With the grades 0.02 and -0.03, length 100
                // and a vertex at chainage 500, height 50, the curve begins at 450 with height 49
                // and ends at 550 with height 48.5.
                beginChainage = point.vertexChainage - point.length / 2.0;
                beginHeight = point.vertexHeight - point.length * grade / 2.0;
                endChainage = point.vertexChainage + point.length / 2.0;
                endHeight = point.vertexHeight + point.length * gradeOut / 2.0;
            } else {
                // The length of an arc is measured along the curve, so the distance from the
                // vertex to either end has to come from the radius and half the turn.
                const double tangent = radius * std::tan(turn / 2.0);
                beginChainage = point.vertexChainage - tangent;
                beginHeight = point.vertexHeight - tangent * std::sin(std::atan(grade));
                endChainage = beginChainage + point.length;
                endHeight = point.vertexHeight + tangent * std::sin(std::atan(gradeOut));
            }
            if (beginChainage - chainage > kChainageTolerance && !gradeTo(beginChainage)) {
                return kFailed;
            }
            // Copying the point keeps its type, vertex and length, which the height formulas need
            // besides the values set below.
            VerticalElementT curve = point;
            curve.startChainage = beginChainage;
            curve.startHeight = beginHeight;
            curve.gradeIn = grade;
            curve.gradeOut = gradeOut;
            curve.radius = radius;
            if (!append(curve)) {
                return kFailed;
            }
            chainage = endChainage;
            height = endHeight;
        } else {
            if (point.vertexChainage - chainage > kChainageTolerance && !gradeTo(point.vertexChainage)) {
                return kFailed;
            }
            chainage = point.vertexChainage;
            height = point.vertexHeight;
        }
        // The grade leaving this vertex arrives at the next one; it may move on only after the
        // curve has used both.
        grade = gradeOut;
    }
    const VerticalElementT& last = points[n - 1];
    if (last.vertexChainage - chainage > kChainageTolerance && !gradeTo(last.vertexChainage)) {
        return kFailed;
    }
    // The closing entry has no shape of its own. Its start marks the end of the alignment, which
    // levelAt uses as its upper limit and as the end of the element before it.
    VerticalElementT closing;
    closing.type = VerticalElementT::kNone;
    closing.startChainage = last.vertexChainage;
    closing.startHeight = last.vertexHeight;
    closing.gradeIn = grade;
    return append(closing) ? kOk : kFailed;
}

namespace {
// The height is written even when the result is kFailed, so callers must look at the code first. A
// negative height counts as a failure.
int checkedHeight(double value, double& height)
{
    height = value;
    return value > kLargestValue || value < 0.0 ? RoadDesignDataC::kFailed : RoadDesignDataC::kOk;
}
} // namespace

int RoadDesignDataC::gradeLevel(const VerticalElementT& element, double chainage, double& height)
{
    return checkedHeight((chainage - element.startChainage) * element.gradeIn + element.startHeight, height);
}

int RoadDesignDataC::parabolaLevel(const VerticalElementT& element, double chainage, double& height)
{
    const double along = chainage - element.startChainage;
    double below = 0.0;
    double tangentHeight = 0.0;
    // Each half is measured from its own end of the curve, where the parabola touches the tangent,
    // and both halves agree at the vertex. For the crest from 450 to 550 with radius 2000,
    // chainage 500 lies 50 * 50 / 4000 = 0.625 below the vertex height of 50, at 49.375.
    if (chainage < element.vertexChainage) {
        below = along * along / (2.0 * element.radius);
        tangentHeight = element.vertexHeight - (element.vertexChainage - chainage) * element.gradeIn;
    } else {
        const double fromEnd = element.length - along;
        below = fromEnd * fromEnd / (2.0 * element.radius);
        tangentHeight = (chainage - element.vertexChainage) * element.gradeOut + element.vertexHeight;
    }
    // A crest lies below its tangents, a sag above them.
    const double value = element.gradeIn > element.gradeOut ? tangentHeight - below : tangentHeight + below;
    return checkedHeight(value, height);
}

// Reaches the point by a chord from one end of the arc: its length is 2r sin(u), with u half the
// angle swept, and its slope is the end tangent's angle turned by u. The sine of that slope gives
// the rise. The sense is -1 on a crest and 1 in a sag.
int RoadDesignDataC::circularCurveLevel(const VerticalElementT& element, double chainage, double& height)
{
    const double difference = element.gradeIn - element.gradeOut;
    const double sense = difference > 0.0 ? -1.0 : difference < 0.0 ? 1.0 : 0.0;
    const double theta1 = std::atan(element.gradeIn);
    const double theta2 = std::atan(element.gradeOut);
    const double half = std::fabs(theta1 - theta2) / 2.0;
    const double r = element.radius;
    const double tangent = r * std::tan(half);
    const double begin = element.startChainage;
    const double end = begin + element.length;
    const double endHeight = element.vertexHeight + tangent * std::sin(theta2);
    // Chooses the end to measure from. The split is mid-curve, shifted according to the mean
    // slope; with grades of 0.02 and -0.02 the shift is zero.
    const double split =
        begin + element.length / 2.0 + sense * r * (1.0 / std::cos(half) - 1.0) * std::tan((theta1 + theta2) / 2.0);
    if (chainage <= split) {
        const double u = (chainage - begin) / (2.0 * r);
        return checkedHeight(element.startHeight + 2.0 * r * std::sin(u) * std::sin(theta1 + sense * u), height);
    }
    // From the far end the chord runs backwards, so its slope enters with the opposite sign.
    const double u = (end - chainage) / (2.0 * r);
    return checkedHeight(endHeight + 2.0 * r * std::sin(u) * std::sin(sense * u - theta2), height);
}

// Records that fail to load are skipped together with their keys, so keys[i] belongs to points[i]
// as long as the caller passes an empty vector. The editor relies on this pairing to find the
// point it changes.
std::vector<VerticalElementT> RoadDesignDataC::readVerticalPoints(std::vector<FSRecordKeyT>* keys)
{
    std::vector<VerticalElementT> points;
    const std::vector<FSRecordKeyT> found = jobKeys(FSRoadVDefC::kItemType);
    for (const FSRecordKeyT& key : found) {
        FSRoadVDefC record;
        if (!record.load(key)) {
            continue;
        }
        VerticalElementT point;
        point.type = static_cast<std::int16_t>(record.getElementType());
        point.vertexChainage = chainageOfText(record.getChainageText());
        point.vertexHeight = record.getValue(2);
        point.length = record.getValue(6);
        points.push_back(point);
        if (keys != nullptr) {
            keys->push_back(key);
        }
    }
    return points;
}

// The first point must have length zero, and after it only the last point may. Lengths 0, 80, 0
// pass; 0, 0, 80 fail at the second point. The first chainage may be negative, later ones may not.
// An empty list passes, and heights are not looked at.
bool RoadDesignDataC::isVerticalListValid(const std::vector<VerticalElementT>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VerticalElementT& point = points[i];
        if (!isSet(point.length) || point.length < 0.0 || !isSet(point.vertexChainage)) {
            return false;
        }
        if (i == 0 && point.length != 0.0) {
            return false;
        }
        if (i != 0 && point.vertexChainage < 0.0) {
            return false;
        }
        if (i != 0 && point.length == 0.0 && i + 1 != points.size()) {
            return false;
        }
    }
    return true;
}

int RoadDesignDataC::loadVerticalAlignment()
{
    const std::vector<VerticalElementT> points = readVerticalPoints();
    verticalRecordCount = static_cast<std::int32_t>(points.size());
    if (points.empty()) {
        return kFailed;
    }
    // Only an unset start chainage is taken from the first point; one already set stays, and a
    // failed expansion below does not undo it.
    if (startChainage == kNoValue) {
        startChainage = points.front().vertexChainage;
    }
    std::vector<VerticalElementT> elements;
    if (expandVerticalAlignment(points, elements) != kOk) {
        // An alignment that cannot be expanded gives no heights at all.
        clearVerticalAlignment();
        return kFailed;
    }
    verticalTable_ = std::move(elements);
    return kOk;
}

// Outside the alignment the result is kOk with height 0.0 and no cross fall applied, so the code
// alone does not tell a caller that the chainage was off the end. An empty table gives kFailed and
// leaves height untouched.
int RoadDesignDataC::levelAt(double chainage, double offset, double crossFall, double& height) const
{
    const std::size_t count = verticalTable_.size();
    if (count == 0) {
        return kFailed;
    }
    if (chainage < verticalTable_.front().startChainage - kChainageTolerance ||
        chainage > verticalTable_.back().startChainage + kChainageTolerance) {
        height = 0.0;
        return kOk;
    }
    if (count > 1) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const VerticalElementT& element = verticalTable_[i];
            const double nextStart = verticalTable_[i + 1].startChainage;
            // Within the tolerance of a joint the stored start height is used directly, so the
            // curve formulas only see chainages inside their element.
            if (std::fabs(chainage - element.startChainage) < kChainageTolerance) {
                height = element.startHeight;
                break;
            }
            if (std::fabs(chainage - nextStart) < kChainageTolerance) {
                height = verticalTable_[i + 1].startHeight;
                break;
            }
            if (chainage > element.startChainage + kChainageTolerance && chainage < nextStart - kChainageTolerance) {
                int code = kOk;
                switch (element.type) {
                case VerticalElementT::kGrade: code = gradeLevel(element, chainage, height); break;
                case VerticalElementT::kParabolic: code = parabolaLevel(element, chainage, height); break;
                case VerticalElementT::kCircular: code = circularCurveLevel(element, chainage, height); break;
                default: break;
                }
                if (code != kOk) {
                    return kFailed;
                }
                break;
            }
        }
    }
    // An offset of 3.5 with a cross fall of -0.025 lowers the height by 0.0875.
    if (offset != 0.0) {
        height += offset * crossFall;
    }
    return height > kLargestValue || height < -kLargestValue ? kFailed : kOk;
}

// Without points lastVerticalValue keeps its former content, so callers must look at the count
// before they use it.
int RoadDesignDataC::countVerticalRecords()
{
    std::vector<FSRecordKeyT> keys;
    const std::vector<VerticalElementT> points = readVerticalPoints(&keys);
    verticalRecordCount = static_cast<std::int32_t>(points.size());
    if (!points.empty()) {
        lastVerticalValue = points.back().length;
    }
    return verticalRecordCount;
}

void RoadDesignDataC::clearVerticalAlignment()
{
    verticalRecordCount = 0;
    lastVerticalValue = kNoValue;
    verticalTable_.clear();
    lowestVertical = FSRoadVDefC();
    highestVertical = FSRoadVDefC();
    currentVertical = FSRoadVDefC();
}

// Leaves the lowest point's key in secondKey and the highest one's in thirdKey. The result is 1 as
// soon as the job has vertical keys, even if no record had a usable chainage.
int RoadDesignDataC::findVerticalExtremes()
{
    lowestVerticalChainage = kNoValue;
    highestVerticalChainage = kNoValue;
    secondKey.unset();
    thirdKey.unset();
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadVDefC::kItemType);
    for (std::size_t back = 0; back < keys.size(); ++back) {
        const FSRecordKeyT& key = keys[keys.size() - 1 - back];
        FSRoadVDefC record;
        if (!record.load(key)) {
            continue;
        }
        const double at = chainageOfText(record.getChainageText());
        if (!isSet(at)) {
            continue;
        }
        // The kNoValue tests let the first usable record set both extremes. The comparisons are
        // strict and the walk runs backwards, so among equal chainages the record latest in key
        // order wins.
        if (highestVerticalChainage == kNoValue || at > highestVerticalChainage) {
            highestVerticalChainage = at;
            highestVertical = record;
            thirdKey = key;
        }
        if (lowestVerticalChainage == kNoValue || at < lowestVerticalChainage) {
            lowestVerticalChainage = at;
            lowestVertical = record;
            secondKey = key;
        }
    }
    return keys.empty() ? 0 : 1;
}
