// The closure and the adjustments of traverses given as station values: a
// connected traverse of four stations between two known pairs (compass and
// transit rule, the similarity without start azimuth), a square loop closed
// on its start with hand-computed misclosures, the kinds of traverse, the
// zero divisors and the corrections of the heights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "programs/traverse/TraverseModelC.h"

namespace {

constexpr double kPi = M_PI;
constexpr double kArcSecond = M_PI / 180.0 / 3600.0;

struct XyzT {
    double east;
    double north;
    double height;
};

double bearingOf(const XyzT& from, const XyzT& to)
{
    const double bearing = std::atan2(to.east - from.east, to.north - from.north);
    return bearing < 0.0 ? bearing + 2.0 * kPi : bearing;
}

double distanceOf(const XyzT& from, const XyzT& to) { return std::hypot(to.east - from.east, to.north - from.north); }

TraPointC pointOf(const char* id, const XyzT& p, double instrumentHeight = HUGE_VAL)
{
    return TraPointC(UIStringC(id), p.east, p.north, p.height, instrumentHeight, UIStringC());
}

// A station record as the program stores it: the angle from backsight to foresight and the values to both.
TraStationInfoC record(const char* id, const XyzT& station, const XyzT& backsight, const XyzT& foresight,
                       double angleError, double foresightDistance, double backsightDistance,
                       double foresightHeight, double backsightHeight)
{
    TraStationInfoC info;
    double angle = bearingOf(station, foresight) - bearingOf(station, backsight);
    if (angle < 0.0) {
        angle += 2.0 * kPi;
    }
    info.setLegAngle(angle + angleError);
    info.setDistance(false, foresightDistance);
    info.setDistance(true, backsightDistance);
    info.setHeightDifference(false, foresightHeight);
    info.setHeightDifference(true, backsightHeight);
    info.setStationPoint(pointOf(id, station, 1.5));
    info.setForesightPoint(pointOf("F", foresight));
    return info;
}

// A connected traverse A - B - C - D from the backsight S to the closing azimuth point E, its
// angles off by 3, -2, 4 and 1 arc seconds, its distances and height differences off by
// millimetres; the expected values were computed by hand with the textbook compass and
// transit tables (angle correction -1.5 arc seconds per station).
class ConnectedTraverse : public ::testing::Test {
protected:
    void SetUp() override
    {
        const XyzT s{1900.0, 2950.0, HUGE_VAL}, a{2000.0, 3000.0, 100.0}, b{2150.25, 3080.4, 101.5},
            c{2310.8, 3020.15, 99.8}, d{2450.0, 3150.6, 102.3}, e{2500.0, 3300.0, HUGE_VAL};
        stations = {
            record("A", a, s, b, 3 * kArcSecond, distanceOf(a, b) + 0.012, HUGE_VAL, 1.504, HUGE_VAL),
            record("B", b, a, c, -2 * kArcSecond, distanceOf(b, c) - 0.008, distanceOf(a, b) + 0.008, -1.706, -1.502),
            record("C", c, b, d, 4 * kArcSecond, distanceOf(c, d) + 0.015, distanceOf(b, c) - 0.004, 2.505, 1.704),
            record("D", d, c, e, 1 * kArcSecond, distanceOf(d, e), distanceOf(c, d) + 0.011, 0.0, -2.503),
        };
        model.setPoint(pointOf("A", a, 1.5), TraverseModelC::kStartPoint);
        model.setPoint(pointOf("S", s), TraverseModelC::kStartAzimuthPoint);
        model.setPoint(pointOf("D", d), TraverseModelC::kClosingPoint);
        model.setPoint(pointOf("E", e), TraverseModelC::kClosingAzimuthPoint);
    }

    appsvctest::AppsvcFake fake;
    TraverseModelC model;
    std::vector<TraStationInfoC> stations;
};

} // namespace

TEST_F(ConnectedTraverse, ClosesOnTheKnownPairAtTheEnd)
{
    ASSERT_TRUE(model.computeClosure(stations));
    const TraverseResultC& r = model.getResult();
    EXPECT_EQ(model.getTraverseType(), TraverseModelC::kConnected);
    EXPECT_EQ(r.stationCount, 4);
    EXPECT_EQ(r.legCount, 3);
    EXPECT_EQ(r.newPointCount, 2);
    EXPECT_NEAR(r.angularMisclosure / kArcSecond, -6.0, 1e-6);
    EXPECT_NEAR(r.totalLength, 532.680530, 1e-6);
    EXPECT_NEAR(r.misclosureEast, -0.014170, 1e-6);
    EXPECT_NEAR(r.misclosureNorth, -0.015842, 1e-6);
    EXPECT_NEAR(r.linearMisclosure, 0.021255, 1e-6);
    EXPECT_NEAR(r.positionPrecisionRatio, 25061.5, 0.1);
    EXPECT_NEAR(r.heightMisclosure, -0.002, 1e-9);
    EXPECT_NEAR(r.heightPrecisionRatio, 266340.3, 0.1);
    EXPECT_NEAR(r.scale, 0.99996031, 1e-8);
    EXPECT_NEAR(r.sumAbsDE, 450.014170, 1e-6);
    EXPECT_NEAR(r.sumAbsDN, 271.108513, 1e-6);
    EXPECT_TRUE(r.coordinatesAdjustable && r.heightsAdjustable);
}

// The same traverse measured on the ground under the grid scale 0.9996: each station's distances are the
// grid ones divided by it, and the closure, worked in the grid, is the table's.
TEST_F(ConnectedTraverse, DistancesOnTheGroundUnderAScaleCloseInTheGrid)
{
    constexpr double kScale = 0.9996;
    std::vector<TraStationInfoC> ground = stations;
    for (TraStationInfoC& station : ground) {
        for (bool backsight : {true, false}) {
            if (station.getDistance(backsight) != HUGE_VAL) {
                station.setDistance(backsight, station.getDistance(backsight) / kScale);
            }
        }
        station.setGridScale(kScale);
    }
    ASSERT_TRUE(model.computeClosure(ground));
    const TraverseResultC& r = model.getResult();
    EXPECT_NEAR(r.totalLength, 532.680530, 1e-6);
    EXPECT_NEAR(r.misclosureEast, -0.014170, 1e-6);
    EXPECT_NEAR(r.misclosureNorth, -0.015842, 1e-6);
    EXPECT_NEAR(r.scale, 0.99996031, 1e-8);
}

TEST_F(ConnectedTraverse, CompassAndTransitRulesAgreeWithTheTables)
{
    struct Case {
        std::int32_t method;
        XyzT b;
        XyzT c;
    };
    const Case cases[] = {
        {TraverseModelC::kCompass, {2150.254868, 3080.398557, 101.502333}, {2310.795273, 3020.147122, 99.796667}},
        {TraverseModelC::kTransit, {2150.254670, 3080.398927, 101.502333}, {2310.794582, 3020.149071, 99.796667}},
    };
    for (const Case& c : cases) {
        model.setMethod(c.method);
        model.setHeightDistribution(TraverseModelC::kEqually);
        ASSERT_TRUE(model.computeClosure(stations));
        std::vector<TraverseModelC::AdjustedStationT> adjusted;
        ASSERT_TRUE(model.computeAdjustedStations(stations, adjusted));
        ASSERT_EQ(adjusted.size(), 4u);
        EXPECT_FALSE(adjusted[0].stored) << "the start point is known";
        EXPECT_FALSE(adjusted[3].stored) << "the closing point is known";
        for (const auto& [index, expected] : {std::pair{1, c.b}, std::pair{2, c.c}}) {
            const TraPointC& p = adjusted[static_cast<std::size_t>(index)].point;
            EXPECT_TRUE(adjusted[static_cast<std::size_t>(index)].stored);
            EXPECT_NEAR(p.getEast(), expected.east, 1e-6) << c.method << " station " << index;
            EXPECT_NEAR(p.getNorth(), expected.north, 1e-6) << c.method << " station " << index;
            EXPECT_NEAR(p.getHeight(), expected.height, 1e-6) << c.method << " station " << index;
        }
        // The adjustment lands on the closing point.
        EXPECT_NEAR(adjusted[3].point.getEast(), 2450.0, 1e-6);
        EXPECT_NEAR(adjusted[3].point.getNorth(), 3150.6, 1e-6);
        EXPECT_NEAR(adjusted[3].point.getHeight(), 102.3, 1e-6);
        EXPECT_EQ(adjusted[1].point.getPointId(), UIStringC("B"));
        EXPECT_DOUBLE_EQ(adjusted[1].point.getInstrumentOrTargetHeight(), 1.5);
    }
}

TEST_F(ConnectedTraverse, WithoutStartAzimuthTheSimilarityCarriesTheStations)
{
    model.setPoint(TraPointC(), TraverseModelC::kStartAzimuthPoint);
    ASSERT_TRUE(model.computeClosure(stations));
    const TraverseResultC& r = model.getResult();
    EXPECT_EQ(model.getTraverseType(), TraverseModelC::kConnectedWithoutAzimuth);
    EXPECT_EQ(r.misclosureEast, HUGE_VAL);
    EXPECT_EQ(r.misclosureNorth, HUGE_VAL);
    EXPECT_EQ(r.linearMisclosure, HUGE_VAL);
    EXPECT_EQ(r.positionPrecisionRatio, HUGE_VAL);
    EXPECT_EQ(r.angularMisclosure, HUGE_VAL) << "no angular closure without a start azimuth";
    EXPECT_NEAR(r.scale, 0.9999603070, 1e-10);
    EXPECT_NEAR(model.getTransformation().getRotation(), 2.20979336e-05, 1e-12);
    model.setMethod(TraverseModelC::kHelmert2D);
    std::vector<TraverseModelC::AdjustedStationT> adjusted;
    ASSERT_TRUE(model.computeAdjustedStations(stations, adjusted));
    EXPECT_NEAR(adjusted[1].point.getEast(), 2150.254629, 1e-6);
    EXPECT_NEAR(adjusted[1].point.getNorth(), 3080.398206, 1e-6);
    EXPECT_NEAR(adjusted[2].point.getEast(), 2310.791892, 1e-6);
    EXPECT_NEAR(adjusted[2].point.getNorth(), 3020.150715, 1e-6);
    EXPECT_NEAR(adjusted[3].point.getEast(), 2450.0, 1e-6);
    EXPECT_NEAR(adjusted[3].point.getNorth(), 3150.6, 1e-6);
}

TEST_F(ConnectedTraverse, WithoutAdjustmentTheRawTraverseIsStored)
{
    ASSERT_TRUE(model.computeClosure(stations));
    // What the result dialog's store-without-adjustment key sets.
    model.setMethod(TraverseModelC::kHelmert2D);
    model.setHeightDistribution(TraverseModelC::kNoDistribution);
    model.setScaleChoice(TraverseModelC::kKeepDistances);
    model.getResult().coordinatesAdjustable = 0;
    model.getResult().heightsAdjustable = 0;
    std::vector<TraverseModelC::AdjustedStationT> adjusted;
    ASSERT_TRUE(model.computeAdjustedStations(stations, adjusted));
    EXPECT_TRUE(adjusted[3].stored) << "not adjusted, the last station is a new point";
    // The raw end, with the angles as measured, misses the closing point.
    EXPECT_NEAR(adjusted[3].point.getEast(), 2450.016725, 1e-6);
    EXPECT_NEAR(adjusted[3].point.getNorth(), 3150.609377, 1e-6);
    EXPECT_NEAR(adjusted[3].point.getHeight(), 102.3 + 0.002, 1e-9);
}

namespace {

// The square loop A (100 / 100) - B (200 / 100) - C (200 / 0) - D (100 / 0) and back on A, started
// and closed on the backsight N due North of A. Legs of 100.02, 100.00, 99.99 and 100.01 m; the
// height differences sum to 0.01 m.
std::vector<TraStationInfoC> squareLoop(double lastAngleError)
{
    const XyzT n{100.0, 200.0, HUGE_VAL}, a{100.0, 100.0, 50.0}, b{200.0, 100.0, 51.0}, c{200.0, 0.0, 50.5},
        d{100.0, 0.0, 50.8};
    return {
        record("A", a, n, b, 0.0, 100.02, HUGE_VAL, 1.0, HUGE_VAL),
        record("B", b, a, c, 0.0, 100.00, HUGE_VAL, -0.5, HUGE_VAL),
        record("C", c, b, d, 0.0, 99.99, HUGE_VAL, 0.3, HUGE_VAL),
        record("D", d, c, a, 0.0, 100.01, HUGE_VAL, -0.79, HUGE_VAL),
        record("A", a, d, n, lastAngleError, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL),
    };
}

void closeOnStart(TraverseModelC& model)
{
    const TraPointC a(UIStringC("A"), 100.0, 100.0, 50.0, 1.5, UIStringC());
    model.setPoint(a, TraverseModelC::kStartPoint);
    model.setPoint(TraPointC(UIStringC("N"), 100.0, 200.0, HUGE_VAL, HUGE_VAL, UIStringC()),
                   TraverseModelC::kStartAzimuthPoint);
    model.setPoint(a, TraverseModelC::kClosingPoint);
    model.setPoint(TraPointC(UIStringC("N"), 100.0, 200.0, HUGE_VAL, HUGE_VAL, UIStringC()),
                   TraverseModelC::kClosingAzimuthPoint);
}

} // namespace

TEST(TraverseLoop, ClosesOnItsStartWithHandComputedMisclosures)
{
    appsvctest::AppsvcFake fake;
    TraverseModelC model;
    closeOnStart(model);
    const auto stations = squareLoop(0.0);
    ASSERT_TRUE(model.computeClosure(stations));
    const TraverseResultC& r = model.getResult();
    EXPECT_EQ(model.getTraverseType(), TraverseModelC::kClosedLoop);
    EXPECT_DOUBLE_EQ(r.scale, 1.0);
    EXPECT_NEAR(r.angularMisclosure, 0.0, 1e-12);
    EXPECT_NEAR(r.totalLength, 400.02, 1e-9);
    // Minus the summed leg components: dE 100.02 - 99.99, dN -100.00 + 100.01.
    EXPECT_NEAR(r.misclosureEast, -0.03, 1e-9);
    EXPECT_NEAR(r.misclosureNorth, -0.01, 1e-9);
    EXPECT_NEAR(r.linearMisclosure, std::sqrt(0.001), 1e-9);
    EXPECT_NEAR(r.positionPrecisionRatio, 400.02 / std::sqrt(0.001), 1e-3);
    EXPECT_NEAR(r.heightMisclosure, -0.01, 1e-9);
    EXPECT_NEAR(r.heightPrecisionRatio, 40002.0, 1e-3);
    EXPECT_EQ(r.legCount, 4);

    struct Case {
        std::int32_t method;
        double east;
        double north;
    };
    // Station B after the first leg: compass -0.03 and -0.01 times 100.02 / 400.02; transit
    // -0.03 times 100.02 / 200.01 and nothing in North, the leg running due East.
    const Case cases[] = {{TraverseModelC::kCompass, 200.02 - 0.03 * 100.02 / 400.02, 100.0 - 0.01 * 100.02 / 400.02},
                          {TraverseModelC::kTransit, 200.02 - 0.03 * 100.02 / 200.01, 100.0}};
    for (const Case& c : cases) {
        model.setMethod(c.method);
        std::vector<TraverseModelC::AdjustedStationT> adjusted;
        ASSERT_TRUE(model.computeAdjustedStations(stations, adjusted));
        EXPECT_NEAR(adjusted[1].point.getEast(), c.east, 1e-9) << c.method;
        EXPECT_NEAR(adjusted[1].point.getNorth(), c.north, 1e-9) << c.method;
        // Heights equally: -0.0025 m per leg.
        EXPECT_NEAR(adjusted[1].point.getHeight(), 51.0 - 0.0025, 1e-9);
        EXPECT_NEAR(adjusted[4].point.getEast(), 100.0, 1e-9);
        EXPECT_NEAR(adjusted[4].point.getNorth(), 100.0, 1e-9);
        EXPECT_NEAR(adjusted[4].point.getHeight(), 50.0, 1e-9);
        // Station B sees A, its backsight, due West.
        EXPECT_NEAR(adjusted[1].backsightAzimuth, 1.5 * kPi, 1e-12);
    }
}

TEST(TraverseLoop, AMisclosureAcrossNorthIsASmallAngle)
{
    appsvctest::AppsvcFake fake;
    for (const double error : {-2.0 * kArcSecond, 2.0 * kArcSecond}) {
        TraverseModelC model;
        closeOnStart(model);
        ASSERT_TRUE(model.computeClosure(squareLoop(error)));
        // The known closing azimuth is 0; the computed one lies just beside North on either side.
        EXPECT_NEAR(model.getResult().angularMisclosure, -error, 1e-12);
        EXPECT_NEAR(model.getAngleCorrection(), -error / 5.0, 1e-12);
    }
}

TEST(TraverseLoop, KindOfTraverseByItsKnownPoints)
{
    appsvctest::AppsvcFake fake;
    const TraPointC start(UIStringC("A"), 100.0, 100.0, 50.0, 1.5, UIStringC());
    const TraPointC nearStart(UIStringC("A2"), 100.0009, 99.9995, 50.0, HUGE_VAL, UIStringC());
    const TraPointC other(UIStringC("K"), 300.0, 100.0, HUGE_VAL, HUGE_VAL, UIStringC());
    const TraPointC azimuth(UIStringC("N"), 100.0, 200.0, HUGE_VAL, HUGE_VAL, UIStringC());
    const TraPointC none;
    struct Case {
        const TraPointC* startAzimuth;
        bool useStartAzimuth;
        const TraPointC* closing;
        const TraPointC* closingAzimuth;
        std::int32_t type;
        bool heights;
    };
    const Case cases[] = {
        {&azimuth, false, &nearStart, &azimuth, TraverseModelC::kClosedLoop, true},
        {&azimuth, false, &other, &azimuth, TraverseModelC::kConnected, false},
        {&azimuth, false, &none, &other, TraverseModelC::kConnected, false},
        // Closing on the foresight, whose distance the loop's last record lacks: no heights either.
        {&azimuth, false, &none, &nearStart, TraverseModelC::kClosedLoop, false},
        {&azimuth, false, &other, &none, TraverseModelC::kConnected, false},
        {&azimuth, false, &none, &none, TraverseModelC::kNotClosable, false},
        {&none, true, &other, &none, TraverseModelC::kConnected, false},
        {&none, false, &other, &azimuth, TraverseModelC::kConnectedWithoutAzimuth, false},
        {&none, false, &none, &other, TraverseModelC::kConnectedWithoutAzimuth, false},
        // A loop without a start azimuth cannot be oriented; its heights still close.
        {&none, false, &nearStart, &none, TraverseModelC::kNotClosable, true},
        {&none, false, &none, &none, TraverseModelC::kNotClosable, false},
    };
    int line = 0;
    for (const Case& c : cases) {
        ++line;
        TraverseModelC model;
        model.setPoint(start, TraverseModelC::kStartPoint);
        model.setPoint(*c.startAzimuth, TraverseModelC::kStartAzimuthPoint);
        model.setUseStartAzimuth(c.useStartAzimuth);
        model.setPoint(*c.closing, TraverseModelC::kClosingPoint);
        model.setPoint(*c.closingAzimuth, TraverseModelC::kClosingAzimuthPoint);
        auto stations = squareLoop(0.0);
        model.computeClosure(stations);
        EXPECT_EQ(model.getTraverseType(), c.type) << "case " << line;
        EXPECT_EQ(model.getResult().heightsAdjustable != 0, c.heights) << "case " << line;
        if (c.type == TraverseModelC::kNotClosable) {
            EXPECT_EQ(model.getResult().coordinatesAdjustable, 0) << "case " << line;
            EXPECT_EQ(model.getResult().misclosureEast, HUGE_VAL) << "case " << line;
        }
    }
}

TEST(TraverseLoop, ClosingOnTheForesightAddsTheLastLegOrClearsBothFlags)
{
    appsvctest::AppsvcFake fake;
    // A - B - C, the last foresight on the known K: the leg to K is the extra leg.
    const XyzT s{0.0, 100.0, HUGE_VAL}, a{0.0, 0.0, 10.0}, b{100.0, 0.0, 11.0}, c{100.0, -100.0, 12.0},
        k{200.0, -100.0, 13.0};
    std::vector<TraStationInfoC> stations = {
        record("A", a, s, b, 0.0, 100.0, HUGE_VAL, 1.0, HUGE_VAL),
        // The backsight distance of the next station is missing: the foresight distance alone counts.
        record("B", b, a, c, 0.0, 100.0, HUGE_VAL, 1.0, HUGE_VAL),
        record("C", c, b, k, 0.0, 100.01, 100.03, 0.98, -1.0),
    };
    TraverseModelC model;
    model.setPoint(pointOf("A", a, 1.5), TraverseModelC::kStartPoint);
    model.setPoint(pointOf("S", s), TraverseModelC::kStartAzimuthPoint);
    model.setPoint(pointOf("K", k), TraverseModelC::kClosingAzimuthPoint);
    ASSERT_TRUE(model.computeClosure(stations));
    TraverseResultC& r = model.getResult();
    EXPECT_EQ(r.legCount, 3);
    EXPECT_EQ(r.newPointCount, 2);
    // Legs of 100 (the foresight alone), 100.015 (the mean) and 100.01 m (the extra leg).
    EXPECT_NEAR(r.totalLength, 300.025, 1e-9);
    EXPECT_NEAR(r.misclosureEast, -0.01, 1e-9);
    EXPECT_NEAR(r.misclosureNorth, 0.015, 1e-9);
    EXPECT_NEAR(r.heightMisclosure, 0.02, 1e-9);
    std::vector<TraverseModelC::AdjustedStationT> adjusted;
    ASSERT_TRUE(model.computeAdjustedStations(stations, adjusted));
    EXPECT_TRUE(adjusted[2].stored) << "closing on the foresight, the last station is a new point";

    stations[2].setHeightDifference(false, HUGE_VAL);
    ASSERT_TRUE(model.computeClosure(stations));
    EXPECT_EQ(r.coordinatesAdjustable, 0);
    EXPECT_EQ(r.heightsAdjustable, 0);
    EXPECT_EQ(r.totalLength, HUGE_VAL);
    EXPECT_EQ(r.positionPrecisionRatio, HUGE_VAL);
}

TEST(TraverseLoop, ZeroDivisorsGiveNoCorrection)
{
    appsvctest::AppsvcFake fake;
    TraverseModelC model;
    TraverseResultC& r = model.getResult();
    r.misclosureEast = 0.02;
    r.misclosureNorth = -0.04;
    r.totalLength = 200.0;
    // A traverse running due North: no East component at all.
    r.sumAbsDE = 0.0;
    r.sumAbsDN = 200.0;
    double corrE = 1.0;
    double corrN = 1.0;
    model.setMethod(TraverseModelC::kTransit);
    model.getCoordinateCorrection(100.0, 0.0, 100.0, corrE, corrN);
    EXPECT_EQ(corrE, 0.0);
    EXPECT_DOUBLE_EQ(corrN, -0.02);
    model.setMethod(TraverseModelC::kCompass);
    r.totalLength = 0.0;
    model.getCoordinateCorrection(0.0, 0.0, 0.0, corrE, corrN);
    EXPECT_EQ(corrE, 0.0);
    EXPECT_EQ(corrN, 0.0);
    r.totalLength = 200.0;
    r.sumAbsDN = HUGE_VAL;
    model.getCoordinateCorrection(100.0, 0.0, 100.0, corrE, corrN);
    EXPECT_EQ(corrN, 0.0) << "any input unset: no correction";
    model.setHeightDistribution(TraverseModelC::kByDistance);
    r.heightMisclosure = 0.01;
    r.totalLength = 0.0;
    EXPECT_EQ(model.getHeightCorrection(50.0), 0.0);
    r.totalLength = 200.0;
    EXPECT_DOUBLE_EQ(model.getHeightCorrection(50.0), 0.0025);
}

TEST(TraverseLoop, HeightsEquallyWithTheSimilarityDivideByOneLegLess)
{
    appsvctest::AppsvcFake fake;
    TraverseModelC model;
    TraverseResultC& r = model.getResult();
    r.heightMisclosure = 0.03;
    model.setHeightDistribution(TraverseModelC::kEqually);
    struct Case {
        std::int32_t method;
        std::int32_t legs;
        double correction;
    };
    const Case cases[] = {{TraverseModelC::kCompass, 3, 0.01},  {TraverseModelC::kHelmert2D, 4, 0.01},
                          {TraverseModelC::kHelmert2D, 2, 0.03}, {TraverseModelC::kHelmert2D, 1, 0.0},
                          {TraverseModelC::kCompass, 1, 0.0}};
    for (const Case& c : cases) {
        model.setMethod(c.method);
        r.legCount = c.legs;
        EXPECT_DOUBLE_EQ(model.getHeightCorrection(10.0), c.correction) << c.method << " " << c.legs;
    }
    model.setHeightDistribution(TraverseModelC::kNoDistribution);
    EXPECT_EQ(model.getHeightCorrection(10.0), 0.0);
}

TEST(TraverseLoop, MeasuredPointsTurnWithTheStationAndFaceTwoIsFolded)
{
    appsvctest::AppsvcFake fake;
    TraverseModelC model;
    model.getResult().scale = 1.001;
    const TraPointC station(UIStringC("B"), 200.0, 100.0, 51.0, 1.6, UIStringC());
    // Hz 80 degrees turned by 10 degrees: due East, zenith 85 degrees, slope 50 / sin z. The textbooks'
    // trigonometric reduction with k 0.13 and R 6378 km: the air bends the sight by the refraction angle
    // k HD / 2R, so HD = S sin(z + k HD / 2R), 2.2 micrometres beyond 50 m, times the grid scale 0.9996
    // and the traverse's scale; the height S cos z + (1 - k) HD^2 / 2R (second-order terms below 1e-8 m).
    const double hz = 80.0 * kPi / 180.0;
    const double v = 85.0 * kPi / 180.0;
    const double slope = 50.0 / std::sin(v);
    const double correction = 10.0 * kPi / 180.0;
    const traverse::SightCorrectionsT corrections{.refraction = 0.13, .gridScale = 0.9996};
    const double ground = slope * std::sin(v + 0.13 * 50.0 / (2.0 * 6378000.0));
    const double height = 51.0 + slope * std::cos(v) + 0.87 * 50.0 * 50.0 / (2.0 * 6378000.0) + 1.6 - 1.3;
    const TraPointC faceOne = model.computeMeasuredPoint(station, correction, hz, v, slope, 1, 1.3, corrections);
    EXPECT_NEAR(faceOne.getEast(), 200.0 + ground * 0.9996 * 1.001, 1e-9);
    EXPECT_NEAR(faceOne.getNorth(), 100.0, 1e-9);
    EXPECT_NEAR(faceOne.getHeight(), height, 1e-7);
    const TraPointC faceTwo =
        model.computeMeasuredPoint(station, correction, hz + kPi, 2.0 * kPi - v, slope, 2, 1.3, corrections);
    EXPECT_NEAR(faceTwo.getEast(), faceOne.getEast(), 1e-9);
    EXPECT_NEAR(faceTwo.getNorth(), faceOne.getNorth(), 1e-9);
    EXPECT_NEAR(faceTwo.getHeight(), faceOne.getHeight(), 1e-9);
    model.setScaleChoice(TraverseModelC::kKeepDistances);
    EXPECT_NEAR(model.computeMeasuredPoint(station, correction, hz, v, slope, 1, 1.3, corrections).getEast(),
                200.0 + ground * 0.9996, 1e-9);
    // A sight to the zenith: the point above the station, by the whole slope distance.
    const TraPointC above = model.computeMeasuredPoint(station, correction, hz, 0.0, 3.0, 1, 1.3, corrections);
    EXPECT_NEAR(above.getEast(), 200.0, 1e-9);
    EXPECT_NEAR(above.getHeight(), 51.0 + 3.0 + 1.6 - 1.3, 1e-9);
}

TEST(TraverseLoop, AdjustedIdsTakeTheirPrefixOrNothing)
{
    EXPECT_EQ(TraverseModelC::makeAdjustedPointId(UIStringC("101")), UIStringC("C101"));
    EXPECT_EQ(TraverseModelC::makeAdjustedPointId(UIStringC("123456789012345")), UIStringC("C123456789012345"));
    EXPECT_TRUE(TraverseModelC::makeAdjustedPointId(UIStringC("1234567890123456")).isEmpty());
}
