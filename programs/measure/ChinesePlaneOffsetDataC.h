#pragma once
// The plane offset: a plane through three measured points and the point where
// the line of sight meets it, for points on a face no reflector can reach.
#include <cstdint>

#include "programs/measure/OffsetDataC.h"

struct ChinesePlaneOffsetDataC {
    enum PointAnswer { kAccepted = 1, kCoincides = 2, kNoPosition = 3 };

    // Set by the third plane dialog: the next point is the vertical through point 1.
    std::uint8_t verticalPlane = 0;
    std::uint32_t spare = 0;
    ChineseOSTCoordPointC station;
    ChineseOSTCoordPointC planePoints[3];
    ChineseOstPlaneMeasDataC sight;
    ChineseOSTCoordPointC result;
    // Horizontal distance on the ground from the station to the intersection.
    double distance = HUGE_VAL;
    // The refraction, earth radius and grid scale the sight is reduced with.
    sight_reduction::SightCorrectionsT corrections;

    PointAnswer setPoint(int index, const ChineseOSTCoordPointC& point);
    bool isPlaneDefined() const;
    bool setStation(const ChineseOSTCoordPointC& point);
    bool setSight(const ChineseOstPlaneMeasDataC& measurement);
    // False, with the result reset, when the sight runs (nearly) along the plane or no finite point follows.
    bool compute();
    const ChineseOSTCoordPointC& getResult() const { return result; }
    // Every point, the sight and the result; the vertical-plane flag stays.
    void reset();
};
