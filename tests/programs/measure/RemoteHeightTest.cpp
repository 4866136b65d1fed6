// The remote height driven by keys over the scripted instrument: the
// reference with its reflector and the remote point above it, the reference
// without reflector and the base aimed at with angles, the reflector height
// of 0 while aiming without reflector, and the result record.
#include <gtest/gtest.h>

#include "MeasureTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/RehApplC.h"
#include "programs/measure/RehRefPtDialogs.h"
#include "programs/measure/RehRemPtDlgC.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace measuretest;

class RemoteHeight : public MeasureTest {
protected:
    RehApplC* program = nullptr;
    void SetUp() override
    {
        MeasureTest::SetUp();
        fake.sysTexts[11] = "20";
        fake.sysValues[87] = 1.5;
        program = start(new RehApplC());
        ASSERT_EQ(topId(), InitDlgC::kDialogId);
        ASSERT_TRUE(pressSoftKey(InitDlgC::kSoftkeysId, InitDlgC::kStartKeyId));
        ASSERT_EQ(topId(), RehRefPtDlg1C::kDialogId);
    }
    // A distance measured: the latched values, and the current ones alike.
    void measure(double rise, double east, double north, double height)
    {
        fake.measured = {{31, 30.0}, {32, 30.0}, {33, rise}, {81, east}, {82, north}, {83, height}};
    }
    // The telescope turned to a point: the current values only.
    void turnTo(double rise, double east, double north, double height)
    {
        fake.sysValues[33] = rise;
        fake.sysValues[81] = east;
        fake.sysValues[82] = north;
        fake.sysValues[83] = height;
        measurementEvent();
    }
    RehRemPtDlgC* remote() { return dynamic_cast<RehRemPtDlgC*>(top()); }
};

TEST_F(RemoteHeight, TheReflectorOnTheBase)
{
    measure(2.0, 1000.0, 2030.0, 101.0);
    ASSERT_TRUE(pressShownSoftKey(RehRefPtDlg1C::kSoftkeys, RehRefPtDlg1C::kMeasureKey));
    ASSERT_TRUE(pressShownSoftKey(RehRefPtDlg1C::kSoftkeys, RehRefPtDlg1C::kRecordKey));
    ASSERT_EQ(topId(), RehRemPtDlgC::kDialogId);
    // The prism 2.0 above the telescope on a reflector of 1.5: the base half a metre above the telescope.
    EXPECT_EQ(program->getReferenceHeight(), 0.5) << "the rise of the aim less the reflector height";
    EXPECT_EQ(fake.sysValues[87], 0.0) << "aiming without reflector";

    turnTo(14.0, 1000.0, 2030.2, 113.0);
    EXPECT_NEAR(remote()->getHeightDifference(), 13.5, 1e-12);
    EXPECT_NEAR(remote()->getNorthOffset(), 0.2, 1e-9);
    expectPicture("remote_height.txt");
    ASSERT_TRUE(pressShownSoftKey(RehRemPtDlgC::kSoftkeys, RehRemPtDlgC::kRecordKey));
    EXPECT_EQ(boxes.count(5300), 1);
    const auto results = recordsInJob<FSRemoteHeightResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId1(), "20");
    EXPECT_STREQ(results[0].getPointId2(), "21");
    EXPECT_NEAR(results[0].getDeltaHeight(), 13.5, 1e-12);
    EXPECT_EQ(results[0].getNorth(), 2030.0) << "the base under the reflector";
    EXPECT_EQ(results[0].getApplicationId(), 109);
    EXPECT_EQ(remote()->getRemoteId(), UIStringC("22")) << "the next point proposed";

    // Records to the interface: the measurement goes out, no result is stored.
    fake.statuses[76] = 1;
    ASSERT_TRUE(pressShownSoftKey(RehRemPtDlgC::kSoftkeys, RehRemPtDlgC::kRecordKey));
    EXPECT_EQ(recordsInJob<FSRemoteHeightResultC>().size(), 1u);
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);

    // Left, the reflector height comes back.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 1.5);
}

TEST_F(RemoteHeight, TheBaseAimedAtWithAngles)
{
    ASSERT_TRUE(pressShownSoftKey(RehRefPtDlg1C::kSoftkeys, RehRefPtDlg1C::kWithoutReflectorKey));
    ASSERT_EQ(topId(), RehRefPtDlg2C::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 0.0);
    measure(2.0, 1000.0, 2030.0, 102.0);
    ASSERT_TRUE(pressShownSoftKey(RehRefPtDlg2C::kSoftkeys, RehRefPtDlg2C::kMeasureKey));
    ASSERT_TRUE(pressShownSoftKey(RehRefPtDlg2C::kSoftkeys, RehRefPtDlg2C::kRecordKey));
    ASSERT_EQ(topId(), RehBasePtDlgC::kDialogId);
    EXPECT_EQ(program->getReferenceHeight(), 2.0);
    EXPECT_EQ(fake.sysValues[87], 0.0);

    turnTo(-0.5, 1000.0, 2030.0, 99.5);
    EXPECT_EQ(dynamic_cast<RehBasePtDlgC*>(top())->getDifference(), 2.5);
    ASSERT_TRUE(pressShownSoftKey(RehBasePtDlgC::kSoftkeys, RehBasePtDlgC::kTakeBaseKey));
    ASSERT_EQ(topId(), RehRemPtDlgC::kDialogId);
    // The reference's measurement now carries the height of its aim above the base.
    const auto measurements = recordsInJob<FSMeasurementC>();
    ASSERT_FALSE(measurements.empty());
    EXPECT_STREQ(measurements.back().getPointId(), "20");
    EXPECT_EQ(measurements.back().getTargetHeight(), 2.5);

    turnTo(9.5, 1000.0, 2030.0, 112.0);
    EXPECT_NEAR(remote()->getHeightDifference(), 10.0, 1e-12) << "above the base, whatever the reference";
}

} // namespace
