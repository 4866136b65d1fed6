#pragma once
// The clothoid transition element: its curvature changes linearly along it,
// between a start radius and an end radius, either of which may be infinite
// (unset). Its points come from the Fresnel integrals of the clothoid, taken
// numerically by the Romberg integrator; what it derives from its end points
// (the clothoid's origin, its direction there and the end tangents) is kept
// in a frame that lives with the spiral and is computed once per definition.
//
// Spiral kinds, by which radius is set:
//   0 entry      R1 unset, R2 set      origin at the start
//   1 exit       R1 set, R2 unset      origin at the end
//   2 tightening |R1| > |R2|           origin Lf - L before the start
//   3 opening    |R1| < |R2|           origin Lf - L after the end
// where L is the element's length and Lf the distance from the origin to the
// element's far end. A positive radius turns right (clockwise).
#include <cstdint>

#include "appsvc/Geometry.h"
#include "programs/road/SegmentC.h"

class SpiralC;

// The integrands of the clothoid's coordinates, cos(t^2 / a) and sin(t^2 / a);
// no value when the denominator a is 0 or unset.
class XCalculatorC : public IntegralCalculatorI {
public:
    explicit XCalculatorC(double denominator) : denominator_(denominator) {}
    double evaluate(double t) override;

private:
    double denominator_;
};

class YCalculatorC : public IntegralCalculatorI {
public:
    explicit YCalculatorC(double denominator) : denominator_(denominator) {}
    double evaluate(double t) override;

private:
    double denominator_;
};

// The geometry a spiral derives from its end points. It is computed on first
// use after each definition; a definition it cannot be computed for stays
// failed until the spiral is defined again.
class SpiralFrameC {
public:
    // 1 when the frame holds the spiral's values (computing them when due), 0 when they cannot be computed.
    int update(const SpiralC& spiral);
    // Forgets the values; the next update computes them again.
    void invalidate();

    double fullLength = HUGE_VAL;
    double startDirection = HUGE_VAL;
    double endDirection = HUGE_VAL;
    RoadPointC origin;
    // The clothoid's tangent at the origin, pointing from the origin along the clothoid.
    double originDirection = HUGE_VAL;
    // The radius at distance Lf from the origin.
    double farRadius = HUGE_VAL;
    RoadPointC tangentIntersection;

private:
    void clear();
    int compute(const SpiralC& spiral);

    enum StateT : std::uint8_t { kStale, kValid, kFailed };
    StateT state_ = kStale;
};

// Whether a spiral of these radii (signed, unset for infinite, not 0) and
// length turns by at most a quarter turn.
bool isValidSpiral(double startRadius, double endRadius, double length);

class SpiralC : public SegmentC {
public:
    enum SpiralKindT : std::int32_t { kEntry = 0, kExit = 1, kTightening = 2, kOpening = 3, kUndefined = -1 };

    SpiralC() { setKind(kSpiral); }

    // False (spiral unchanged) when the points coincide within 0.0001 or lack a
    // coordinate, the spiral is not valid, or both radii are set and equal
    // within 0.0001. Otherwise the spiral is defined and its frame is due.
    bool setFromRadii(const RoadPointC& start, const RoadPointC& end, double startRadius, double endRadius,
                      double length);
    double getStartRadius() const { return startRadius_; }
    double getEndRadius() const { return endRadius_; }
    std::int32_t getSpiralKind() const { return spiralKind_; }
    // Lf; no value before a definition.
    double getFullLength() const;
    bool turnsClockwise() const;

    // Clothoid coordinates at distance s from the origin, x along the origin
    // tangent, y positive to the right; 0 on success, 1 on failure.
    int computeLocalCoordinates(double s, double* x, double* y, double fullLength, double farRadius) const;
    // The chord over l from the element's end nearest the origin side, in the
    // origin's frame with y positive to the left; 1 on success, 0 on failure.
    int integrateBetween(double* x, double* y, double l, double fullLength) const;
    // Tangent direction and (signed, positive for a right turn) radius at the
    // along-distance; 0 on success, 1 on failure.
    int computeDirectionAt(double* direction, double along, double* radius, double originDirection,
                           double fullLength, double farRadius) const;
    // Mode 0: the point at along-distance and offset with the tangent direction
    // and radius there (each output may be null); mode 1: 0, nothing set.
    int computePointAndDirection(double along, double offset, RoadPointC& out, int mode, double* direction,
                                 double* radius) const;
    // The frame of the current definition; null when it cannot be computed.
    const SpiralFrameC* getFrame() const;

    double getLength(int mode) const override { return mode == kVertical ? HUGE_VAL : length_; }
    double getStartDirection() const override;
    double getEndDirection() const override;
    int computePoint(double along, double offset, RoadPointC& out, int mode) const override
    {
        return computePointAndDirection(along, offset, out, mode, nullptr, nullptr);
    }
    // Newton-like steps along the spiral from a first guess on its tangents;
    // at most 100 passes, then 1. A point outside gets the place of classifyPoint.
    int projectPoint(const RoadPointC& point, int mode, RoadPointC* foot, double* along, double* offset,
                     double* direction) const override;

private:
    bool startsAtOrigin() const { return spiralKind_ == kEntry || spiralKind_ == kTightening; }
    bool isDefined() const { return spiralKind_ >= kEntry && spiralKind_ <= kOpening; }
    int firstGuess(const RoadPointC& point, const SpiralFrameC& frame, double& guess) const;

    double startRadius_ = HUGE_VAL;
    double endRadius_ = HUGE_VAL;
    std::int32_t spiralKind_ = kUndefined;
    mutable SpiralFrameC frame_;
};
