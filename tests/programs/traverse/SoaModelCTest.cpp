// The sets-of-angles model against a hand-built oracle: directions and
// zenith angles synthesised from true values with a known collimation and
// index error come back as 2C, index value, direction and reduced direction;
// per-target residuals show in the spread tests; readings and means straddle
// North; the tests over the cycles and the means read stored cycle results.
#include "programs/traverse/SoaModelC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/RecordSavers.h"
#include "programs/traverse/ProgramAngles.h"

namespace {

using namespace programAngle;

constexpr double kDegree = kPi / 180.0;
constexpr double kSecond = kArcSecond;

SoaLimitsT defaultLimits()
{
    SoaLimitsT limits;
    const double values[SoaLimitsT::kCount] = {4, 10, 15, 8, 3, 13, 9, 0.002, 0.005};
    for (int i = 0; i < SoaLimitsT::kCount; ++i) {
        limits.values[i] = values[i];
    }
    return limits;
}

// A station of n targets in the closing mode, fresh limits, no cycle measured.
SoaModelC& freshModel(int targets, int closingMode, int cycles = 1)
{
    SoaModelC& model = SoaModelC::instance();
    model.reset();
    model.setLimits(defaultLimits());
    model.setStation(UIStringC("S"));
    model.setTargetCount(static_cast<std::uint16_t>(targets));
    model.setClosingMode(static_cast<std::uint16_t>(closingMode));
    model.setCycleCount(static_cast<std::uint16_t>(cycles));
    return model;
}

// Both faces of one element from a true direction and zenith angle, with the
// orientation of the circle, the collimation error c, the index error i and
// an extra face I error on the horizontal circle.
void pointBothFaces(SoaModelC& model, int element, double direction, double zenith, double c, double i,
                    double extraHz = 0.0, double distance = 100.0)
{
    FSSoaResultForCycleC result;
    result.setNumber1(element);
    result.setNumber2(1);
    setCycleValue(result, SoaCycleValueT::kHzFace1, normalizedDirection(direction + c + extraHz));
    setCycleValue(result, SoaCycleValueT::kHzFace2, normalizedDirection(direction + kPi - c));
    setCycleValue(result, SoaCycleValueT::kZFace1, zenith + i);
    setCycleValue(result, SoaCycleValueT::kZFace2, kTwoPi - zenith + i);
    setCycleValue(result, SoaCycleValueT::kSFace1, distance + 0.001);
    setCycleValue(result, SoaCycleValueT::kSFace2, distance - 0.001);
    model.setTargetResult(element, result);
    model.combineFaces(element);
}

double value(SoaModelC& model, int element, SoaCycleValueT which)
{
    return cycleValue(*model.getTargetResult(element), which);
}

TEST(SoaModel, RecoversCollimationIndexErrorAndDirectionsFromBothFaces)
{
    SoaModelC& model = freshModel(4, 1);
    const double orientation = 123.456 * kDegree;
    const double c = 7.0 * kSecond;
    const double i = 12.0 * kSecond;
    // The last target lies just west of the first one's North: its circle readings straddle 0.
    const double directions[4] = {10.0 * kDegree, 95.5 * kDegree, 200.25 * kDegree,
                                  kTwoPi - orientation - 5.0 * kSecond};
    const double zeniths[4] = {88.0 * kDegree, 91.0 * kDegree, 95.0 * kDegree, 85.0 * kDegree};
    for (int t = 0; t < 4; ++t) {
        pointBothFaces(model, t + 1, directions[t] + orientation, zeniths[t], c, i, 0.0, 50.0 + t);
    }
    model.reduceToZeroDirection();
    for (int t = 0; t < 4; ++t) {
        const int element = t + 1;
        EXPECT_NEAR(value(model, element, SoaCycleValueT::kTwoC), 2.0 * c, 1e-12) << element;
        EXPECT_NEAR(value(model, element, SoaCycleValueT::kIndex), -i, 1e-12) << element;
        EXPECT_NEAR(value(model, element, SoaCycleValueT::kVerticalAngle), kHalfPi - zeniths[t], 1e-12);
        EXPECT_NEAR(wrappedDifference(normalizedDirection(directions[t] + orientation),
                                      value(model, element, SoaCycleValueT::kDirection)),
                    0.0, 1e-12)
            << element;
        EXPECT_NEAR(wrappedDifference(normalizedDirection(directions[t] - directions[0]),
                                      value(model, element, SoaCycleValueT::kReducedDirection)),
                    0.0, 1e-12)
            << element;
        EXPECT_NEAR(value(model, element, SoaCycleValueT::kMeanDistance), 50.0 + t, 1e-12);
    }
    EXPECT_EQ(value(model, 1, SoaCycleValueT::kReducedDirection), 0.0);
    EXPECT_EQ(model.check2CSpread(), 0);
    EXPECT_EQ(model.checkIndexSpread(), 0);
}

TEST(SoaModel, SetResidualsPointAtTheTargetOutsideTheSpread)
{
    SoaModelC& model = freshModel(4, 1);
    const double c = 5.0 * kSecond;
    // Target 3 reads 20 seconds off in face I: its 2C is 20 seconds off the others'.
    const double residuals[4] = {0.0, 1.0 * kSecond, 20.0 * kSecond, -1.0 * kSecond};
    for (int t = 0; t < 4; ++t) {
        pointBothFaces(model, t + 1, (30.0 + 60.0 * t) * kDegree, 90.0 * kDegree, c, 0.0, residuals[t]);
    }
    double mean = 0.0;
    for (int t = 0; t < 4; ++t) {
        mean += value(model, t + 1, SoaCycleValueT::kTwoC) / 4.0;
    }
    for (int t = 0; t < 4; ++t) {
        // The residual of each target against the set's mean 2C is its own error less the mean error.
        EXPECT_NEAR(value(model, t + 1, SoaCycleValueT::kTwoC) - mean, residuals[t] - 5.0 * kSecond, 1e-12);
    }
    EXPECT_EQ(model.check2CSpread(), 3);

    // A spread of exactly the limit passes; two targets equally far from the mean give the lower one.
    const double spreads[][4] = {{0, 13, 0, 13}, {10, 0, 20, 10}};
    const int expected[] = {0, 2};
    for (int row = 0; row < 2; ++row) {
        double values[4] = {};
        for (int t = 0; t < 4; ++t) {
            values[t] = spreads[row][t] * kSecond;
        }
        EXPECT_EQ(SoaModelC::worstOfSpread(values, 4, 13.0 * kSecond * (1.0 + 1e-12), false), expected[row]);
    }
}

TEST(SoaModel, ClosingElementCountsForTwoCAndTheZeroDirectionButNotForTheIndex)
{
    SoaModelC& model = freshModel(3, 0);
    const double c = 4.0 * kSecond;
    // Target 1 sits just east of North; its closing pointing reads 6 seconds further west, across 0.
    const double first = 2.0 * kSecond;
    pointBothFaces(model, 1, first, 90.0 * kDegree, c, 0.0);
    pointBothFaces(model, 2, 100.0 * kDegree, 90.0 * kDegree, c, 0.0);
    pointBothFaces(model, 3, 250.0 * kDegree, 90.0 * kDegree, c, 0.0);
    pointBothFaces(model, 4, first - 6.0 * kSecond, 90.0 * kDegree, c, 30.0 * kSecond);
    model.reduceToZeroDirection();
    // The zero direction is the mean of both pointings on target 1: one second west of North.
    EXPECT_NEAR(value(model, 2, SoaCycleValueT::kReducedDirection), 100.0 * kDegree + 1.0 * kSecond, 1e-12);
    EXPECT_NEAR(value(model, 3, SoaCycleValueT::kReducedDirection), 250.0 * kDegree + 1.0 * kSecond, 1e-12);
    EXPECT_EQ(value(model, 4, SoaCycleValueT::kReducedDirection), 0.0);
    // The closing element's index error of 30 seconds does not take part in the index spread.
    EXPECT_EQ(model.checkIndexSpread(), 0);
    EXPECT_TRUE(model.checkClosing(0));

    pointBothFaces(model, 4, first, 90.0 * kDegree, c, 0.0, 20.0 * kSecond);
    EXPECT_EQ(model.check2CSpread(), 4);
    EXPECT_FALSE(model.checkClosing(0));
    EXPECT_TRUE(model.checkClosing(1));
}

TEST(SoaModel, ReadingTestsPassAtTheirLimitsAndFoldAcrossNorth)
{
    SoaModelC& model = freshModel(2, 1);
    EXPECT_TRUE(model.checkReadingsHz(0.0, 3.0 * kSecond));
    EXPECT_FALSE(model.checkReadingsHz(0.0, 3.1 * kSecond));
    EXPECT_TRUE(model.checkReadingsHz(kTwoPi - 1.0 * kSecond, 1.0 * kSecond));
    EXPECT_TRUE(model.checkReadingsV(0.0, 4.0 * kSecond));
    EXPECT_FALSE(model.checkReadingsV(kTwoPi - 1.0 * kSecond, 1.0 * kSecond));
    EXPECT_TRUE(model.checkReadingsDist(0.0, 0.002));
    EXPECT_FALSE(model.checkReadingsDist(10.0, 10.0021));
}

TEST(SoaModel, ResetKeepsTheLimitsAndClearsTheCycle)
{
    SoaModelC& model = freshModel(3, 0, 4);
    model.setCycleDone(2, 0);
    model.setTargetsSet(true);
    model.clearPointingGroup(3, SoaModelC::kHorizontal);
    model.reset();
    EXPECT_TRUE(model.isLimitsSet());
    EXPECT_EQ(model.getLimits().values[SoaLimitsT::kHz2CDiff], 13.0);
    EXPECT_FALSE(model.isStationSet());
    EXPECT_FALSE(model.isTargetsSet());
    EXPECT_TRUE(model.isCyclePending(2));
    EXPECT_EQ(model.getClosingMode(), 1);
    EXPECT_EQ(model.getTargetCount(), SoaModelC::kNoCount);
    EXPECT_EQ(model.getPointing(3)->getNumber3(), 1);
    EXPECT_EQ(model.getPointing(3)->getNumber1(), kFSNoValueInt32);
    // Pointings and elements out of range change nothing and read as none.
    model.clearPointingGroup(19, SoaModelC::kHorizontal);
    EXPECT_EQ(model.getPointing(0), nullptr);
    EXPECT_EQ(model.getTargetResult(10), nullptr);
    EXPECT_EQ(model.getOutOfTolFlags(11, 1), nullptr);
}

class SoaCycles : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        makeJob("JOB1");
        fake.sysTexts[913] = "JOB1";
        FSRecordKeyT key;
        saveSoaStationInfoRecord(key, UIStringC("JOB1"), UIStringC("S"), 1.55, 2, 3, 1, 1234567.0);
        saveSoaTargetInfoRecord(key, UIStringC("JOB1"), UIStringC("S"), UIStringC("P1"), 1.3, 1);
        saveSoaTargetInfoRecord(key, UIStringC("JOB1"), UIStringC("S"), UIStringC("P3"), 1.7, 2);
    }

    // A stored cycle result of the target with its reduced direction, vertical angle and distance.
    void storeCycle(int target, int cycle, double reduced, double vertical, double distance, const char* station = "S")
    {
        FSSoaResultForCycleC result;
        setCycleValue(result, SoaCycleValueT::kReducedDirection, reduced);
        setCycleValue(result, SoaCycleValueT::kVerticalAngle, vertical);
        setCycleValue(result, SoaCycleValueT::kMeanDistance, distance);
        double values[12] = {};
        cycleSaverValues(result, values);
        FSRecordKeyT key;
        saveSoaCycleResultRecord(key, UIStringC("JOB1"), UIStringC(station), target, cycle, values);
        ASSERT_TRUE(key.isValid());
    }
};

TEST_F(SoaCycles, DirectionsAcrossNorthPassAndAverageToNorth)
{
    SoaModelC& model = freshModel(2, 1, 3);
    const double v = 1.0 * kDegree;
    storeCycle(1, 1, 0.0, v, 50.0);
    storeCycle(1, 2, 0.0, v, 50.0);
    storeCycle(1, 3, 0.0, v, 50.0);
    storeCycle(2, 1, kTwoPi - 1.0 * kSecond, v + 2.0 * kSecond, 50.001);
    storeCycle(2, 2, 1.0 * kSecond, v, 50.002);
    storeCycle(2, 3, 3.0 * kSecond, v - 2.0 * kSecond, 50.003);
    // Another station's cycle never takes part.
    storeCycle(2, 2, 1.0, v, 80.0, "OTHER");
    EXPECT_EQ(model.checkCyclesHz(2), 0);
    EXPECT_EQ(model.checkCyclesV(2), 0);
    EXPECT_EQ(model.checkCyclesDist(2), 0);

    FSSoaResultC result;
    ASSERT_TRUE(model.averageOverCycles(2, result));
    EXPECT_NEAR(result.getValue3(), 1.0 * kSecond, 1e-14);
    EXPECT_NEAR(result.getValue4(), v, 1e-15);
    EXPECT_NEAR(result.getValue5(), 50.002, 1e-12);
    EXPECT_STREQ(result.getText2(), "S");
    EXPECT_STREQ(result.getText1(), "P3");
    EXPECT_EQ(result.getValue2(), 1.55);
    EXPECT_EQ(result.getValue1(), 1.7);
    EXPECT_EQ(result.getValue6(), kFSNoValue);
}

TEST_F(SoaCycles, WorstCycleIsFlaggedAndTargetOneFlagsTheWholeCycle)
{
    SoaModelC& model = freshModel(2, 1, 3);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        storeCycle(1, cycle, 0.0, cycle == 2 ? 20.0 * kSecond : 0.0, 50.0);
        storeCycle(2, cycle, 1.0 + (cycle == 3 ? 30.0 * kSecond : 0.0), 0.0, cycle == 1 ? 20.01 : 20.0);
    }
    EXPECT_EQ(model.checkCyclesHz(1), 0);
    EXPECT_EQ(model.checkCyclesHz(2), 3);
    EXPECT_TRUE(model.getOutOfTolFlags(3, 2)->horizontal != 0 && model.getOutOfTolFlags(3, 2)->any != 0);
    EXPECT_EQ(model.getOutOfTolFlags(3, 1)->any, 0);
    EXPECT_EQ(model.checkCyclesV(1), 2);
    EXPECT_EQ(model.getOutOfTolFlags(2, 1)->vertical, 1);
    EXPECT_EQ(model.getOutOfTolFlags(2, 2)->vertical, 1);
    EXPECT_EQ(model.getOutOfTolFlags(2, 2)->horizontal, 0);
    EXPECT_EQ(model.checkCyclesDist(2), 1);
    EXPECT_EQ(model.getOutOfTolFlags(1, 2)->distance, 1);
}

TEST_F(SoaCycles, MissingCycleFailsTheTestsAndIsNeverAveraged)
{
    SoaModelC& model = freshModel(2, 1, 3);
    storeCycle(2, 1, 1.0, 0.0, 20.0);
    storeCycle(2, 3, 1.0, 0.0, 20.0);
    EXPECT_EQ(model.checkCyclesHz(2), 2);
    EXPECT_EQ(model.checkCyclesDist(2), 2);
    FSSoaResultC result;
    EXPECT_FALSE(model.averageOverCycles(2, result));
    EXPECT_EQ(result.getValue3(), kFSNoValue);
}

TEST_F(SoaCycles, LookupsFindTheFirstMatchingRecordOfTheCurrentJob)
{
    SoaModelC& model = freshModel(2, 1, 3);
    storeCycle(2, 1, 0.5, 0.0, 20.0);
    storeCycle(2, 1, 0.7, 0.0, 20.0);
    EXPECT_EQ(cycleValue(model.findCycleResult(UIStringC("S"), 2, 1), SoaCycleValueT::kReducedDirection), 0.5);
    EXPECT_EQ(model.findCycleResult(UIStringC("S"), 2, 2).getNumber1(), kFSNoValueInt32);
    EXPECT_EQ(model.findStationInfo(UIStringC("S")).getCount2(), 3);
    EXPECT_STREQ(model.findStationInfo(UIStringC("T")).getStationId(), "");
    EXPECT_STREQ(model.findTargetInfo(UIStringC("S"), 2).getText2(), "P3");
    fake.sysTexts[913] = "JOB2";
    EXPECT_STREQ(model.findTargetInfo(UIStringC("S"), 2).getText2(), "");
}

} // namespace
