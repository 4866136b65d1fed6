// The area program driven by keys over the scripted instrument: the begin
// panel, corners measured and recorded, the result recorded (or not, while
// records go to the interface), the volume from a typed height difference,
// a plane measured and the area on it, and ESC's question.
#include <gtest/gtest.h>

#include <cmath>

#include "MeasureTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/AreVolumeDlgC.h"
#include "programs/measure/Area1DlgC.h"
#include "programs/measure/Area2DlgC.h"
#include "programs/measure/Area3DMeasDlgC.h"
#include "programs/measure/AreaC.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace measuretest;

// Drives the area program by soft keys while the fake instrument supplies the coordinates of each
// corner. SetUp() takes the program through its begin panel, so each test starts in the measuring
// dialog with no corners. From there the tests go on to the result, volume and plane dialogs,
// which work on the one AreaDataC that the program holds, and check both that data and the records
// stored in the job. Answers to message boxes are set before the key that raises the box, because
// the box is answered while the key is being handled.
class AreaProgram : public MeasureTest {
protected:
    AreaC* program = nullptr;
    void SetUp() override
    {
        // The base fixture is set up first; the point id and the program started below build on
        // its fake instrument.
        MeasureTest::SetUp();
        fake.sysTexts[11] = "1";
        program = start(new AreaC());
        ASSERT_EQ(topId(), InitDlgC::kDialogId);
        ASSERT_TRUE(pressShownSoftKey(InitDlgC::kSoftkeysId, InitDlgC::kStartKeyId));
        ASSERT_EQ(topId(), Area1DlgC::kDialogId);
    }
    // The parameter hides the member of the same name: here program is an application id, 104 for
    // the area program, and not the running AreaC.
    std::size_t measurementsOf(int program)
    {
        std::size_t count = 0;
        for (const FSMeasurementC& m : recordsInJob<FSMeasurementC>()) {
            // Not the orientation's record of the station.
            count += m.getApplicationId() == program && m.getDistanceFlag() ? 1 : 0;
        }
        return count;
    }
    // The key must be on the bar now shown, or the helper fails. The coordinates are set before
    // the press because the press takes the measurement; the distances stay the same for every
    // corner, as the area comes from entries 81 to 83.
    void measureCorner(std::int16_t dialogBar, std::int16_t key, double east, double north, double height)
    {
        fake.measured = {{31, 10.0}, {32, 10.0}, {33, 0.0}, {81, east}, {82, north}, {83, height}};
        ASSERT_TRUE(pressShownSoftKey(dialogBar, key));
    }
};

TEST_F(AreaProgram, CornersMeasuredGiveTheAreaRecordedWithTheResult)
{
    measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, 1000.0, 2000.0, 100.0);
    measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, 1000.0, 2010.0, 100.0);
    // The result is asked for too early on purpose: the box appears, the dialog stays and the two
    // corners are kept, so two more complete the square.
    ASSERT_TRUE(pressShownSoftKey(Area1DlgC::kSoftkeys, Area1DlgC::kResultKey));
    EXPECT_EQ(boxes.count(4990), 1) << "two corners are not enough";
    EXPECT_EQ(topId(), Area1DlgC::kDialogId);
    measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, 1010.0, 2010.0, 100.0);
    measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, 1010.0, 2000.0, 100.0);
    EXPECT_EQ(program->getData().getPointCount(), 4);
    // Each corner was stored as it was measured, before any result was asked for.
    EXPECT_EQ(measurementsOf(104), 4u);
    expectPicture("area_measuring.txt");

    ASSERT_TRUE(pressShownSoftKey(Area1DlgC::kSoftkeys, Area1DlgC::kResultKey));
    ASSERT_EQ(topId(), Area2DlgC::kDialogId);
    EXPECT_EQ(boxes.count(4975), 1);
    expectPicture("area_results.txt");
    auto areas = recordsInJob<FSAreaResultC>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].getApplicationId(), 104);
    EXPECT_EQ(areas[0].getNumOfPoints(), 4);
    // A 10 m square walked clockwise, so the area is +100; the second value is its perimeter, 40.
    EXPECT_NEAR(areas[0].getArea(), 100.0, 1e-6);
    EXPECT_NEAR(areas[0].getValue2(), 40.0, 1e-6);
    EXPECT_EQ(areas[0].getValue4(), HUGE_VAL) << "no plane";

    // The same list again, with records going to the interface: nothing is stored, the results still show.
    ASSERT_TRUE(pressShownSoftKey(Area2DlgC::kSoftkeys, Area2DlgC::kContinueKey));
    ASSERT_EQ(topId(), Area1DlgC::kDialogId);
    // Sends records to the interface instead of the job. The count of area results below therefore
    // stays at the 1 from the first pass.
    fake.statuses[76] = 1;
    ASSERT_TRUE(pressShownSoftKey(Area1DlgC::kSoftkeys, Area1DlgC::kResultKey));
    EXPECT_EQ(topId(), Area2DlgC::kDialogId);
    EXPECT_EQ(recordsInJob<FSAreaResultC>().size(), 1u);
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);

    // EXIT asks; no keeps the results, yes goes back to the begin panel with the list cleared.
    boxes.answers = {0};
    // The leave key and ESC put the same question; one is tried with the answer no, the other with
    // yes.
    ASSERT_TRUE(pressShownSoftKey(Area2DlgC::kSoftkeys, Area2DlgC::kLeaveKey));
    EXPECT_EQ(topId(), Area2DlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_EQ(program->getData().getPointCount(), 0);
}

TEST_F(AreaProgram, TheVolumeAndThePlane)
{
    // The same clockwise 10 m square, all corners at height 100, so the slope tested later can
    // come from the plane points alone.
    for (const auto& [east, north] : {std::pair{1000.0, 2000.0}, {1000.0, 2010.0}, {1010.0, 2010.0}, {1010.0, 2000.0}}) {
        measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, east, north, 100.0);
    }
    ASSERT_TRUE(pressShownSoftKey(Area1DlgC::kSoftkeys, Area1DlgC::kVolumeKey));
    ASSERT_EQ(topId(), AreVolumeDlgC::kDialogId);
    auto* volume = dynamic_cast<AreVolumeDlgC*>(top());
    // The area is there at once from the four corners, while the volume has to wait for a height
    // difference.
    EXPECT_FALSE(volume->getAreaText().isEmpty());
    EXPECT_TRUE(volume->getVolumeText().isEmpty()) << "no height difference yet";
    type("3");
    press(15);
    EXPECT_EQ(program->getData().getHeightDifference(), 3.0);
    // 100 m² times the typed 3 m.
    EXPECT_NEAR(program->getData().getVolume(), 300.0, 1e-9);
    EXPECT_FALSE(volume->getVolumeText().isEmpty());
    press(kEsc);
    ASSERT_EQ(topId(), Area1DlgC::kDialogId);

    // A plane rising 1 m per metre of East under the 10 m square.
    ASSERT_TRUE(pressShownSoftKey(Area1DlgC::kSoftkeys, Area1DlgC::kPlaneKey));
    ASSERT_EQ(topId(), Area3DMeasDlgC::kDialogId);
    // The counter names the point to be measured next, not the number already taken.
    EXPECT_EQ(dynamic_cast<Area3DMeasDlgC*>(top())->getCounterText(), UIStringC("1/3"));
    measureCorner(AreaPointDlgC::kSoftkeys, AreaPointDlgC::kMeasureAndRecordKey, 1000.0, 2000.0, 100.0);
    EXPECT_EQ(dynamic_cast<Area3DMeasDlgC*>(top())->getCounterText(), UIStringC("2/3"));
    // 10 m further East and 10 m higher; the other two points are level, so the plane rises along
    // East only.
    measureCorner(AreaPointDlgC::kSoftkeys, AreaPointDlgC::kMeasureAndRecordKey, 1010.0, 2000.0, 110.0);
    measureCorner(AreaPointDlgC::kSoftkeys, AreaPointDlgC::kMeasureAndRecordKey, 1000.0, 2010.0, 100.0);
    ASSERT_EQ(topId(), Area1DlgC::kDialogId) << "the third point completes the plane";
    // The slope of 1 stretches the area by sqrt(2), to about 141.42.
    EXPECT_NEAR(program->getData().getAreaOnPlane(), 100.0 * std::sqrt(2.0), 1e-6);
    // The 3 m typed in the volume dialog still holds, which gives about 424.26.
    EXPECT_NEAR(program->getData().getVolumeOnPlane(), 300.0 * std::sqrt(2.0), 1e-6);
    // Four corners and three plane points.
    EXPECT_EQ(measurementsOf(104), 7u) << "the plane points are measurements of the job too";
}

TEST_F(AreaProgram, EscWithoutPointsAsksOnceAndNoKeepsTheDialog)
{
    boxes.answers = {0};
    press(kEsc);
    // The question comes even with an empty list. The box count runs on through the test, so the
    // second ESC brings it to 2.
    EXPECT_EQ(boxes.count(6580), 1);
    EXPECT_EQ(topId(), Area1DlgC::kDialogId);
    measureCorner(Area1DlgC::kSoftkeys, Area1DlgC::kMeasureAndRecordKey, 1000.0, 2000.0, 100.0);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(boxes.count(6580), 2) << "with a point the program asks";
    // Yes leads back to the begin panel, not out of the program.
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
}

} // namespace
