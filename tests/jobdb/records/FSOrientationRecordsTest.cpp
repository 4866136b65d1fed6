#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "jobdb/FSOrientationRecords.h"

using namespace recordtest;

namespace {
class OrientationRecords : public jobdbtest::StorageFixture {};
} // namespace

TEST_F(OrientationRecords, GoldenBytesAndRoundTrips)
{
    checkGoldenTable({
        row<FSOrientationTargetPointC>("target point",
                                       [](FSOrientationTargetPointC& t) {
                                           stamp(t);
                                           t.setPointId("BS1");
                                           t.setCode(kText20);
                                           t.setEast(10.0);
                                           t.setNorth(20.0);
                                           t.setHeight(30.0);
                                           t.setExtensionValue(2.5);
                                       },
                                       Golden()
                                           .fieldbook(6)
                                           .text("BS1")
                                           .text(kText16)
                                           .f64(10)
                                           .f64(20)
                                           .f64(30)
                                           .text("")
                                           .f64(2.5),
                                       "BS1"),
        // A single backsight: one point, no second value; a status of 5 is written as 1.
        row<FSOrientationResultC>("result",
                                  [](FSOrientationResultC& r) {
                                      stamp(r);
                                      r.setPointId("BS1");
                                      r.setOrientation(0.75);
                                      r.setStatus(5);
                                      r.setNumOfPoints(1);
                                      r.setValue1(0.001);
                                      r.setValue2(HUGE_VAL);
                                      r.setMethod(FSOrientationResultC::kKnownBacksight);
                                  },
                                  Golden()
                                      .fieldbook(7)
                                      .text("BS1")
                                      .f64(0.75)
                                      .u8(1)
                                      .i16(1)
                                      .f64(0.001)
                                      .f64(HUGE_VAL)
                                      .u8(2)),
        row<FSOrientationResultC>("result of face II",
                                  [](FSOrientationResultC& r) {
                                      stamp(r);
                                      r.setStatus(0);
                                  },
                                  Golden().fieldbook(7).text("").f64(0).u8(0).i16(0).f64(0).f64(0).u8(0)),
        row<FSOrientationResidualC>("residual",
                                    [](FSOrientationResidualC& r) {
                                        stamp(r);
                                        r.setPointId("T9");
                                        r.setValue1(-0.1);
                                        r.setValue2(0.2);
                                        r.setValue3(0.3);
                                    },
                                    Golden().fieldbook(8).text("T9").f64(-0.1).f64(0.2).f64(0.3)),
    });
}

TEST_F(OrientationRecords, OnlyAStoredOneCountsAsStatusSet)
{
    FSOrientationResultC fresh;
    EXPECT_EQ(fresh.getStatus(), 1);
    for (int stored : {0, 1, 2, 255}) {
        SCOPED_TRACE(stored);
        Bytes bytes = Golden().fieldbook(7).text("").f64(0).u8(stored).i16(0).f64(0).f64(0).u8(0);
        FSOrientationResultC r;
        ASSERT_TRUE(readFrom(r, bytes));
        EXPECT_EQ(r.getStatus(), stored == 1 ? 1 : 0);
    }
}
