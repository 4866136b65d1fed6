// The stake-out record against hand-computed values: azimuths, the angle to
// turn across North and in the other face, the scale of the reductions, the
// offsets along and across the line of sight, the height, the bearing and
// distance target, the validity of a target, and what the record reads.
#include <gtest/gtest.h>

#include <cmath>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RecordSavers.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "programs/stakeout/StakeoutCalcC.h"

namespace {

// Feeds one stake-out record by hand or from a scripted instrument, lets it compute, and compares
// its public fields with worked numbers. The first fixture writes station, telescope, target and
// reflector straight into the record, so those tests depend on nothing but the arithmetic. The
// derived fixture adds a stored job and numbered system values, and checks what the record loads
// before it computes. Inputs and results share the same record, so a value set in one step stays
// in force for the next compute call of that test. HUGE_VAL stands for a value that is not set, on
// input and on output.
constexpr double kNoValue = HUGE_VAL;
// Radians per degree: inputs are multiplied by it and angular results divided by it, so the case
// tables can be read in degrees.
constexpr double kDegree = 3.14159265358979 / 180.0;

class StakeoutCalc : public ::testing::Test {
protected:
    // Gives each test a complete station and neutral corrections, so that a test only sets what it
    // is about. With both ppm values at zero a measured distance goes into the differences
    // unscaled.
    void SetUp() override
    {
        fake.statuses[171] = 0;
        // A station at 100 East, 200 North, 50 high; the telescope in face I, oriented in face I.
        record.stationEast = 100.0;
        record.stationNorth = 200.0;
        record.stationHeight = 50.0;
        record.orientationFaceOne = 1;
        // V also decides the face: 90 degrees lies below 180 and means face I, which matches the
        // orientation face set above, so Hz is used without a half turn.
        record.v = 90.0 * kDegree;
        record.hz = 0.0;
        record.projectionPpm = 0.0;
        record.heightReductionPpm = 0.0;
        record.heightOffset = 0.0;
    }

    // Leaving out the height clears it, so a height from an earlier call in the same test cannot
    // leak into the next case.
    void target(double east, double north, double height = kNoValue)
    {
        record.targetEast = east;
        record.targetNorth = north;
        record.targetHeight = height;
    }
    void measured(double east, double north, double height = kNoValue)
    {
        record.measuredEast = east;
        record.measuredNorth = north;
        record.measuredHeight = height;
    }

    // Declared ahead of the record because members are built in order and destroyed in reverse:
    // the fake is in place before the record exists and outlives it.
    appsvctest::AppsvcFake fake;
    StakeoutCalcC record;
};

TEST_F(StakeoutCalc, AzimuthOfTheTargetInEveryQuadrantIsClockwiseFromNorthInZeroToTwoPi)
{
    // Offsets from the station at (100, 200). A plain arctangent would give -135 degrees for (-10,
    // -10); the expected value is 2 pi - 3 pi / 4, that is 225 degrees.
    const struct {
        double dEast, dNorth, azimuth;
    } cases[] = {
        {0, 10, 0.0},
        {10, 10, 3.14159265358979 / 4},
        {10, 0, 3.14159265358979 / 2},
        {10, -10, 3 * 3.14159265358979 / 4},
        {0, -10, 3.14159265358979},
        {-10, -10, 6.28318530717958 - 3 * 3.14159265358979 / 4},
        // Due West is 3 pi / 2, not -pi / 2.
        {-10, 0, 4.71238898038469},
        {-10, 10, 6.28318530717958 - 3.14159265358979 / 4},
    };
    for (const auto& c : cases) {
        target(100.0 + c.dEast, 200.0 + c.dNorth);
        record.computeDifferences();
        EXPECT_NEAR(record.targetAzimuth, c.azimuth, 1e-12) << c.dEast << " " << c.dNorth;
        EXPECT_GE(record.targetAzimuth, 0.0);
        EXPECT_NEAR(record.targetDistanceFromCoordinates, std::hypot(c.dEast, c.dNorth), 1e-12);
        // For a coordinate target both distances are the same number, hence the exact comparison.
        // They part only for a bearing and distance target, which replaces targetDistance and
        // leaves the other alone.
        EXPECT_EQ(record.targetDistance, record.targetDistanceFromCoordinates);
    }
}

TEST_F(StakeoutCalc, AngleToTurnIsTheShortWayAndFollowsTheFaceOfTheOrientation)
{
    // Half a turn is added to Hz only when the telescope face and the orientation face differ. For
    // Hz 190 and V 270 with orientation in face I, 190 + 180 = 370, which is 10, and from 10 to
    // the target at 30 the turn is 20.
    const struct {
        double hzDegrees, vDegrees, azimuthDegrees;
        std::uint8_t orientationFaceOne;
        double turnDegrees;
    } cases[] = {
        {10, 90, 30, 1, 20},
        {30, 90, 10, 1, -20},
        // Across North: from 359 to 1 degree is +2, not -358, and back -2.
        {359, 90, 1, 1, 2},
        {1, 90, 359, 1, -2},
        // Exactly opposite is +180: the result lies in (-180, 180].
        {0, 90, 180, 1, 180},
        // Face II (V above 180 degrees) with the orientation set in face I points Hz + 180.
        {190, 270, 30, 1, 20},
        // Face I with the orientation set in face II as well.
        {190, 90, 30, 0, 20},
        // Face II with the orientation set in face II points Hz itself.
        {10, 270, 30, 0, 20},
    };
    for (const auto& c : cases) {
        record.hz = c.hzDegrees * kDegree;
        record.v = c.vDegrees * kDegree;
        record.orientationFaceOne = c.orientationFaceOne;
        // The record takes coordinates, not an azimuth, so the target is put 10 m from the station
        // in the wanted direction and computeDifferences works the azimuth back out.
        target(100.0 + 10.0 * std::sin(c.azimuthDegrees * kDegree), 200.0 + 10.0 * std::cos(c.azimuthDegrees * kDegree));
        record.computeDifferences();
        EXPECT_NEAR(record.directionDifference / kDegree, c.turnDegrees, 1e-9)
            << c.hzDegrees << " " << c.vDegrees << " " << c.azimuthDegrees;
    }
}

TEST_F(StakeoutCalc, DistanceDifferenceScalesTheMeasuredDistanceByTheReductionsOnly)
{
    target(100.0, 300.0);
    record.horizontalDistance = 100.000;
    // The two reductions add up: 100 - 20 = 80 ppm, and 100 m * 1.000080 = 100.008 m. The
    // atmospheric 55 ppm must stay out; with it the result would be 100.0135 m.
    record.projectionPpm = 100.0;
    record.heightReductionPpm = -20.0;
    record.atmosphericPpm = 55.0;
    record.computeDifferences();
    EXPECT_NEAR(record.scaledDistance, 100.008, 1e-9);
    // The target lies 0.008 m nearer than the reflector: a negative difference.
    EXPECT_NEAR(record.distanceDifference, -0.008, 1e-9);

    record.horizontalDistance = kNoValue;
    record.computeDifferences();
    // HUGE_VAL equals itself, so an exact comparison works for an unset result. A missing distance
    // has to clear the values of the previous call, not leave 100.008 standing.
    EXPECT_EQ(record.scaledDistance, kNoValue);
    EXPECT_EQ(record.distanceDifference, kNoValue);
}

TEST_F(StakeoutCalc, OffsetsAlongAndAcrossTheLineOfSightAndTheCoordinateDifferences)
{
    // The line of sight runs from the station to the reflector, not to the target. Along is the
    // part of target minus reflector on that line, positive when the target is farther out; across
    // is the part at right angles, positive to the right. In the last case the line points to
    // (103, 203) and the target is 1 m North of it, which splits into 0.707 along and -0.707
    // across.
    const struct {
        const char* what;
        double targetE, targetN, measuredE, measuredN;
        double along, across, dEast, dNorth;
    } cases[] = {
        {"reflector 1 m beyond the target", 100, 210, 100, 211, -1, 0, 0, -1},
        {"reflector 1 m short of the target", 100, 210, 100, 209, 1, 0, 0, 1},
        {"target 1 m right of the reflector", 101, 210, 100, 210, 0, 1, 1, 0},
        {"target 1 m left of the reflector", 99, 210, 100, 210, 0, -1, -1, 0},
        // Looking East, South is to the right.
        {"looking East, target to the South", 110, 198, 110, 200, 0, 2, 0, -2},
        {"looking North-East", 103, 204, 103, 203, 0.5 * std::sqrt(2.0), -0.5 * std::sqrt(2.0), 0, 1},
    };
    for (const auto& c : cases) {
        target(c.targetE, c.targetN);
        measured(c.measuredE, c.measuredN);
        record.computeDifferences();
        EXPECT_NEAR(record.alongOffset, c.along, 1e-12) << c.what;
        EXPECT_NEAR(record.acrossOffset, c.across, 1e-12) << c.what;
        EXPECT_NEAR(record.eastDifference, c.dEast, 1e-12) << c.what;
        EXPECT_NEAR(record.northDifference, c.dNorth, 1e-12) << c.what;
    }
}

TEST_F(StakeoutCalc, ReflectorOnTheStationGivesNoOffsetsInsteadOfADivisionByZero)
{
    target(100.0, 210.0);
    // The reflector coincides with the station, so the line of sight has no direction and along
    // and across are undefined. The plain coordinate differences need no direction and are still
    // given: 210 - 200 = 10.
    measured(100.0, 200.0);
    record.computeDifferences();
    EXPECT_EQ(record.alongOffset, kNoValue);
    EXPECT_EQ(record.acrossOffset, kNoValue);
    EXPECT_NEAR(record.northDifference, 10.0, 1e-12);
}

TEST_F(StakeoutCalc, HeightDifferenceIsFillWhenPositiveAndTakesTheHeightOffset)
{
    target(100.0, 210.0, 51.25);
    measured(100.0, 209.0, 50.75);
    record.computeDifferences();
    EXPECT_NEAR(record.heightDifference, 0.5, 1e-12);
    // The offset is added to the target height: 51.25 - 0.2 - 50.75 = 0.3.
    record.heightOffset = -0.2;
    record.computeDifferences();
    EXPECT_NEAR(record.heightDifference, 0.3, 1e-12);
    // An unset offset counts as none.
    record.heightOffset = kNoValue;
    record.computeDifferences();
    EXPECT_NEAR(record.heightDifference, 0.5, 1e-12);
    record.measuredHeight = kNoValue;
    record.computeDifferences();
    EXPECT_EQ(record.heightDifference, kNoValue);
}

TEST_F(StakeoutCalc, HeightOnlyTargetGivesOnlyTheHeightDifference)
{
    // Reflector, Hz and distance are all set here, so the results expected to be unset can only be
    // missing because the target has no position.
    target(kNoValue, kNoValue, 52.0);
    measured(105.0, 205.0, 50.5);
    record.hz = 0.3;
    record.horizontalDistance = 7.0;
    record.computeDifferences();
    EXPECT_NEAR(record.heightDifference, 1.5, 1e-12);
    for (const double value : {record.targetAzimuth, record.directionDifference, record.distanceDifference,
                               record.targetDistance, record.alongOffset, record.acrossOffset,
                               record.eastDifference, record.northDifference}) {
        EXPECT_EQ(value, kNoValue);
    }
    EXPECT_TRUE(record.isTargetValid() == false) << "no id yet";
    record.targetId = UIStringC("H1");
    EXPECT_TRUE(record.isTargetValid());
}

TEST_F(StakeoutCalc, BearingAndDistanceTargetLiesFromTheStationAndKeepsTheCoordinateResults)
{
    // Marker values that fit no geometry in this test: computePolarDifferences must leave both
    // coordinate results untouched, which the end of the first block checks.
    record.targetAzimuth = 1.25;
    record.targetDistanceFromCoordinates = 9.0;
    // From the station at (100, 200), 20 m at 90 degrees gives (120, 200). The reflector is at
    // 119.5 East on the same line, so distance, along and East differences all come to 0.5.
    record.polarBearing = 90.0 * kDegree;
    record.polarDistance = 20.0;
    record.polarHeight = 51.0;
    record.hz = 80.0 * kDegree;
    record.horizontalDistance = 19.5;
    measured(119.5, 200.0, 50.5);
    record.computePolarDifferences();
    EXPECT_NEAR(record.polarEast, 120.0, 1e-9);
    EXPECT_NEAR(record.polarNorth, 200.0, 1e-9);
    EXPECT_NEAR(record.directionDifference / kDegree, 10.0, 1e-9);
    EXPECT_NEAR(record.distanceDifference, 0.5, 1e-12);
    EXPECT_NEAR(record.targetDistance, 20.0, 1e-9);
    EXPECT_NEAR(record.heightDifference, 0.5, 1e-12);
    EXPECT_NEAR(record.alongOffset, 0.5, 1e-9);
    EXPECT_NEAR(record.acrossOffset, 0.0, 1e-9);
    EXPECT_NEAR(record.eastDifference, 0.5, 1e-9);
    EXPECT_EQ(record.targetAzimuth, 1.25);
    EXPECT_EQ(record.targetDistanceFromCoordinates, 9.0);

    // Counted counter-clockwise the bearing is read the other way round and the turn negated.
    fake.statuses[171] = 1;
    record.computePolarDifferences();
    // The bearing of 90 becomes 360 - 90 = 270; 270 - 80 = 190 wraps to -170, and negated the turn
    // is +170 degrees.
    EXPECT_NEAR(record.directionDifference / kDegree, -(270.0 - 80.0 - 360.0), 1e-9);
    // The counting direction affects only the turn. The position is still laid out from the
    // bearing as entered, so it stays at 120 East.
    EXPECT_NEAR(record.polarEast, 120.0, 1e-9);

    // Without a distance there is no position, and the 120 and 200 of the previous call must be
    // cleared.
    record.polarDistance = kNoValue;
    record.computePolarDifferences();
    EXPECT_EQ(record.polarEast, kNoValue);
    EXPECT_EQ(record.polarNorth, kNoValue);
    EXPECT_EQ(record.distanceDifference, kNoValue);
}

TEST_F(StakeoutCalc, TargetIsValidWithARecordableIdAndAPositionOrAHeightAlone)
{
    // A position needs both coordinates; one alone is refused even when a height is present, and
    // is not taken as a height-only target. Ids may not be empty or contain * or ?, and the last
    // two rows fix the longest one: 17 characters pass, 18 fail.
    const struct {
        const char* id;
        double east, north, height;
        bool valid;
    } cases[] = {
        {"P1", 1, 2, kNoValue, true},
        {"P1", 1, 2, 3, true},
        {"P1", kNoValue, kNoValue, 3, true},
        {"P1", 1, kNoValue, 3, false},
        {"P1", kNoValue, 2, kNoValue, false},
        {"P1", kNoValue, kNoValue, kNoValue, false},
        {"", 1, 2, 3, false},
        {"P*", 1, 2, 3, false},
        {"P?1", 1, 2, 3, false},
        {"ABCDEFGHIJKLMNOPQ", 1, 2, 3, true},
        {"ABCDEFGHIJKLMNOPQR", 1, 2, 3, false},
    };
    for (const auto& c : cases) {
        record.targetId = UIStringC(c.id);
        target(c.east, c.north, c.height);
        EXPECT_EQ(record.isTargetValid(), c.valid) << c.id << " " << c.east << " " << c.north << " " << c.height;
        record.polarPointId = UIStringC(c.id);
        record.polarBearing = 1.0;
        record.polarDistance = 5.0;
        // Bearing and distance are set in each round, so the id alone decides and the answer must
        // agree with isRecordablePointId.
        EXPECT_EQ(record.isPolarTargetValid(), StakeoutCalcC::isRecordablePointId(UIStringC(c.id))) << c.id;
    }
    // The opposite case: the id is good and only the distance is missing.
    record.polarPointId = UIStringC("B1");
    record.polarDistance = kNoValue;
    EXPECT_FALSE(record.isPolarTargetValid());
}

// What the record reads from the pools, over a job of the storage.
class StakeoutCalcReads : public StakeoutCalc {
protected:
    // The base set-up comes first; the values scripted here replace its station once the record
    // reads them. The measured values 31 to 33 and 81 to 83 are left out on purpose of this
    // set-up, so a measurement read fails until a test supplies them.
    void SetUp() override
    {
        StakeoutCalc::SetUp();
        FSStorageManagerC::getInstance();
        FSJobC job;
        // The stored job has the same name that text 913 returns, so the point search of the
        // record runs over this job.
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        fake.sysTexts[913] = "JOB1";
        fake.sysTexts[912] = "ST1";
        fake.sysTexts[41] = "TREE";
        fake.sysTexts[42] = "OAK";
        for (const auto& [id, value] : std::map<unsigned short, double>{
                 {21, 0.5}, {22, 1.5}, {84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.55}, {87, 1.7},
                 {522, 3.0}, {523, -20.0}, {524, 100.0}, {58, -0.034}, {538, 0.13}}) {
            fake.sysValues[id] = value;
        }
        fake.statuses[130] = 2;
        fake.statuses[122] = 1;
        fake.statuses[121] = 0;
    }
    // Runs before the fixture members are destroyed, so the storage manager is gone before the
    // storage root it was used with.
    void TearDown() override { FSStorageManagerC::destroy(); }

    jobdbtest::StorageRoot storage;
};

TEST_F(StakeoutCalcReads, ResetOverAnEmptyJobLeavesNoTargetAndNoResults)
{
    record.reset();
    EXPECT_EQ(record.jobName, UIStringC("JOB1"));
    EXPECT_EQ(record.searchPattern, UIStringC("*"));
    EXPECT_EQ(record.stationId, UIStringC("ST1"));
    EXPECT_EQ(record.stationEast, 1000.0);
    // Before any measurement the reflector starts out on the station itself. That gives a line of
    // sight of zero length, which is why along and across stay unset below.
    EXPECT_EQ(record.measuredEast, 1000.0);
    EXPECT_EQ(record.measuredHeight, 100.0);
    EXPECT_EQ(record.instrumentHeight, 1.55);
    EXPECT_EQ(record.reflectorHeight, 1.7);
    EXPECT_EQ(record.projectionPpm, 100.0);
    EXPECT_EQ(record.reflectorType, 2);
    EXPECT_EQ(record.faceOne, 0);
    EXPECT_EQ(record.orientationFaceOne, 1);
    EXPECT_EQ(record.heightOffset, 0.0);
    EXPECT_EQ(record.targetFound, 0);
    EXPECT_EQ(record.targetEast, kNoValue);
    EXPECT_TRUE(record.targetId.isEmpty());
    // Text 41 is scripted as TREE, yet reset leaves the code empty; refreshAll is what reads the
    // codes.
    EXPECT_TRUE(record.code.isEmpty());
    record.computeDifferences();
    for (const double value : {record.directionDifference, record.distanceDifference, record.targetDistance,
                               record.alongOffset, record.acrossOffset}) {
        EXPECT_EQ(value, kNoValue);
    }
}

TEST_F(StakeoutCalcReads, ResetTakesTheNewestPointOfTheJobAsTarget)
{
    FSRecordKeyT key;
    saveFixedPoint(key, UIStringC("A1"), UIStringC("JOB1"), 1010.0, 2000.0, 101.0, UIStringC("KERB"));
    ASSERT_TRUE(key.isValid());
    saveFixedPoint(key, UIStringC("A2"), UIStringC("JOB1"), 1000.0, 2020.0, 99.0, UIStringC("WALL"));
    ASSERT_TRUE(key.isValid());
    record.reset();
    EXPECT_EQ(record.targetFound, 1);
    EXPECT_EQ(record.targetId, UIStringC("A2"));
    EXPECT_EQ(record.targetCode, UIStringC("WALL"));
    EXPECT_EQ(record.targetSource, UIStringC(8392));
    EXPECT_EQ(record.targetNorth, 2020.0);
    // The search keeps both points, while only the newer one becomes the target.
    EXPECT_EQ(record.pointSearch.getMatchCount(), 2);
    record.computeDifferences();
    // A2 lies 20 m due North of the station at (1000, 2000). Had A1 been taken, the azimuth would
    // be 90 degrees and the distance 10 m.
    EXPECT_NEAR(record.targetAzimuth, 0.0, 1e-12);
    EXPECT_NEAR(record.targetDistance, 20.0, 1e-12);
}

TEST_F(StakeoutCalcReads, MeasurementReadsTheCurrentAndTheLatchedValuesAndFailsOnAnyMissingOne)
{
    fake.sysValues[31] = 25.1;
    fake.sysValues[32] = 25.0;
    fake.sysValues[33] = 1.2;
    fake.sysValues[81] = 1005.0;
    fake.sysValues[82] = 2020.0;
    fake.sysValues[83] = 101.0;
    EXPECT_TRUE(record.readMeasurement());
    EXPECT_EQ(record.hz, 0.5);
    EXPECT_EQ(record.slopeDistanceCopy, 25.1);
    EXPECT_EQ(record.horizontalDistanceCopy, 25.0);
    EXPECT_EQ(record.measuredNorth, 2020.0);
    // One missing value makes the whole read fail, but the record is not rolled back: the height
    // becomes unset and East keeps its 1005. Callers have to look at the return value.
    fake.sysValues.erase(83);
    EXPECT_FALSE(record.readMeasurement());
    EXPECT_EQ(record.measuredHeight, kNoValue);
    EXPECT_EQ(record.measuredEast, 1005.0);
}

TEST_F(StakeoutCalcReads, RefreshWithAnUnreadableJobNameChangesNothingButTheName)
{
    // Only one of the six measured values is present, so the second refresh gets past the job name
    // and then fails in the measurement.
    fake.sysValues[31] = 25.1;
    record.jobName = UIStringC("OLD");
    record.hz = 2.0;
    record.stationId = UIStringC("KEPT");
    // The job name is read first, and failing there stops the refresh before Hz is touched, so the
    // 2.0 set above survives.
    fake.sysTexts.erase(913);
    EXPECT_FALSE(record.refreshAll());
    EXPECT_TRUE(record.jobName.isEmpty());
    EXPECT_EQ(record.hz, 2.0);
    EXPECT_EQ(record.stationId, UIStringC("KEPT"));

    // A failed measurement read ends the refresh before the station and the codes.
    fake.sysTexts[913] = "JOB1";
    EXPECT_FALSE(record.refreshAll());
    // Hz was already replaced by the scripted 0.5 although the refresh failed: the part read
    // before the failure stays in the record.
    EXPECT_EQ(record.hz, 0.5);
    EXPECT_EQ(record.stationId, UIStringC("KEPT"));
    EXPECT_TRUE(record.code.isEmpty());
    // Supplies the five values still missing next to 31, so the refresh now runs through to the
    // station and the codes.
    for (unsigned short id : {32, 33, 81, 82, 83}) {
        fake.sysValues[id] = 1.0;
    }
    EXPECT_TRUE(record.refreshAll());
    EXPECT_EQ(record.stationId, UIStringC("ST1"));
    EXPECT_EQ(record.code, UIStringC("TREE"));
    EXPECT_EQ(record.attributeValues[0], UIStringC("OAK"));
    // Only one attribute text is scripted. The next one comes out empty, and that does not make
    // the refresh fail.
    EXPECT_TRUE(record.attributeValues[1].isEmpty());
}

} // namespace
