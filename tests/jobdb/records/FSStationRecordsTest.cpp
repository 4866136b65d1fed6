#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "jobdb/FSStationRecords.h"

using namespace recordtest;

namespace {
class StationRecords : public jobdbtest::StorageFixture {};

template <class Target>
void fillTarget(Target& t)
{
    stamp(t);
    t.setPointId("T1");
    t.setCode(""); // an empty code is one zero byte
    t.setSetupText(kText20);
    t.setEast(1.0);
    t.setNorth(2.0);
    t.setHeight(3.0);
}
} // namespace

TEST_F(StationRecords, GoldenBytesAndRoundTrips)
{
    checkGoldenTable({
        row<FSStationC>("station",
                        [](FSStationC& s) {
                            stamp(s);
                            s.setStationNr(kText20);
                            s.setDescription("desc");
                            s.setEast(100.5);
                            s.setNorth(-200.25);
                            s.setHeight(12.0);
                            s.setInstrumentHeight(1.55);
                        },
                        Golden()
                            .fieldbook(2)
                            .text(kText16)
                            .text("desc")
                            .f64(100.5)
                            .f64(-200.25)
                            .f64(12.0)
                            .f64(1.55)
                            .f64(0.0)
                            .text(""),
                        kText16),
        row<FSStationC>("station with extension",
                        [](FSStationC& s) {
                            stamp(s);
                            s.setStationNr("S");
                            s.setExtensionValue(4.5);
                            s.setExtensionText("ext");
                        },
                        Golden().fieldbook(2).text("S").text("").f64(0).f64(0).f64(0).f64(0).f64(4.5).text("ext"),
                        "S"),
        row<FSFreeStationTargetPointC>("free-station target", fillTarget<FSFreeStationTargetPointC>,
                                       Golden().fieldbook(3).text("T1").text("").text(kText16).f64(1).f64(2).f64(3),
                                       "T1"),
        row<FSHeightTransferTargetPointC>(
            "height-transfer target", fillTarget<FSHeightTransferTargetPointC>,
            Golden().fieldbook(64).text("T1").text("").text(kText16).f64(1).f64(2).f64(3), "T1"),
        row<FSStationResultC>("station result",
                              [](FSStationResultC& r) {
                                  stamp(r);
                                  r.setValue1(3.0);
                                  r.setValue2(4.0);
                                  r.setValue3(-1.0);
                                  r.setValue4(5.0);
                              },
                              Golden().fieldbook(4).f64(3).f64(4).f64(-1).f64(5)),
        row<FSStationResidualC>("station residual",
                                [](FSStationResidualC& r) {
                                    stamp(r);
                                    r.setValue1(0.01);
                                    r.setValue2(0.02);
                                    r.setValue3(0.03);
                                    r.setValue4(HUGE_VAL);
                                    r.setValue5(HUGE_VAL);
                                    r.setValue6(HUGE_VAL);
                                    r.setPointId("T2");
                                },
                                Golden()
                                    .fieldbook(5)
                                    .f64(0.01)
                                    .f64(0.02)
                                    .f64(0.03)
                                    .f64(HUGE_VAL)
                                    .f64(HUGE_VAL)
                                    .f64(HUGE_VAL)
                                    .text("T2")),
        row<FSHeightTransferResultC>("height-transfer result",
                                     [](FSHeightTransferResultC& r) {
                                         stamp(r);
                                         r.setValue1(7.0);
                                         r.setValue2(-0.5);
                                     },
                                     Golden().fieldbook(65).f64(7).f64(-0.5)),
        row<FSHeightTransferResidualC>("height-transfer residual",
                                       [](FSHeightTransferResidualC& r) {
                                           stamp(r);
                                           r.setValue1(0.004);
                                           r.setValue2(HUGE_VAL);
                                           r.setPointId("T3");
                                       },
                                       Golden().fieldbook(66).f64(0.004).f64(HUGE_VAL).text("T3")),
    });
}

TEST_F(StationRecords, EverySetterMarksALoadedRecordChanged)
{
    FSStationC station;
    stamp(station);
    ASSERT_TRUE(station.store());
    EXPECT_TRUE(station.isLoaded());
    station.setInstrumentHeight(1.7);
    EXPECT_FALSE(station.isLoaded());
    FSStationResidualC residual;
    stamp(residual);
    ASSERT_TRUE(residual.store());
    residual.setPointId("X");
    EXPECT_FALSE(residual.isLoaded());
}
