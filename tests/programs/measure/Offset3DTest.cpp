// The 3D offset: the limit of each offset, the values and statuses that
// confirming writes, ESC leaving everything as it was, and the not-active
// notice for callers outside the list.
#include <gtest/gtest.h>

#include "MeasureTestSupport.h"
#include "programs/measure/O3dApplC.h"
#include "programs/measure/O3dEntryDlgC.h"
#include "programs/measure/O3dMessageBoxes.h"

namespace {

using namespace measuretest;

// Every test starts from stored offsets of 0.5 along, -0.25 across and 1.0 in value 572, all
// nonzero so that a reset to zero shows up.
class Offset3D : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        fake.sysValues[570] = 0.5;
        fake.sysValues[571] = -0.25;
        fake.sysValues[572] = 1.0;
    }
    // Null while another dialog is on top, so check topId() before using the result.
    O3dEntryDlgC* entry() { return dynamic_cast<O3dEntryDlgC*>(top()); }
};

TEST_F(Offset3D, EachOffsetIsKeptWithinAHundredMetresEitherWay)
{
    const struct {
        double value;
        bool kept;
    } cases[] = {{100.0, true}, {-100.0, true}, {0.0, true}, {100.001, false}, {-100.001, false}};
    for (const auto& c : cases) {
        double value = c.value;
        // 3.0 differs from every case, which tells a restored value from a kept one: 100.001 comes
        // back as 3.0, while 100.0 also becomes the new last value.
        double last = 3.0;
        boxes.shown.clear();
        // The beep counter runs on across the cases, so only its increase is compared.
        const int alarms = fake.alarmBeeps;
        EXPECT_EQ(O3dEntryDlgC::checkLimit(value, last), c.kept) << c.value;
        EXPECT_EQ(value, c.kept ? c.value : 3.0) << "the last accepted value comes back";
        EXPECT_EQ(last, c.kept ? c.value : 3.0);
        EXPECT_EQ(boxes.shown, c.kept ? std::vector<int>{} : std::vector<int>{O3dOverLimDlgC::kDialogId});
        EXPECT_EQ(fake.alarmBeeps - alarms, c.kept ? 0 : 1);
    }
}

TEST_F(Offset3D, ConfirmingWritesTheOffsetsAndTheirMode)
{
    fake.statuses[214] = 2;
    auto* program = start(new O3dApplC(100));
    ASSERT_EQ(topId(), O3dEntryDlgC::kDialogId);
    EXPECT_EQ(entry()->getAlong(), 0.5);
    EXPECT_EQ(entry()->getAcross(), -0.25);
    EXPECT_EQ(entry()->getModeList().getSelectedIndex(), 1) << "mode 2 is kept: until changed";
    expectPicture("offset3d_entry.txt");

    // RESET and ESC: nothing written.
    ASSERT_TRUE(pressSoftKey(O3dEntryDlgC::kSoftkeys, O3dEntryDlgC::kResetKey));
    // RESET clears the dialog's copy only; value 570 still holds 0.5 after ESC.
    EXPECT_EQ(entry()->getAlong(), 0.0);
    press(kEsc);
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(fake.sysValues[570], 0.5);
    EXPECT_EQ(fake.statuses[168], 0);

    // Starting from mode 0, which selects the first entry, makes the 1 found after confirming
    // proof of a write.
    fake.statuses[214] = 0;
    start(new O3dApplC(104));
    EXPECT_EQ(entry()->getModeList().getSelectedIndex(), 0);
    ASSERT_TRUE(pressSoftKey(O3dEntryDlgC::kSoftkeys, O3dEntryDlgC::kConfirmKey));
    EXPECT_EQ(dynamic_cast<O3dApplC*>(topApplication()), nullptr);
    EXPECT_EQ(fake.statuses[214], 1) << "the next record only";
    EXPECT_EQ(fake.statuses[168], 1);
    // The second dialog loaded the stored offsets afresh, so confirming writes 0.5 and not the
    // abandoned zero.
    EXPECT_EQ(fake.sysValues[570], 0.5);
    EXPECT_EQ(fake.sysValues[571], -0.25);
    EXPECT_EQ(fake.sysValues[572], 1.0);
    EXPECT_EQ(fake.sysValues[87], 1.6);
}

TEST_F(Offset3D, CallersOutsideTheListGetOnlyTheNotice)
{
    auto* program = start(new O3dApplC(O3dApplC::kProgramId));
    ASSERT_EQ(topId(), 5430);
    auto* notice = dynamic_cast<MsgBoxAdgC*>(top());
    ASSERT_NE(notice, nullptr);
    // The test delivers the notice's own timer event instead of waiting; the program ends with the
    // notice.
    pass(TimerEvtC(notice->getAutoCloseTimer().getId()));
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(fake.statuses[168], 0);
}

} // namespace
