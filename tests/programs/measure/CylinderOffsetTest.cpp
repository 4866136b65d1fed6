// The cylinder offset: the centre and radius from hand-built sights on a
// cylinder of known centre, the aim direction and its refusals, and the
// program over the scripted instrument: edges taken, the distance on the aim,
// the centre recorded as a point of the job.
#include <gtest/gtest.h>

#include <cmath>

#include "MeasureTestSupport.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/CylinderOffsetMeasDlgC.h"
#include "programs/measure/OffsetMeasureApplC.h"
#include "programs/measure/OstDataC.h"
#include "programs/measure/OstResultsDlgC.h"

namespace {

using namespace measuretest;

constexpr double kPi = 3.141592653589793;

// A cylinder of radius r whose centre lies d m away on the ground on bearing z, its face rise m above the
// telescope, seen over the curved earth (the level surface falls h^2 / 2R at h) through air of refraction k (which
// raises the face by k h^2 / 2R): the zenith angle aimed at and the chord the meter measures. By default 0.5 m,
// 10 m and 1 m.
struct SightT {
    double leftHz, rightHz, hz, v, slope;
};
SightT sightOnCylinder(double z, bool faceTwo, double radius = 0.5, double centre = 10.0, double rise = 1.0,
                       double k = 0.0)
{
    constexpr double kEarthRadius = 6378000.0;
    const double half = std::asin(radius / centre);
    const double horizontal = centre - radius;
    const double fall = horizontal * horizontal / (2.0 * kEarthRadius);
    SightT s{};
    s.leftHz = std::fmod(z - half + 2.0 * kPi, 2.0 * kPi);
    s.rightHz = std::fmod(z + half, 2.0 * kPi);
    s.hz = z;
    s.v = std::atan2(horizontal, rise - (1.0 - k) * fall);
    s.slope = std::hypot(horizontal, rise - fall);
    if (faceTwo) {
        s.hz = std::fmod(z + kPi, 2.0 * kPi);
        s.v = 2.0 * kPi - s.v;
    }
    return s;
}

OstDataC dataFor(const SightT& s, double additional, double stationHeight)
{
    OstDataC data;
    CylinderMeasDataC m;
    m.setLeftHz(s.leftHz);
    m.setRightHz(s.rightHz);
    m.setMeasuredHz(s.hz);
    m.setMeasuredV(s.v);
    m.setSlopeDistance(s.slope);
    m.setAdditionalDistance(additional);
    EXPECT_TRUE(data.setMeasurement(m));
    OSTCoordPointC station;
    station.east = 1000.0;
    station.north = 2000.0;
    station.height = stationHeight;
    station.instrumentHeight = 1.5;
    EXPECT_TRUE(data.setStation(station));
    return data;
}

TEST(CylinderCentre, ComesBackFromTheSightsInEitherFaceAndAcrossNorth)
{
    const struct {
        const char* what;
        double z;
        bool faceTwo;
    } cases[] = {{"face I", 0.5, false}, {"face II", 0.5, true}, {"edges across Hz zero", 0.02, false},
                 {"face II across zero", 6.27, true}};
    for (const auto& c : cases) {
        const SightT s = sightOnCylinder(c.z, c.faceTwo);
        OstDataC data = dataFor(s, 0.0, 100.0);
        ASSERT_TRUE(data.computeCentre()) << c.what;
        EXPECT_NEAR(data.getRadius(), 0.5, 1e-9) << c.what;
        EXPECT_NEAR(data.getCentre().east, 1000.0 + 10.0 * std::sin(c.z), 1e-9) << c.what;
        EXPECT_NEAR(data.getCentre().north, 2000.0 + 10.0 * std::cos(c.z), 1e-9) << c.what;
        EXPECT_NEAR(data.getCentre().height, 102.5, 1e-9) << c.what;
    }
}

// The face 498 m away, 8.5 m above the telescope, of a cylinder of radius 2 m, with the grid scale 0.9996 and
// k 0.142: by hand the centre lies 500 m away on the ground, so N 2000 + 0.9996 x 500 cos 0.3 = 2477.4772, E 1000 +
// 0.9996 x 500 sin 0.3 = 1147.7010, at the face's height 100 + 1.5 + 8.5 = 110; scale 1 gives 500 m in the plan.
TEST(CylinderCentre, ALongSightTakesTheGridScaleAndTheCurvature)
{
    for (const double scale : {0.9996, 1.0}) {
        for (const bool faceTwo : {false, true}) {
            const SightT s = sightOnCylinder(0.3, faceTwo, 2.0, 500.0, 8.5, 0.142);
            OstDataC data = dataFor(s, 0.0, 100.0);
            sight_reduction::SightCorrectionsT corrections;
            corrections.refraction = 0.142;
            corrections.gridScale = scale;
            data.setCorrections(corrections);
            ASSERT_TRUE(data.computeCentre());
            EXPECT_NEAR(data.getRadius(), 2.0, 1e-6);
            EXPECT_NEAR(data.getCentre().north, 2000.0 + scale * 500.0 * std::cos(0.3), 1e-4) << scale;
            EXPECT_NEAR(data.getCentre().east, 1000.0 + scale * 500.0 * std::sin(0.3), 1e-4) << scale;
            EXPECT_NEAR(data.getCentre().height, 110.0, 1e-4) << scale;
        }
    }
    EXPECT_NEAR(2000.0 + 0.9996 * 500.0 * std::cos(0.3), 2477.4772, 1e-4);
    EXPECT_NEAR(1000.0 + 0.9996 * 500.0 * std::sin(0.3), 1147.7010, 1e-4);
}

TEST(CylinderCentre, RadiusFormulaWithTheAdditionalDistanceAndNoStationHeight)
{
    const SightT s = sightOnCylinder(1.0, false);
    OstDataC data = dataFor(s, 0.3, HUGE_VAL);
    ASSERT_TRUE(data.computeCentre());
    const double sine = std::sin(std::asin(0.05));
    const double radius = (9.5 + 0.3) * sine / (1.0 - sine);
    EXPECT_NEAR(data.getRadius(), radius, 1e-9);
    EXPECT_NEAR(data.getCentre().north, 2000.0 + (9.8 + radius) * std::cos(1.0), 1e-9);
    EXPECT_EQ(data.getCentre().height, HUGE_VAL) << "no station height, no centre height";

    CylinderMeasDataC incomplete;
    incomplete.setLeftHz(1.0);
    EXPECT_FALSE(data.setMeasurement(incomplete));
    EXPECT_FALSE(data.computeCentre());

    data.setAdditionalDistance(0.7);
    data.reset();
    EXPECT_EQ(data.getAdditionalDistance(), 0.7) << "kept for the next cylinder";
    EXPECT_EQ(data.getRadius(), HUGE_VAL);
}

class CylinderProgram : public MeasureTest {
protected:
    OffsetMeasureApplC* program = nullptr;
    CylinderOffsetMeasDlgC* measuring() { return dynamic_cast<CylinderOffsetMeasDlgC*>(top()); }
    void SetUp() override
    {
        MeasureTest::SetUp();
        fake.sysValues[88] = 1.5;
        program = start(new OffsetMeasureApplC());
        ASSERT_EQ(topId(), CylinderOffsetMeasDlgC::kDialogId);
    }
    void turnTo(double hz, double v)
    {
        fake.sysValues[21] = hz;
        fake.sysValues[22] = v;
        measurementEvent();
    }
};

TEST_F(CylinderProgram, EdgesTooCloseOrHalfATurnApartOrInTwoFacesAreRefused)
{
    turnTo(1.0, 1.5);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kLeftEdgeKey));
    turnTo(1.0002, 1.5);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kRightEdgeKey));
    EXPECT_EQ(boxes.count(15815), 1);
    EXPECT_EQ(measuring()->getRightHz(), HUGE_VAL);
    turnTo(1.0 + kPi, 1.5);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kRightEdgeKey));
    EXPECT_EQ(boxes.count(15813), 1);
    turnTo(1.2, 2.0 * kPi - 1.5);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kRightEdgeKey));
    EXPECT_EQ(boxes.count(6740), 1) << "the other face";
    EXPECT_EQ(measuring()->getLeftHz(), 1.0) << "the edge taken first stays";
    EXPECT_EQ(measuring()->getTurnHint(), UIStringC("---"));

    // Without both edges no distance is measured.
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kMeasureKey));
    EXPECT_EQ(boxes.count(6760), 1);
    EXPECT_EQ(fake.distanceWaits, 0);
}

TEST_F(CylinderProgram, TheCentreOnTheAimIsShownAndRecordedAsAPoint)
{
    fake.sysTexts[11] = "1";
    const SightT s = sightOnCylinder(0.5, false);
    turnTo(s.leftHz, s.v);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kLeftEdgeKey));
    turnTo(s.rightHz, s.v);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kRightEdgeKey));
    EXPECT_NEAR(measuring()->getAimDirection(), 0.5, 1e-12);
    EXPECT_NEAR(measuring()->getTurnDifference(), 0.5 - s.rightHz, 1e-12);

    // 0.0001 off the aim still measures; a little more does not.
    turnTo(0.5 + 0.00011, s.v);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kMeasureKey));
    EXPECT_EQ(boxes.count(6750), 1);
    turnTo(0.5 + 0.0000999, s.v);
    fake.measured = {{31, s.slope}};
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kMeasureKey));
    ASSERT_EQ(topId(), OstResultsDlgC::kDialogId);
    EXPECT_NEAR(program->getData().getRadius(), 0.5, 1e-6);
    EXPECT_NEAR(program->getData().getCentre().height, 102.5, 1e-6);
    const auto* results = dynamic_cast<OstResultsDlgC*>(top());
    EXPECT_EQ(results->getPointId(), UIStringC("1")) << "the next id free in the job";
    expectPicture("cylinder_results.txt");

    // Record and go on with the next cylinder: a new measuring dialog.
    ASSERT_TRUE(pressSoftKey(15787, OstResultsDlgC::kRecordAndNextKey));
    EXPECT_EQ(boxes.count(15812), 1);
    ASSERT_EQ(topId(), CylinderOffsetMeasDlgC::kDialogId);
    const auto points = recordsInJob<FSHipTarget>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getPointId(), "1");
    EXPECT_EQ(points[0].getApplicationId(), 90);
    // Measured 0.0000999 past the aim: the centre lies on the measured direction.
    const double measuredHz = 0.5 + 0.0000999;
    EXPECT_NEAR(points[0].getEast(), 1000.0 + 10.0 * std::sin(measuredHz), 1e-6);
    EXPECT_NEAR(points[0].getNorth(), 2000.0 + 10.0 * std::cos(measuredHz), 1e-6);
    EXPECT_NEAR(points[0].getHeight(), 102.5, 1e-6);
    EXPECT_EQ(fake.sysTexts[11], "2");
    EXPECT_EQ(fake.sysValues[86], 100.0);

    // ESC in the measuring dialog ends the program.
    press(kEsc);
    EXPECT_NE(topApplication(), program);
}

TEST_F(CylinderProgram, NoCentreWithoutAStationAndNoHeightWithoutStationHeight)
{
    fake.sysValues.erase(84);
    const SightT s = sightOnCylinder(0.5, false);
    turnTo(s.leftHz, s.v);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kLeftEdgeKey));
    turnTo(s.rightHz, s.v);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kRightEdgeKey));
    turnTo(0.5, s.v);
    fake.measured = {{31, s.slope}};
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kMeasureKey));
    EXPECT_EQ(boxes.count(NoComputationPossibleDlgC::kDialogId), 1);
    EXPECT_EQ(topId(), CylinderOffsetMeasDlgC::kDialogId);

    fake.sysValues[84] = 1000.0;
    fake.sysValues.erase(86);
    ASSERT_TRUE(pressSoftKey(15757, CylinderOffsetMeasDlgC::kMeasureKey));
    ASSERT_EQ(topId(), OstResultsDlgC::kDialogId);
    EXPECT_EQ(program->getData().getCentre().height, HUGE_VAL);
    EXPECT_EQ(fake.sysValues.count(86), 0u) << "the station height stays unset";
    press(kEsc);
    EXPECT_EQ(topId(), CylinderOffsetMeasDlgC::kDialogId) << "ESC in the results: back to measuring";
}

} // namespace
