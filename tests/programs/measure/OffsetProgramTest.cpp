// The offset program's method menu: the hidden point handed over with the
// offset program as its caller and the menu shown again after it, and the
// question before the program ends.
#include <gtest/gtest.h>

#include "MeasureTestSupport.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/measure/HipDialogs.h"

namespace {

using namespace measuretest;

class OffsetProgram : public MeasureTest {
protected:
    ChineseOffsetMeasureApplC* program = nullptr;
    void SetUp() override
    {
        MeasureTest::SetUp();
        program = start(new ChineseOffsetMeasureApplC());
        ASSERT_EQ(topId(), SelectMethodDlgC::kDialogId);
    }
};

TEST_F(OffsetProgram, HiddenPointMethodCallsTheProgramAndComesBackToTheMenu)
{
    expectPicture("offset_methods.txt");
    ASSERT_TRUE(pressSoftKey(SelectMethodDlgC::kSoftkeys, SelectMethodDlgC::kHiddenPointKey));
    ASSERT_NE(dynamic_cast<HiddenPointApplC*>(topApplication()), nullptr);
    EXPECT_EQ(topId(), HipMeasDlgC::kFirstDialogId);
    EXPECT_TRUE(HiddenPointApplC::calledFromOffset());

    press(kEsc);
    ASSERT_EQ(topApplication(), program);
    EXPECT_EQ(topId(), SelectMethodDlgC::kDialogId);
    EXPECT_FALSE(HiddenPointApplC::calledFromOffset());
}

TEST_F(OffsetProgram, EscAsksBeforeTheProgramEnds)
{
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 1);
    ASSERT_EQ(topApplication(), program);
    EXPECT_EQ(topId(), SelectMethodDlgC::kDialogId);

    boxes.answers = {1};
    press(kEsc);
    EXPECT_NE(topApplication(), program);
}

} // namespace
