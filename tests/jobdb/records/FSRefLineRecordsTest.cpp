#include "jobdb/FSRefLineRecords.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"

using namespace recordtest;

namespace {
class RefLineRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;

template <class Stakeout>
void fillArcStakeout(Stakeout& r)
{
    stamp(r);
    r.setPointId(kText16);
    r.setReferenceText(kText16);
    r.setMethodValue(1.5);
    r.setCommonValue1(2.5);
    r.setCommonValue2(3.5);
}

Bytes arcStakeoutBytes(int itemType)
{
    return Golden().fieldbook(itemType).text(kText16).text(kText16).f64(1.5).f64(2.5).f64(3.5);
}
} // namespace

TEST_F(RefLineRecords, GoldenBytesAndRoundTrips)
{
    const std::vector<GoldenRowT> rows = {
        row<FSRefLineGivenPointC>("given point",
                                  [](FSRefLineGivenPointC& r) {
                                      stamp(r);
                                      r.setPointId(kText16);
                                      r.setEast(1);
                                      r.setNorth(2);
                                      r.setHeight(3);
                                      r.setPointIndex(1); // memory only
                                  },
                                  Golden().fieldbook(23).text(kText16).f64(1).f64(2).f64(3)),
        row<FSRefLineShiftC>("shift",
                             [](FSRefLineShiftC& r) {
                                 stamp(r);
                                 r.setValue1(0.1);
                                 r.setValue2(0.2);
                                 r.setValue3(0.3);
                                 r.setValue4(0.4);
                             },
                             Golden().fieldbook(24).f64(0.1).f64(0.2).f64(0.3).f64(0.4)),
        row<FSRefLineOffsetC>("offset",
                              [](FSRefLineOffsetC& r) {
                                  stamp(r);
                                  r.setPointId(kText16);
                                  r.setValue1(-1);
                                  r.setValue2(-2);
                                  r.setValue3(-3);
                              },
                              Golden().fieldbook(25).text(kText16).f64(-1).f64(-2).f64(-3)),
        row<FSRefArcRadius>("arc radius",
                            [](FSRefArcRadius& r) {
                                stamp(r);
                                r.setRadius(250.0);
                            },
                            Golden().fieldbook(26).f64(250)),
        row<FSRefArcResult>("arc result",
                            [](FSRefArcResult& r) {
                                stamp(r);
                                r.setText1(kText16);
                                r.setText2(kText16);
                                r.setText3(kText16);
                                r.setText4(kText16);
                                r.setValue(9.0);
                            },
                            Golden().fieldbook(27).text(kText16).text(kText16).text(kText16).text(kText16).f64(9)),
        row<FSRefArcStkPT>("arc stake-out of a point",
                           [](FSRefArcStkPT& r) {
                               stamp(r);
                               r.setPointId(kText16);
                               r.setMethodValue(1.5);
                               r.setCommonValue1(2.5);
                               r.setCommonValue2(3.5);
                           },
                           Golden().fieldbook(28).text(kText16).f64(1.5).f64(2.5).f64(3.5)),
        // The three arc stake-outs differ only in their item type byte.
        row<FSRefArcStkARC>("arc stake-out along the arc", fillArcStakeout<FSRefArcStkARC>, arcStakeoutBytes(29)),
        row<FSRefArcStkCHORD>("arc stake-out by chord", fillArcStakeout<FSRefArcStkCHORD>, arcStakeoutBytes(30)),
        row<FSRefArcStkANGLE>("arc stake-out by angle", fillArcStakeout<FSRefArcStkANGLE>, arcStakeoutBytes(31)),
        row<FSRefLineResultC>("line result",
                              [](FSRefLineResultC& r) {
                                  stamp(r);
                                  r.setPointId(kText16);
                                  r.setValue1(1);
                                  r.setValue2(2);
                                  r.setValue3(3);
                                  r.setValue4(4);
                                  r.setValue5(5);
                                  r.setValue6(6);
                              },
                              Golden().fieldbook(32).text(kText16).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6)),
        // Values 4 and 5 not computed; value 9 and the flag stay in memory.
        row<FSRefLineTargetPointC>("target point",
                                   [](FSRefLineTargetPointC& r) {
                                       stamp(r);
                                       r.setPointId(kText16);
                                       r.setText2(kText16);
                                       r.setText3(kText20);
                                       r.setValue1(1);
                                       r.setValue2(2);
                                       r.setValue3(3);
                                       r.setValue4(HUGE_VAL);
                                       r.setValue5(HUGE_VAL);
                                       r.setValue6(6);
                                       r.setValue7(7);
                                       r.setValue8(8);
                                       r.setValue9(9);
                                       r.setFlag(1);
                                   },
                                   Golden()
                                       .fieldbook(33)
                                       .text(kText16)
                                       .text(kText16)
                                       .text(kText16)
                                       .f64(1)
                                       .f64(2)
                                       .f64(3)
                                       .f64(HUGE_VAL)
                                       .f64(HUGE_VAL)
                                       .f64(6)
                                       .f64(7)
                                       .f64(8)),
    };
    checkGoldenTable(rows);
    const std::size_t sizes[] = {41, 32, 41, 8, 76, 41, 58, 58, 58, 65, 115};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(rows[i].expected.size() - kFieldbookPart, sizes[i]) << rows[i].name;
    }
}

TEST_F(RefLineRecords, InMemoryValuesAreNotStored)
{
    FSRefLineGivenPointC given;
    stamp(given);
    given.setPointIndex(1);
    ASSERT_TRUE(given.store());
    FSRefLineGivenPointC loaded;
    ASSERT_TRUE(loaded.load(given.getKey()));
    EXPECT_EQ(loaded.getPointIndex(), 0);

    FSRefLineTargetPointC target;
    EXPECT_EQ(target.getValue9(), HUGE_VAL);
    stamp(target);
    target.setValue9(1.0);
    target.setFlag(1);
    ASSERT_TRUE(target.store());
    FSRefLineTargetPointC loadedTarget;
    ASSERT_TRUE(loadedTarget.load(target.getKey()));
    EXPECT_EQ(loadedTarget.getValue9(), HUGE_VAL);
    EXPECT_EQ(loadedTarget.getFlag(), 0);
}
