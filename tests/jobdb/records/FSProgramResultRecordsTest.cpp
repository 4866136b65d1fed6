#include "jobdb/FSProgramResultRecords.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"

using namespace recordtest;

namespace {
class ProgramResultRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;
} // namespace

TEST_F(ProgramResultRecords, GoldenBytesAndRoundTrips)
{
    const std::vector<GoldenRowT> rows = {
        row<FSStakeoutGivenPointC>("stake-out given point",
                                   [](FSStakeoutGivenPointC& r) {
                                       stamp(r);
                                       r.setPointId(kText20);
                                       r.setEast(1.0);
                                       r.setNorth(2.0);
                                       r.setHeight(3.0);
                                   },
                                   Golden().fieldbook(14).text(kText16).f64(1).f64(2).f64(3)),
        row<FSStakeoutResultC>("stake-out result",
                               [](FSStakeoutResultC& r) {
                                   stamp(r);
                                   r.setValue1(0.1);
                                   r.setValue2(-0.2);
                                   r.setValue3(0.3);
                               },
                               Golden().fieldbook(15).f64(0.1).f64(-0.2).f64(0.3)),
        // The third value is made non-negative; the area keeps its sign.
        row<FSAreaResultC>("area result",
                           [](FSAreaResultC& r) {
                               stamp(r);
                               r.setNumOfPoints(5);
                               r.setArea(-100.0);
                               r.setValue2(7.0);
                               r.setValue3(-12.5);
                               r.setValue4(-3.0);
                               r.setPerimeter(40.0);
                           },
                           Golden().fieldbook(16).i16(5).f64(-100).f64(7).f64(12.5).f64(-3).f64(40)),
        // North 100 stands before East 200.
        row<FSRemoteHeightResultC>("remote height",
                                   [](FSRemoteHeightResultC& r) {
                                       stamp(r);
                                       r.setDeltaHeight(4.5);
                                       r.setPointId1(kText16);
                                       r.setPointId2(kText16);
                                       r.setDeltaEast(1.0);
                                       r.setDeltaNorth(2.0);
                                       r.setNorth(100.0);
                                       r.setEast(200.0);
                                       r.setHeight(300.0);
                                   },
                                   Golden()
                                       .fieldbook(17)
                                       .f64(4.5)
                                       .text(kText16)
                                       .text(kText16)
                                       .f64(1)
                                       .f64(2)
                                       .f64(100)
                                       .f64(200)
                                       .f64(300)),
        row<FSTieDistanceResultC>("tie distance",
                                  [](FSTieDistanceResultC& r) {
                                      stamp(r);
                                      r.setPointId1(kText16);
                                      r.setPointId2(kText16);
                                      r.setSlopeDistance(10.0);
                                      r.setHorizontalDistance(9.0);
                                      r.setHeightDifference(-1.0);
                                      r.setAzimuth(6.0);
                                  },
                                  Golden()
                                      .fieldbook(21)
                                      .text(kText16)
                                      .text(kText16)
                                      .f64(10)
                                      .f64(9)
                                      .f64(-1)
                                      .f64(6)),
        row<FSHipTarget>("hidden-point target",
                         [](FSHipTarget& r) {
                             stamp(r);
                             r.setPointId(kText16);
                             r.setCode(kText16);
                             r.setEast(5.0);
                             r.setNorth(6.0);
                             r.setHeight(7.0);
                         },
                         Golden().fieldbook(67).text(kText16).text(kText16).f64(5).f64(6).f64(7), kText16),
        row<FSRefPlaneResultC>("reference plane",
                               [](FSRefPlaneResultC& r) {
                                   stamp(r);
                                   r.setPointId(kText16);
                                   r.setValue1(1);
                                   r.setValue2(2);
                                   r.setValue3(3);
                                   r.setValue4(4);
                                   r.setValue5(5);
                                   r.setValue6(HUGE_VAL);
                               },
                               Golden()
                                   .fieldbook(90)
                                   .text(kText16)
                                   .f64(1)
                                   .f64(2)
                                   .f64(3)
                                   .f64(4)
                                   .f64(5)
                                   .f64(HUGE_VAL)),
        row<FSDistanceOffsetPointC>("distance-offset point",
                                    [](FSDistanceOffsetPointC& r) {
                                        stamp(r);
                                        r.setPointId(kText16);
                                        r.setValue1(1);
                                        r.setValue2(2);
                                        r.setValue3(3);
                                    },
                                    Golden().fieldbook(110).text(kText16).f64(1).f64(2).f64(3)),
        // Never set: every double 0, every text one zero byte.
        row<FSRemoteHeightResultC>("fresh remote height", [](FSRemoteHeightResultC& r) { stamp(r); },
                                   Golden().fieldbook(17).f64(0).text("").text("").f64(0).f64(0).f64(0).f64(0).f64(0)),
    };
    checkGoldenTable(rows);
    // The own parts with texts of 16 characters.
    const std::size_t sizes[] = {41, 24, 42, 82, 66, 58, 65, 41};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(rows[i].expected.size() - kFieldbookPart, sizes[i]) << rows[i].name;
    }
}

TEST_F(ProgramResultRecords, AreaThirdValueStaysNonNegative)
{
    FSAreaResultC area;
    area.setValue3(-HUGE_VAL);
    EXPECT_EQ(area.getValue3(), HUGE_VAL);
    // A negative value in stored bytes reads back positive.
    const Bytes stored = Golden().fieldbook(16).i16(1).f64(0).f64(0).f64(-2.0).f64(0).f64(0);
    ASSERT_TRUE(readFrom(area, stored));
    EXPECT_EQ(area.getValue3(), 2.0);
}

TEST_F(ProgramResultRecords, SettersMarkChangedAndKeysStayInMemory)
{
    FSHipTarget target;
    stamp(target);
    FSRecordKeyT linked;
    linked.word = 5;
    linked.type = 10;
    target.setLinkedKey(linked);
    ASSERT_TRUE(target.store());
    FSHipTarget loaded;
    ASSERT_TRUE(loaded.load(target.getKey()));
    EXPECT_FALSE(loaded.getLinkedKey().isValid());
    loaded.setCode("c");
    EXPECT_FALSE(loaded.isLoaded());
}
