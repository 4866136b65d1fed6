// What set orientation leaves in the job and in the instrument, read back
// from a job database: target points and face measurements as the backsights
// are measured, a face measured again, the result with one residual per
// backsight, the station the result needs, recording to the interface, the
// instrument's set-up and the backsight taken from a stored record.
#include <gtest/gtest.h>

#include <vector>

#include "SetupDialogSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SOR_OrientationC.h"

namespace setuptest {

using field_units::kNoValue;
constexpr double kPi = 3.14159265358979;

// Each test drives one SOR_OrientationC and then reads the job back through the fieldbook
// iterator, not from the object, so a record that exists in memory alone makes the test fail.
class SorRecords : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        // Value 86 holds the station height. It is set after the base set-up, which could
        // otherwise overwrite it, and before reloadSettings(), which is called to take up the
        // instrument's values.
        fake.sysValues[86] = 100.0;
        orientation.reloadSettings();
        // The result test reads this 100 back as the application id. The sub id 103 that it also
        // expects is not set anywhere in the fixture.
        orientation.applicationId = 100;
    }

    void storeStation(const char* id)
    {
        // Every station gets the same coordinates, so the tests that store several tell them apart
        // by id and by order alone. A failing ASSERT in a helper like this ends the helper, not
        // the calling test.
        FSStationC station;
        station.setJobName(jobName.c_str());
        station.setStationNr(id);
        station.setEast(1000.0);
        station.setNorth(2000.0);
        ASSERT_TRUE(station.store());
    }
    // The point goes into the table and one face of it is filed and recorded.
    void record(const char* id, double east, double north, double hz, double v, double slope = kNoValue)
    {
        SOR_CoordPointC point;
        point.setPointId(id);
        point.setCode("BS");
        point.east = east;
        point.north = north;
        point.height = 101.0;
        // The table counts points from 1 and answers -1 when it is full, so anything above 0 is a
        // usable position. An id that is already in the table is selected and not added again.
        ASSERT_GT(orientation.addOrSelectPoint(point), 0);
        MeasurementC measurement;
        measurement.setHz(hz);
        measurement.setV(v);
        measurement.setSlopeDistance(slope);
        measurement.setTargetHeight(1.6);
        SOR_MeasCondT conditions;
        conditions.prismConstant = -0.03;
        conditions.edmMode = 2;
        // Keeps the instrument's face in step with the reading: V 1.5 gives 0 for face I, V 2π −
        // 1.5 (about 4.78) gives 1 for face II. The instrument test later expects status 121 to
        // take over the 0 left here.
        fake.statuses[122] = v <= kPi ? 0 : 1;
        orientation.storeMeasurement(true, measurement, conditions);
        orientation.completeCurrentPoint();
        orientation.updateRunningOrientation();
        // Comes last because it writes to the job what storeMeasurement() has filed. Each call of
        // this helper thereby leaves a target point (6) followed by a measurement (10).
        orientation.storeCurrentRecords();
    }
    // The item types of the job's records, oldest first.
    std::vector<int> recordTypes()
    {
        // Limited to target points (6), results (7), residuals (8) and measurements (10). The
        // station record that a test stores first is therefore absent from the list.
        FSFieldbookItemIteratorC cursor;
        for (const int type : {6, 7, 8, 10}) {
            cursor.addItemType(type);
        }
        // The loop calls next() once more after the last record; without wrap-around that step
        // does not lead back to the first one.
        cursor.setWrapAround(false);
        std::vector<int> types;
        // A job without matching records gives an empty list, which the caller's comparison then
        // judges.
        if (!cursor.firstInJob(jobName.c_str(), false)) {
            return types;
        }
        for (int i = 0; i < cursor.getNumOfEntries(); ++i) {
            types.push_back(FSItemC::getItemTypeOfKey(cursor.getKey()));
            cursor.next();
        }
        return types;
    }
    // Record needs a static kItemType, a default constructor and load() by key. The records come
    // back in the order of the job, so callers may index them by the order of measuring.
    template <class Record>
    std::vector<Record> recordsOf()
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(Record::kItemType);
        cursor.setWrapAround(false);
        std::vector<Record> records;
        if (!cursor.firstInJob(jobName.c_str(), false)) {
            return records;
        }
        for (int i = 0; i < cursor.getNumOfEntries(); ++i) {
            Record record;
            // A failed load is reported but the record is still added, so the size and the
            // positions of the others stay right for the checks that follow.
            EXPECT_TRUE(record.load(cursor.getKey()));
            records.push_back(record);
            cursor.next();
        }
        return records;
    }

    SOR_OrientationC orientation;
};

// Proves the order of the records as well as their contents: the measuring writes pairs of 6 and
// 10 as it goes, and storeResults() appends the one result before its residuals.
TEST_F(SorRecords, FiveBacksightsGiveOneResultAndThenFiveResidualsInTableOrder)
{
    // storeResults() fails unless the job holds a record of the station in use.
    storeStation("ST1");
    const char* const ids[] = {"B1", "B2", "B3", "B4", "B5"};
    const double norths[] = {2100.0, 1900.0, 2050.0, 1950.0, 2200.0};
    const double easts[] = {1000.0, 1000.0, 1080.0, 920.0, 1010.0};
    for (int i = 0; i < 5; ++i) {
        const double bearing = gridBearing(easts[i] - 1000.0, norths[i] - 2000.0);
        // The corrections come to 0.4, 0.3999, 0.3998, 0.3997 and 0.3996, with the mean 0.3998, so
        // the Hz residuals run from 0.0002 for B1 to −0.0002 for B5. All five differ, and a
        // mixed-up order would show. The full turn is added because fmod keeps the sign: for B1, 0
        // − 0.4 would stay negative instead of becoming 5.8832.
        record(ids[i], easts[i], norths[i], std::fmod(bearing - 0.4 + 2 * kPi + 0.0001 * i, 2 * kPi), 1.5,
               i == 0 ? 100.0 : kNoValue);
    }
    ASSERT_TRUE(orientation.computeOrientation());
    ASSERT_TRUE(orientation.storeResults());
    EXPECT_EQ(recordTypes(), (std::vector<int>{6, 10, 6, 10, 6, 10, 6, 10, 6, 10, 7, 8, 8, 8, 8, 8}));

    const auto results = recordsOf<FSOrientationResultC>();
    ASSERT_EQ(results.size(), 1u);
    const FSOrientationResultC& result = results[0];
    // The result carries the id and the bearing of the first backsight, although B5 is the point
    // measured last.
    EXPECT_STREQ(result.getPointId(), "B1");
    EXPECT_EQ(result.getNumOfPoints(), 5);
    EXPECT_EQ(result.getMethod(), 2);
    // This flag runs opposite to status 122: here 1 means face I, there 0 does.
    EXPECT_EQ(result.getStatus(), 1) << "the face flag";
    EXPECT_DOUBLE_EQ(result.getOrientation(), orientation.backsightBearing);
    EXPECT_DOUBLE_EQ(result.getValue1(), orientation.orientationCorrection);
    EXPECT_DOUBLE_EQ(result.getValue2(), orientation.standardDeviation);
    EXPECT_EQ(result.getApplicationId(), 100);
    EXPECT_EQ(result.getApplicationSubId(), 103);

    const auto residuals = recordsOf<FSOrientationResidualC>();
    ASSERT_EQ(residuals.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_STREQ(residuals[i].getPointId(), ids[i]);
        EXPECT_DOUBLE_EQ(residuals[i].getValue1(), orientation.points[i].residuals.hz);
        EXPECT_DOUBLE_EQ(residuals[i].getValue2(), orientation.points[i].residuals.distance);
        EXPECT_DOUBLE_EQ(residuals[i].getValue3(), orientation.points[i].residuals.height);
    }
    EXPECT_NE(residuals[0].getValue2(), kNoValue) << "the backsight with a distance";
    EXPECT_EQ(residuals[1].getValue2(), kNoValue);

    const auto targets = recordsOf<FSOrientationTargetPointC>();
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_STREQ(targets[2].getPointId(), "B3");
    EXPECT_STREQ(targets[2].getCode(), "BS");
    EXPECT_EQ(targets[2].getEast(), 1080.0);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 5u);
    EXPECT_STREQ(measurements[0].getPointId(), "B1");
    EXPECT_EQ(measurements[0].getSlopeDistance(), 100.0);
    EXPECT_TRUE(measurements[0].getDistanceFlag());
    EXPECT_FALSE(measurements[1].getDistanceFlag());
    EXPECT_EQ(measurements[1].getV(), 1.5);
    EXPECT_EQ(measurements[1].getTargetHeight(), 1.6);
    EXPECT_EQ(measurements[1].getPrismConstant(), -0.03);
    EXPECT_EQ(measurements[1].getEdmMode(), 2);
    EXPECT_EQ(measurements[1].getApplicationSubId(), 103);
    EXPECT_EQ(orientation.recordsPending, 1);
}

TEST_F(SorRecords, AFaceMeasuredAgainReplacesItsRecord)
{
    record("B1", 1000.0, 2100.0, 0.3, 1.5);
    record("B1", 1000.0, 2100.0, 0.31, 1.5);
    auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements[0].getHz(), 0.31);
    EXPECT_EQ(countInJob(6), 2) << "the target point again for each selection";
    // The other face stands beside it; while the point stays selected no new target point.
    fake.statuses[122] = 1;
    MeasurementC faceII;
    faceII.setHz(0.31 + kPi);
    faceII.setV(2 * kPi - 1.5);
    faceII.setTargetHeight(1.6);
    // Called directly and not through record(), which would select the point again and so write a
    // third target point.
    orientation.storeMeasurement(true, faceII, SOR_MeasCondT());
    ASSERT_TRUE(orientation.storeCurrentRecords());
    EXPECT_EQ(countInJob(10), 2);
    EXPECT_EQ(countInJob(6), 2);
    // Takes away the measurements of both faces in one call and unsets their keys, which is why
    // the second call finds nothing and returns false.
    EXPECT_TRUE(orientation.removeCurrentRecords());
    EXPECT_EQ(countInJob(10), 0);
    EXPECT_TRUE(orientation.points[0].measurements.faceI.recordKey.isUnset());
    EXPECT_FALSE(orientation.removeCurrentRecords()) << "nothing left to remove";
}

// The instrument's station is ST1. The computed orientation survives the two refused attempts, so
// the third succeeds without computing again.
TEST_F(SorRecords, NothingIsStoredWithoutTheStationOrToTheInterface)
{
    record("B1", 1000.0, 2100.0, 0.3, 1.5);
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_FALSE(orientation.storeResults()) << "the station was not set in this job";
    storeStation("ST9");
    EXPECT_FALSE(orientation.storeResults()) << "another station";
    storeStation("ST1");
    EXPECT_TRUE(orientation.storeResults());
    EXPECT_EQ(countInJob(7), 1);
    EXPECT_EQ(countInJob(8), 1);

    // Status 76 at 1 sends the records to the interface. The reading still reaches the point
    // table, as Hz 0.32 shows, while the one measurement in the job dates from before the switch.
    fake.statuses[76] = 1;
    orientation.selectPoint(1);
    record("B1", 1000.0, 2100.0, 0.32, 1.5);
    EXPECT_EQ(countInJob(10), 1) << "no measurement goes into the job";
    EXPECT_EQ(orientation.points[0].measurements.faceI.hz, 0.32);
}

TEST_F(SorRecords, FindsTheNewestStationWithTheId)
{
    storeStation("ST1");
    storeStation("ST2");
    storeStation("ST1");
    FSRecordKeyT key;
    ASSERT_TRUE(SOR_OrientationC::findStationRecord(jobName.c_str(), "ST1", key));
    FSRecordKeyT older;
    ASSERT_TRUE(SOR_OrientationC::findStationRecord(jobName.c_str(), "ST2", older));
    // The first ST1 was stored before ST2, so only the second ST1 can have a higher record id than
    // ST2.
    EXPECT_GT(key.recordId(), older.recordId());
    // The key still holds the hit from the first search; finding it unset afterwards shows that a
    // failed search clears it.
    EXPECT_FALSE(SOR_OrientationC::findStationRecord(jobName.c_str(), "ST3", key));
    EXPECT_TRUE(key.isUnset());
    EXPECT_FALSE(SOR_OrientationC::findStationRecord("", "ST1", key));
}

TEST_F(SorRecords, SettingTheInstrumentWritesBacksightHzOrientationAndFace)
{
    record("B1", 1000.0, 2100.0, 0.3, 1.5);
    ASSERT_TRUE(orientation.computeOrientation());
    fake.sysValues[21] = 0.5;
    fake.sysValues[22] = 1.5;
    fake.statuses[121] = 1;
    // Drops the calls made while measuring, so that front() is the first call of
    // setInstrumentOrientation() itself.
    fake.measDistCalls.clear();
    ASSERT_TRUE(orientation.setInstrumentOrientation());
    EXPECT_EQ(fake.sysTexts[72], "B1");
    EXPECT_EQ(fake.sysTexts[73], "BS");
    EXPECT_EQ(fake.tempValue(423), 1000.0);
    EXPECT_EQ(fake.tempValue(424), 2100.0);
    EXPECT_EQ(fake.tempValue(425), 101.0);
    // B1 lies due north, bearing 0, and was sighted at Hz 0.3, so the correction is −0.3 (modulo a
    // turn). The present reading 0.5 becomes 0.5 − 0.3 = 0.2, while value 426 takes the bearing of
    // the backsight, 0.
    EXPECT_NEAR(fake.sysValues[21], 0.2, 1e-12) << "bearing 0 of B1 plus the turn since it was sighted";
    EXPECT_NEAR(fake.sysValues[426], 0.0, 1e-12);
    EXPECT_EQ(fake.statuses[121], 0);
    ASSERT_FALSE(fake.measDistCalls.empty());
    EXPECT_EQ(fake.measDistCalls.front().first, 3) << "the distance is ended first";

    // Without a correction only the backsight is written.
    orientation.orientationCorrection = kNoValue;
    fake.sysValues[21] = 0.7;
    EXPECT_FALSE(orientation.setInstrumentOrientation());
    EXPECT_EQ(fake.sysValues[21], 0.7);
    // A refused Hz is a failure.
    orientation.orientationCorrection = 0.1;
    fake.refusedWrites.insert(21);
    EXPECT_FALSE(orientation.setInstrumentOrientation());
}

TEST_F(SorRecords, ABacksightIsTakenFromAStoredRecord)
{
    storeFixedPoint("F1", 1200.0, 2300.0, 99.5);
    SOR_CoordPointC point;
    // The key has to be fetched before anything else is inserted, as it names the latest record.
    orientation.loadPointByKey(FSItemC::getLastInsertedKey(), point);
    EXPECT_STREQ(point.pointId, "F1");
    EXPECT_EQ(point.east, 1200.0);
    EXPECT_EQ(point.height, 99.5);
    // The same point object is passed again, still filled with F1: an unset key has to empty it,
    // not leave the old values standing.
    orientation.loadPointByKey(FSRecordKeyT(), point);
    EXPECT_STREQ(point.pointId, "");
    EXPECT_EQ(point.north, kNoValue);
}

} // namespace setuptest
