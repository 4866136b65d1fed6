/*
 * Exercises the recording of a measurement from the instrument's values to the linked records in
 * the job. A recording stores corrections, station and orientation when they are new, then the
 * measurement that refers to them by key, with a code record where one is pending, and finally
 * moves the point id on. The fixture supplies a full set of values and settings; the cases change
 * one of them and count the records by type. Further cases cover sending to the interface instead
 * of storing, the two kinds of distance reading, and failures that must leave the job without half
 * a recording.
 */
#include "appsvc/Recording.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/InstrumentSettings.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

namespace {

class Recording : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        makeJob("JOB1");
        fake.sysTexts[913] = "JOB1";
        fake.sysTexts[912] = "ST1";
        fake.sysTexts[72] = "BS1";
        fake.sysTexts[11] = "100";
        // With 76 at 0 the recording goes into the job; 1 sends it to the interface.
        fake.statuses[76] = 0;
        fake.statuses[138] = 1;
        fake.statuses[160] = 1;
        fake.statuses[324] = 1;
        fake.statuses[122] = 1;
        fake.statuses[121] = 0;
        for (unsigned short id : {84, 85, 86, 88}) {
            // Gives the four values different numbers (94, 95, 96 and 98), so that one cannot pass
            // for another.
            fake.sysValues[id] = 10.0 + id;
        }
        fake.sysValues[21] = 1.2;
        fake.sysValues[22] = 1.5;
        fake.sysValues[31] = 25.125;
        fake.sysValues[87] = 1.7;
        fake.sysValues[531] = 1013.0;
        fake.sysValues[532] = 12.0;
        fake.sysValues[525] = 0.0;
        fake.sysValues[972] = 0.0;
        fake.sysValues[426] = 0.5;
    }

    // Number of records of a type in the job.
    int count(int itemType)
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(itemType);
        // The cursor finds no first entry when the job has none of this type, which counts as 0.
        return cursor.firstInJob("JOB1", false) ? cursor.getNumOfEntries() : 0;
    }
    std::unique_ptr<FSMeasurementC> lastMeasurement()
    {
        auto record = std::make_unique<FSMeasurementC>();
        // The latest key can be a backsight's too; the cases call this after the point was stored
        // last.
        const FSRecordKeyT key = latestKeyOfType("JOB1", FSMeasurementC::kItemType);
        return key.isValid() && record->load(key) ? std::move(record) : nullptr;
    }
};

} // namespace

TEST_F(Recording, AnOrientationTargetIsWrittenOnlyWithItsCoordinates)
{
    // An empty pool holds no coordinates of the target. The orientation still succeeds, with the
    // result record alone.
    fake.tempPool.clear();
    ASSERT_EQ(writeOrientationRecords(89, 0, false, 0.0), 1);
    EXPECT_EQ(count(FSOrientationTargetPointC::kItemType), 0);
    EXPECT_EQ(count(FSOrientationResultC::kItemType), 1);
    // A backsight on a known point, as the traverse orients.
    setStationCoordinates(1010.0, 2020.0, 101.0);
    ASSERT_EQ(writeOrientationRecords(89, 0, false, 0.0), 1);
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSOrientationTargetPointC::kItemType);
    ASSERT_TRUE(cursor.firstInJob("JOB1", false));
    // The first orientation left no target, so this one belongs to the second call.
    ASSERT_EQ(cursor.getNumOfEntries(), 1);
    FSOrientationTargetPointC target;
    ASSERT_TRUE(target.load(cursor.getKey()));
    EXPECT_EQ(target.getEast(), 1010.0);
    EXPECT_EQ(target.getNorth(), 2020.0);
}

TEST_F(Recording, MeasurementIsStoredWithItsLinkedRecords)
{
    CodingStateC* coding = CodingStateC::getInstance();
    ASSERT_NE(coding, nullptr);
    // Leaves a code pending, to be stored along with the measurement.
    coding->setFreeCode("TREE", false);
    fake.tempPool.clear();
    // Pool entry 1011 holds the purpose code for the next measurement record.
    fake.setTempPoolData(1011, nullptr, 7.0, static_cast<SPL_UNIT>(3), 0, false);
    UIStringC pointId("P7");
    recordMeasurement(101, 0, false, pointId, coding, true, true);

    // The id handed in is moved on after a successful recording; the record itself keeps P7.
    EXPECT_TRUE(pointId == UIStringC("P8"));
    EXPECT_EQ(fake.longBeeps, 1);
    // Two measurement records are stored below, but the counter takes in just the point and not
    // the backsight.
    EXPECT_EQ(fake.sysValues[972], 1.0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(count(FSCorrectionsC::kItemType), 1);
    EXPECT_EQ(count(FSStationC::kItemType), 1);
    // The circle as it stood is the orientation: no target was sighted, none is written.
    EXPECT_EQ(count(FSOrientationTargetPointC::kItemType), 0);
    EXPECT_EQ(count(FSOrientationResultC::kItemType), 1);
    EXPECT_EQ(count(FSMeasurementC::kItemType), 2); // the backsight and the point
    EXPECT_EQ(count(FSThematicCodingValueC::kItemType), 1);

    const auto measurement = lastMeasurement();
    ASSERT_NE(measurement, nullptr);
    EXPECT_STREQ(measurement->getPointId(), "P7");
    EXPECT_EQ(measurement->getHz(), 1.2);
    EXPECT_EQ(measurement->getV(), 1.5);
    EXPECT_EQ(measurement->getSlopeDistance(), 25.125);
    EXPECT_EQ(measurement->getTargetHeight(), 1.7);
    EXPECT_TRUE(measurement->getDistanceFlag());
    EXPECT_EQ(measurement->getFace(), 2);
    EXPECT_EQ(measurement->getApplicationId(), 101);
    // The measurement finds its surroundings through these keys, so they must be those of the
    // records stored in this job.
    EXPECT_EQ(measurement->getCorrectionsKey().word, latestKeyOfType("JOB1", FSCorrectionsC::kItemType).word);
    EXPECT_EQ(measurement->getStationKey().word, latestKeyOfType("JOB1", FSStationC::kItemType).word);
    EXPECT_EQ(measurement->getOrientationKey().word,
              latestKeyOfType("JOB1", FSOrientationResultC::kItemType).word);
    // The purpose code goes with one record only.
    char* text = nullptr;
    // Starts at 1.0, so that the 0.0 below must have come from the pool.
    double display = 0.0, value = 1.0;
    SPL_UNIT unit;
    char flag = 0;
    ASSERT_EQ(teskGetTempPoolData(1011, text, display, value, unit, flag), 0);
    EXPECT_EQ(value, 0.0);

    // The purpose code goes into the next measurement record.
    fake.setTempPoolData(1011, nullptr, 7.0, static_cast<SPL_UNIT>(3), 0, false);
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(lastMeasurement()->getMeasureCode(), 7);

    FSThematicCodingValueC code;
    ASSERT_TRUE(code.load(latestKeyOfType("JOB1", FSThematicCodingValueC::kItemType)));
    EXPECT_STREQ(code.getCode(), "TREE");
    // Storing the code uses it up; otherwise the next point would get it too.
    EXPECT_FALSE(coding->isCodePending());
    // The coding state outlives this case, so it is left empty.
    coding->setFreeCode("", true);
}

// The reading of a recorded distance: current, the direction the telescope points at now with the distance
// held; latched, all three values of the moment the distance was measured, the horizontal angle too.
TEST_F(Recording, ADistanceIsRecordedWithTheAnglesOfTheReadingChosen)
{
    // The latched set differs from the fixture's current values in all three numbers, so a mixed
    // reading would fail: current is 1.2, 1.5 and 25.125, latched is 0.7, 1.4 and 30.5.
    fake.latchedValues = {{21, 0.7}, {22, 1.4}, {31, 30.5}};
    struct CaseT {
        short reading;
        double hz;
        double v;
        double slope;
    };
    for (const CaseT& c : {CaseT{1, 1.2, 1.5, 25.125}, CaseT{0, 0.7, 1.4, 30.5}}) {
        SCOPED_TRACE(c.reading);
        fake.statuses[324] = c.reading;
        UIStringC pointId("P7");
        recordMeasurement(101, 0, false, pointId, nullptr, true, false);
        const auto measurement = lastMeasurement();
        ASSERT_NE(measurement, nullptr);
        EXPECT_EQ(measurement->getHz(), c.hz);
        EXPECT_EQ(measurement->getV(), c.v);
        EXPECT_EQ(measurement->getSlopeDistance(), c.slope);
    }
}

TEST_F(Recording, SameStationIsNotStoredAgain)
{
    UIStringC pointId("1");
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    // Station, corrections and orientation are unchanged since the first recording, so the second
    // point links to the records already there.
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(count(FSStationC::kItemType), 1);
    EXPECT_EQ(count(FSCorrectionsC::kItemType), 1);
    EXPECT_EQ(count(FSOrientationResultC::kItemType), 1);
    // A tenth of a millimetre is enough to make it another station.
    fake.sysValues[88] += 0.0001;
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(count(FSStationC::kItemType), 2);
    // Three recordings took the id from 1 to 4.
    EXPECT_TRUE(pointId == UIStringC("4"));
    // Corrections are compared on their own: a change in value 532 brings a second corrections
    // record.
    fake.sysValues[532] += 1.0;
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(count(FSCorrectionsC::kItemType), 2);
}

TEST_F(Recording, FailedMeasurementStoresNoneOfTheRecording)
{
    // Without value 21 the measurement cannot be read, although everything else for the recording
    // is there.
    fake.sysValues.erase(21);
    UIStringC pointId("P1");
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_TRUE(pointId == UIStringC("P1"));
    EXPECT_GE(boxes.count(6070), 1);
    EXPECT_EQ(fake.longBeeps, 0);
    // Not even the records that go before the measurement may remain, since nothing would refer to
    // them.
    EXPECT_EQ(count(FSCorrectionsC::kItemType), 0);
    EXPECT_EQ(count(FSStationC::kItemType), 0);
    EXPECT_EQ(count(FSOrientationResultC::kItemType), 0);
    EXPECT_EQ(count(FSMeasurementC::kItemType), 0);
    // The next recording links to records that exist.
    fake.sysValues[21] = 1.2;
    // Unchanged stations are not stored twice, so a station remembered from the failed recording
    // would be skipped here and the measurement would point to a record that is not in the job.
    // The key comparison below guards against that.
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    const auto measurement = lastMeasurement();
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->getStationKey().word, latestKeyOfType("JOB1", FSStationC::kItemType).word);
}

TEST_F(Recording, FailedCodeRecordFirstKeepsTheMeasurementOut)
{
    // With 138 at 0 the code record goes before the measurement, so a failure there has to stop
    // the rest.
    fake.statuses[138] = 0;
    CodingStateC* coding = CodingStateC::getInstance();
    coding->setFreeCode("WALL", false);
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    UIStringC pointId("P1");
    recordMeasurement(101, 0, false, pointId, coding, true, true);
    // Storage works again before the checks, and the switch does not carry over into later cases.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    // The point was not stored, so its id must remain free for the next try.
    EXPECT_TRUE(pointId == UIStringC("P1"));
    EXPECT_EQ(count(FSMeasurementC::kItemType), 0);
    EXPECT_EQ(count(FSThematicCodingValueC::kItemType), 0);
    EXPECT_GE(boxes.count(6040), 1);
    coding->setFreeCode("", true);
}

TEST_F(Recording, InterfaceTargetSendsInsteadOfStoring)
{
    fake.statuses[76] = 1;
    fake.statuses[75] = 0;
    // Answers box 6440 with no: nothing is sent and the id is not used up.
    boxes.answers = {0};
    UIStringC pointId("P7");
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_TRUE(fake.printed.empty());
    EXPECT_TRUE(pointId == UIStringC("P7"));

    boxes.answers = {1};
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    ASSERT_EQ(fake.printed.size(), 1u);
    // A position of 0 means that the line begins with this word.
    EXPECT_EQ(fake.printed[0].rfind("*11....+", 0), 0u) << fake.printed[0];
    // The caller's id moves on to P8, while the running id in the settings stays as it was.
    EXPECT_EQ(fake.sysTexts[11], "100");
    EXPECT_TRUE(pointId == UIStringC("P8"));
    // After a yes the question is not put again, so the boxes stay at two: the refused one and the
    // accepted one.
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(boxes.count(6440), 2); // asked once more only after the refusal
    EXPECT_EQ(count(FSMeasurementC::kItemType), 0);
}

TEST_F(Recording, OwnPointIdsAndOneShotOffsets)
{
    // With the second id in use, application 107 leaves the id alone while 101 moves it from 5 to
    // 6.
    fake.statuses[185] = 1;
    UIStringC pointId("5");
    recordMeasurement(107, 0, false, pointId, nullptr, true, false);
    EXPECT_TRUE(pointId == UIStringC("5"));
    recordMeasurement(101, 0, false, pointId, nullptr, true, false);
    EXPECT_TRUE(pointId == UIStringC("6"));

    fake.statuses[168] = 1;
    // With 214 at 0 the offset stays switched on after a recording.
    fake.statuses[214] = 0;
    fake.sysValues[570] = 0.1;
    fake.sysValues[571] = 0.2;
    fake.sysValues[572] = 0.3;
    recordMeasurement(100, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(fake.statuses[168], 1);
    // A record of type 22 goes with each recording made while the offset is on.
    EXPECT_EQ(count(22), 1);
    // Now the offset is meant for one point: it is still recorded, then both statuses go back to
    // 0.
    fake.statuses[214] = 1;
    recordMeasurement(100, 0, false, pointId, nullptr, true, false);
    EXPECT_EQ(fake.statuses[168], 0);
    EXPECT_EQ(fake.statuses[214], 0);
    EXPECT_EQ(count(22), 2);
}

TEST_F(Recording, OrientationMeasurementIsNotCounted)
{
    UIStringC pointId("BS");
    // Sub id 103 marks the orientation measurement, which is stored like a point but does not
    // raise counter 972.
    EXPECT_EQ(saveMeasurement(101, 103, false, pointId, true, false), 1);
    EXPECT_EQ(fake.sysValues[972], 0.0);
    // The false here saves the angles without a distance.
    EXPECT_EQ(saveMeasurement(101, 0, false, pointId, false, false), 1);
    EXPECT_EQ(fake.sysValues[972], 1.0);
    const auto measurement = lastMeasurement();
    ASSERT_NE(measurement, nullptr);
    // A missing distance is stored as HUGE_VAL with its flag off, and not as 0, although the
    // instrument still holds 25.125.
    EXPECT_EQ(measurement->getSlopeDistance(), HUGE_VAL);
    EXPECT_FALSE(measurement->getDistanceFlag());
}
