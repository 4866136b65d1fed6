#include "jobdb/FSTraverseRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "platform/Debug.h"

using namespace recordtest;

namespace {
class TraverseRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;
constexpr double kNone = HUGE_VAL;

Golden pointPart(Golden g, const char* id, double base)
{
    return g.text(id).text(kText16).f64(base).f64(base + 1).f64(base + 2).f64(base + 3);
}
FSTraPointC point(const char* id, double base)
{
    return FSTraPointC(id, base, base + 1, base + 2, base + 3, kText20);
}
} // namespace

TEST_F(TraverseRecords, GoldenBytesAndRoundTrips)
{
    Golden station = Golden().fieldbook(84);
    station = pointPart(station, "A", 10);
    station = pointPart(station, "S", 20);
    station = pointPart(station, "F", 30);
    station.f64(1.5).f64(100).f64(200).f64(-1).f64(2);
    const double seven = 7.0;
    const double ratio = 12345.0;
    const std::vector<GoldenRowT> rows = {
        row<FSTraConfigC>("configuration",
                          [](FSTraConfigC& r) {
                              stamp(r);
                              r.setTraverseId(kText16);
                              r.setDescription(kText16);
                              r.setObserver(kText20);
                              r.setValue(0.25);
                              r.setNumOfSets(3);
                              r.setSecondNumber(-1);
                              r.setTraverseFlag(false);
                          },
                          Golden()
                              .fieldbook(83)
                              .text(kText16)
                              .text(kText16)
                              .text(kText16)
                              .f64(0.25)
                              .i16(3)
                              .i16(-1)
                              .u8(0)),
        // Backsight, station and foresight stand in that order in the stream.
        row<FSTraStationInfoC>("station",
                               [](FSTraStationInfoC& r) {
                                   stamp(r);
                                   r.setPoint(FSTraStationInfoC::kBacksight, point("A", 10));
                                   r.setPoint(FSTraStationInfoC::kStation, point("S", 20));
                                   r.setPoint(FSTraStationInfoC::kForesight, point("F", 30));
                                   r.setTraverseAngle(1.5);
                                   r.setValueA(true, 100);
                                   r.setValueA(false, 200);
                                   r.setValueB(true, -1);
                                   r.setValueB(false, 2);
                               },
                               station),
        row<FSTraToleranceC>("tolerance",
                             [](FSTraToleranceC& r) {
                                 stamp(r);
                                 r.setActive(true);
                                 r.setValue1(1);
                                 r.setValue2(2);
                                 r.setValue3(3);
                                 r.setValue4(4);
                                 r.setValue5(5);
                             },
                             Golden().fieldbook(85).u8(1).f64(1).f64(2).f64(3).f64(4).f64(5)),
        // The number 7 is stored as the double 7.0.
        row<FSTraCalcResultC>("calculation result",
                              [&](FSTraCalcResultC& r) {
                                  stamp(r);
                                  r.setPointId1(kText16);
                                  r.setPointId2(kText16);
                                  r.setPointId3(kText16);
                                  r.setNumber(7);
                                  r.setValue1(&seven);
                                  r.setPrecisionRatio(&ratio);
                                  r.setValue9(&seven);
                              },
                              Golden()
                                  .fieldbook(86)
                                  .text(kText16)
                                  .text(kText16)
                                  .text(kText16)
                                  .f64(7.0)
                                  .f64(7.0)
                                  .f64(12345.0)
                                  .f64(kNone)
                                  .f64(kNone)
                                  .f64(kNone)
                                  .f64(kNone)
                                  .f64(kNone)
                                  .f64(kNone)
                                  .f64(7.0)),
        // Method 65538 keeps its low 16 bits; -1 survives.
        row<FSTraAdjParametersC>("adjustment parameters",
                                 [](FSTraAdjParametersC& r) {
                                     stamp(r);
                                     r.setMethod(65538);
                                     r.setHeightDistribution(-1);
                                     r.setApplyScale(false);
                                 },
                                 Golden().fieldbook(87).i16(2).i16(-1).u8(0).u8(1)),
        row<FSTraCheckPointResultC>("check-point result",
                                    [](FSTraCheckPointResultC& r) {
                                        stamp(r);
                                        r.setPointId1(kText16);
                                        r.setPointId2(kText16);
                                        r.setPointId3(kText16);
                                        r.setValue1(0.1);
                                        r.setValue2(0.2);
                                        r.setValue3(0.3);
                                        r.setValue4(0.4);
                                    },
                                    Golden()
                                        .fieldbook(88)
                                        .text(kText16)
                                        .text(kText16)
                                        .text(kText16)
                                        .f64(0.1)
                                        .f64(0.2)
                                        .f64(0.3)
                                        .f64(0.4)),
        row<FSTraTargetPointC>("target point",
                               [](FSTraTargetPointC& r) {
                                   stamp(r);
                                   r.setPointId(kText16);
                                   r.setDescription(kText16);
                                   r.setEast(10);
                                   r.setNorth(11);
                                   r.setHeight(12);
                                   r.setTargetHeight(13);
                                   r.setValue(FSTraTargetPointC::kCheck);
                               },
                               pointPart(Golden().fieldbook(89).i16(4), kText16, 10)),
        row<FSTraConfigC>("fresh configuration", [](FSTraConfigC& r) { stamp(r); },
                          Golden().fieldbook(83).text("").text("").text("").f64(kNone).i16(0).i16(0).u8(1)),
        row<FSTraAdjParametersC>("fresh adjustment parameters", [](FSTraAdjParametersC& r) { stamp(r); },
                                 Golden().fieldbook(87).i16(2).i16(0).u8(1).u8(1)),
    };
    checkGoldenTable(rows);
    // The station row has short point ids; with 16 characters each point part is 66 bytes.
    const std::size_t sizes[] = {64, 238, 41, 131, 6, 83, 68};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const std::size_t shortIds = i == 1 ? 3 * 15 : 0;
        EXPECT_EQ(rows[i].expected.size() - kFieldbookPart + shortIds, sizes[i]) << rows[i].name;
    }
    EXPECT_EQ(Bytes(pointPart(Golden(), kText16, 0)).size(), 66u);
}

TEST_F(TraverseRecords, StoredBytesReadBackIntoTheRightFields)
{
    Golden station = Golden().fieldbook(84);
    station = pointPart(station, "A", 10);
    station = pointPart(station, "S", 20);
    station = pointPart(station, "F", 30);
    station.f64(1).f64(2).f64(3).f64(4).f64(5);
    FSTraStationInfoC info;
    ASSERT_TRUE(readFrom(info, station));
    EXPECT_STREQ(info.getPoint(FSTraStationInfoC::kBacksight).getPointId(), "A");
    EXPECT_STREQ(info.getPoint(FSTraStationInfoC::kStation).getPointId(), "S");
    EXPECT_STREQ(info.getPoint(FSTraStationInfoC::kForesight).getPointId(), "F");
    EXPECT_EQ(info.getPoint(FSTraStationInfoC::kForesight).getTargetHeight(), 33.0);
    EXPECT_EQ(info.getValueA(true), 2.0);
    EXPECT_EQ(info.getValueA(false), 3.0);
    EXPECT_EQ(info.getValueB(true), 4.0);
    EXPECT_EQ(info.getValueB(false), 5.0);

    FSTraConfigC config;
    ASSERT_TRUE(readFrom(config, Golden().fieldbook(83).text("").text("").text("").f64(0).i16(0).i16(0).u8(5)));
    EXPECT_TRUE(config.getTraverseFlag());

    FSTraCalcResultC result;
    ASSERT_TRUE(readFrom(result, Golden().fieldbook(86).text("").text("").text("").f64(7.9).f64(0).f64(0).f64(0)
                                     .f64(0).f64(0).f64(0).f64(0).f64(0).f64(0)));
    EXPECT_EQ(result.getNumber(), 7);
    // A stored number that no integer can hold does not turn into undefined behaviour.
    ASSERT_TRUE(readFrom(result, Golden().fieldbook(86).text("").text("").text("").f64(kNone).f64(0).f64(0).f64(0)
                                     .f64(0).f64(0).f64(0).f64(0).f64(0).f64(0)));
    EXPECT_EQ(result.getNumber(), 2147483647);

    FSTraTargetPointC target;
    ASSERT_TRUE(readFrom(target, pointPart(Golden().fieldbook(89).i16(-3), "T", 1)));
    EXPECT_EQ(target.getValue(), -3);
    EXPECT_STREQ(target.getPointId(), "T");
}

TEST_F(TraverseRecords, TracesGoToTheDebugLogNotTheSerialChannel)
{
    std::vector<std::string> lines;
    platform::Debug::setCapture([&](const std::string&, const std::string& text) { lines.push_back(text); });
    FSTraStationInfoC info;
    info.setPoint(FSTraStationInfoC::kStation, point("S", 20));
    bytesOf(info);
    platform::Debug::setCapture(nullptr);
    std::string all;
    for (const std::string& line : lines) {
        all += line;
    }
    EXPECT_NE(all.find("Write Station Result!"), std::string::npos);
    EXPECT_NE(all.find("- Station -"), std::string::npos);
    EXPECT_NE(all.find("PtId: S"), std::string::npos);
}

TEST_F(TraverseRecords, ToleranceAndParametersComeFromTheNewestRecordsOfTheJob)
{
    FSTraConfigC config;
    stamp(config);
    EXPECT_FALSE(config.loadTraverseTolerance().getActive());
    EXPECT_EQ(config.loadTraverseTolerance().getValue1(), kNone);
    FSTraToleranceC first;
    stamp(first);
    first.setValue1(1.0);
    ASSERT_TRUE(first.store());
    FSTraToleranceC second;
    stamp(second);
    second.setActive(true);
    second.setValue1(2.0);
    ASSERT_TRUE(second.store());
    EXPECT_EQ(config.loadTraverseTolerance().getValue1(), 2.0);
    EXPECT_TRUE(config.getTolerance().getActive());

    FSTraCalcResultC result;
    stamp(result);
    EXPECT_EQ(result.loadTraverseAdjParameters().getMethod(), FSTraAdjParametersC::kHelmert2D);
    FSTraAdjParametersC parameters;
    stamp(parameters);
    parameters.setMethod(FSTraAdjParametersC::kTransit);
    ASSERT_TRUE(parameters.store());
    EXPECT_EQ(result.loadTraverseAdjParameters().getMethod(), FSTraAdjParametersC::kTransit);
}

TEST_F(TraverseRecords, OnlyTheConfigurationNumbersAndFlagMarkChanged)
{
    FSTraConfigC config;
    stamp(config);
    ASSERT_TRUE(config.store());
    config.setObserver("me");
    EXPECT_TRUE(config.isLoaded());
    config.setNumOfSets(2);
    EXPECT_FALSE(config.isLoaded());

    FSTraCheckPointResultC check;
    stamp(check);
    ASSERT_TRUE(check.store());
    check.setValue1(1.0);
    EXPECT_TRUE(check.isLoaded());
}
