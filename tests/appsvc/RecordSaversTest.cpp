/*
 * Stores one record through each saver tested, loads it back by the key the saver returned and
 * compares the fields. Most savers take their values in another order than the record numbers
 * them, so the inputs are picked to make a swapped pair show up as a wrong number. A failed store
 * is forced with the storage manager's memory-full switch and has to end in one box and an invalid
 * key.
 */
#include "appsvc/RecordSavers.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcStorage.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSTmsRecords.h"

using RecordSavers = appsvctest::StorageTest;

TEST_F(RecordSavers, FixedPointIsStoredWithItsFieldsAndKey)
{
    FSRecordKeyT key;
    // Twenty letters go in and sixteen come back: a longer point id is cut, without a box.
    saveFixedPoint(key, UIStringC("ABCDEFGHIJKLMNOPQRST"), UIStringC("JOB1"), 1.0, 2.0, 3.0, UIStringC("TREE"));
    ASSERT_TRUE(key.isValid());
    FSFixedPointC point;
    ASSERT_TRUE(point.load(key));
    EXPECT_STREQ(point.getPointId(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(point.getEast(), 1.0);
    EXPECT_EQ(point.getNorth(), 2.0);
    EXPECT_EQ(point.getHeight(), 3.0);
    EXPECT_STREQ(point.getCode(), "TREE");
    EXPECT_TRUE(boxes.shown.empty());

    saveUgtFixedPoint(key, UIStringC("U1"), UIStringC("JOB1"), 1.0, 2.0, 3.0, UIStringC("C"), UIStringC("D"), 0.25);
    FSUgtFixedPointC ugt;
    ASSERT_TRUE(ugt.load(key));
    EXPECT_EQ(ugt.getUgtHeight(), 0.25);
}

TEST_F(RecordSavers, FailedStoreShowsTheBoxOnceAndLeavesTheKeyUnset)
{
    FSRecordKeyT key;
    saveFixedPoint(key, UIStringC("P1"), UIStringC("JOB1"), 1.0, 2.0, 3.0, UIStringC(""));
    // The key is valid before the failing store, so the invalid key afterwards is the saver's
    // doing and not its first state.
    ASSERT_TRUE(key.isValid());
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    saveFixedPoint(key, UIStringC("P2"), UIStringC("JOB1"), 1.0, 2.0, 3.0, UIStringC(""));
    // The storage manager is shared, so the switch must go back before anything else is stored.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_FALSE(key.isValid());
    EXPECT_EQ(key.word, -1);
    EXPECT_EQ(boxes.count(6040), 1);
}

TEST_F(RecordSavers, RoadRecordsTakeTheirValuesInTheProgramsOrder)
{
    makeJob("ROAD");
    FSRecordKeyT key;
    const double values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    saveRoadCrossDefRecord(key, UIStringC("0+100"), UIStringC("ROAD"), values, 3);
    FSRoadCrossDefC cross;
    ASSERT_TRUE(cross.load(key));
    // Indexed by the record's value number, with index 0 unused. The first two inputs change
    // places, and the last four are turned by two: value 6 is the eighth input and value 8 the
    // sixth.
    const double expected[10] = {0, 2, 1, 3, 4, 5, 8, 9, 6, 7};
    for (int number = 1; number <= 9; ++number) {
        EXPECT_EQ(cross.getValue(number), expected[number]) << number;
    }
    EXPECT_STREQ(cross.getText1(), "0+100");

    // The first two numbers change places in the record: 10.0 is stored as value 2 and 20.0 as
    // value 1.
    saveStoResultRecord(key, UIStringC("S1"), UIStringC("ROAD"), 10.0, 20.0, 30.0, UIStringC("x"));
    FSStoResultC sto;
    ASSERT_TRUE(sto.load(key));
    EXPECT_EQ(sto.getValue1(), 20.0);
    EXPECT_EQ(sto.getValue2(), 10.0);
    EXPECT_EQ(sto.getValue3(), 30.0);

    // The inputs are written as the value numbers they must land in, so the loop can compare each
    // value with its own number.
    saveRoadResultRecord(key, UIStringC("R"), UIStringC("ROAD"), 4.0, 2.0, 1.0, 3.0, 0);
    FSRoadResC result;
    ASSERT_TRUE(result.load(key));
    for (int number = 1; number <= 4; ++number) {
        EXPECT_EQ(result.getValue(number), static_cast<double>(number));
    }
}

TEST_F(RecordSavers, SetsOfAnglesAndTmsRecordsKeepTheirFields)
{
    makeJob("SOA");
    FSRecordKeyT key;
    // Same idea: the last input becomes value 1, the seventh value 2 and the sixth value 8. The
    // two texts are passed in reverse order as well.
    const double results[8] = {3, 4, 5, 6, 7, 8, 2, 1};
    saveSoaResultRecord(key, UIStringC("SOA"), UIStringC("second"), UIStringC("first"), results);
    FSSoaResultC result;
    ASSERT_TRUE(result.load(key));
    EXPECT_STREQ(result.getText1(), "first");
    EXPECT_STREQ(result.getText2(), "second");
    EXPECT_EQ(result.getValue1(), 1.0);
    EXPECT_EQ(result.getValue2(), 2.0);
    EXPECT_EQ(result.getValue8(), 8.0);
    EXPECT_EQ(result.getDateTime().getDay(), 21) << "the averaged result carries the instrument's date";

    // Unlike the averaged result, a single measurement keeps its numbers and values in the order
    // given.
    const double measured[6] = {1, 2, 3, 4, 5, 6};
    saveSoaMeasRecord(key, UIStringC("SOA"), UIStringC("T1"), UIStringC("T2"), 7, 8, 9, measured);
    FSSoaMeasC measurement;
    ASSERT_TRUE(measurement.load(key));
    EXPECT_EQ(measurement.getNumber1(), 7);
    EXPECT_EQ(measurement.getNumber3(), 9);
    EXPECT_EQ(measurement.getValue6(), 6.0);
    EXPECT_EQ(measurement.getDateTime().getDay(), 21);

    const double tms[5] = {1, 2, 3, 4, 5};
    saveTmsOSResultRecord(key, UIStringC("TMS"), UIStringC("A"), UIStringC("B"), tms);
    FSTmsOSResultC os;
    ASSERT_TRUE(os.load(key));
    // Texts and doubles are numbered from 1, so these are the last of each.
    EXPECT_STREQ(os.getText(2), "B");
    EXPECT_EQ(os.getDouble(5), 5.0);
}
