#pragma once
// One element of an alignment between its start and end point. The base is a
// bare element that knows only its points; the straight line and the clothoid
// spiral give it directions, points at an along-distance and offset, and the
// foot of a point. Every operation that depends on the plane takes the mode:
// 0 horizontal (East, North), 1 vertical (chainage, height).
//
// Directions count from the first axis towards the second (counter-clockwise
// from East); offsets are positive to the right of the direction of travel.
#include <cstdint>

#include "programs/road/RoadPointC.h"

class SegmentC {
public:
    enum KindT : std::int32_t { kLine = 0, kSpiral = 2, kBare = 4 };
    enum ModeT : int { kHorizontal = 0, kVertical = 1 };
    // Results of a projection; the spiral also answers 4 (both before and after, on a strongly curved element).
    enum PlaceT : int { kBeside = 0, kFailed = 1, kBeforeStart = 2, kAfterEnd = 3, kBeforeAndAfter = 4 };

    // Both points empty, kind 4, length unset.
    SegmentC() = default;
    virtual ~SegmentC() = default;
    SegmentC(const SegmentC&) = delete;
    SegmentC& operator=(const SegmentC&) = delete;

    // Mode 1: the chainage span; any other mode: the bare element has none.
    virtual double getLength(int mode) const;
    virtual double getStartDirection() const { return HUGE_VAL; }
    virtual double getEndDirection() const { return HUGE_VAL; }
    // 0 when out was set, 1 on failure; the bare element sets nothing and answers 0.
    virtual int computePoint(double along, double offset, RoadPointC& out, int mode) const;
    // A place of PlaceT; each output may be null. The bare element sets nothing and answers 0.
    virtual int projectPoint(const RoadPointC& point, int mode, RoadPointC* foot, double* along, double* offset,
                             double* direction) const;
    // 1 beside the element, 2 before its start, 3 after its end, 4 both: by the
    // sides of the normals through its ends, in the given directions of travel.
    int classifyPoint(const RoadPointC& point, double startDirection, double endDirection) const;

    const RoadPointC& getStartPoint() const { return start_; }
    const RoadPointC& getEndPoint() const { return end_; }
    void setKind(std::int32_t kind) { kind_ = kind; }
    std::int32_t getKind() const { return kind_; }

protected:
    RoadPointC start_;
    RoadPointC end_;
    std::int32_t kind_ = kBare;
    double length_ = HUGE_VAL;
};
