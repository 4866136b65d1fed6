// The missing line: the line between two points against hand-computed
// bearings, distances and grades; which end points go with which start; and
// the program driven by keys: the method, a start and an end measured, the
// line stored as a tie distance also while records go to the interface, the
// next point of each method.
#include <gtest/gtest.h>

#include <cmath>

#include "MeasureTestSupport.h"
#include "appsvc/GradeText.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/MlnApplC.h"
#include "programs/measure/MlnDataC.h"
#include "programs/measure/MlnMeasDialogs.h"
#include "programs/measure/MlnResultDialogs.h"
#include "programs/measure/MlnSelectDlgC.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace measuretest;

constexpr double kPi = 3.141592653589793;

// The line's computation reads the scale corrections from the instrument's values, so even the
// tests of the bare data need the fixture. It sets both to 0, which makes grid and ground
// distances equal.
class MissingLine : public MeasureTest {};

TEST_F(MissingLine, TheLineBetweenTwoPoints)
{
    // The offsets are added to a start at E 100, N 200, H 10. Bearings run clockwise from north
    // within a full turn, so due west is 1.5 pi and not -0.5 pi. The grade is the rise over the
    // horizontal distance: -1 / 20 gives -5.0%, 15 / 5 still prints as +300.0%, and 20 / 5 gives
    // dashes. In the last case the points are 2.8 mm apart in the plan and count as one: even the
    // 1 mm of rise becomes 0.
    const struct {
        const char* what;
        double dE, dN, dH;
        double bearing, horizontal, slope, rise;
        const char* grade;
    } cases[] = {
        {"due south", 0.0, -10.0, 0.0, kPi, 10.0, 10.0, 0.0, "+0.0%"},
        {"due west, falling 5 %", -20.0, 0.0, -1.0, 1.5 * kPi, 20.0, std::hypot(20.0, 1.0), -1.0, "-5.0%"},
        {"300 %", 3.0, 4.0, 15.0, std::atan2(3.0, 4.0), 5.0, std::hypot(5.0, 15.0), 15.0, "+300.0%"},
        {"400 %", 3.0, 4.0, 20.0, std::atan2(3.0, 4.0), 5.0, std::hypot(5.0, 20.0), 20.0, "--.-%"},
        {"one above the other", 0.0, 0.0, 2.0, 0.0, 0.0, 2.0, 2.0, "--.-%"},
        {"closer than 3 mm", 0.002, -0.002, 0.001, 0.0, 0.0, 0.0, 0.0, "--.-%"},
    };
    for (const auto& c : cases) {
        MlnDataC data;
        FSRecordKeyT none;
        ASSERT_TRUE(data.setPoint(MlnDataC::kStart, UIStringC("A"), 100.0, 200.0, 10.0, false, none));
        ASSERT_TRUE(data.setPoint(MlnDataC::kEnd, UIStringC("B"), 100.0 + c.dE, 200.0 + c.dN, 10.0 + c.dH, false, none));
        // Points above each other or at the same place are results too, not failures: compute()
        // returns true and the bearing is set to 0.
        ASSERT_TRUE(data.compute()) << c.what;
        EXPECT_NEAR(data.bearing, c.bearing, 1e-12) << c.what;
        EXPECT_NEAR(data.horizontalDistance, c.horizontal, 1e-9) << c.what;
        EXPECT_NEAR(data.slopeDistance, c.slope, 1e-9) << c.what;
        EXPECT_NEAR(data.heightDifference, c.rise, 1e-9) << c.what;
        UIStringC grade;
        // The grade is formatted from the computed distances, so a horizontal distance of 0
        // reaches this call and must give dashes instead of a division.
        formatGradePercent(data.horizontalDistance, data.heightDifference, grade);
        EXPECT_EQ(grade, UIStringC(c.grade)) << c.what;
    }
    // The points' coordinates are grid coordinates: under a scale of 1.0001 their 100.01 m are the scaled
    // distance already, and 100 m on the ground, which the slope distance is formed with.
    fake.sysValues[523] = -20.0;
    // The two corrections are added: -20 + 120 = 100 ppm, a scale of 1.0001. Multiplying the two
    // factors would give 1.0000999976 and put the ground distance off by 0.24 micrometres, more
    // than the 1e-9 m allowed below.
    fake.sysValues[524] = 120.0;
    MlnDataC data;
    FSRecordKeyT none;
    data.setPoint(MlnDataC::kStart, UIStringC("A"), 0.0, 0.0, 0.0, false, none);
    data.setPoint(MlnDataC::kEnd, UIStringC("B"), 0.0, 100.01, 2.0, false, none);
    ASSERT_TRUE(data.compute());
    EXPECT_NEAR(data.scaledHorizontalDistance, 100.01, 1e-9);
    // 100.01 / 1.0001 = 100.0. The scale is taken out of the coordinates' distance, not applied to
    // it a second time.
    EXPECT_NEAR(data.horizontalDistance, 100.0, 1e-9);
    EXPECT_NEAR(data.slopeDistance, std::hypot(100.0, 2.0), 1e-9);
}

// A relative height counts from its station, so a difference of heights has a meaning when both
// are absolute or both hang on the same station. The record key tells the stations apart, here by
// the words 5 and 9.
TEST_F(MissingLine, AnEndPointMustMatchTheKindOfTheStartHeight)
{
    FSRecordKeyT station;
    station.word = 5;
    station.type = 2;
    FSRecordKeyT otherStation;
    otherStation.word = 9;
    otherStation.type = 2;
    FSRecordKeyT none;
    const struct {
        const char* what;
        bool startRelative;
        FSRecordKeyT startKey;
        bool endRelative;
        FSRecordKeyT endKey;
        bool usable;
    } cases[] = {{"both absolute", false, none, false, none, true},
                 {"absolute and relative", false, none, true, station, false},
                 {"relative and absolute", true, station, false, none, false},
                 {"relative from one station", true, station, true, station, true},
                 {"relative from two stations", true, station, true, otherStation, false}};
    for (const auto& c : cases) {
        MlnDataC data;
        data.setPoint(MlnDataC::kStart, UIStringC("A"), 0.0, 0.0, 1.0, c.startRelative, c.startKey);
        // The end is judged against the start held, so the start has to be set first. The return
        // value is how a dialog learns that a point cannot be used.
        EXPECT_EQ(data.setPoint(MlnDataC::kEnd, UIStringC("B"), 5.0, 5.0, 2.0, c.endRelative, c.endKey), c.usable)
            << c.what;
    }
    MlnDataC data;
    // A relative height with a default key names no station to count from, so it is refused
    // already as a start, before there is an end to compare it with.
    EXPECT_FALSE(data.setPoint(MlnDataC::kStart, UIStringC("A"), 0.0, 0.0, 1.0, true, none)) << "no station";
    EXPECT_FALSE(data.setPoint(MlnDataC::kStart, UIStringC(""), 0.0, 0.0, 1.0, false, none)) << "no id";
}

// Takes the program through its opening dialog to the choice of method, where each test begins.
// The first point is to get the id 10, and the later ones count on from there.
class MissingLineProgram : public MeasureTest {
protected:
    MlnApplC* program = nullptr;
    void SetUp() override
    {
        MeasureTest::SetUp();
        fake.sysTexts[11] = "10";
        program = start(new MlnApplC());
        ASSERT_EQ(topId(), InitDlgC::kDialogId);
        ASSERT_TRUE(pressSoftKey(InitDlgC::kSoftkeysId, InitDlgC::kStartKeyId));
        ASSERT_EQ(topId(), MlnSelectDlgC::kDialogId);
    }
    // DIST, then SET takes the point from the distance held.
    void takePoint(double east, double north, double height)
    {
        fake.measured = {{31, 10.0}, {32, 10.0}, {33, 0.5}, {81, east}, {82, north}, {83, height}};
        // Read once before the keys, because SET may bring up the next dialog. The bar and its
        // functions are numbered from the dialog's id, which lets one helper serve the start and
        // end dialogs of both methods.
        const std::int16_t dialog = topId();
        // A failed assertion leaves this helper but not the test that called it, so the tests
        // check the dialog or the records afterwards.
        ASSERT_TRUE(pressShownSoftKey(static_cast<std::int16_t>(dialog + MlnMeasBaseDlgC::kSoftkeys),
                                      static_cast<std::int16_t>(dialog + MlnMeasBaseDlgC::kMeasureKey)));
        ASSERT_TRUE(pressShownSoftKey(static_cast<std::int16_t>(dialog + MlnMeasBaseDlgC::kSoftkeys),
                                      static_cast<std::int16_t>(dialog + MlnMeasBaseDlgC::kTakeHeldKey)));
    }
};

TEST_F(MissingLineProgram, PolygonalLinesAreStoredWhateverTheRecordingTarget)
{
    ASSERT_TRUE(pressSoftKey(MlnSelectDlgC::kSoftkeys, MlnSelectDlgC::kPolygonalKey));
    ASSERT_EQ(topId(), MlnMeasPolygonal1DlgC::kDialogId);
    takePoint(1000.0, 2000.0, 100.0);
    ASSERT_EQ(topId(), MlnMeasPolygonal2DlgC::kDialogId);
    EXPECT_EQ(dynamic_cast<MlnMeasBaseDlgC*>(top())->getEndId(), UIStringC("11"));
    takePoint(1003.0, 2004.0, 101.0);
    ASSERT_EQ(topId(), MlnPolyResultDlgC::kDialogId);
    EXPECT_EQ(boxes.count(4770), 1);
    expectPicture("missing_line_result.txt");
    auto lines = recordsInJob<FSTieDistanceResultC>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0].getPointId1(), "10");
    EXPECT_STREQ(lines[0].getPointId2(), "11");
    // From 1000, 2000, 100 to 1003, 2004, 101: 3 m east and 4 m north make 5 m, with a rise of 1
    // m.
    EXPECT_NEAR(lines[0].getHorizontalDistance(), 5.0, 1e-9);
    EXPECT_NEAR(lines[0].getHeightDifference(), 1.0, 1e-9);
    EXPECT_NEAR(lines[0].getAzimuth(), std::atan2(3.0, 4.0), 1e-12);
    EXPECT_EQ(lines[0].getApplicationId(), 108);

    // The next point starts at the last end; with records to the interface the line is still stored.
    fake.statuses[76] = 1;
    // The bar's id is formed from the result dialog's own id, while the key's constant is used as
    // it stands.
    ASSERT_TRUE(pressSoftKey(static_cast<std::int16_t>(MlnPolyResultDlgC::kDialogId + MlnResultBaseDlgC::kSoftkeys),
                             MlnPolyResultDlgC::kNextPointKey));
    // The start's dialog is skipped: the line's last end, 11, has moved to the start, and the next
    // id, 12, is offered for the new end.
    ASSERT_EQ(topId(), MlnMeasPolygonal2DlgC::kDialogId);
    EXPECT_EQ(dynamic_cast<MlnMeasBaseDlgC*>(top())->getStartId(), UIStringC("11"));
    EXPECT_EQ(dynamic_cast<MlnMeasBaseDlgC*>(top())->getEndId(), UIStringC("12"));
    takePoint(1003.0, 1994.0, 101.0);
    lines = recordsInJob<FSTieDistanceResultC>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[1].getPointId1(), "11");
    // From the moved start at N 2004 the new end at N 1994 lies due south, which gives pi. From
    // the first start at 1000, 2000 the azimuth would be about 2.68.
    EXPECT_NEAR(lines[1].getAzimuth(), kPi, 1e-12);
}

TEST_F(MissingLineProgram, RadialLinesKeepTheirStartAndEscAsksFirst)
{
    ASSERT_TRUE(pressSoftKey(MlnSelectDlgC::kSoftkeys, MlnSelectDlgC::kRadialKey));
    ASSERT_EQ(topId(), MlnMeasRadial1DlgC::kDialogId);
    takePoint(1000.0, 2000.0, 100.0);
    takePoint(1000.0, 2010.0, 100.0);
    ASSERT_EQ(topId(), MlnRadialResultDlgC::kDialogId);
    ASSERT_TRUE(pressSoftKey(static_cast<std::int16_t>(MlnRadialResultDlgC::kDialogId + MlnResultBaseDlgC::kSoftkeys),
                             MlnRadialResultDlgC::kNextPointKey));
    ASSERT_EQ(topId(), MlnMeasRadial2DlgC::kDialogId);
    EXPECT_EQ(dynamic_cast<MlnMeasBaseDlgC*>(top())->getStartId(), UIStringC("10"));
    EXPECT_EQ(dynamic_cast<MlnMeasBaseDlgC*>(top())->getEndId(), UIStringC("12")) << "the last end's successor";
    // Seen from the kept start at 1000, 2000 this point lies due east, 0.5 pi. Had the start moved
    // to the last end at N 2010, as in the polygonal method, the azimuth would be 0.75 pi.
    takePoint(1010.0, 2000.0, 100.0);
    const auto lines = recordsInJob<FSTieDistanceResultC>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[1].getPointId1(), "10");
    EXPECT_NEAR(lines[1].getAzimuth(), 0.5 * kPi, 1e-12);

    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(topId(), MlnRadialResultDlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    // Yes leads back to the program's opening dialog, past the choice of method.
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
}

} // namespace
