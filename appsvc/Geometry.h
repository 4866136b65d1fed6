#pragma once
// Plane geometry shared by the traverse and road programs: points with an id,
// angle normalisation, bearings and distances, transformation, intersections,
// points on lines, circles and vertical curves, the arc through two points and
// Romberg integration. Angles are radians; an unset value is HUGE_VAL, tested
// by exact equality.
#include <cmath>

#include "platform/Angles.h"
#include "shell/resources/UIStringC.h"

namespace gmp {
// The library computes with pi to full precision; later programs rely on these exact doubles.
inline constexpr double kHalfPi = angles::kHalfPi;
inline constexpr double kPi = angles::kPi;
inline constexpr double kTwoPi = angles::kTwoPi;
inline constexpr double kFourPi = 4 * angles::kPi;
inline constexpr double kThreeHalfPi = angles::kThreeHalfPi;
} // namespace gmp

class GmpPointC {
public:
    GmpPointC();
    GmpPointC(const UIStringC& pointId, double x, double y);
    GmpPointC(double x, double y);
    virtual ~GmpPointC() = default;

    virtual UIStringC getPointId() const { return pointId_; }
    virtual double getX() const { return x_; }
    virtual double getY() const { return y_; }
    virtual void setX(double x) { x_ = x; }
    virtual void setY(double y) { y_ = y; }
    virtual void setPointId(const UIStringC& pointId) { pointId_ = pointId; }
    virtual void reset();
    // Both coordinates set and an id given.
    virtual bool isComplete() const;

private:
    UIStringC pointId_;
    double x_;
    double y_;
};

class GmpPoint3DC : public GmpPointC {
public:
    GmpPoint3DC();
    GmpPoint3DC(const UIStringC& pointId, double x, double y, double height);
    GmpPoint3DC(double x, double y, double height);

    void reset() override;
    virtual double getHeight() const { return height_; }
    virtual void setHeight(double height) { height_ = height; }

private:
    double height_;
};

// Integrand of a Romberg integration (the road programs' spiral calculators).
class IntegralCalculatorI {
public:
    virtual ~IntegralCalculatorI() = default;
    virtual double evaluate(double x) = 0;

    // Romberg integration over [a, b] with an absolute tolerance and at most
    // maxSteps rows (clamped to 1..20); false when it did not converge, the
    // last estimate is in result all the same.
    bool integrate(double& result, double a, double b, double tolerance, unsigned int maxSteps);
};

// Angles.
double normalizeAngleInPlace(double& angle);
void normalizeAngle(double& angle);
void normalizeAngleSymmetric(double& angle);
void mathAngleToBearing(double& angle);
double angleDifference(double a, double b);

// The mean of directions that lie close together, also across North: each is
// taken as its difference to the first, folded into [-pi, pi], and the mean
// difference is added to the first and normalised into [0, 2 pi).
class DirectionMeanC {
public:
    void add(double direction);
    int getCount() const { return count_; }
    // The no-value double while nothing was added.
    double getMean() const;

private:
    double first_ = HUGE_VAL;
    double differenceSum_ = 0.0;
    int count_ = 0;
};

// The two telescope faces of one pointing, for every program that measures in both. A face-II Hz
// reading as the face-I direction it stands for, in [0, 2 pi); the no-value double stays.
double faceIDirection(double hzFaceII);
// The face-I direction of a target read in both faces: half the way from the face-I reading to the
// face-II reading turned by a half turn, so that readings on either side of zero or of a half turn never
// average half a turn off; in [0, 2 pi), the no-value double when either reading has none.
double faceMeanDirection(double hzFaceI, double hzFaceII);

// Comparisons and distances; tolerance 0.0001 when none is given.
bool positionsEqual(double x1, double y1, double x2, double y2, const double* tolerance = nullptr);
bool pointsEqual(const GmpPointC* p, const GmpPointC* q, const double* tolerance = nullptr);
double computeDistance(double x1, double y1, double x2, double y2);
double computeDistanceOfPoints(const GmpPointC* p, const GmpPointC* q);

// Direction of p as seen from q, counted from the X axis towards the Y axis.
double computeBearingDistance(const GmpPointC& p, const GmpPointC& q, double* bearing, double* distance);
// Bearing from (x1, y1) to (x2, y2), counted from the Y axis towards the X axis.
bool computeBearingAndDistance(double x1, double y1, double x2, double y2, double& bearing, double& distance);
bool computeBearingAndDistanceOfPoints(const GmpPointC* p, const GmpPointC* q, double& bearing,
                                       double& distance);

// Construction.
void transformPoint(GmpPointC& out, const GmpPointC* ref, double angle, double u, double v);
bool intersectLines(GmpPointC& out, const GmpPointC* p1, double t1, const GmpPointC* p2, double t2,
                    double* d1, double* d2);
bool pointOnLineAtOffset(const GmpPointC& p1, const GmpPointC& p2, double dx, double* y, double* d1,
                         double* d2, GmpPointC* point);
bool circleSecondCoordinate(double& result, double x, const GmpPointC& centre, double radius);
double parabolaHeight(double x, double g1, double g2, double length, double h0, double* grade);
bool computeArcCentre(const GmpPointC& p1, const GmpPointC& p2, double radius, double* arcLength,
                      double* startDirection, double* centralAngle, GmpPointC* centre,
                      double* chordBearing, double* chordLength);
