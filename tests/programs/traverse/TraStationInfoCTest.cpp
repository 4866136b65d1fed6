// The foresight point of a reduced station, with a backsight and with the
// oriented instrument alone.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/traverse/TraStationInfoC.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

TraStationInfoC stationAt(double east, double north, double height)
{
    TraStationInfoC info;
    info.setStationPoint(TraPointC(UIStringC("S1"), east, north, height, 1.5, UIStringC()));
    return info;
}

} // namespace

TEST(TraStationInfo, ForesightFollowsTheBacksightBearingTurnedByTheLegAngle)
{
    struct Case {
        double backsightEast;
        double backsightNorth;
        double legAngleDegrees;
        double expectedEast;
        double expectedNorth;
    };
    // Station at 1000 / 2000, foresight 100 m away.
    const double d = 100.0;
    const Case cases[] = {
        // Backsight due North, leg angle 90: the foresight lies due East.
        {1000.0, 2100.0, 90.0, 1000.0 + d, 2000.0},
        // Backsight due East, leg angle 269.999: the foresight lies a hair West of North.
        {1050.0, 2000.0, 269.999, 1000.0 + d * std::sin(-0.001 * kDegree), 2000.0 + d * std::cos(0.001 * kDegree)},
        // Backsight due South, leg angle 180.0005: just East of North.
        {1000.0, 1900.0, 180.0005, 1000.0 + d * std::sin(0.0005 * kDegree), 2000.0 + d * std::cos(0.0005 * kDegree)},
    };
    for (const Case& c : cases) {
        TraStationInfoC info = stationAt(1000.0, 2000.0, 100.0);
        info.setLegAngle(c.legAngleDegrees * kDegree);
        info.setDistance(false, d);
        info.setHeightDifference(false, -2.25);
        const TraPointC backsight(UIStringC("B"), c.backsightEast, c.backsightNorth, HUGE_VAL, HUGE_VAL, UIStringC());
        TraPointC foresight(UIStringC("F"), HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, UIStringC());
        computeForesightPoint(info, &backsight, HUGE_VAL, foresight);
        EXPECT_NEAR(foresight.getEast(), c.expectedEast, 1e-9) << c.legAngleDegrees;
        EXPECT_NEAR(foresight.getNorth(), c.expectedNorth, 1e-9) << c.legAngleDegrees;
        EXPECT_NEAR(foresight.getHeight(), 97.75, 1e-12);
        EXPECT_EQ(foresight.getPointId(), UIStringC("F")) << "the id stays as the surveyor gave it";
    }
    // Measured on the ground under the grid scale 0.9996: the foresight lies 99.96 m away in the grid.
    TraStationInfoC scaled = stationAt(1000.0, 2000.0, 100.0);
    scaled.setLegAngle(90.0 * kDegree);
    scaled.setDistance(false, d);
    scaled.setGridScale(0.9996);
    const TraPointC north(UIStringC("B"), 1000.0, 2100.0, HUGE_VAL, HUGE_VAL, UIStringC());
    TraPointC foresight;
    computeForesightPoint(scaled, &north, HUGE_VAL, foresight);
    EXPECT_NEAR(foresight.getEast(), 1099.96, 1e-9);
    EXPECT_NEAR(foresight.getNorth(), 2000.0, 1e-9);
}

TEST(TraStationInfo, WithoutBacksightTheOrientedDirectionIsTheBearing)
{
    TraStationInfoC info = stationAt(500.0, 500.0, HUGE_VAL);
    info.setDirection(false, 90.0 * kDegree);
    info.setDistance(false, 40.0);
    TraPointC foresight;
    computeForesightPoint(info, nullptr, 0.0, foresight);
    EXPECT_NEAR(foresight.getEast(), 540.0, 1e-9) << "orientation 0 and direction 90 degrees: due East";
    EXPECT_NEAR(foresight.getNorth(), 500.0, 1e-9);
    EXPECT_NEAR(info.getLegAngle(), 90.0 * kDegree, 1e-12);
    EXPECT_EQ(foresight.getHeight(), HUGE_VAL) << "a station without height gives none";

    // The leg angle is the direction less the orientation, across North.
    TraStationInfoC turned = stationAt(500.0, 500.0, 10.0);
    turned.setDirection(false, 5.0 * kDegree);
    turned.setDistance(false, 40.0);
    computeForesightPoint(turned, nullptr, 355.0 * kDegree, foresight);
    EXPECT_NEAR(turned.getLegAngle(), 10.0 * kDegree, 1e-12);

    // No orientation: nothing placed, the leg angle stays unset, the height is still given.
    TraStationInfoC unoriented = stationAt(500.0, 500.0, 10.0);
    unoriented.setDirection(false, 5.0 * kDegree);
    unoriented.setDistance(false, 40.0);
    unoriented.setHeightDifference(false, 1.0);
    TraPointC unplaced(UIStringC("F"), 1.0, 2.0, 3.0, HUGE_VAL, UIStringC());
    computeForesightPoint(unoriented, nullptr, HUGE_VAL, unplaced);
    EXPECT_EQ(unplaced.getEast(), HUGE_VAL);
    EXPECT_EQ(unplaced.getNorth(), HUGE_VAL);
    EXPECT_EQ(unoriented.getLegAngle(), HUGE_VAL);
    EXPECT_DOUBLE_EQ(unplaced.getHeight(), 11.0);
}
