#include "jobdb/FSSoaRecords.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "jobdb/FSSoaIterators.h"
#include "jobdb/FSUserIteratorC.h"

using namespace recordtest;

namespace {
class SoaRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;
constexpr double kNone = HUGE_VAL;

template <class R>
void own(R& r)
{
    stamp(r);
    r.setJobName(kJob);
}
} // namespace

TEST_F(SoaRecords, GoldenBytesAndRoundTrips)
{
    Golden result;
    result.fieldbook(100).text("SECOND").text("FIRST");
    for (double v : {3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 2.0, 1.0}) {
        result.f64(v);
    }
    Golden cycle;
    cycle.fieldbook(101).text(kText16).i32(5).i32(6);
    for (double v : {3.0, 1.0, 2.0, 4.0, 7.0, 5.0, 6.0, 10.0, 8.0, 9.0, 11.0, 12.0}) {
        cycle.f64(v);
    }
    Golden measurement;
    measurement.fieldbook(99).text(kText16).text(kText16).i32(2147483647).i16(32767).i16(1);
    for (int i = 0; i < 6; ++i) {
        measurement.f64(kNone);
    }
    measurement.text(kText16).text(kText16);
    const std::vector<GoldenRowT> rows = {
        row<FSSoaStnInfoC>("station",
                           [](FSSoaStnInfoC& r) {
                               own(r);
                               r.setStationId(kText16);
                               r.setValue1(1.5);
                               r.setCount1(3);
                               r.setCount2(-4);
                               r.setCount3(70000); // low 16 bits
                               r.setValue2(2.5);
                               r.setExtraText1(kText16);
                               r.setExtraText2(kText20);
                           },
                           Golden()
                               .fieldbook(97)
                               .text(kText16)
                               .f64(1.5)
                               .i32(3)
                               .i32(-4)
                               .i16(70000 - 65536)
                               .f64(2.5)
                               .text(kText16)
                               .text(kText16),
                           "", FSStorageManagerC::kProgramData),
        row<FSSoaTgInfoC>("target",
                          [](FSSoaTgInfoC& r) {
                              own(r);
                              r.setText1(kText16);
                              r.setText2(kText16);
                              r.setValue1(0.75);
                              r.setNumber(9);
                              r.setExtraText1(kText16);
                              r.setExtraText2(kText16);
                          },
                          Golden().fieldbook(98).text(kText16).text(kText16).f64(0.75).i32(9).text(kText16).text(kText16),
                          "", FSStorageManagerC::kProgramData),
        // Integer numbers start as the no-value sentinels, the third as 1.
        row<FSSoaMeasC>("fresh measurement",
                        [](FSSoaMeasC& r) {
                            own(r);
                            r.setText1(kText16);
                            r.setText2(kText16);
                            r.setExtraText1(kText16);
                            r.setExtraText2(kText16);
                        },
                        measurement, "", FSStorageManagerC::kProgramData),
        row<FSSoaResultC>("result",
                          [](FSSoaResultC& r) {
                              own(r);
                              r.setText1("FIRST");
                              r.setText2("SECOND");
                              r.setValue1(1);
                              r.setValue2(2);
                              r.setValue3(3);
                              r.setValue4(4);
                              r.setValue5(5);
                              r.setValue6(6);
                              r.setValue7(7);
                              r.setValue8(8);
                          },
                          result, "", FSStorageManagerC::kProgramData),
        row<FSSoaResultForCycleC>("cycle result",
                                  [](FSSoaResultForCycleC& r) {
                                      own(r);
                                      r.setId(kText16);
                                      r.setNumber1(5);
                                      r.setNumber2(6);
                                      r.setValue1(1);
                                      r.setValue2(2);
                                      r.setValue3(3);
                                      r.setValue4(4);
                                      r.setValue5(5);
                                      r.setValue6(6);
                                      r.setValue7(7);
                                      r.setValue8(8);
                                      r.setValue9(9);
                                      r.setValue10(10);
                                      r.setValue11(11);
                                      r.setValue12(12);
                                  },
                                  cycle, "", FSStorageManagerC::kProgramData),
    };
    checkGoldenTable(rows);
    EXPECT_EQ(rows[0].expected.size() - kFieldbookPart, 77u);
    EXPECT_EQ(rows[1].expected.size() - kFieldbookPart, 80u);
    EXPECT_EQ(rows[2].expected.size() - kFieldbookPart, 124u);
    EXPECT_EQ(rows[3].expected.size() - kFieldbookPart + 11 + 10, 98u); // texts of 5 and 6 characters
    EXPECT_EQ(rows[4].expected.size() - kFieldbookPart, 121u);
}

TEST_F(SoaRecords, ClearRestoresTheValuesAfterConstruction)
{
    FSSoaMeasC m;
    m.setNumber3(7);
    m.setValue4(1.0);
    m.setText1("x");
    m.clear();
    EXPECT_EQ(hex(bytesOf(m)), hex(bytesOf(FSSoaMeasC())));
    EXPECT_EQ(m.getNumber3(), 1);
    EXPECT_EQ(m.getValue4(), kNone);

    FSSoaResultForCycleC cycle;
    cycle.setValue12(3.0);
    cycle.setNumber1(1);
    cycle.clear();
    EXPECT_EQ(hex(bytesOf(cycle)), hex(bytesOf(FSSoaResultForCycleC())));
}

TEST_F(SoaRecords, JobNameSelectsTheProgramDataDatabase)
{
    FSSoaStnInfoC unnamed;
    stamp(unnamed);
    EXPECT_FALSE(unnamed.setJobName(""));
    EXPECT_FALSE(unnamed.store());

    FSSoaStnInfoC station;
    station.setJobName("J");
    ASSERT_TRUE(station.store());
    EXPECT_TRUE(station.setJobName("J"));
    EXPECT_FALSE(station.isLoaded());

    FSSoaStnInfoC copy(station);
    EXPECT_STREQ(copy.getJobName(), "J");
    EXPECT_EQ(hex(bytesOf(copy)), hex(bytesOf(station)));

    FSUserIteratorC measurements;
    measurements.queryBuilder().setJobName("J");
    measurements.addItemType(FSSoaStnInfoC::kItemType);
    EXPECT_FALSE(measurements.first(false));
}

TEST_F(SoaRecords, IteratorsListTheirClassAndSkipFlaggedRecords)
{
    auto storeIn = [](auto record, const char* job) {
        record.setJobName(job);
        EXPECT_TRUE(record.store());
        return record.getKey();
    };
    storeIn(FSSoaStnInfoC(), "J");
    storeIn(FSSoaStnInfoC(), "K");
    storeIn(FSSoaTgInfoC(), "J");
    storeIn(FSSoaMeasC(), "J");
    storeIn(FSSoaResultC(), "J");
    storeIn(FSSoaResultForCycleC(), "J");
    FSSoaMeasC flagged;
    flagged.setJobName("J");
    ASSERT_TRUE(flagged.store());
    flagged.setFlag(true);

    FSSoaStnInfoIteratorC stations;
    EXPECT_TRUE(stations.first(false));
    EXPECT_EQ(stations.getNumOfEntries(), 2);
    EXPECT_TRUE(stations.firstOfJob("K", false));
    EXPECT_EQ(stations.getNumOfEntries(), 1);
    EXPECT_TRUE(stations.first(false)); // the job restriction is gone again
    EXPECT_EQ(stations.getNumOfEntries(), 2);

    FSSoaTgInfoIteratorC targets;
    EXPECT_TRUE(targets.firstOfJob("J", true));
    EXPECT_EQ(targets.getNumOfEntries(), 1);
    FSSoaMeasIteratorC measurements;
    EXPECT_TRUE(measurements.first(false));
    EXPECT_EQ(measurements.getNumOfEntries(), 1);
    FSSoaResultIteratorC results;
    EXPECT_TRUE(results.first(false));
    EXPECT_EQ(results.getNumOfEntries(), 1);
    FSSoaResultForCycleIteratorC cycles;
    EXPECT_TRUE(cycles.firstOfJob("J", false));
    EXPECT_EQ(cycles.getNumOfEntries(), 1);
    EXPECT_FALSE(cycles.firstOfJob("K", false));
}
