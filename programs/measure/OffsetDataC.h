#pragma once
// The measured values and the computations of the offset program: the angle,
// single-distance, cylinder and distance offsets. Angles are radians (Hz
// clockwise from North, V the zenith angle), lengths metres; a value that is
// not set holds HUGE_VAL.
#include <cstdint>

#include "platform/SightReduction.h"
#include "programs/measure/OstDataC.h"

// A station (its fourth value the instrument height) or a computed point.
using ChineseOSTCoordPointC = OSTCoordPointC;
// The two edges and the centre sight of a cylinder, with the surface distance.
using ChineseCylinderMeasDataC = CylinderMeasDataC;

class OCNAngMeasDataC {
public:
    OCNAngMeasDataC() { reset(); }
    virtual ~OCNAngMeasDataC() = default;
    OCNAngMeasDataC(const OCNAngMeasDataC&) = default;
    OCNAngMeasDataC& operator=(const OCNAngMeasDataC&) = default;

    virtual void reset();
    // Hz, V and the horizontal distance set.
    bool isComplete() const;

    double hz;
    double v;
    double horizontalDistance;
    double slopeDistance;
    double heightDifference;

private:
    char pointId_[18] = {};
};

class SingleDisMeasDataC {
public:
    SingleDisMeasDataC() { reset(); }
    virtual ~SingleDisMeasDataC() = default;
    SingleDisMeasDataC(const SingleDisMeasDataC&) = default;
    SingleDisMeasDataC& operator=(const SingleDisMeasDataC&) = default;

    virtual void reset();
    bool isComplete() const;

    double hz;
    double v;
    // The measured point beside the target.
    double east;
    double north;
    // From the line back to the instrument, signed.
    double offsetAngle;
    double offsetDistance;

private:
    char pointId_[18] = {};
};

class ChineseOstPlaneMeasDataC {
public:
    ChineseOstPlaneMeasDataC() { reset(); }
    virtual ~ChineseOstPlaneMeasDataC() = default;
    ChineseOstPlaneMeasDataC(const ChineseOstPlaneMeasDataC&) = default;
    ChineseOstPlaneMeasDataC& operator=(const ChineseOstPlaneMeasDataC&) = default;

    virtual void reset();
    bool isComplete() const { return hz != HUGE_VAL && v != HUGE_VAL; }

    double hz;
    double v;

private:
    char pointId_[18] = {};
};

// A target beside a point whose distance was measured, sighted by direction only.
struct OCNAngOffsetDataC {
    // Which page the angle offset dialog shows.
    std::int32_t pageState = 0;
    ChineseOSTCoordPointC station;
    OCNAngMeasDataC measurements[2];
    ChineseOSTCoordPointC result;
    // The refraction, earth radius and grid scale the target's sight is reduced with.
    sight_reduction::SightCorrectionsT corrections;

    // True when that measurement is complete.
    bool setMeasurement(int index, const OCNAngMeasDataC& measurement);
    bool setStation(const ChineseOSTCoordPointC& point);
    // True when the result's East and North are set, from this or an earlier computation.
    bool compute();
    const ChineseOSTCoordPointC& getResult() const { return result; }
};

// A target at a given distance and angle from a measured point.
struct SingleDisOffsetDataC {
    SingleDisMeasDataC measurement;
    ChineseOSTCoordPointC result;

    bool setMeasurement(const SingleDisMeasDataC& values);
    bool compute();
    const ChineseOSTCoordPointC& getResult() const { return result; }
};

// The centre and radius of a cylinder sighted at both edges; the computation is the cylinder offset's own.
struct ChineseCylinderOffsetDataC {
    OstDataC cylinder;

    bool setMeasurement(const ChineseCylinderMeasDataC& measurement) { return cylinder.setMeasurement(measurement); }
    bool setStation(const ChineseOSTCoordPointC& station) { return cylinder.setStation(station); }
    void setCorrections(const sight_reduction::SightCorrectionsT& corrections) { cylinder.setCorrections(corrections); }
    bool compute() { return cylinder.computeCentre(); }
    const ChineseOSTCoordPointC& getCentre() const { return cylinder.getCentre(); }
    double radius() const { return cylinder.getRadius(); }
    void reset() { cylinder.reset(); }
};

// The offsets along the sight, to the right of it and in height (system values 570, 571, 572), one set for the process.
class DistanceOffsetDataC {
public:
    static DistanceOffsetDataC& getInstance();

    void setOffsets(double along, double across, double height);
    // The measured point moved by the offsets; 0 and nothing changed while an offset is not set. The offsets
    // are taped on the ground: gridScale turns their plan length into the grid of the coordinates.
    int apply(double east, double north, double height, double hz, double gridScale);
    ChineseOSTCoordPointC getResult() const { return result_; }
    void reset();

private:
    DistanceOffsetDataC() = default;

    double along_ = HUGE_VAL;
    double across_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    ChineseOSTCoordPointC result_;
};
