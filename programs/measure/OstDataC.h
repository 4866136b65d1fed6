#pragma once
// The data of the cylinder offset: the two edge directions, the distance to
// the cylinder's front on the aim direction halfway between them, the station,
// and the centre with the radius that follow from them.
#include <cmath>
#include <cstdint>

#include "platform/SightReduction.h"
#include "shell/resources/UIStringC.h"

// The measurements of one cylinder; angles in radians, distances in metres.
class CylinderMeasDataC {
public:
    CylinderMeasDataC() { reset(); }
    virtual ~CylinderMeasDataC() = default;
    CylinderMeasDataC(const CylinderMeasDataC&) = default;
    CylinderMeasDataC& operator=(const CylinderMeasDataC&) = default;

    // Every value no-value, the point id empty.
    virtual void reset();
    // True when all six values are set.
    bool isComplete() const;

    void setMeasuredHz(double value) { measuredHz_ = value; }
    void setLeftHz(double value) { leftHz_ = value; }
    void setRightHz(double value) { rightHz_ = value; }
    void setMeasuredV(double value) { measuredV_ = value; }
    void setSlopeDistance(double value) { slopeDistance_ = value; }
    void setAdditionalDistance(double value) { additionalDistance_ = value; }
    double getMeasuredHz() const { return measuredHz_; }
    double getLeftHz() const { return leftHz_; }
    double getRightHz() const { return rightHz_; }
    double getMeasuredV() const { return measuredV_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getAdditionalDistance() const { return additionalDistance_; }

private:
    // Kept empty by the program.
    char pointId_[18] = {};
    double measuredHz_ = HUGE_VAL;
    double leftHz_ = HUGE_VAL;
    double rightHz_ = HUGE_VAL;
    double measuredV_ = HUGE_VAL;
    double slopeDistance_ = HUGE_VAL;
    // Added to the horizontal distance: the part of the front the distance meter could not reach.
    double additionalDistance_ = HUGE_VAL;
};

// A point of the cylinder offset: the station (with its instrument height) or the centre.
class OSTCoordPointC {
public:
    OSTCoordPointC() { reset(); }
    virtual ~OSTCoordPointC() = default;
    OSTCoordPointC(const OSTCoordPointC&) = default;
    OSTCoordPointC& operator=(const OSTCoordPointC&) = default;

    virtual void reset();
    bool isPositionValid() const { return east != HUGE_VAL && north != HUGE_VAL; }

    char pointId[18] = {};
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    // The instrument height when the point is the station.
    double instrumentHeight = HUGE_VAL;
};

class OstDataC {
public:
    OstDataC();

    // The measurement, station, centre and radius; the additional distance stays for the next cylinder.
    void reset();
    // True when the measurement is complete.
    bool setMeasurement(const CylinderMeasDataC& measurement);
    // True when the station's East and North are set.
    bool setStation(const OSTCoordPointC& station);
    // The refraction, earth radius and grid scale the centre sight is reduced with.
    void setCorrections(const sight_reduction::SightCorrectionsT& corrections) { corrections_ = corrections; }
    // The centre and radius from the measurement and the station; true when
    // the centre's East and North are set. Nothing is computed for an
    // incomplete measurement. Without a station height the centre has no height.
    bool computeCentre();

    const CylinderMeasDataC& getMeasurement() const { return measurement_; }
    const OSTCoordPointC& getCentre() const { return centre_; }
    double getRadius() const { return radius_; }
    double getAdditionalDistance() const { return additionalDistance_; }
    void setAdditionalDistance(double value) { additionalDistance_ = value; }

private:
    CylinderMeasDataC measurement_;
    OSTCoordPointC station_;
    OSTCoordPointC centre_;
    double radius_ = HUGE_VAL;
    double additionalDistance_ = 0.0;
    sight_reduction::SightCorrectionsT corrections_;
};
