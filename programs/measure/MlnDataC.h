#pragma once
// The data of the missing line: the start and end point (coordinates, or a
// height difference from a station when no absolute height is known) and the
// line between them: bearing, horizontal distance with and without the scale
// corrections, slope distance and height difference. It is also the point
// search request of the measuring dialogs.
#include <cmath>
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class MlnDataC : public PointSearchRequestC {
public:
    enum MethodT : int { kNoMethod = 0, kPolygonal = 1, kRadial = 2 };
    enum WhichT : int { kStart = 1, kEnd = 2 };
    struct LinePointT {
        UIStringC id;
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        // The height is a height difference from the station of the key.
        std::uint8_t relativeHeight = 0;
        FSRecordKeyT stationKey;
    };

    MlnDataC();

    // Method 0, both ids empty, the coordinates and results no-value; the relative heights stay.
    void reset();
    void setMethod(int method) { method_ = method; }
    int getMethod() const { return method_; }
    UIStringC getStartPointId() const { return start_.id; }
    UIStringC getEndPointId() const { return end_.id; }
    const LinePointT& getEnd() const { return end_; }
    // True when the line can be computed with the point: an end point must
    // match the start in the kind of its height (and the station of a relative one).
    bool setPoint(int which, const UIStringC& id, double east, double north, double height, bool relativeHeight,
                  const FSRecordKeyT& stationKey);
    // The line, with the busy indicator; false when bearing or distances cannot be computed.
    bool computeResults();
    // The line without the busy indicator.
    bool compute();
    // The line as a tie-distance record of the job; true when stored (its notice shown), else the error box.
    bool record();
    // Polygonal: the end becomes the start; both methods: the end's coordinates and the results go.
    void nextLine();

    double bearing = HUGE_VAL;
    double horizontalDistance = HUGE_VAL;
    double scaledHorizontalDistance = HUGE_VAL;
    double slopeDistance = HUGE_VAL;
    double heightDifference = HUGE_VAL;
    // A point search was started from a measuring dialog; cleared when its result is taken.
    std::uint8_t searchPending = 0;

private:
    void clearResults();

    int method_ = kNoMethod;
    LinePointT start_;
    LinePointT end_;
};
