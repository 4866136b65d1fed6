#include "shell/ApplicationC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "ChainTestSupport.h"
#include "FakeTeskServices.h"
#include "shell/CommandC.h"
#include "shell/Orv12C.h"
#include "shell/display/Orv12DcC.h"

using namespace shelltest;

namespace {

class ApplicationChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal().clear();
        Orv12DcC::getInstance()->clearRedrawAll();
    }
    FakeTeskServices services;
    TestApplication application{"app"};
};

} // namespace

TEST_F(ApplicationChain, PushedDialogBecomesNextHandlerThroughItsWidget)
{
    auto* dialog = new TestDialog("a");
    ASSERT_TRUE(application.pushDialog(dialog));
    EXPECT_EQ(application.topDialog(), dialog);
    EXPECT_EQ(application.getNextHandler(), &dialog->widget);
    EXPECT_TRUE(journalHas("a onOpened"));
}

TEST_F(ApplicationChain, NormalDialogOverBoxIsRefusedAndBoxOverBoxAccepted)
{
    auto* base = new TestDialog("base");
    auto* box = new TestDialog("box", 200, true);
    ASSERT_TRUE(application.pushDialog(base));
    ASSERT_TRUE(application.pushDialog(box));
    EXPECT_TRUE(base->isOpen()) << "a box leaves the dialog under it open";

    TestDialog normal("normal");
    EXPECT_FALSE(application.pushDialog(&normal));
    EXPECT_EQ(application.topDialog(), box);

    auto* secondBox = new TestDialog("box2", 201, true);
    EXPECT_TRUE(application.pushDialog(secondBox));
    EXPECT_EQ(application.dialogCount(), 3);
}

TEST_F(ApplicationChain, NormalDialogClosesTheOneBelowAndPopReopensIt)
{
    auto* first = new TestDialog("first");
    auto* second = new TestDialog("second");
    application.pushDialog(first);
    application.pushDialog(second);
    EXPECT_FALSE(first->isOpen());
    journal().clear();

    std::unique_ptr<DialogAdgC> popped(application.popDialog());
    EXPECT_EQ(popped.get(), second);
    EXPECT_TRUE(first->isOpen());
    EXPECT_TRUE(journalHas("first onOpened"));
    EXPECT_EQ(application.getNextHandler(), &first->widget);
}

TEST_F(ApplicationChain, PoppingABoxOnlyAsksForAFullRepaint)
{
    auto* base = new TestDialog("base");
    application.pushDialog(base);
    application.pushDialog(new TestDialog("box", 200, true));
    journal().clear();

    delete application.popDialog();
    EXPECT_FALSE(journalHas("base open"));
    EXPECT_TRUE(journalHas("base onOpened"));
    EXPECT_NE(Orv12DcC::getInstance()->isRedrawAll(), 0u);
}

TEST_F(ApplicationChain, FailedOpenReopensTheDialogBelowAndLeavesTheRefusedOneWithTheCaller)
{
    auto* base = new TestDialog("base");
    application.pushDialog(base);
    TestDialog failing("failing");
    failing.failOpen = true;
    EXPECT_FALSE(application.pushDialog(&failing));
    EXPECT_TRUE(base->isOpen());
    EXPECT_EQ(application.topDialog(), base);
    EXPECT_FALSE(journalHas("failing deleted"));
}

TEST_F(ApplicationChain, FourteenthDialogIsRefused)
{
    for (int i = 0; i < ApplicationC::kMaxDialogs; ++i) {
        ASSERT_TRUE(application.pushDialog(new TestDialog("d" + std::to_string(i))));
    }
    TestDialog extra("extra");
    EXPECT_FALSE(application.pushDialog(&extra));
    EXPECT_EQ(application.dialogCount(), ApplicationC::kMaxDialogs);
}

TEST_F(ApplicationChain, DialogCommandReplacingWithTheSameDialogKeepsIt)
{
    auto* dialog = new TestDialog("same");
    application.pushDialog(dialog);
    auto* command = new DlgCmdC(0);
    command->setRequest(dialog, DlgCmdC::Replace);
    command->setApplication(&application);
    EXPECT_TRUE(command->execute());
    delete command;
    EXPECT_EQ(application.topDialog(), dialog);
    EXPECT_FALSE(journalHas("same deleted"));
}

// One object twice on the stack would be popped, and deleted, twice: every way onto the stack refuses
// a dialog that is there already, leaves the stack as it was and says so in the debug log.
TEST_F(ApplicationChain, ADialogAlreadyOnTheStackIsRefusedByEveryRequest)
{
    auto* under = new TestDialog("under");
    auto* top = new TestDialog("top", 101);
    application.pushDialog(under);
    application.pushDialog(top);
    journal().clear();

    EXPECT_FALSE(application.pushDialog(under));
    EXPECT_FALSE(application.pushDialog(top));
    EXPECT_EQ(application.replaceDialog(under), nullptr);
    for (const std::uint32_t operation : {DlgCmdC::Push, DlgCmdC::Replace}) {
        auto* request = new DlgCmdC(0);
        request->setRequest(under, operation);
        request->setApplication(&application);
        EXPECT_FALSE(request->execute()) << operation;
        delete request;
    }
    EXPECT_EQ(application.dialogCount(), 2);
    EXPECT_EQ(application.topDialog(), top);
    EXPECT_EQ(application.getNextHandler(), &top->widget);
    EXPECT_TRUE(top->isOpen());
    EXPECT_TRUE(journal().empty()) << journal().front();
    EXPECT_TRUE(services.logged("NAVIGATION||push of dialog 100 refused: it is on the stack already\n"));
    EXPECT_TRUE(services.logged("NAVIGATION||push of dialog 101 refused: it is on the stack already\n"));
    EXPECT_TRUE(services.logged("NAVIGATION||replace of dialog 100 refused: it is on the stack already\n"));

    // Each is deleted once, with the application's stack.
    application.deleteAllDialogs();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "under deleted"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "top deleted"), 1);
}

TEST_F(ApplicationChain, DialogCommandsReplaceAndPopDeleteWhatTheyRemove)
{
    application.pushDialog(new TestDialog("old"));
    auto* replacement = new TestDialog("new");
    DlgCmdC replace(0);
    replace.setRequest(replacement, DlgCmdC::Replace);
    replace.setApplication(&application);
    EXPECT_TRUE(replace.execute());
    EXPECT_TRUE(journalHas("old deleted"));
    EXPECT_EQ(application.topDialog(), replacement);

    DlgCmdC pop(0);
    pop.setRequest(nullptr, DlgCmdC::Pop);
    pop.setApplication(&application);
    EXPECT_TRUE(pop.isValid());
    EXPECT_TRUE(pop.execute());
    EXPECT_TRUE(journalHas("new deleted"));
    EXPECT_EQ(application.topDialog(), nullptr);
    EXPECT_EQ(application.getNextHandler(), nullptr);
}

TEST_F(ApplicationChain, RefusedDialogOfAPushCommandGoesWithTheCommand)
{
    application.pushDialog(new TestDialog("box", 200, true));
    {
        DlgCmdC push(0);
        push.setRequest(new TestDialog("refused"), DlgCmdC::Push);
        push.setApplication(&application);
        EXPECT_FALSE(push.execute());
    }
    EXPECT_TRUE(journalHas("refused deleted"));
}

TEST_F(ApplicationChain, DialogCommandWithoutExecutorOrDialogFails)
{
    DlgCmdC orphan(0);
    orphan.setRequest(new TestDialog("orphan"), DlgCmdC::Push);
    EXPECT_FALSE(orphan.execute());

    DlgCmdC empty(0);
    empty.setRequest(nullptr, DlgCmdC::Push);
    empty.setApplication(&application);
    EXPECT_FALSE(empty.isValid());
    EXPECT_FALSE(empty.execute());
}

TEST_F(ApplicationChain, ApplicationClaimsDialogCommandFromItsWidgetOnTheWayBack)
{
    auto* dialog = new TestDialog("a");
    application.pushDialog(dialog);
    dialog->widget.onEvent = [](EventC*) {
        auto* command = new DlgCmdC(7);
        command->setRequest(new TestDialog("b"), DlgCmdC::Push);
        return command;
    };
    KeyEvtC key(15, 13);
    CommandC* command = nullptr;
    application.handleEvent(&key, &command);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->getType(), CommandC::Dlg);
    EXPECT_EQ(static_cast<DlgCmdC*>(command)->getApplication(), &application);
    EXPECT_TRUE(command->execute());
    delete command;
    EXPECT_EQ(application.dialogCount(), 2);
}

TEST_F(ApplicationChain, StoppingStopsARunningMeasurement)
{
    services.statuses[167] = 2;
    application.pushDialog(new TestDialog("a"));
    application.stop();
    ASSERT_EQ(services.measDistCalls.size(), 1u);
    EXPECT_EQ(services.measDistCalls[0].first, 0u);
    EXPECT_TRUE(services.measDistCalls[0].second);

    services.statuses[167] = 0;
    application.stop();
    EXPECT_EQ(services.measDistCalls.size(), 1u);
}

TEST(BoundedStack, PushBeyondCapacityIsIgnoredAndPopClearsTheSlot)
{
    int objects[3] = {};
    BoundedStackC<int, 2> stack;
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(stack.pop(), nullptr);
    stack.push(&objects[0]);
    stack.push(&objects[1]);
    stack.push(&objects[2]);
    EXPECT_TRUE(stack.isFull());
    EXPECT_EQ(stack.top(), &objects[1]);
    EXPECT_TRUE(stack.isConsistent());
    EXPECT_EQ(stack.pop(), &objects[1]);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(stack.isConsistent());
}
