/*
 * Checks how point data is read out of stored job records and how deletes left pending in the
 * settings are carried out. The records are really stored through the job database of the storage
 * fixture, and their keys are handed to the functions under test. The second case seeds the
 * pending names in the system texts, runs the clean-up twice and compares the database, the texts
 * and the number of pool saves.
 */
#include "appsvc/PointData.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/RecordSavers.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSStationRecords.h"

using PointData = appsvctest::StorageTest;

TEST_F(PointData, PointsComeFromFixedPointsStationsAndUsableMeasurements)
{
    FSRecordKeyT key;
    saveFixedPoint(key, UIStringC("F1"), UIStringC("JOB1"), 1.0, 2.0, 3.0, UIStringC("KERB"));
    char pointId[18] = {};
    char code[18] = {};
    double east = 0.0, north = 0.0, height = 0.0;
    std::uint32_t stamp = 0;
    ASSERT_EQ(getPointDataFromRecord(key, pointId, &east, &north, &height, &stamp, code, nullptr, true), 1);
    EXPECT_STREQ(pointId, "F1");
    EXPECT_STREQ(code, "KERB");
    EXPECT_EQ(north, 2.0);
    // A fixed point comes back with every bit of the stamp set.
    EXPECT_EQ(stamp, 0xFFFFFFFFu);

    FSStationC station;
    station.setJobName("JOB1");
    station.setStationNr("ST");
    station.setEast(5.0);
    station.setDescription("pillar");
    ASSERT_TRUE(station.store());
    // Outputs that are not wanted may be null. A station has its description returned as the code.
    ASSERT_EQ(getPointDataFromRecord(station.getKey(), pointId, &east, nullptr, nullptr, nullptr, code, nullptr,
                                     false),
              1);
    EXPECT_STREQ(pointId, "ST");
    EXPECT_STREQ(code, "pillar");
    EXPECT_EQ(east, 5.0);
    FSRecordKeyT last;
    fake.sysTexts[913] = "JOB1";
    // An empty job name stands for the current job in system text 913.
    getLastStationKey(last, "");
    EXPECT_EQ(last.word, station.getKey().word);
    // The key still holds the station found before, so this also shows that a failed search clears
    // it.
    getLastStationKey(last, "NONE");
    EXPECT_FALSE(last.isValid());

    FSMeasurementC orientation;
    orientation.setJobName("JOB1");
    orientation.setPointId("BS");
    orientation.setDistanceFlag(true);
    // Sub id 103 marks the orientation measurement. It is a stored measurement with a distance,
    // yet it does not count as a usable point.
    orientation.setApplicationSubId(103);
    ASSERT_TRUE(orientation.store());
    EXPECT_FALSE(isUsableMeasurementRecord(orientation.getKey()));
    EXPECT_EQ(getPointDataFromRecord(orientation.getKey(), pointId, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, true),
              0);
    // The last argument decides: true refuses measurements that are not usable, false reads the
    // same record.
    EXPECT_EQ(getPointDataFromRecord(orientation.getKey(), pointId, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, false),
              1);
    FSMeasurementC point;
    point.setJobName("JOB1");
    point.setPointId("P1");
    point.setDistanceFlag(true);
    ASSERT_TRUE(point.store());
    EXPECT_TRUE(isUsableMeasurementRecord(point.getKey()));
    EXPECT_FALSE(isUsableMeasurementRecord(station.getKey()));
    // An invalid key gives 0 even without the usability check.
    EXPECT_EQ(getPointDataFromRecord(FSRecordKeyT(), pointId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     false),
              0);
}

TEST_F(PointData, PendingDeletesAreCarriedOutAndForgotten)
{
    makeJob("OLD");
    makeJob("KEEP");
    for (int i = 0; i < 4; ++i) {
        FSCodelistC entry;
        entry.setCode(("C" + std::to_string(i)).c_str());
        ASSERT_TRUE(entry.store());
    }
    // Texts 1011 and 1012 name jobs to delete and 1010 concerns the code list. The empty 1012 is
    // passed over and must not disturb the other two.
    fake.sysTexts[1011] = "OLD";
    fake.sysTexts[1012] = "";
    fake.sysTexts[1010] = "3";
    // Creating the jobs and codes may have saved the pools already, so the saves are counted from
    // here.
    const int saves = fake.poolSaves;
    cleanUpPendingDeletes();
    FSRecordKeyT key;
    EXPECT_FALSE(FSJobC::findKeyByName("OLD", key));
    EXPECT_TRUE(FSJobC::findKeyByName("KEEP", key));
    EXPECT_EQ(fake.sysTexts[1011], "");
    EXPECT_EQ(fake.sysTexts[1010], "");
    // Forgotten on the flash too, so that no later start takes away a job made under the name since.
    EXPECT_EQ(fake.poolSaves, saves + 1);
    FSCodelistIteratorC list;
    ASSERT_TRUE(list.first(false));
    // Four entries were stored, and carrying out the pending "3" leaves two of them.
    EXPECT_EQ(list.getNumOfEntries(), 2);
    // With nothing pending the pools are left to their own save.
    cleanUpPendingDeletes();
    EXPECT_EQ(fake.poolSaves, saves + 1);
}
