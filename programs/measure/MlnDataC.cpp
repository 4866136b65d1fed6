/*
 * Holds the two ends of a line, derives the line between them and writes it to the job. setPoint
 * fills the ends, compute needs both, record stores what compute left in the public results, and
 * nextLine prepares the following line. HUGE_VAL stands for "no value" throughout, so the results
 * can be tested after a failed or partial computation.
 */
#include "programs/measure/MlnDataC.h"

#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSProgramResultRecords.h"
#include "platform/Angles.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/MlnApplC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
// Start and end closer than this (metres) in a coordinate count as one.
constexpr double kSamePointM = 0.003;

bool complete(const MlnDataC::LinePointT& p)
{
    return !p.id.isEmpty() && p.east != HUGE_VAL && p.north != HUGE_VAL && p.height != HUGE_VAL;
}

// An id that cannot be converted becomes an empty text, so the buffer is terminated in either
// case.
void toIdText(const UIStringC& id, char (&text)[kPointIdBufferSize])
{
    if (!id.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
}
} // namespace

MlnDataC::MlnDataC()
{
    // reset leaves the station keys and searchPending alone, so they get their first values here.
    start_.stationKey.unset();
    end_.stationKey.unset();
    searchPending = 0;
    reset();
}

void MlnDataC::clearResults()
{
    bearing = horizontalDistance = scaledHorizontalDistance = slopeDistance = heightDifference = HUGE_VAL;
}

void MlnDataC::reset()
{
    method_ = kNoMethod;
    start_.id = end_.id = UIStringC();
    start_.east = start_.north = start_.height = HUGE_VAL;
    end_.east = end_.north = end_.height = HUGE_VAL;
    clearResults();
}

bool MlnDataC::setPoint(int which, const UIStringC& id, double east, double north, double height, bool relativeHeight,
                        const FSRecordKeyT& stationKey)
{
    // The start is stored even when the answer is false; a relative height also needs a valid
    // station.
    if (which == kStart) {
        start_.id = id;
        start_.east = east;
        start_.north = north;
        start_.height = height;
        start_.relativeHeight = relativeHeight ? 1 : 0;
        start_.stationKey = stationKey;
        return complete(start_) && (start_.relativeHeight == 0 || start_.stationKey.isValid());
    }
    if (which != kEnd) {
        return false;
    }
    end_.relativeHeight = relativeHeight ? 1 : 0;
    end_.stationKey = stationKey;
    // An absolute height of 412.3 and a height difference of 1.2 have no common zero, so their
    // difference would mean nothing. The same holds for height differences from two stations. On
    // refusal the end keeps its former id and coordinates, but already has the new height kind and
    // key.
    if (end_.relativeHeight != start_.relativeHeight) {
        return false;
    }
    if (end_.relativeHeight != 0 && end_.stationKey.word != start_.stationKey.word) {
        return false;
    }
    end_.id = id;
    end_.east = east;
    end_.north = north;
    end_.height = height;
    return complete(end_);
}

bool MlnDataC::compute()
{
    if (start_.east == HUGE_VAL || end_.east == HUGE_VAL || start_.north == HUGE_VAL || end_.north == HUGE_VAL) {
        return false;
    }
    const double dEast = end_.east - start_.east;
    const double dNorth = end_.north - start_.north;
    const double dHeight = start_.height == HUGE_VAL || end_.height == HUGE_VAL ? HUGE_VAL : end_.height - start_.height;
    // East comes first in atan2, so the angle runs clockwise from north. Adding a full circle
    // before fmod lifts negative angles: dEast -10, dNorth 0 gives -90 degrees, then 270.
    bearing = std::fabs(dEast) > kSamePointM || std::fabs(dNorth) > kSamePointM
                  ? std::fmod(std::atan2(dEast, dNorth) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi)
                  : 0.0;
    heightDifference = dHeight;
    // Grid coordinates: their plan distance is the scaled horizontal distance already; the horizontal distance,
    // which the slope distance is formed with, is the ground distance.
    planDistances(dEast, dNorth, horizontalDistance, scaledHorizontalDistance);
    // With a height difference of 30 and a horizontal distance of 40 this gives 50.
    slopeDistance = dHeight == HUGE_VAL ? HUGE_VAL : std::sqrt(dHeight * dHeight + horizontalDistance * horizontalDistance);
    // Ends 2 mm apart in all three coordinates give a line of zeros; with 0.5 m between their
    // heights only the bearing is zeroed, above.
    if (std::fabs(dEast) < kSamePointM && std::fabs(dNorth) < kSamePointM && dHeight != HUGE_VAL &&
        std::fabs(dHeight) < kSamePointM) {
        bearing = heightDifference = horizontalDistance = scaledHorizontalDistance = slopeDistance = 0.0;
    }
    // Heights do not count here: without them the line is still computed, with no slope distance
    // or height difference.
    return bearing != HUGE_VAL && horizontalDistance != HUGE_VAL && scaledHorizontalDistance != HUGE_VAL;
}

bool MlnDataC::computeResults()
{
    // The indicator runs until it is destroyed.
    BusyStateAdgC busy(21);
    busy.start();
    return compute();
}

bool MlnDataC::record()
{
    FSTieDistanceResultC result;
    stampResultRecord(result, MlnApplC::kProgramId);
    char id[kPointIdBufferSize] = {};
    toIdText(start_.id, id);
    result.setPointId1(id);
    toIdText(end_.id, id);
    result.setPointId2(id);
    result.setSlopeDistance(slopeDistance);
    result.setHorizontalDistance(horizontalDistance);
    result.setHeightDifference(heightDifference);
    result.setAzimuth(bearing);
    if (!result.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    MlnDataSavedDlgC box;
    box.doModal();
    return true;
}

void MlnDataC::nextLine()
{
    if (method_ == kPolygonal) {
        // The whole point is copied, with its height kind and station, so the next end must match
        // this one. It must happen before the end is cleared below. The end's id stays, as the
        // radial dialog counts on from it.
        start_ = end_;
    }
    if (method_ == kPolygonal || method_ == kRadial) {
        end_.east = end_.north = end_.height = HUGE_VAL;
        clearResults();
    }
}
