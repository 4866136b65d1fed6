// The construction data: the base line set up from two measured or typed
// points, the line-system transforms, the layout and as-built differences,
// the line shift and the lookup of design points in the job.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/cogo/CnsDataC.h"
#include "programs/cogo/COGOTestSupport.h"

namespace {

using namespace cogotest;

constexpr double kMm = 1e-6;
constexpr double kNo = HUGE_VAL;

double bearingOf(double dE, double dN)
{
    const double b = std::atan2(dE, dN);
    return b < 0 ? b + 2 * M_PI : b;
}

class CnsDataTest : public COGOTest {
protected:
    // The instrument at the origin of its own system: the measurement to a point seen from there, its
    // horizontal distance on the ground where the grid scale makes the coordinates scale times as far.
    void measureFromOrigin(double east, double north, double height, double scale = 1.0)
    {
        fake.sysValues[21] = bearingOf(east, north);
        fake.sysValues[32] = std::hypot(east, north) / scale;
        fake.sysValues[33] = height;
        fake.sysValues[81] = east;
        fake.sysValues[82] = north;
        fake.sysValues[83] = height;
    }
    // The prism at a point of the line system, seen from the station of the data.
    void prismAt(const CnsDataC& data, double east, double north, double height)
    {
        const double dE = east - data.stationE;
        const double dN = north - data.stationN;
        fake.sysValues[21] = bearingOf(dE, dN);
        fake.sysValues[32] = std::hypot(dE, dN);
        fake.sysValues[33] = height - data.stationH;
        fake.sysValues[81] = east;
        fake.sysValues[82] = north;
        fake.sysValues[83] = height;
    }
    void setLine(CnsDataC& data, double e1, double n1, double h1, double e2, double n2, double h2)
    {
        data.startE = data.startRefE = e1;
        data.startN = data.startRefN = n1;
        data.startH = data.startRefH = h1;
        data.endE = data.endRefE = e2;
        data.endN = data.endRefN = n2;
        data.endH = data.endRefH = h2;
    }
    double value(unsigned short id) { return fake.sysValues[id]; }
};

TEST_F(CnsDataTest, TwoMeasuredPointsSetUpTheLineSystemAndRecordTheStation)
{
    for (unsigned short id = 434; id <= 439; ++id) {
        fake.sysValues[id] = 0.0;
    }
    CnsDataC data;
    data.startId = UIStringC("A");
    data.endId = UIStringC("B");
    measureFromOrigin(10.0, 5.0, 0.2);
    data.takeStartMeasurement();
    measureFromOrigin(13.0, 9.0, 0.7);
    data.takeEndMeasurement();
    data.resetBasePoints();
    fake.sysValues[21] = 1.0;

    bool stored = false;
    ASSERT_TRUE(data.computeStationAndLine(&stored));
    EXPECT_TRUE(stored);
    EXPECT_NEAR(data.measuredLength, 5.0, kMm);
    // The completed base line runs along North already: the pool keeps start (0, 0, 0) and end (0, 5, 0.5).
    const double pool[6] = {0.0, 0.0, 0.0, 0.0, 5.0, 0.5};
    for (unsigned short id = 434; id <= 439; ++id) {
        EXPECT_NEAR(value(id), pool[id - 434], kMm) << id;
    }
    // The origin of the instrument lies 10 m behind the start and 5 m left of the line, 0.2 m below it.
    EXPECT_NEAR(data.stationE, -5.0, kMm);
    EXPECT_NEAR(data.stationN, -10.0, kMm);
    EXPECT_NEAR(data.stationH, -0.2, kMm);
    EXPECT_NEAR(data.endE, 0.0, kMm);
    EXPECT_NEAR(data.endN, 5.0, kMm);
    EXPECT_NEAR(data.endH, 0.5, kMm);
    EXPECT_NEAR(data.endRefN, 5.0, kMm);
    EXPECT_STREQ(data.stationId, "const_P1");
    EXPECT_EQ(fake.sysTexts[912], "const_P1");
    EXPECT_EQ(fake.sysTexts[72], "B");
    EXPECT_NEAR(value(84), -5.0, kMm);
    EXPECT_NEAR(value(85), -10.0, kMm);
    // The circle now reads line bearings: the start point is seen at the bearing from the station to the origin.
    const double orientation = std::fmod(bearingOf(5.0, 10.0) - bearingOf(10.0, 5.0) + 2 * M_PI, 2 * M_PI);
    EXPECT_NEAR(value(21), std::fmod(1.0 + orientation, 2 * M_PI), kMm);

    const auto stations = recordsOf<FSStationC>();
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_STREQ(stations[0].getStationNr(), "const_P1");
    EXPECT_EQ(stations[0].getApplicationId(), 92);
    EXPECT_EQ(stations[0].getApplicationSubId(), 92);
    EXPECT_NEAR(stations[0].getNorth(), -10.0, kMm);
    const auto orientations = recordsOf<FSOrientationResultC>();
    ASSERT_EQ(orientations.size(), 1u);
    EXPECT_STREQ(orientations[0].getPointId(), "B");
    EXPECT_EQ(orientations[0].getApplicationId(), 92);
}

// Under the grid scale 0.9996 (-400 ppm of projection) the instrument shows the ground distances and
// places the points in the grid: the line system is the grid's, the end point on the line, the station
// where the grid puts it.
TEST_F(CnsDataTest, UnderAGridScaleTheLineSystemIsTheGrids)
{
    for (unsigned short id = 434; id <= 439; ++id) {
        fake.sysValues[id] = 0.0;
    }
    fake.sysValues[523] = 0.0;
    fake.sysValues[524] = -400.0;
    CnsDataC data;
    data.startId = UIStringC("A");
    data.endId = UIStringC("B");
    measureFromOrigin(10.0, 5.0, 0.2, 0.9996);
    data.takeStartMeasurement();
    measureFromOrigin(13.0, 9.0, 0.7, 0.9996);
    data.takeEndMeasurement();
    EXPECT_NEAR(data.startHd, std::hypot(10.0, 5.0) / 0.9996, kMm) << "the ground distance, as shown";
    data.resetBasePoints();
    fake.sysValues[21] = 1.0;
    ASSERT_TRUE(data.computeStationAndLine());
    EXPECT_NEAR(data.measuredLength, 5.0, kMm);
    EXPECT_NEAR(data.stationE, -5.0, kMm);
    EXPECT_NEAR(data.stationN, -10.0, kMm);
    EXPECT_NEAR(data.stationH, -0.2, kMm);
    EXPECT_NEAR(data.endE, 0.0, kMm);
    EXPECT_NEAR(data.endN, 5.0, kMm);
}

TEST_F(CnsDataTest, TypedPointsOfARotatedLineGiveTheStationInLineValues)
{
    // Start (100, 200, 10), end 50 m away at bearing atan2(3, 4); the instrument at (90, 230, 12) oriented to the job.
    const double ue = 0.6, un = 0.8;
    const double se = 90.0, sn = 230.0, sh = 12.0;
    CnsDataC data;
    data.startId = UIStringC("S");
    data.endId = UIStringC("E");
    data.startE = 100.0, data.startN = 200.0, data.startH = 10.0;
    data.endE = 130.0, data.endN = 240.0, data.endH = 11.0;
    data.startEntered = data.endEntered = true;
    auto measure = [&](double e, double n, double h) {
        fake.sysValues[21] = bearingOf(e - se, n - sn);
        fake.sysValues[32] = std::hypot(e - se, n - sn);
        fake.sysValues[33] = h - sh;
        fake.sysValues[81] = e, fake.sysValues[82] = n, fake.sysValues[83] = h;
    };
    measure(100.0, 200.0, 10.0);
    data.takeStartMeasurement();
    measure(130.0, 240.0, 11.0);
    data.takeEndMeasurement();
    ASSERT_TRUE(data.computeStationAndLine());
    const double dE = se - 100.0, dN = sn - 200.0;
    EXPECT_NEAR(data.stationN, dN * un + dE * ue, 1e-4);  // along 18
    EXPECT_NEAR(data.stationE, dE * un - dN * ue, 1e-4);  // offset -26: left of the line
    EXPECT_NEAR(data.stationH, 2.0, 1e-4);
    EXPECT_NEAR(data.endN, 50.0, 1e-4);
    EXPECT_NEAR(data.endE, 0.0, 1e-4);
    EXPECT_NEAR(data.lineBearing, std::atan2(3.0, 4.0), 1e-9);
    // The pool keeps the base line of the job system.
    EXPECT_NEAR(value(434), 100.0, kMm);
    EXPECT_NEAR(value(438), 240.0, kMm);
}

TEST_F(CnsDataTest, LineValuesOfPointsRightLeftAndBehindTheStart)
{
    CnsDataC data;
    setLine(data, 100.0, 200.0, 10.0, 130.0, 240.0, 11.0);
    const double ue = 0.6, un = 0.8, re = 0.8, rn = -0.6;
    struct Case { double along, offset, dH; } cases[] = {{10.0, 2.0, 1.5}, {25.0, -3.0, -0.5}, {-5.0, 4.0, 0.0},
                                                        {-7.0, -1.0, 2.0}, {0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        const double e = 100.0 + c.along * ue + c.offset * re;
        const double n = 200.0 + c.along * un + c.offset * rn;
        double along = kNo, offset = kNo, dH = kNo;
        data.pointToLine(e, n, 10.0 + c.dH, along, offset, dH);
        EXPECT_NEAR(along, c.along, kMm) << c.along << "/" << c.offset;
        EXPECT_NEAR(offset, c.offset, kMm) << c.along << "/" << c.offset;
        EXPECT_NEAR(dH, c.dH, kMm);
        double back_e = kNo, back_n = kNo, back_h = kNo;
        data.pointFromLine(c.offset, c.along, c.dH, back_e, back_n, back_h);
        EXPECT_NEAR(back_e, e, kMm);
        EXPECT_NEAR(back_n, n, kMm);
        EXPECT_NEAR(back_h, 10.0 + c.dH, kMm);
    }
    double along = 0, offset = 0, dH = 0;
    data.pointToLine(110.0, 210.0, kNo, along, offset, dH);
    EXPECT_EQ(dH, kNo);
}

TEST_F(CnsDataTest, LayoutDifferencesOnTheLineOfSight)
{
    CnsDataC data;
    setLine(data, 0.0, 0.0, 0.0, 0.0, 20.0, 0.0);
    data.stationE = 3.0, data.stationN = -4.0, data.stationH = 0.0;
    data.designAlong = 12.0, data.designOffset = -1.5, data.designDh = 0.3;
    const double dE = -1.5 - 3.0, dN = 12.0 + 4.0, d = std::hypot(dE, dN);
    const double ue = dE / d, un = dN / d;

    prismAt(data, -1.5 + ue, 12.0 + un, 0.5);
    data.computeLayout(0);
    EXPECT_NEAR(data.designE, -1.5, kMm);
    EXPECT_NEAR(data.designN, 12.0, kMm);
    EXPECT_NEAR(data.longitudinal, 1.0, kMm);
    EXPECT_NEAR(data.lateral, 0.0, kMm);
    EXPECT_NEAR(data.heightDiff, 0.2, kMm);
    EXPECT_NEAR(data.turnAngle, 0.0, kMm);

    // 0.2 m to the left of the design point as seen from the station; the differences are taken square to
    // the line of sight through the prism, so they agree to a few tenths of a millimetre across.
    prismAt(data, -1.5 - 0.2 * un, 12.0 + 0.2 * ue, 0.3);
    data.computeLayout(0);
    EXPECT_NEAR(data.lateral, -0.2, 1e-4);
    EXPECT_NEAR(data.longitudinal, 0.0, 3e-3);
    EXPECT_NEAR(data.heightDiff, 0.0, kMm);

    // Without a distance: the turn angle from the Hz reading only.
    fake.sysValues[21] = bearingOf(dE, dN) + 0.1;
    data.computeLayout(1);
    EXPECT_NEAR(data.turnAngle, -0.1, kMm);
    EXPECT_EQ(data.longitudinal, kNo);
    EXPECT_EQ(data.lateral, kNo);
    EXPECT_EQ(data.heightDiff, kNo);

    // Without a design height there is no height difference; without along nothing but the kept turn angle.
    data.designDh = kNo;
    prismAt(data, -1.5, 12.0, 0.5);
    data.computeLayout(0);
    EXPECT_EQ(data.heightDiff, kNo);
    EXPECT_NEAR(data.longitudinal, 0.0, kMm);
    data.designAlong = kNo;
    data.computeLayout(0);
    EXPECT_EQ(data.longitudinal, kNo);
    EXPECT_NEAR(data.turnAngle, 0.0, kMm);
}

TEST_F(CnsDataTest, AsBuiltValuesOfTheMeasuredPoint)
{
    CnsDataC data;
    setLine(data, 0.0, 0.0, 0.0, 0.0, 20.0, 0.0);
    data.stationE = 3.0, data.stationN = -4.0, data.stationH = 0.0;
    prismAt(data, -2.0, 7.5, 1.25);
    data.computeAsBuilt();
    EXPECT_NEAR(data.asBuiltAlong, 7.5, kMm);
    EXPECT_NEAR(data.asBuiltOffset, -2.0, kMm);
    EXPECT_NEAR(data.asBuiltDh, 1.25, kMm);
}

TEST_F(CnsDataTest, ShiftStartsFromTheReferenceLine)
{
    CnsDataC data;
    setLine(data, 0.0, 0.0, 0.0, 0.0, 20.0, 0.5);
    data.shiftOffset = 2.0;
    data.shiftBaseLine();
    EXPECT_NEAR(data.startE, 2.0, kMm);
    EXPECT_NEAR(data.startN, 0.0, kMm);
    EXPECT_NEAR(data.endE, 2.0, kMm);
    EXPECT_NEAR(data.endN, 20.0, kMm);
    EXPECT_EQ(data.startH, kNo);
    EXPECT_EQ(data.endH, kNo);

    data.shiftOffset = 0.0, data.shiftAlong = 0.0, data.shiftHeight = 0.0;
    data.shiftBaseLine();
    EXPECT_NEAR(data.startE, 0.0, kMm);
    EXPECT_NEAR(data.endE, 0.0, kMm);
    EXPECT_NEAR(data.endN, 20.0, kMm);
    EXPECT_NEAR(data.endH, 0.0, kMm);

    data.shiftOffset = -2.0, data.shiftAlong = 1.0, data.shiftHeight = 0.4;
    data.shiftBaseLine();
    EXPECT_NEAR(data.startE, -2.0, kMm);
    EXPECT_NEAR(data.startN, 1.0, kMm);
    EXPECT_NEAR(data.endN, 21.0, kMm);
    EXPECT_NEAR(data.startH, 0.4, kMm);
    EXPECT_NEAR(data.endH, 0.4, kMm);
    EXPECT_NEAR(data.endRefE, 0.0, kMm);

    // Neither offset nor along: nothing moves.
    data.shiftOffset = kNo, data.shiftAlong = kNo;
    data.shiftBaseLine();
    EXPECT_NEAR(data.startE, -2.0, kMm);
}

TEST_F(CnsDataTest, StationNamesStayWithinSixteenCharacters)
{
    const struct { const char* id; const char* name; } cases[] = {
        {"", "const_"},
        {"1234567890", "const_1234567890"},
        {"12345678901", "cons_12345678901"},
        {"123456789012", "con_123456789012"},
        {"1234567890123", "co_1234567890123"},
        {"12345678901234", "c_12345678901234"},
        {"123456789012345", "c_23456789012345"},
        {"1234567890123456", "c_34567890123456"},
        {"12345678901234567", "Construction"},
    };
    for (const auto& c : cases) {
        char name[CnsDataC::kStationIdSize];
        CnsDataC::stationNameFor(c.id, name);
        EXPECT_STREQ(name, c.name) << c.id;
        EXPECT_LE(std::strlen(name), 16u);
    }
}

TEST_F(CnsDataTest, StoredBaseLineIdsAndAngles)
{
    for (unsigned short id = 434; id <= 439; ++id) {
        fake.sysValues[id] = 0.0;
    }
    CnsDataC data;
    EXPECT_FALSE(data.loadBaseLine());
    fake.sysValues[438] = 5.0;
    fake.sysTexts[401] = "A";
    EXPECT_TRUE(data.loadBaseLine());
    EXPECT_TRUE(data.startId == UIStringC("A"));
    EXPECT_NEAR(data.endRefN, 5.0, kMm);

    for (const auto& [id, valid] : {std::pair<const char*, bool>{"A1", true}, {"", false}, {"A*", false},
                                    {"?B", false}, {"12345678901234567", true}}) {
        EXPECT_EQ(CnsDataC::isIdValid(UIStringC(id)), valid) << id;
    }
    EXPECT_NEAR(CnsDataC::angleDifference(0.1, 2 * M_PI - 0.1), -0.2, 1e-12);
    EXPECT_NEAR(CnsDataC::angleDifference(2 * M_PI - 0.1, 0.1), 0.2, 1e-12);
    EXPECT_NEAR(CnsDataC::angleDifference(0.0, M_PI), M_PI, 1e-12);
    EXPECT_EQ(CnsDataC::angleDifference(kNo, 1.0), kNo);
    EXPECT_EQ(CnsDataC::bearing(0, 0, kNo, 1), kNo);
}

TEST_F(CnsDataTest, HeightsFromOneBaseHeightAndFailingSolver)
{
    CnsDataC data;
    data.startE = 0.0, data.startN = 0.0, data.startH = 10.0;
    data.endE = 0.0, data.endN = 5.0, data.endH = kNo;
    data.startDh = 1.5;
    ASSERT_TRUE(data.computeStationHeight());
    EXPECT_NEAR(data.stationH, 8.5, kMm);
    data.startH = kNo;
    ASSERT_TRUE(data.computeStationHeight());
    EXPECT_EQ(data.stationH, kNo);

    // Start and end measured at one spot: the solver gives no station, nothing is stored.
    for (unsigned short id = 434; id <= 439; ++id) {
        fake.sysValues[id] = 7.0;
    }
    CnsDataC failing;
    measureFromOrigin(10.0, 5.0, 0.2);
    failing.takeStartMeasurement();
    failing.takeEndMeasurement();
    failing.resetBasePoints();
    EXPECT_FALSE(failing.computeStationAndLine());
    EXPECT_EQ(value(434), 7.0);
    EXPECT_TRUE(recordsOf<FSStationC>().empty());
    EXPECT_TRUE(recordsOf<FSOrientationResultC>().empty());
}

// Base points one above the other give no line: measured ones are too short, typed ones give no station.
TEST_F(CnsDataTest, BasePointsOneAboveTheOtherAreRefused)
{
    CnsDataC measured;
    measureFromOrigin(10.0, 5.0, 0.2);
    measured.takeStartMeasurement();
    measureFromOrigin(10.0, 5.0, 1.2);
    measured.takeEndMeasurement();
    EXPECT_FALSE(measured.isBaseLineLongEnough());

    CnsDataC typed;
    typed.startE = typed.endE = 100.0;
    typed.startN = typed.endN = 200.0;
    typed.startH = 10.0;
    typed.endH = 11.0;
    typed.startEntered = typed.endEntered = true;
    measureFromOrigin(10.0, 5.0, 0.2);
    typed.takeStartMeasurement();
    measureFromOrigin(13.0, 9.0, 0.7);
    typed.takeEndMeasurement();
    ASSERT_TRUE(typed.isBaseLineLongEnough());
    EXPECT_FALSE(typed.computeStationAndLine());
    EXPECT_TRUE(recordsOf<FSStationC>().empty());
}

TEST_F(CnsDataTest, DesignPointLookupTakesTheNewestUsableRecord)
{
    addFixedPoint("D1", 5.0, 6.0, 7.0);
    addFixedPoint("D1", kNo, 9.0, 1.0);
    addFixedPoint("D2", kNo, 9.0, 1.0);
    addFixedPoint("D2", 1.0, 2.0, 3.0);
    CnsDataC data;
    ASSERT_TRUE(data.findFixedPoint(UIStringC("D1")));
    EXPECT_EQ(data.foundFixedE, 5.0);
    ASSERT_TRUE(data.findFixedPoint(UIStringC("D2")));
    EXPECT_EQ(data.foundFixedN, 2.0);
    EXPECT_FALSE(data.findFixedPoint(UIStringC("D3")));
    EXPECT_EQ(data.foundFixedE, kNo);
    EXPECT_FALSE(data.findMeasuredPoint(UIStringC("D1")));
}

} // namespace
