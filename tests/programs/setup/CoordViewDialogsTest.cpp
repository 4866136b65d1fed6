// The coordinate views pushed over a measuring dialog: ESC, ENTER and the
// soft key close them, commands of their kind from elsewhere are swallowed,
// the free-station view shows its program's target live, the height-transfer
// view only the point its program's last search found (letter case counts).
#include <gtest/gtest.h>

#include "SetupDialogSupport.h"
#include "programs/setup/CoordViewDlgC.h"
#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/HeightTransferModelC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

// The measuring dialog under the view.
class UnderDlgC : public UserDialogAdgC {
public:
    UnderDlgC() : UserDialogAdgC(2990, 0) {}
    int open() override { return openOrShowEmpty(*this); }
};

class CoordViewDialogs : public SetupDialogTest {
protected:
    // The view pushed over a measuring dialog of a program.
    void openOver(CoordViewDlgC* view)
    {
        auto* under = new UnderDlgC();
        start(new HostApplC(under));
        auto* push = new DlgCmdC(0);
        push->setRequest(view, DlgCmdC::Push);
        push->setApplication(topApplication());
        push->execute();
        delete push;
        ASSERT_EQ(top(), view);
        underDialog = under;
    }
    void fillTarget(HeightTransferModelC& model, const char* id)
    {
        model.targetId = UIStringC(id);
        model.targetCode = UIStringC("BOLT");
        model.targetPointEast = 1234.567;
        model.targetPointNorth = 2345.678;
        model.targetPointHeight = 101.234;
        model.timeStamp = DateTimeC(2026, 3, 14, 9, 26, 53);
    }

    DialogAdgC* underDialog = nullptr;
};

TEST_F(CoordViewDialogs, EscEnterAndTheSoftKeyCloseTheView)
{
    HeightTransferModelC model;
    fillTarget(model, "A1");
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        openOver(new HgtCoordViewDlgC(UIStringC("A1"), &model));
        if (way == 0) {
            expectPicture("HeightTransferCoordView.frame.txt");
            press(kEsc);
        } else if (way == 1) {
            press(kEnter);
        } else {
            ASSERT_TRUE(pressSoftKey(HgtCoordViewDlgC::kDialogId + CoordViewDlgC::kSoftkeysOffset,
                                     HgtCoordViewDlgC::kDialogId + CoordViewDlgC::kCloseKeyOffset));
        }
        EXPECT_EQ(top(), underDialog);
        appsvctest::shutDownRoot();
    }
}

TEST_F(CoordViewDialogs, TheHeightTransferViewShowsOnlyTheRequestedPoint)
{
    HeightTransferModelC model;
    fillTarget(model, "A1");
    auto* found = new HgtCoordViewDlgC(UIStringC("A1"), &model);
    openOver(found);
    EXPECT_TRUE(found->isValid());
    // The values are copied when the view became the top dialog.
    model.targetPointEast = 1.0;
    expectPicture("HeightTransferCoordView.frame.txt");
    appsvctest::shutDownRoot();

    auto* other = new HgtCoordViewDlgC(UIStringC("a1"), &model);
    openOver(other);
    expectPicture("HeightTransferCoordViewEmpty.frame.txt");

    // A close command that does not come from the bar is swallowed.
    CommandC* stray = new UserDlgCmdC(0, CoordViewDlgC::kCloseValue);
    stray->setTarget(other);
    other->handleCommand(&stray);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->getType(), CommandC::Nop);
    delete stray;
    EXPECT_EQ(top(), other);
}

TEST_F(CoordViewDialogs, TheFreeStationViewShowsItsProgramsTargetLive)
{
    FreeStationModelC model;
    model.targetId = UIStringC("FS7");
    model.targetCode = UIStringC("PILLAR");
    model.targetPointEast = 500.5;
    model.targetPointNorth = 600.25;
    model.targetPointHeight = 70.125;
    model.timeStamp = DateTimeC(2026, 1, 2, 3, 4, 5);
    auto* view = new FstCoordViewDlgC(model);
    openOver(view);
    expectPicture("FreeStationCoordView.frame.txt");
    model.targetPointEast = 501.75;
    model.targetPointNorth = kNoValue;
    expectPicture("FreeStationCoordViewChanged.frame.txt");
    ASSERT_TRUE(pressSoftKey(FstCoordViewDlgC::kDialogId + CoordViewDlgC::kSoftkeysOffset,
                             FstCoordViewDlgC::kDialogId + CoordViewDlgC::kCloseKeyOffset));
    EXPECT_EQ(top(), underDialog);
}

TEST(VectorLength, IsTheHypotenuse)
{
    EXPECT_EQ(vectorLength(3.0, 4.0), 5.0);
    EXPECT_EQ(vectorLength(0.0, 0.0), 0.0);
    EXPECT_EQ(vectorLength(-5.0, 12.0), 13.0);
}

} // namespace
