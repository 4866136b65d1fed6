#pragma once
// The straight element between two points.
#include "programs/road/SegmentC.h"

class LineC : public SegmentC {
public:
    LineC() { setKind(kLine); }

    // False (line unchanged) when a coordinate is unset or the points are equal
    // within 0.0001 on both axes; else both points copied and the length set.
    bool setFromPoints(const RoadPointC& start, const RoadPointC& end);
    // Direction start to end, counter-clockwise from the first axis.
    double getDirection() const;
    // Bearing start to end, clockwise from the second axis (from North with East/North coordinates).
    double getAzimuth() const;

    double getLength(int mode) const override;
    double getStartDirection() const override { return getDirection(); }
    double getEndDirection() const override { return getDirection(); }
    int computePoint(double along, double offset, RoadPointC& out, int mode) const override;
    // Mode 0: the foot on the line and its place: beside when 0 < along < length
    // or within 0.0001 of the start, before the start, or after the end (an
    // along-distance equal to the length is after it). Mode 1: zeros.
    int projectPoint(const RoadPointC& point, int mode, RoadPointC* foot, double* along, double* offset,
                     double* direction) const override;
};
