// The traverse data in the job and the pools: the configuration and the
// tolerances with their defaults and records, the station records, the
// deletes, the fixed points, the station listing, the sets registering the
// job's measurements with the set tolerance box, and the result record.
#include "TraverseJobSupport.h"

#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "programs/traverse/TraConfigSettingsC.h"
#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraStationSetsC.h"
#include "programs/traverse/TraToleranceSettingsC.h"
#include "programs/traverse/TraverseJob.h"
#include "programs/traverse/TraverseModelC.h"

using namespace traversetest;

namespace {

// Radians per degree, as the records hold their angles in radians: 20.0 / 3600.0 * kDegree is 20
// arc seconds, about 9.7e-5 rad.
constexpr double kDegree = M_PI / 180.0;

// Builds a record without storing it; the caller passes it to storeRecord, which adds job name and
// program. Coordinates, heights of instrument and targets, and height differences are the same for
// each record, so tests that compare 0.25, -0.5, 1.8 or "desc" depend on the constants here.
FSTraStationInfoC stationRecord(const char* station, const char* backsight, const char* foresight, double legAngle,
                                double backsightDistance, double foresightDistance)
{
    FSTraStationInfoC record;
    record.setPoint(FSTraStationInfoC::kStation, FSTraPointC(station, 1.0, 2.0, 3.0, 1.5, "desc"));
    record.setPoint(FSTraStationInfoC::kBacksight, FSTraPointC(backsight, 4.0, 5.0, 6.0, 1.7, ""));
    record.setPoint(FSTraStationInfoC::kForesight, FSTraPointC(foresight, 7.0, 8.0, 9.0, 1.8, ""));
    record.setTraverseAngle(legAngle);
    // The flag is true for the backsight and false for the foresight. Value A is read back as the
    // distance and value B as the height difference.
    record.setValueA(true, backsightDistance);
    record.setValueA(false, foresightDistance);
    record.setValueB(true, 0.25);
    record.setValueB(false, -0.5);
    return record;
}

// Collects the fixed points of JOB1 stored under one point id, so that a test can count
// duplicates. No match gives an empty vector.
std::vector<FSFixedPointC> fixedPointsOf(const char* id)
{
    std::vector<FSFixedPointC> points;
    FSFixedPointIteratorC cursor;
    if (!cursor.firstOfJobByPointId("JOB1", id)) {
        return points;
    }
    // The count is read once and bounds the loop, so the end of the entries does not depend on
    // what next() reports.
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSFixedPointC point;
        // An entry that fails to load is left out, so the size of the result counts loaded points.
        if (point.load(cursor.getKey())) {
            points.push_back(point);
        }
        cursor.next();
    }
    return points;
}

} // namespace

using TraverseJob = JobTest;

// The job holds no configuration record here, so the values can come from the pools or from the
// defaults. The set tolerance in system value 1243 decides: at 0.0 the other pool entries are
// ignored although they are filled, and above zero they are taken.
TEST_F(TraverseJob, ConfigurationComesFromThePoolsOnlyWhenTheyHoldASetTolerance)
{
    // Status 319 carries the measuring sequence, 320 the number of sets and 321 the tolerance
    // check. Each differs from its default, so a value taken from the wrong source shows.
    fake.statuses[319] = 1;
    fake.statuses[320] = 15;
    fake.statuses[321] = 0;
    fake.sysTexts[1007] = "POOLTRAV";
    fake.sysValues[1243] = 0.0;
    TraConfigSettingsC defaults;
    defaults.loadFromJob();
    EXPECT_EQ(defaults.getTraverseName(), UIStringC("TRAV_"));
    EXPECT_EQ(defaults.getNumberOfSets(), 1);
    EXPECT_EQ(defaults.getMeasuringSequence(), 0);
    // 4.8481e-05 rad is 10 arc seconds.
    EXPECT_DOUBLE_EQ(defaults.getSetTolerance(), 4.8481e-05);
    EXPECT_TRUE(defaults.isSetToleranceCheck());
    EXPECT_FALSE(defaults.isModified());

    fake.sysValues[1243] = 2e-5;
    TraConfigSettingsC pooled;
    pooled.loadFromJob();
    EXPECT_EQ(pooled.getTraverseName(), UIStringC("POOLTRAV"));
    // The pool says 15 and the configuration limits it to 10.
    EXPECT_EQ(pooled.getNumberOfSets(), 10) << "the sets a station holds";
    EXPECT_EQ(pooled.getMeasuringSequence(), 1);
    EXPECT_DOUBLE_EQ(pooled.getSetTolerance(), 2e-5);
    EXPECT_FALSE(pooled.isSetToleranceCheck());
}

TEST_F(TraverseJob, ConfigurationRecordIsReplacedAndWrittenToThePools)
{
    TraConfigSettingsC configuration;
    configuration.loadFromJob();
    configuration.setTraverseName(UIStringC("NORTH RIDGE"));
    // Twenty characters, too long for the record and for the pool, which treat the excess
    // differently: the record field stays empty, while the pool text is cut to its first 17
    // characters.
    configuration.setObserver(UIStringC("an observer too long"));
    configuration.setNumberOfSets(3);
    EXPECT_TRUE(configuration.isModified());
    ASSERT_TRUE(configuration.storeInJob());
    configuration.setMeasuringSequence(2);
    // The second store must find the record written by the first one and replace it; otherwise the
    // job would hold two configurations.
    ASSERT_TRUE(configuration.storeInJob());
    const auto records = recordsOf<FSTraConfigC>();
    ASSERT_EQ(records.size(), 1u) << "the remembered record is replaced";
    EXPECT_STREQ(records[0].getTraverseId(), "NORTH RIDGE");
    EXPECT_STREQ(records[0].getObserver(), "") << "longer than 16 characters: stored empty";
    EXPECT_EQ(records[0].getNumOfSets(), 3);
    EXPECT_EQ(records[0].getSecondNumber(), 2);
    EXPECT_EQ(records[0].getApplicationId(), 89);
    EXPECT_EQ(fake.statuses[320], 3);
    EXPECT_EQ(fake.statuses[319], 2);
    EXPECT_EQ(fake.sysTexts[1007], "NORTH RIDGE");
    EXPECT_EQ(fake.sysTexts[1009], "an observer too l") << "the pools take 17 characters";

    TraConfigSettingsC again;
    again.loadFromJob();
    EXPECT_EQ(again.getNumberOfSets(), 3);
    // The number of sets is 3 in the pools as well, so it is the key that shows the values were
    // loaded from the job's record.
    EXPECT_EQ(again.getRecordKey(), records[0].getKey());

    // Without a job name nothing is stored, but the pools are written.
    fake.sysTexts.erase(913);
    again.setNumberOfSets(4);
    EXPECT_FALSE(again.storeInJob());
    EXPECT_EQ(fake.statuses[320], 4);
}

// The first store writes a record because the job has none. After that a store writes when a value
// differs by more than the rounding of an edit field, and reports success in both cases.
TEST_F(TraverseJob, TolerancesStoreOnlyWhatChangedBeyondTheEditorsRounding)
{
    TraToleranceSettingsC tolerances;
    tolerances.loadFromJob();
    EXPECT_TRUE(tolerances.isCheckOn());
    EXPECT_DOUBLE_EQ(tolerances.getLinearTolerance(), 0.05);
    ASSERT_TRUE(tolerances.storeInJob()) << "no record yet: stored";
    ASSERT_EQ(recordsOf<FSTraToleranceC>().size(), 1u);

    TraToleranceSettingsC fromJob;
    fromJob.loadFromJob();
    // Off by 1e-6 from the stored 0.05, and the angle below by 5e-8 rad, about 0.01 arc seconds:
    // both count as unchanged.
    fromJob.setEastTolerance(0.050001);
    fromJob.setAngleTolerance(4.8481e-05 + 5e-8);
    EXPECT_FALSE(fromJob.isModified());
    // A replaced record also leaves a count of one, so the key is compared to show that no store
    // took place.
    const FSRecordKeyT before = recordsOf<FSTraToleranceC>()[0].getKey();
    ASSERT_TRUE(fromJob.storeInJob());
    ASSERT_EQ(recordsOf<FSTraToleranceC>().size(), 1u);
    EXPECT_EQ(recordsOf<FSTraToleranceC>()[0].getKey(), before) << "unchanged: nothing stored";

    fromJob.setNorthTolerance(0.03);
    EXPECT_TRUE(fromJob.isModified());
    ASSERT_TRUE(fromJob.storeInJob());
    const auto records = recordsOf<FSTraToleranceC>();
    ASSERT_EQ(records.size(), 1u);
    // The changed north tolerance, 0.02 away from the old one, reaches the record and the pool
    // alike.
    EXPECT_DOUBLE_EQ(records[0].getValue4(), 0.03);
    EXPECT_DOUBLE_EQ(fake.sysValues[1241], 0.03);
    EXPECT_EQ(fake.statuses[318], 1);

    TraToleranceSettingsC defaults;
    defaults.setDefaults();
    EXPECT_TRUE(defaults.isModified());
}

TEST_F(TraverseJob, StationRecordsKeepTheirValuesAndPoints)
{
    FSTraStationInfoC first = stationRecord("S1", "BS", "S2", 1.25, 100.0, 150.0);
    storeRecord(first);
    TraStationInfoC oldest;
    TraStationInfoC newest;
    // The argument chooses the end of the job: false loads the oldest station record, true the
    // newest.
    ASSERT_TRUE(oldest.loadFromJob(false));
    ASSERT_TRUE(newest.loadFromJob(true));
    EXPECT_EQ(oldest.getKey(), newest.getKey()) << "one record: the oldest is the newest";
    EXPECT_DOUBLE_EQ(oldest.getLegAngle(), 1.25);
    EXPECT_DOUBLE_EQ(oldest.getDistance(true), 100.0);
    EXPECT_DOUBLE_EQ(oldest.getHeightDifference(false), -0.5);
    EXPECT_EQ(oldest.getStationPoint().getPointId(), UIStringC("S1"));
    EXPECT_EQ(oldest.getStationPoint().getText(), UIStringC("desc"));
    EXPECT_DOUBLE_EQ(oldest.getForesightPoint().getInstrumentOrTargetHeight(), 1.8);

    TraStationInfoC second;
    second.setStationPoint(TraPointC(UIStringC("S2"), 7.0, 8.0, 9.0, 1.6, UIStringC("x")));
    // The text "code" is set to show that storing drops it for the foresight point.
    second.setForesightPoint(TraPointC(UIStringC("S3"), 10.0, 11.0, 12.0, 1.7, UIStringC("code")));
    second.setLegAngle(2.5);
    ASSERT_TRUE(second.storeInJob());
    ASSERT_TRUE(newest.loadFromJob(true));
    EXPECT_EQ(newest.getStationPoint().getPointId(), UIStringC("S2"));
    EXPECT_TRUE(newest.getForesightPoint().getText().isEmpty()) << "the foresight goes without its text";
    EXPECT_EQ(traverse::countTraverseStations(), 2);

    traverse::deleteLastTraverseStation();
    EXPECT_EQ(traverse::countTraverseStations(), 1);
    fake.sysTexts.erase(913);
    EXPECT_FALSE(second.storeInJob()) << "no job name: nothing stored";
}

// The delete goes by program and sub id. Of the five traverse records three go; one tolerance
// stays for its protected sub id and one station for its program 2. The measurement carries
// program 89 too, but its record type is not touched.
TEST_F(TraverseJob, ANewTraverseDeletesOnlyTheProgramsOwnRecords)
{
    FSTraConfigC configuration;
    FSTraToleranceC tolerance;
    FSTraToleranceC kept;
    FSTraStationInfoC station = stationRecord("S1", "BS", "S2", 1.0, 1.0, 1.0);
    FSTraStationInfoC other = stationRecord("S9", "BS", "S2", 1.0, 1.0, 1.0);
    storeRecord(configuration);
    storeRecord(tolerance);
    storeRecord(kept, 89, traverse::kProtectedSubId);
    storeRecord(station);
    storeRecord(other, 2);
    storeMeasurement("P1", 0.5);
    traverse::deleteAllTraverseRecords();
    EXPECT_TRUE(recordsOf<FSTraConfigC>().empty());
    ASSERT_EQ(recordsOf<FSTraToleranceC>().size(), 1u);
    EXPECT_EQ(recordsOf<FSTraToleranceC>()[0].getApplicationSubId(), traverse::kProtectedSubId);
    ASSERT_EQ(recordsOf<FSTraStationInfoC>().size(), 1u) << "another program's station record stays";
    EXPECT_EQ(recordsOf<FSMeasurementC>().size(), 1u);
}

// The order of the stores is the test: an earlier target and result, F1, then the last target, a
// sight to BS, its result and another sight to BS. One record of each kind must go and the earlier
// ones stay.
TEST_F(TraverseJob, TheLastOrientationGoesWithItsMeasurementAndTarget)
{
    FSOrientationTargetPointC earlierTarget;
    storeRecord(earlierTarget);
    FSOrientationResultC earlier;
    storeRecord(earlier);
    storeMeasurement("F1", 1.0);
    FSOrientationTargetPointC target;
    storeRecord(target);
    storeMeasurement("BS", 0.25);
    FSOrientationResultC orientation;
    storeRecord(orientation);
    storeMeasurement("BS", 0.25);
    traverse::deleteLastOrientation();
    EXPECT_EQ(recordsOf<FSOrientationResultC>().size(), 1u);
    EXPECT_EQ(recordsOf<FSOrientationTargetPointC>().size(), 1u);
    const auto measurements = recordsOf<FSMeasurementC>();
    // Three measurements were stored, so one of the two to BS is gone and F1 remains the oldest.
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_STREQ(measurements[0].getPointId(), "F1");
}

// Storing a point that already exists reports success without adding a record, so callers cannot
// tell from the return value whether one was written.
TEST_F(TraverseJob, AFixedPointIsStoredOnceWithinAMillimetre)
{
    const TraPointC point(UIStringC("K1"), 100.0, 200.0, HUGE_VAL, HUGE_VAL, UIStringC("CODE"));
    ASSERT_TRUE(point.storeAsFixedPoint());
    // Each coordinate is off by 0.0009 m, which makes 0.00127 m in the plane. It still counts as
    // the same point, so the limit of 0.001 m applies to each axis and not to the distance.
    const TraPointC same(UIStringC("K1"), 100.0009, 199.9991, HUGE_VAL, HUGE_VAL, UIStringC());
    ASSERT_TRUE(same.storeAsFixedPoint());
    ASSERT_EQ(fixedPointsOf("K1").size(), 1u) << "no height on either and within 0.001 m: the same point";
    // The first record stands as it was: the empty code of the second point does not overwrite it.
    EXPECT_STREQ(fixedPointsOf("K1")[0].getCode(), "CODE");
    // The same position with a height, against a stored point without one, is a different point.
    // The next one differs by 0.002 m in East and makes the third.
    const TraPointC higher(UIStringC("K1"), 100.0, 200.0, 10.0, HUGE_VAL, UIStringC());
    ASSERT_TRUE(higher.storeAsFixedPoint());
    const TraPointC moved(UIStringC("K1"), 100.002, 200.0, 10.0, HUGE_VAL, UIStringC());
    ASSERT_TRUE(moved.storeAsFixedPoint());
    EXPECT_EQ(fixedPointsOf("K1").size(), 3u);
}

TEST_F(TraverseJob, StationListingSendsEightLinesPerStationInGon)
{
    traverse::sendStationListing();
    EXPECT_TRUE(fake.sent.empty()) << "a job without station records sends nothing";
    fake.statuses[40] = 1;
    FSTraStationInfoC first = stationRecord("S1", "BS", "S2", M_PI / 2.0, 100.0, 150.5);
    // The leg S1 to S2 has 150.5 m in one record and 150.25 m in the other. The listing prints
    // what each station holds and takes no mean.
    FSTraStationInfoC second = stationRecord("S2", "S1", "S3", M_PI, 150.25, 80.0);
    storeRecord(first);
    storeRecord(second);
    traverse::sendStationListing();
    // Stations come oldest first, with five decimals. The angles go from radians to gon: pi / 2
    // gives 100 and pi gives 200.
    const std::vector<std::string> expected = {
        "----- Station: S1 -----", "TravAngle    : 100.00000 gon", "BackSight ID : BS",
        "HorDistBS    : 100.00000 m", "HeightDiff BS: 0.25000 m",   "ForeSight ID : S2",
        "HorDistFS    : 150.50000 m", "HeightDiff FS: -0.50000 m",  "----- Station: S2 -----",
        "TravAngle    : 200.00000 gon", "BackSight ID : S1",          "HorDistBS    : 150.25000 m",
        "HeightDiff BS: 0.25000 m",   "ForeSight ID : S3",          "HorDistFS    : 80.00000 m",
        "HeightDiff FS: -0.50000 m"};
    EXPECT_EQ(fake.sent, expected);
}

TEST_F(TraverseJob, SetsRegisterTheNewestMeasurementAndTestTheirSpread)
{
    // Two sets in sequence 0; a tolerance of 10 arc seconds.
    TraStationSetsC sets(0, 2, 4.8481e-05, true, true);
    const double backsight = 10.0 * kDegree;
    const double foresight = 100.0 * kDegree;
    // registerMeasurement takes the newest measurement of the job, so the store has to come first.
    // Its result is true while measuring goes on and false once the last set is accepted.
    auto measure = [&](double hz) {
        storeMeasurement("T", hz);
        return sets.registerMeasurement();
    };
    // Sequence 0 runs backsight, foresight, then foresight and backsight in the other face, half a
    // circle further.
    EXPECT_TRUE(measure(backsight));
    EXPECT_TRUE(measure(foresight));
    EXPECT_TRUE(measure(foresight + M_PI));
    EXPECT_TRUE(measure(backsight + M_PI));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(sets.getCurrentSetNumber(), 2) << "set 1 complete: set 2 is current";

    EXPECT_TRUE(measure(backsight));
    EXPECT_TRUE(measure(foresight));
    EXPECT_TRUE(measure(foresight + M_PI + 20.0 / 3600.0 * kDegree));
    // 20 arc seconds of spread: remeasure the last measurement.
    boxes.answers = {0};
    // The fourth measurement completes the set, so the tolerance box appears inside this call and
    // its answer must be queued beforehand. Answer 0 remeasures the last one, 2 restarts the set
    // and 3 accepts the spread.
    EXPECT_TRUE(measure(backsight + M_PI));
    EXPECT_EQ(boxes.count(17280), 1);
    EXPECT_FALSE(sets.getCurrentSet().isComplete());
    // Three measurements stand, yet the index is 1: it names the place of the measurement that is
    // due and does not count those taken.
    EXPECT_EQ(sets.getCurrentSet().getCurrentIndex(), 1);
    EXPECT_FALSE(sets.getCurrentSet().getMeasurement(1).isValid());
    // Remeasured; the spread stands and is accepted: every set is done and set 2 stays current.
    boxes.answers = {3};
    // The same direction again leaves the spread as it was, so the box comes a second time.
    EXPECT_FALSE(measure(backsight + M_PI));
    EXPECT_TRUE(sets.isLastSetComplete());
    EXPECT_EQ(sets.getCurrentSetNumber(), 2);
    // Eight measurements stand: the one replaced was deleted.
    EXPECT_EQ(recordsOf<FSMeasurementC>().size(), 8u);

    // Restarting the set discards its four measurements.
    sets.getCurrentSet().stepBack();
    boxes.answers = {2};
    sets.getCurrentSet().advance();
    // Called directly this time, without a new measurement. False means the set was not accepted;
    // its four records leave the job, and of eight the four of set 1 remain.
    EXPECT_FALSE(sets.testSetTolerance());
    EXPECT_EQ(recordsOf<FSMeasurementC>().size(), 4u);
    EXPECT_EQ(sets.getCurrentSet().getCurrentIndex(), 0);

    // Stepping back from the first index of set 2 reopens the last measurement of set 1.
    sets.stepBack();
    EXPECT_EQ(sets.getCurrentSetNumber(), 1);
    EXPECT_EQ(sets.getCurrentSet().getCurrentIndex(), 1);
    // Reopening a measurement also deletes its record from the job, hence 4 - 1 = 3.
    EXPECT_EQ(recordsOf<FSMeasurementC>().size(), 3u);
}

TEST_F(TraverseJob, ResultRecordCarriesTheMisclosuresWithTheOtherSign)
{
    // A traverse is open when the job has a station record and no result that closes it, so the
    // three checks in this test depend on the order of the stores.
    EXPECT_FALSE(traverse::hasOpenTraverse()) << "no station yet";
    FSTraStationInfoC station = stationRecord("S1", "BS", "S2", 1.0, 1.0, 1.0);
    storeRecord(station);
    EXPECT_TRUE(traverse::hasOpenTraverse());
    TraverseResultC result;
    result.stationCount = 3;
    result.angularMisclosure = 1e-5;
    result.misclosureEast = 0.012;
    result.misclosureNorth = -0.02;
    // HUGE_VAL marks a missing value. The change of sign has to skip it, or the record would hold
    // -HUGE_VAL, which no comparison with HUGE_VAL recognises.
    result.heightMisclosure = HUGE_VAL;
    result.startPointId = UIStringC("START");
    result.traverseName = UIStringC("A NAME LONGER THAN 16");
    ASSERT_TRUE(result.storeResult());
    const auto records = recordsOf<FSTraCalcResultC>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getNumber(), 3);
    EXPECT_DOUBLE_EQ(records[0].getValue5(), 1e-5) << "the angular misclosure keeps its sign";
    EXPECT_DOUBLE_EQ(records[0].getValue6(), -0.012);
    EXPECT_DOUBLE_EQ(records[0].getValue7(), 0.02);
    EXPECT_EQ(records[0].getValue8(), HUGE_VAL) << "no value stays no value";
    // The name is cut to 16 characters, unlike the observer in the configuration record, which is
    // stored empty when too long.
    EXPECT_STREQ(records[0].getPointId3(), "A NAME LONGER TH");
    TraverseResultC loaded;
    ASSERT_TRUE(loaded.loadLastResult());
    // Loading does not turn the sign back: 0.012 in memory is stored and loaded as -0.012, so a
    // loaded result differs in sign from a computed one.
    EXPECT_DOUBLE_EQ(loaded.misclosureEast, -0.012);
    EXPECT_FALSE(traverse::hasOpenTraverse()) << "closed: a result stands";
}
