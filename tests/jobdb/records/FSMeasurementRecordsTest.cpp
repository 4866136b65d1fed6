/*
 * Tests measurements together with the station, corrections and orientation records they depend
 * on. Storing a measurement links it to the newest such records of its job, and loading it lets
 * the getters compute distance, height and coordinates through those links. Tests therefore store
 * the linked records before the measurement, and leave one out to see where the computation ends.
 * The last tests cover the iterator, its filters and the search for a point's latest measurement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RecordTestSupport.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSStationRecords.h"

using namespace recordtest;

namespace {

// The helpers store one record in the stamped job and return its key. Their order matters: a
// measurement links only to what is already stored when it is stored itself.
class MeasurementRecords : public jobdbtest::StorageFixture {
protected:
    FSRecordKeyT storeStation(double east, double north, double height, double instrumentHeight)
    {
        FSStationC station;
        stamp(station);
        station.setStationNr("ST1");
        station.setEast(east);
        station.setNorth(north);
        station.setHeight(height);
        station.setInstrumentHeight(instrumentHeight);
        EXPECT_TRUE(station.store());
        return station.getKey();
    }
    // The two ppm values default to 0, so a test that passes only the refraction gets no scaling
    // from them.
    FSRecordKeyT storeCorrections(double refraction, double individualPpm = 0.0, double projectionPpm = 0.0)
    {
        FSCorrectionsC corrections;
        stamp(corrections);
        corrections.setRefractionCoefficient(refraction);
        corrections.setIndividualPpm(individualPpm);
        corrections.setProjectionPpm(projectionPpm);
        EXPECT_TRUE(corrections.store());
        return corrections.getKey();
    }
    FSRecordKeyT storeOrientation(int status)
    {
        FSOrientationResultC orientation;
        stamp(orientation);
        orientation.setStatus(status);
        EXPECT_TRUE(orientation.store());
        return orientation.getKey();
    }
    // HUGE_VAL can be passed for a distance or target height that was not measured.
    FSRecordKeyT storeMeasurement(double hz, double v, double slopeDistance, double targetHeight)
    {
        FSMeasurementC measurement;
        stamp(measurement);
        measurement.setPointId("P1");
        measurement.setHz(hz);
        measurement.setV(v);
        measurement.setSlopeDistance(slopeDistance);
        measurement.setTargetHeight(targetHeight);
        EXPECT_TRUE(measurement.store());
        return measurement.getKey();
    }
};

void fillMeasurement(FSMeasurementC& m)
{
    stamp(m);
    m.setPointId(kText20);
    m.setHz(1.25);
    m.setV(1.5);
    // Expected in the bytes as HUGE_VAL, in the place where a measured distance would stand.
    m.setSlopeDistance(kFSNoValue);
    m.setTargetHeight(1.75);
    m.setMode(7); // only bits 0 and 1 are kept
    m.setDistanceFlag(true);
    m.setCompensatorFlag(false);
    m.setSecondCorrectionFlag(true);
    m.setHzCorrectionFlag(true);
    m.setThirdCorrectionFlag(false);
    m.setHzRightFlag(true);
    m.setPrismConstant(-0.0344);
    m.setEdmMode(3);
    m.setPrismType(-2);
    // Only the low 16 bits are stored, so 0x10004 is written as 4.
    m.setMeasureCode(0x10004);
    m.setFace(2);
    m.setMeasureCount(5);
}

} // namespace

TEST_F(MeasurementRecords, GoldenBytesAndRoundTrips)
{
    // A measurement stored into an empty job links to nothing: every link is
    // written as the unset record id 0x7FFFFF.
    const Bytes measurement = Golden()
                                  .fieldbook(10)
                                  .text(kText16)
                                  .f64(1.25)
                                  .f64(1.5)
                                  .f64(HUGE_VAL)
                                  .f64(1.75)
                                  .u8(3)
                                  .u8(1)
                                  .u8(0)
                                  .u8(1)
                                  .u8(1)
                                  .u8(0)
                                  .u8(1)
                                  .f64(-0.0344)
                                  .i16(3)
                                  .i16(-2)
                                  .i32(0x7FFFFF)
                                  .i32(0x7FFFFF)
                                  .i32(0x7FFFFF)
                                  .i32(0x7FFFFF)
                                  .i16(4)
                                  .i16(2)
                                  .i16(5);
    // 7 bytes of header, 17 of text, 32 for four doubles, 7 for mode and flags, 8 for the prism
    // constant, 4 for two short integers, 16 for four links and 6 for the last three numbers.
    ASSERT_EQ(measurement.size(), 97u);
    Golden corrections;
    corrections.fieldbook(9);
    // Twelve different multiples of 1.5, from 1.5 to 18, match the setter calls below in order, so
    // two exchanged fields cannot pass unnoticed.
    for (int i = 1; i <= 12; ++i) {
        corrections.f64(i * 1.5);
    }
    checkGoldenTable({
        row<FSMeasurementC>("measurement", fillMeasurement, measurement, kText16),
        row<FSCorrectionsC>("corrections",
                            [](FSCorrectionsC& c) {
                                stamp(c);
                                c.setAtmosphericPpm(1.5);
                                c.setHeightAboveSeaLevel(3.0);
                                c.setDryTemperature(4.5);
                                c.setAirPressure(6.0);
                                c.setProjectionHeight(7.5);
                                c.setCentralMeridianOffset(9.0);
                                c.setCentralMeridianScale(10.5);
                                c.setProjectionPpm(12.0);
                                c.setIndividualPpm(13.5);
                                c.setHeightReductionPpm(15.0);
                                c.setRefractionCoefficient(16.5);
                                c.setRelativeHumidity(18.0);
                            },
                            corrections),
        row<FS3DOffsetC>("3D offset",
                         [](FS3DOffsetC& o) {
                             stamp(o);
                             o.setPointId("off1");
                             o.setAlongOffset(0.5);
                             o.setAcrossOffset(-1.0);
                             o.setHeightOffset(2.0);
                         },
                         Golden().fieldbook(22).text("off1").f64(0.5).f64(-1.0).f64(2.0), "off1"),
    });
}

TEST_F(MeasurementRecords, StoreLinksToTheNewestRecordsOfItsJob)
{
    // An older station that must lose against the next one.
    storeStation(0, 0, 0, 0);
    const FSRecordKeyT station = storeStation(1, 1, 1, 1);
    const FSRecordKeyT corrections = storeCorrections(0.13);
    const FSRecordKeyT orientation = storeOrientation(1);
    FSRecordKeyT coding;
    // The item type alone is enough here: the link is made to the record, whatever its content.
    const unsigned char codingBytes[] = {13};
    ASSERT_TRUE(manager_->insertRecord(kJob, 1, 13, "", codingBytes, 1, coding));
    // Records of another job are not linked.
    FSStationC other;
    stamp(other);
    // Replaces the job name that stamp set. This station is the newest of all, so only the job
    // keeps it from being linked.
    other.setJobName("Other");
    ASSERT_TRUE(other.store());

    FSMeasurementC first;
    stamp(first);
    ASSERT_TRUE(first.store());
    // The first measurement now stands between the linked records and this one and must not
    // disturb the links.
    FSMeasurementC second;
    stamp(second);
    ASSERT_TRUE(second.store());
    for (const FSMeasurementC* m : {&first, &second}) {
        EXPECT_EQ(m->getStationKey(), station);
        EXPECT_EQ(m->getCorrectionsKey(), corrections);
        EXPECT_EQ(m->getOrientationKey(), orientation);
        EXPECT_EQ(m->getCodingKey().word, coding.word);
    }

    // Read back, each link is the stored record id in the measurement's own job.
    FSMeasurementC loaded;
    ASSERT_TRUE(loaded.load(second.getKey()));
    EXPECT_EQ(loaded.getStationKey().word, station.word);
    // The bytes hold only a record id. The job comes from the measurement's own key and the type
    // comes back as 0, which is why the links are compared by word here.
    EXPECT_EQ(loaded.getStationKey().type, 0);
    EXPECT_EQ(loaded.getOrientationKey().word, orientation.word);
    EXPECT_STREQ(loaded.getJobName(), kJob);
}

TEST_F(MeasurementRecords, UnsetLinksReadBackIntoTheOwnJobAndComputeNothing)
{
    // Nothing else is in the job, so the links stay unset although the measured values are
    // complete.
    const FSRecordKeyT key = storeMeasurement(0.5, 1.5, 100.0, 1.5);
    FSMeasurementC loaded;
    ASSERT_TRUE(loaded.load(key));
    EXPECT_EQ(loaded.getStationKey().recordId(), 0x7FFFFF);
    // The unset id is still combined with the measurement's job, so the key looks ordinary apart
    // from its record id.
    EXPECT_EQ(loaded.getStationKey().jobId(), key.jobId());
    EXPECT_EQ(loaded.getEast(), HUGE_VAL);
    EXPECT_EQ(loaded.getHorizontalDistance(), HUGE_VAL);
    EXPECT_EQ(loaded.getComputeState(), FSMeasurementC::kNothing);
}

TEST_F(MeasurementRecords, ComputesCoordinatesInBothFacesAsTheInstrumentDoes)
{
    // A prism 2 km east of the telescope and 20 m above its horizon, as a spherical earth (R 6378 km) and a line
    // of sight bent with k = 0.13 show it: the level surface falls d^2 / 2R = 0.3136 m below the horizon, and
    // the line of sight is aimed k d / 2R = 2.038e-5 rad above the chord. A grid scale of 0.9996 (-400 ppm).
    constexpr double pi = std::numbers::pi;
    const double radius = 6378000.0;
    const double d = 2000.0;
    // 20 - 2000 * 2000 / 12756000 = 19.6864 m, the rise as seen from the telescope's own horizon.
    const double chordRise = 20.0 - d * d / (2.0 * radius);
    const double slope = std::hypot(d, chordRise);
    // Aiming above the chord means a smaller zenith angle, hence the minus.
    const double zenith = std::atan2(d, chordRise) - 0.13 * d / (2.0 * radius);
    storeCorrections(0.13, 0.0, -400.0);
    storeStation(1000.0, 2000.0, 100.0, 1.6);
    storeOrientation(1);
    struct Case {
        double hz;
        double v;
    } cases[] = {{pi / 2, zenith}, {3 * pi / 2, 2 * pi - zenith}};
    // The second case is the same sight in the other face: the direction turns by pi and the
    // vertical angle becomes 2 pi minus the first. Both must give the same point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        FSMeasurementC m;
        ASSERT_TRUE(m.load(storeMeasurement(c.hz, c.v, slope, 1.5)));
        // The horizontal distance is still free of the grid scale; only the coordinates are
        // reduced, to 1000 + 1999.2 = 2999.2 East.
        EXPECT_NEAR(m.getHorizontalDistance(), 2000.0, 0.0001);
        EXPECT_NEAR(m.getEast(), 1000.0 + 2000.0 * 0.9996, 0.0001);
        // The sight runs due east, so North stays that of the station.
        EXPECT_NEAR(m.getNorth(), 2000.0, 1e-6);
        EXPECT_EQ(m.getComputeState(), FSMeasurementC::kCoordinates);
        // Instrument height plus rise minus target height: 1.6 + 20 - 1.5 = 20.1 m, and with the
        // station's 100 m the height is 120.1 m.
        EXPECT_NEAR(m.getHeightDifference(), 1.6 + 20.0 - 1.5, 0.0001);
        EXPECT_NEAR(m.getHeight(), 100.0 + 1.6 + 20.0 - 1.5, 0.0001);
    }
}

TEST_F(MeasurementRecords, MissingRecordsEndTheComputationWhereTheyStand)
{
    storeCorrections(0.13);
    FSMeasurementC noStation;
    ASSERT_TRUE(noStation.load(storeMeasurement(0.0, 1.5, 50.0, 1.5)));
    // The corrections alone are enough for the horizontal distance; height and coordinates need
    // the station.
    EXPECT_EQ(noStation.computeCoordinates(), FSMeasurementC::kHorizontalDistance);

    storeStation(10.0, 20.0, 30.0, 1.5);
    FSMeasurementC noOrientation;
    ASSERT_TRUE(noOrientation.load(storeMeasurement(0.0, 1.5, 50.0, 1.5)));
    // The height does not depend on the orientation, so it is there while East is not.
    EXPECT_NE(noOrientation.getHeight(), HUGE_VAL);
    EXPECT_EQ(noOrientation.getEast(), HUGE_VAL);
    EXPECT_EQ(noOrientation.getComputeState(), FSMeasurementC::kHeight);

    FSMeasurementC noDistance;
    // The station and corrections are both linked here; the missing slope distance alone stops the
    // result.
    ASSERT_TRUE(noDistance.load(storeMeasurement(0.0, 1.5, HUGE_VAL, 1.5)));
    EXPECT_EQ(noDistance.getHorizontalDistance(), HUGE_VAL);

    FSMeasurementC noTargetHeight;
    ASSERT_TRUE(noTargetHeight.load(storeMeasurement(0.0, 1.5, 50.0, HUGE_VAL)));
    // Without a target height not even the horizontal distance is reached, although the slope
    // distance is present.
    EXPECT_EQ(noTargetHeight.computeCoordinates(), FSMeasurementC::kNothing);
}

TEST_F(MeasurementRecords, LinkedRecordsChangedBetweenComputationsAreReadAgain)
{
    const FSRecordKeyT correctionsKey = storeCorrections(0.13, 20.0);
    const FSRecordKeyT stationKey = storeStation(1000.0, 2000.0, 100.0, 1.6);
    const FSRecordKeyT orientationKey = storeOrientation(1);
    const FSRecordKeyT first = storeMeasurement(0.0, 1.5, 50.0, 1.5);
    const FSRecordKeyT second = storeMeasurement(0.0, 1.5, 50.0, 1.5);
    // Loads a new object on each call, so no result kept in an earlier measurement object can hide
    // a change in the linked records.
    const auto northOf = [](const FSRecordKeyT& key) {
        FSMeasurementC m;
        EXPECT_TRUE(m.load(key));
        return m.getNorth();
    };
    const double north = northOf(first);
    // Both measurements were stored after the same three records and hold equal values, so their
    // results must be identical.
    EXPECT_EQ(northOf(second), north) << "the same links";

    FSStationC station;
    ASSERT_TRUE(station.load(stationKey));
    station.setNorth(2500.0);
    ASSERT_TRUE(station.replace(station.getJobName(), 1));
    // The station moved from 2000 to 2500 North under an unchanged key, and the computed North has
    // to follow by exactly 500.
    EXPECT_DOUBLE_EQ(northOf(second), north + 500.0);

    FSCorrectionsC corrections;
    ASSERT_TRUE(corrections.load(correctionsKey));
    corrections.setIndividualPpm(0.0);
    ASSERT_TRUE(corrections.replace(corrections.getJobName(), 1));
    FSMeasurementC m;
    ASSERT_TRUE(m.load(first));
    double reduced = 0.0;
    // With the ppm set to 0 the call still succeeds and returns the distance unchanged; the old 20
    // ppm would have given 100.0.
    EXPECT_TRUE(m.reduceDistance(100.002, reduced));
    EXPECT_EQ(reduced, 100.002);

    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.load(orientationKey));
    ASSERT_TRUE(orientation.remove());
    // The measurement still carries the link, but the record behind it is gone, so there are no
    // coordinates.
    EXPECT_EQ(northOf(first), HUGE_VAL);
}

TEST_F(MeasurementRecords, ReduceDistanceRemovesTheIndividualPpm)
{
    storeCorrections(0.13, 20.0);
    FSMeasurementC m;
    ASSERT_TRUE(m.load(storeMeasurement(0.0, 1.5, 50.0, 1.5)));
    double reduced = 0.0;
    EXPECT_TRUE(m.reduceDistance(100.002, reduced));
    // 100.002 / (1 + 20e-6) = 100.0: the scale is divided out.
    EXPECT_NEAR(reduced, 100.0, 1e-9);
    // A missing distance fails and comes back as missing, so the value left from the call above
    // must not survive.
    EXPECT_FALSE(m.reduceDistance(HUGE_VAL, reduced));
    EXPECT_EQ(reduced, HUGE_VAL);

    FSMeasurementC unstored;
    // A measurement that was never stored has no corrections to read. The call reports failure but
    // still hands the distance through.
    EXPECT_FALSE(unstored.reduceDistance(10.0, reduced));
    EXPECT_EQ(reduced, 10.0);
}

TEST_F(MeasurementRecords, CorrectionsAreStoredOnlyWhenChanged)
{
    FSCorrectionsC corrections;
    stamp(corrections);
    // A new object counts as changed, so the first call writes a record. The second returns true
    // without writing, which the same key and the count of 1 confirm.
    ASSERT_TRUE(corrections.storeIfChanged());
    const FSRecordKeyT first = corrections.getKey();
    EXPECT_TRUE(corrections.storeIfChanged());
    EXPECT_EQ(corrections.getKey(), first);
    EXPECT_EQ(manager_->getNumOfRecords(kJob, 1, 0), 1);

    FSCorrectionsC loaded;
    ASSERT_TRUE(loaded.load(first));
    // Loading leaves nothing to store either; it takes a setter to clear the loaded flag and cause
    // a new record with its own key.
    EXPECT_TRUE(loaded.storeIfChanged());
    loaded.setAirPressure(1013.0);
    EXPECT_FALSE(loaded.isLoaded());
    EXPECT_TRUE(loaded.storeIfChanged());
    EXPECT_NE(loaded.getKey(), first);
}

TEST_F(MeasurementRecords, HandedOverValuesKeepTheLoadedFlag)
{
    FSMeasurementC m;
    ASSERT_TRUE(m.load(storeMeasurement(0.0, 1.5, 50.0, 1.5)));
    // These three setters leave the loaded flag alone, unlike setPrismType below, which clears it.
    m.setMeasureCode(8);
    m.setFace(1);
    m.setMeasureCount(2);
    EXPECT_TRUE(m.isLoaded());
    m.setPrismType(1);
    EXPECT_FALSE(m.isLoaded());
    // An unset key is refused.
    EXPECT_FALSE(m.setStationKey(FSRecordKeyT{}));
}

#include "jobdb/FSMeasurementIteratorC.h"

namespace {
// Collects the ids from the current position on; found is the result of the query that placed the
// iterator there. The query is an argument of the same call, so it has finished before the loop
// starts.
std::vector<std::string> pointIdsOf(FSMeasurementIteratorC& it, bool found)
{
    std::vector<std::string> ids;
    for (bool on = found; on && it.getPosition() != 0; it.next()) {
        FSMeasurementC m;
        // A record that cannot be loaded ends the list early, so the comparison with the expected
        // ids fails.
        if (!m.load(it.getKey())) {
            break;
        }
        ids.emplace_back(m.getPointId());
        // Leaves before next() is called on the last entry, so the loop does not depend on what
        // next() does there.
        if (it.isLast()) {
            break;
        }
    }
    return ids;
}

// Returns void because ASSERT_TRUE needs that. Tests that want the key take it from
// getLastInsertedKey(), before anything else is stored.
void storeMeasurementIn(const char* job, const char* pointId)
{
    FSMeasurementC m;
    stamp(m);
    m.setJobName(job);
    m.setPointId(pointId);
    ASSERT_TRUE(m.store());
}
} // namespace

TEST_F(MeasurementRecords, IteratorFiltersByJobAndPointId)
{
    storeMeasurementIn(kJob, "A1");
    storeMeasurementIn(kJob, "B1");
    storeMeasurementIn(kJob, "A2");
    storeMeasurementIn("Other", "A3");
    storeStation(0, 0, 0, 0); // not a measurement

    FSMeasurementIteratorC it;
    // Entries come in the order they were stored, across both jobs, and the station is left out.
    EXPECT_EQ(pointIdsOf(it, it.first(false)), (std::vector<std::string>{"A1", "B1", "A2", "A3"}));
    EXPECT_EQ(pointIdsOf(it, it.firstInJob(kJob)), (std::vector<std::string>{"A1", "B1", "A2"}));
    EXPECT_EQ(pointIdsOf(it, it.firstWithPointId("A*")), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_TRUE(it.hasPointIdFilter());
    // The lower-case "a*" finds A1 and A2, so the filter ignores case.
    EXPECT_EQ(pointIdsOf(it, it.firstInJobWithPointId(kJob, "a*")), (std::vector<std::string>{"A1", "A2"}));
    // B1 exists, but only in the other job; both conditions have to hold.
    EXPECT_EQ(pointIdsOf(it, it.firstInJobWithPointId("Other", "B1")), std::vector<std::string>{});
    EXPECT_TRUE(it.firstInJobWithPointIdFrom(kJob, "A*", true));
    // Two ids match, and with true as the last argument the iterator stands on the second and last
    // of them.
    EXPECT_EQ(it.getPosition(), 2);
    // first drops the filter again.
    EXPECT_EQ(pointIdsOf(it, it.first(false)).size(), 4u);
    EXPECT_FALSE(it.hasPointIdFilter());
}

TEST_F(MeasurementRecords, FindsTheLastMeasurementOfAPointId)
{
    storeMeasurementIn(kJob, "P1");
    storeMeasurementIn(kJob, "P2");
    storeMeasurementIn(kJob, "P1");
    // Must be read before the next store, which makes its own key the last inserted one.
    const FSRecordKeyT newest = FSItemC::getLastInsertedKey();
    storeMeasurementIn("Other", "P1");
    const FSRecordKeyT other = FSItemC::getLastInsertedKey();

    FSRecordKeyT key;
    ASSERT_TRUE(FSMeasurementIteratorC::findLastByPointId(kJob, "P1", key));
    EXPECT_EQ(key.word, newest.word);
    // A null job searches all jobs, so the P1 stored last, in "Other", wins.
    ASSERT_TRUE(FSMeasurementIteratorC::findLastByPointId(nullptr, "P1", key));
    EXPECT_EQ(key.word, other.word);
    EXPECT_FALSE(FSMeasurementIteratorC::findLastByPointId(kJob, "P9", key));

    // The id is given in lower case and comes first here, with the job second, the reverse of
    // findLastByPointId.
    const auto loaded = FSMeasurementIteratorC::loadLastByPointId("p2", kJob);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->getPointId(), "P2");
    EXPECT_EQ(FSMeasurementIteratorC::loadLastByPointId("P9", kJob), nullptr);
}

TEST_F(MeasurementRecords, PointIdFilterIsCutToSixteenCharacters)
{
    storeMeasurementIn(kJob, kText16);
    FSMeasurementIteratorC it;
    // The stored id has sixteen characters; the twenty of the filter can match it only after being
    // cut to the same length.
    EXPECT_TRUE(it.firstWithPointId(kText20));
    EXPECT_EQ(it.getNumOfEntries(), 1);
}
