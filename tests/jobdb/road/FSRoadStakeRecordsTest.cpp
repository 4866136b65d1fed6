#include <gtest/gtest.h>

#include "../records/RecordTestSupport.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSR3dResultRecords.h"

using namespace recordtest;

namespace {
class RoadStakeRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;

Golden& doubles(Golden& g, std::initializer_list<double> values)
{
    for (double v : values) {
        g.f64(v);
    }
    return g;
}
} // namespace

TEST_F(RoadStakeRecords, GoldenBytesAndRoundTrips)
{
    Golden freshEnter;
    freshEnter.fieldbook(68).text("").text("").i16(4);
    doubles(freshEnter, {0, 0, 0, 0, 0});
    Golden enter;
    enter.fieldbook(68).text(kText16).text("B").i16(-2);
    doubles(enter, {1.5, 2.5, 3.5, 4.5, 0.02});
    Golden stake;
    stake.fieldbook(69).text(kText16).i8(-1);
    doubles(stake, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Golden slope;
    slope.fieldbook(70).i8(2).text("S1");
    doubles(slope, {1, 4, 6, 8, 2, 5, 22, 23, 24, 25, 26, 27, 28, 21});
    Golden mer;
    mer.fieldbook(78).text("M7");
    doubles(mer, {10, 20, 30, 40, 50});
    Golden stakeEnter;
    stakeEnter.fieldbook(79);
    doubles(stakeEnter, {1, 2, 3, 4, 5});
    Golden stakeResult;
    stakeResult.fieldbook(80).text(kText16);
    doubles(stakeResult, {1, 2, 3, 4, 5, 6});
    Golden spiral;
    spiral.fieldbook(82);
    doubles(spiral, {7, 8, 9}).text("Right");

    const std::vector<GoldenRowT> rows = {
        row<FSR3dEnterC>("fresh 3D entry", [](FSR3dEnterC& r) { stamp(r); }, freshEnter),
        // The side code is held in a word and written as its low 16 bits.
        row<FSR3dEnterC>("3D entry",
                         [](FSR3dEnterC& r) {
                             stamp(r);
                             r.setText1(kText20);
                             r.setText2("B");
                             r.setSide(65534);
                             r.setValue1(1.5);
                             r.setValue2(2.5);
                             r.setValue3(3.5);
                             r.setValue4(4.5);
                             r.setSlope(0.02);
                         },
                         enter),
        row<FSR3dStakeCheckResultC>("stake result",
                                    [](FSR3dStakeCheckResultC& r) {
                                        stamp(r);
                                        r.setPointId(kText16);
                                        r.setSide(255);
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
                                    stake),
        row<FSR3dSlopeResultC>("slope result",
                               [](FSR3dSlopeResultC& r) {
                                   stamp(r);
                                   r.setPointId("S1");
                                   r.setSide(2);
                                   r.setValue1(1);
                                   r.setValue2(2);
                                   r.setValue3(3);
                                   r.setValue4(4);
                                   r.setValue5(5);
                                   r.setValue6(6);
                                   r.setValue7(7);
                                   r.setValue8(8);
                                   r.setValue9(9);
                                   r.setSlopeValue1(21);
                                   r.setSlopeValue2(22);
                                   r.setSlopeValue3(23);
                                   r.setSlopeValue4(24);
                                   r.setSlopeValue5(25);
                                   r.setSlopeValue6(26);
                                   r.setSlopeValue7(27);
                                   r.setSlopeValue8(28);
                               },
                               slope),
        row<FSR2dChainEnterC>("start chainage",
                              [](FSR2dChainEnterC& r) {
                                  stamp(r);
                                  r.setStartChainage(1250.125);
                                  r.setPointId1(kText16);
                                  r.setPointId2(kText20);
                              },
                              Golden().fieldbook(77).f64(1250.125).text(kText16).text(kText16)),
        row<FSR2dMerEnterC>("measured chainage and offset",
                            [](FSR2dMerEnterC& r) {
                                stamp(r);
                                r.setPointId("m7");
                                r.setPointId("M7");
                                r.setValue1(10);
                                r.setValue2(20);
                                r.setValue3(30);
                                r.setValue4(40);
                                r.setValue5(50);
                            },
                            mer, "M7"),
        row<FSR2dStakeEnterC>("stake-out entry",
                              [](FSR2dStakeEnterC& r) {
                                  stamp(r);
                                  r.setValue1(1);
                                  r.setValue2(2);
                                  r.setValue3(3);
                                  r.setValue4(4);
                                  r.setValue5(5);
                              },
                              stakeEnter),
        row<FSR2dStakeResultC>("stake-out result",
                               [](FSR2dStakeResultC& r) {
                                   stamp(r);
                                   r.setPointId(kText16);
                                   r.setValue1(1);
                                   r.setValue2(2);
                                   r.setValue3(3);
                                   r.setValue4(4);
                                   r.setValue5(5);
                                   r.setValue6(6);
                               },
                               stakeResult),
        row<FSR2dCurveEnterC>("curve entry",
                              [](FSR2dCurveEnterC& r) {
                                  stamp(r);
                                  r.setRadius(-300.5);
                                  r.setDirectionText(kText20);
                              },
                              Golden().fieldbook(81).f64(-300.5).text(kText16)),
        row<FSR2dSpiralEnterC>("spiral entry",
                               [](FSR2dSpiralEnterC& r) {
                                   stamp(r);
                                   r.setValue1(7);
                                   r.setValue2(8);
                                   r.setValue3(9);
                                   r.setDirectionText("Right");
                               },
                               spiral),
    };
    checkGoldenTable(rows);
    // The largest sizes, with texts of 16 characters.
    EXPECT_EQ(rows[1].expected.size() + 15, 83u);
    EXPECT_EQ(rows[2].expected.size(), 121u);
    EXPECT_EQ(rows[3].expected.size() + 14, 137u);
    EXPECT_EQ(rows[4].expected.size(), 49u);
    EXPECT_EQ(rows[5].expected.size() + 14, 64u);
    EXPECT_EQ(rows[6].expected.size(), 47u);
    EXPECT_EQ(rows[7].expected.size(), 72u);
    EXPECT_EQ(rows[8].expected.size(), 32u);
    EXPECT_EQ(rows[9].expected.size() + 11, 48u);
    EXPECT_EQ(rows[0].expected.size() - kFieldbookPart, 44u);
}

TEST_F(RoadStakeRecords, ReadBackSignExtendsSidesAndKeepsUnstoredSlopeValues)
{
    FSR3dStakeCheckResultC stake;
    stake.setSide(255);
    FSR3dStakeCheckResultC stakeBack;
    ASSERT_TRUE(readFrom(stakeBack, bytesOf(stake)));
    EXPECT_EQ(stakeBack.getSide(), -1);

    FSR3dSlopeResultC slope;
    slope.setSide(255);
    slope.setApplicationSubId(3); // check slope
    slope.setValue1(1);
    slope.setValue3(3);
    slope.setValue7(7);
    slope.setValue12(12);
    FSR3dSlopeResultC reader;
    reader.setValue3(-3);
    reader.setValue7(-7);
    ASSERT_TRUE(readFrom(reader, bytesOf(slope)));
    EXPECT_EQ(reader.getSide(), -1);
    EXPECT_EQ(reader.getApplicationSubId(), 3);
    EXPECT_EQ(reader.getValue(1), 1.0);
    EXPECT_EQ(reader.getValue(3), -3.0) << "not stored: the reader's own value stays";
    EXPECT_EQ(reader.getValue(7), -7.0);
    EXPECT_EQ(reader.getValue(12), 0.0);
    EXPECT_EQ(reader.getValue(13), HUGE_VAL);

    FSR3dEnterC enter;
    EXPECT_EQ(enter.getSide(), 4);
    enter.setSide(-1);
    FSR3dEnterC enterBack;
    ASSERT_TRUE(readFrom(enterBack, bytesOf(enter)));
    EXPECT_EQ(enterBack.getSide(), -1);
}
