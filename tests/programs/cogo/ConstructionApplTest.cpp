// The construction program driven by keys: the start-up checks, a base line
// measured from two prisms, the layout of a design point with its record, the
// as-built check, the line shift, leaving with ESC and the stored base line.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument/FncDlgC.h"
#include "instrument/IsdCompensatorC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/cogo/COGOTestSupport.h"
#include "programs/cogo/CnsDialogs.h"
#include "programs/cogo/CnsMessageBoxes.h"
#include "programs/cogo/ConstructionApplC.h"
#include "shell/TeskWrappers.h"

namespace {

using namespace cogotest;

constexpr double kMm = 1e-4;

double bearingOf(double dE, double dN)
{
    const double b = std::atan2(dE, dN);
    return b < 0 ? b + 2 * M_PI : b;
}

class ConstructionTest : public COGOTest {
protected:
    ConstructionApplC* startConstruction()
    {
        construction = call(new ConstructionApplC());
        return construction;
    }
    // The next distance measures a prism at the point, seen from the instrument's station (values 84 to 86).
    void prismAt(double east, double north, double height)
    {
        const double dE = east - fake.sysValues[84];
        const double dN = north - fake.sysValues[85];
        const double dH = height - fake.sysValues[86];
        const double hd = std::hypot(dE, dN);
        fake.measured = {{31, std::hypot(hd, dH)}, {32, hd}, {33, dH}, {81, east}, {82, north}, {83, height}};
        fake.sysValues[21] = std::fmod(bearingOf(dE, dN) + hzOffset, 2 * M_PI);
    }
    // Sets a base line up from prisms at (10, 5, 0.2) and (13, 9, 0.7) of the instrument's frame.
    void measureBaseLine()
    {
        pressSoftKey(CnsStartDlgC::kNewLineKey);
        ASSERT_EQ(topId(), CnsMeasStartPntDlgC::kDialogId);
        prismAt(10.0, 5.0, 0.2);
        press(26);
        ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
        prismAt(13.0, 9.0, 0.7);
        press(26);
    }
    CnsDataC& data() { return *construction->getData(); }
    // A job with corrections is kept as the current job at start.
    void giveJobCorrections()
    {
        FSCorrectionsC corrections;
        corrections.setJobName("JOB1");
        ASSERT_TRUE(corrections.store());
    }

    ConstructionApplC* construction = nullptr;
    double hzOffset = 0.0;
};

TEST_F(ConstructionTest, BaseLineLayoutAsBuiltShiftAndLeaving)
{
    giveJobCorrections();
    startConstruction();
    ASSERT_EQ(topId(), CnsStartDlgC::kDialogId);
    // The job had no station: the current one was stored at start.
    ASSERT_EQ(recordsOf<FSStationC>().size(), 1u);
    EXPECT_EQ(recordsOf<FSStationC>()[0].getApplicationSubId(), 102);

    measureBaseLine();
    ASSERT_EQ(topId(), CnsLayoutDlgC::kDialogId);
    EXPECT_STREQ(data().stationId, "const_P3");
    // Recording the base points stored the zeroed station first; the line system's station comes last.
    const auto stations = recordsOf<FSStationC>();
    ASSERT_FALSE(stations.empty());
    EXPECT_STREQ(stations.back().getStationNr(), "const_P3");
    EXPECT_EQ(stations.back().getApplicationId(), 92);
    EXPECT_EQ(stations.back().getApplicationSubId(), 92);
    const std::size_t stationCount = stations.size();
    EXPECT_NEAR(fake.sysValues[84], -5.0, kMm);
    EXPECT_NEAR(fake.sysValues[85], -10.0, kMm);
    EXPECT_NEAR(fake.sysValues[438], 5.0, kMm);
    // After the orientation measurements written at start: the two base points.
    const auto base = recordsOf<FSMeasurementC>();
    ASSERT_GE(base.size(), 2u);
    const std::size_t measurementCount = base.size();
    EXPECT_STREQ(base[measurementCount - 2].getPointId(), "P1");
    EXPECT_STREQ(base[measurementCount - 1].getPointId(), "P2");

    // A design point at along 3, offset 1 of the line; the prism 0.1 m beyond it on the line of sight.
    enter(CnsLayoutDlgC::kAlong, "3");
    enter(CnsLayoutDlgC::kOffset, "1");
    enter(CnsLayoutDlgC::kHeight, "0");
    EXPECT_NEAR(data().designN, 3.0, kMm);
    const double dE = 1.0 + 5.0, dN = 3.0 + 10.0, d = std::hypot(dE, dN);
    prismAt(1.0 + 0.1 * dE / d, 3.0 + 0.1 * dN / d, 0.25);
    data().layoutId = UIStringC("D1");
    fake.statuses[185] = 0;
    press(26);
    EXPECT_NEAR(data().longitudinal, 0.1, kMm);
    EXPECT_NEAR(data().lateral, 0.0, kMm);
    EXPECT_NEAR(data().heightDiff, 0.25, kMm);
    EXPECT_EQ(fake.statuses[185], 0);
    ASSERT_EQ(recordsOf<FSMeasurementC>().size(), measurementCount + 1);
    EXPECT_STREQ(recordsOf<FSMeasurementC>().back().getPointId(), "D1");
    EXPECT_TRUE(data().layoutId == UIStringC("D1"));

    // The as-built check of a point 2 m along and 0.5 m left of the line.
    pressSoftKey(CnsLayoutDlgC::kAsBuiltKey);
    ASSERT_EQ(topId(), CnsAsBuiltCheckDlgC::kDialogId);
    prismAt(-0.5, 2.0, 0.1);
    press(25);
    EXPECT_NEAR(data().asBuiltAlong, 2.0, kMm);
    EXPECT_NEAR(data().asBuiltOffset, -0.5, kMm);
    EXPECT_NEAR(data().asBuiltDh, 0.1, kMm);

    // The line shifted 1 m to the right; ESC in the shift goes to the as-built check.
    pressSoftKey(CnsAsBuiltCheckDlgC::kShiftKey);
    ASSERT_EQ(topId(), CnsShiftLineDlgC::kDialogId);
    enter(9661, "1");
    pressSoftKey(CnsShiftLineDlgC::kApplyKey);
    EXPECT_EQ(topId(), CnsAsBuiltCheckDlgC::kDialogId);
    EXPECT_NEAR(data().startE, 1.0, kMm);
    EXPECT_NEAR(data().endE, 1.0, kMm);
    pressSoftKey(CnsAsBuiltCheckDlgC::kShiftKey);
    press(kEsc);
    EXPECT_EQ(topId(), CnsAsBuiltCheckDlgC::kDialogId);

    // Leaving asks; the job system is set again with a station and an orientation record.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(topId(), CnsAsBuiltCheckDlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(boxes.count(9700), 2);
    EXPECT_EQ(root().topApplication(), host);
    EXPECT_EQ(recordsOf<FSStationC>().size(), stationCount + 1);
    // With no point typed the job system of the base line is the completed one, where the line runs North.
    EXPECT_NEAR(fake.sysValues[84], -5.0, kMm);
    EXPECT_NEAR(fake.sysValues[85], -10.0, kMm);

    // Started again, the stored base line is offered and taken.
    startConstruction();
    pressSoftKey(CnsStartDlgC::kStoredLineKey);
    EXPECT_EQ(topId(), CnsLayoutDlgC::kDialogId);
    EXPECT_NEAR(data().endRefN, 5.0, kMm);
}

TEST_F(ConstructionTest, PlausibilityWithTypedPointsAndEscapes)
{
    startConstruction();
    pressSoftKey(CnsStartDlgC::kNewLineKey);
    pressSoftKey(9530);
    ASSERT_EQ(topId(), CnsEnterStartPntEnhC::kDialogId);
    // Without coordinates the entry is refused.
    pressSoftKey(9568);
    EXPECT_EQ(boxes.count(6060), 1);
    enter(9562, "100");
    enter(9563, "200");
    pressSoftKey(9568);
    ASSERT_EQ(topId(), CnsMeasStartPntDlgC::kDialogId);
    EXPECT_TRUE(data().startEntered);
    // Recording before a distance is refused.
    pressSoftKey(9529);
    EXPECT_EQ(boxes.count(6080), 1);
    prismAt(10.0, 5.0, 0.2);
    press(26);
    ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    pressSoftKey(9550);
    ASSERT_EQ(topId(), CnsEnterEndPntEnhC::kDialogId);
    press(kEsc);
    ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    pressSoftKey(9550);
    enter(9582, "103");
    enter(9583, "204");
    pressSoftKey(9588);
    prismAt(13.0, 9.0, 0.7);
    press(26);
    ASSERT_EQ(topId(), CnsPlausibilityCheckDlgC::kDialogId);
    EXPECT_NEAR(data().givenLength, 5.0, kMm);
    EXPECT_NEAR(data().lengthDifference, 0.0, kMm);
    pressSoftKey(CnsPlausibilityCheckDlgC::kAcceptKey);
    EXPECT_EQ(topId(), CnsLayoutDlgC::kDialogId);
    EXPECT_NEAR(fake.sysValues[434], 100.0, kMm);
}

// The compensator page of the function menu, left by ESC, gives the end point's dialog back alone on the
// stack: it stood there twice before, and leaving the program then popped a dialog already deleted.
TEST_F(ConstructionTest, TheFunctionMenusCompensatorPageLeavesTheStatesDialogOnceOnTheStack)
{
    startConstruction();
    pressSoftKey(CnsStartDlgC::kNewLineKey);
    prismAt(10.0, 5.0, 0.2);
    press(ui_keys::kAll);
    ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    DialogAdgC* endPoint = top();

    press(ui_keys::kFnc);
    ASSERT_EQ(topId(), FncDlgC::kDialogId);
    pressSoftKey(4039);
    ASSERT_EQ(topId(), IsdCompensatorC::kDialogId);
    press(kEsc);
    EXPECT_EQ(top(), endPoint);
    EXPECT_EQ(construction->dialogCount(), 1);

    // ENH and back, then leaving asks and ends the program.
    pressSoftKey(9550);
    ASSERT_EQ(topId(), CnsEnterEndPntEnhC::kDialogId);
    EXPECT_EQ(construction->dialogCount(), 1);
    press(kEsc);
    ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host);
}

TEST_F(ConstructionTest, InvalidIdsShortLinesAndMissingStoredLine)
{
    for (unsigned short id = 434; id <= 439; ++id) {
        fake.sysValues[id] = 0.0;
    }
    startConstruction();
    pressSoftKey(CnsStartDlgC::kStoredLineKey);
    EXPECT_EQ(boxes.count(9720), 1);
    EXPECT_EQ(topId(), CnsStartDlgC::kDialogId);
    pressSoftKey(CnsStartDlgC::kNewLineKey);
    data().startId = UIStringC("A*");
    const int waits = fake.distanceWaits;
    press(26);
    EXPECT_EQ(boxes.count(9740), 1);
    EXPECT_EQ(fake.distanceWaits, waits);
    data().startId = UIStringC("A10");
    prismAt(10.0, 5.0, 0.2);
    press(26);
    ASSERT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    EXPECT_TRUE(data().endId == UIStringC("A11"));
    prismAt(10.003, 5.004, 0.2);
    press(26);
    EXPECT_EQ(boxes.count(9745), 1);
    EXPECT_EQ(topId(), CnsMeasEndPntDlgC::kDialogId);
    // ESC in the start dialog leaves at once; before, the instrument gets its station back.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host);
    EXPECT_NEAR(fake.sysValues[84], 1000.0, kMm);
    EXPECT_NEAR(fake.sysValues[88], 1.5, kMm);
}

TEST_F(ConstructionTest, FaceIIShowsTheWrongFaceBox)
{
    startConstruction();
    fake.statuses[170] = 1;
    measurementEvent();
    EXPECT_EQ(boxes.count(9750), 1);
    fake.statuses[170] = 0;
    measurementEvent();
    EXPECT_EQ(boxes.count(9750), 1);

    CnsWrongFaceDlgC box;
    CommandC* command = nullptr;
    MeasurementEvtC event;
    fake.statuses[170] = 1;
    box.handleEvent(&event, &command);
    EXPECT_EQ(command, nullptr);
    fake.statuses[170] = 0;
    box.handleEvent(&event, &command);
    delete command;
}

TEST_F(ConstructionTest, StartChecksOfJobStationAndOrientation)
{
    // No corrections record, then a job name with "*": neither is usable.
    EXPECT_FALSE(ConstructionApplC::isCurrentJobUsable());
    giveJobCorrections();
    EXPECT_TRUE(ConstructionApplC::isCurrentJobUsable());
    fake.sysTexts[913] = "J*B";
    EXPECT_FALSE(ConstructionApplC::isCurrentJobUsable());

    for (const auto& [recorded, current, match] :
         {std::tuple{6.28318, 0.00001, true}, {6.28317, 0.00001, false}, {1.0, 1.000019, true}, {1.0, 1.000021, false}}) {
        EXPECT_EQ(ConstructionApplC::orientationMatches(recorded, current), match) << recorded << " " << current;
    }

    FSStationC station;
    station.setJobName("JOB1");
    station.setStationNr("ST1");
    station.setEast(1000.00004);
    station.setNorth(2000.0);
    station.setHeight(HUGE_VAL);
    station.setInstrumentHeight(1.5);
    ASSERT_TRUE(station.store());
    EXPECT_TRUE(ConstructionApplC::matchesLastStation("JOB1", "ST1"));
    EXPECT_FALSE(ConstructionApplC::matchesLastStation("JOB1", "ST2"));
    fake.sysValues[88] = 1.50006;
    EXPECT_FALSE(ConstructionApplC::matchesLastStation("JOB1", "ST1"));
}

} // namespace
