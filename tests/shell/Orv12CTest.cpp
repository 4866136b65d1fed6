/*
 * Drives the root of the event chain through its stack of applications: calling, replacing and
 * returning, then commands, shutdown and the main loop. Applications and dialogs are scripted
 * doubles that write what happens to them into a shared journal, while the fake services feed
 * keys, messages and measurements. An event goes from the root down to the dialog's widget, and
 * the command the widget makes travels back up, where the root may complete or replace it. Tests
 * either call handleEvent and inspect that command themselves, or let run() execute it; a scripted
 * run needs system message 6 to end.
 */
#include "shell/Orv12C.h"

#include <gtest/gtest.h>

#include <vector>

#include "ChainTestSupport.h"
#include "FakeTeskServices.h"
#include "shell/CommandC.h"
#include "shell/EventSource.h"

using namespace shelltest;

namespace {

class RootChain : public ::testing::Test {
protected:
    // SetUp runs after the members are constructed, so whatever they may have written to the
    // journal is dropped as well.
    void SetUp() override { journal().clear(); }
    // Declared before root, so the services exist before the root is built and are still there
    // when it is destroyed.
    FakeTeskServices services;
    Orv12C root;
};

// An application with one open dialog whose widget answers as scripted.
TestApplication* applicationWithDialog(const std::string& name, TestDialog** dialogOut = nullptr)
{
    auto* application = new TestApplication(name);
    auto* dialog = new TestDialog(name + ".dialog");
    // The application is handed out as a raw pointer meant for the root; the pointer returned
    // through dialogOut is just for scripting the widget and must not be deleted by the test.
    application->pushDialog(dialog);
    if (dialogOut != nullptr) {
        *dialogOut = dialog;
    }
    return application;
}

} // namespace

TEST_F(RootChain, SeventhApplicationIsRefusedAndNothingChanges)
{
    for (int i = 0; i < Orv12C::kMaxApplications; ++i) {
        ASSERT_EQ(root.callApplication(new TestApplication("a" + std::to_string(i))), Orv12C::kDone);
    }
    // Lives on the stack because a refused call leaves ownership with the caller; an accepted
    // application is deleted by the root and has to come from the heap.
    TestApplication extra("extra");
    EXPECT_EQ(root.callApplication(&extra), Orv12C::kRefused);
    EXPECT_EQ(root.applicationCount(), Orv12C::kMaxApplications);
    EXPECT_EQ(root.callApplication(nullptr), Orv12C::kRefused);
}

TEST_F(RootChain, ReturnWithOneApplicationIsRefusedAndKeepsIt)
{
    auto* only = new TestApplication("only");
    root.callApplication(only);
    EXPECT_EQ(root.returnApplication(), Orv12C::kRefused);
    EXPECT_EQ(root.topApplication(), only);
}

TEST_F(RootChain, CallThatDoesNotStartRestoresThePreviousApplication)
{
    auto* first = new TestApplication("first");
    root.callApplication(first);
    // Without this, the start recorded when first was called would satisfy the check for its
    // restart below.
    journal().clear();
    // The false argument makes the application fail to start. By then first has already been
    // stopped, so the root deletes the newcomer, starts first again and points the chain back to
    // it.
    EXPECT_EQ(root.callApplication(new TestApplication("broken", false)), Orv12C::kNotStarted);
    EXPECT_TRUE(journalHas("broken deleted"));
    EXPECT_TRUE(journalHas("first stop"));
    EXPECT_TRUE(journalHas("first start"));
    EXPECT_EQ(root.topApplication(), first);
    EXPECT_EQ(root.getNextHandler(), first);
}

TEST_F(RootChain, ReplaceDeletesTheOldOneOnlyWhenTheNewOneStarts)
{
    auto* old = new TestApplication("old");
    root.callApplication(old);
    EXPECT_EQ(root.replaceApplication(new TestApplication("broken", false)), Orv12C::kNotStarted);
    EXPECT_EQ(root.topApplication(), old);
    EXPECT_EQ(root.getNextHandler(), old);
    // The old application must survive a failed replacement, since it is still the top one and the
    // next handler. It is deleted once a replacement has started, and the count stays at 1 because
    // the new one takes its place.
    EXPECT_FALSE(journalHas("old deleted"));

    auto* replacement = new TestApplication("new");
    EXPECT_EQ(root.replaceApplication(replacement), Orv12C::kDone);
    EXPECT_TRUE(journalHas("old deleted"));
    EXPECT_EQ(root.applicationCount(), 1);
    EXPECT_EQ(root.topApplication(), replacement);
}

TEST_F(RootChain, ReturnToBottomKeepsOnlyTheFirstApplication)
{
    auto* bottom = new TestApplication("bottom");
    root.callApplication(bottom);
    root.callApplication(new TestApplication("middle"));
    root.callApplication(new TestApplication("top"));
    // Cleared first so that the check below proves that returnToBottom itself requests a redraw.
    root.setRedraw(false);
    root.returnToBottom();
    EXPECT_EQ(root.applicationCount(), 1);
    EXPECT_EQ(root.topApplication(), bottom);
    EXPECT_TRUE(root.getRedraw());
    EXPECT_TRUE(journalHas("middle deleted"));
}

TEST_F(RootChain, RootClaimsApplicationCommandsOnTheWayBack)
{
    TestDialog* dialog = nullptr;
    root.callApplication(applicationWithDialog("app", &dialog));
    // The widget knows neither the manager nor the target, so it leaves both unset; the root fills
    // them in while the command passes back through handleEvent, and without them the command
    // could not run.
    dialog->widget.onEvent = [](EventC*) {
        auto* command = new ApplCmdC(3);
        command->setRequest(new TestApplication("called"), ApplCmdC::Call);
        return command;
    };
    KeyEvtC key(5, u'4');
    CommandC* command = nullptr;
    root.handleEvent(&key, &command);
    ASSERT_NE(command, nullptr);
    auto* call = static_cast<ApplCmdC*>(command);
    EXPECT_EQ(call->getManager(), &root);
    EXPECT_EQ(call->getTarget(), &root);
    EXPECT_TRUE(call->isValid());
    EXPECT_TRUE(call->execute());
    // handleEvent hands the command to its caller, which deletes it after execution. The called
    // application is on the root's stack by then, as the count of 2 shows.
    delete command;
    EXPECT_EQ(root.applicationCount(), 2);
}

TEST_F(RootChain, ApplicationCommandOperations)
{
    root.callApplication(new TestApplication("bottom"));
    root.callApplication(new TestApplication("top"));

    ApplCmdC toBottom(0);
    toBottom.setRequest(nullptr, ApplCmdC::ReturnToBottom);
    EXPECT_FALSE(toBottom.isValid()) << "no manager yet";
    EXPECT_FALSE(toBottom.execute());
    toBottom.setManager(&root);
    EXPECT_TRUE(toBottom.isValid()) << "returning needs no application";
    EXPECT_TRUE(toBottom.execute());
    EXPECT_EQ(root.applicationCount(), 1);

    ApplCmdC call(0);
    call.setManager(&root);
    // The manager is set this time, so the missing application is the sole reason why the call is
    // invalid.
    call.setRequest(nullptr, ApplCmdC::Call);
    EXPECT_FALSE(call.isValid());
    EXPECT_FALSE(call.execute());

    ApplCmdC unknown(0);
    unknown.setManager(&root);
    // Manager and application are both present, so the refusal can come just from operation 9,
    // which the command does not know.
    unknown.setRequest(new TestApplication("unused"), 9);
    EXPECT_FALSE(unknown.execute());
}

TEST_F(RootChain, KeyWithCodeZeroYieldsANopCommand)
{
    root.callApplication(applicationWithDialog("app"));
    KeyEvtC key(0, 0);
    CommandC* command = nullptr;
    root.handleEvent(&key, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
}

TEST_F(RootChain, ShutdownMessageStopsAndDeletesEveryApplicationAndSetsQuit)
{
    root.callApplication(applicationWithDialog("bottom"));
    TestDialog* dialog = nullptr;
    root.callApplication(applicationWithDialog("top", &dialog));
    // The answer is a pop request for a dialog whose application the same shutdown event deletes.
    // Handing it on would let the caller execute a command against freed objects, so a no-op has
    // to come back instead.
    dialog->widget.onEvent = [](EventC*) {
        auto* command = new DlgCmdC(0);
        command->setRequest(nullptr, DlgCmdC::Pop);
        return command;
    };
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    root.handleEvent(&shutdown, &command);
    EXPECT_TRUE(root.isQuit());
    EXPECT_EQ(root.applicationCount(), 0);
    EXPECT_EQ(root.getNextHandler(), nullptr);
    EXPECT_TRUE(journalHas("top stop"));
    EXPECT_TRUE(journalHas("bottom deleted"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop) << "the dialog command named a deleted application";
    delete command;

    HarlEvtC other(7, 0);
    command = nullptr;
    // A second root is needed because the first one already has its quit flag set; message 7 must
    // leave the flag alone where message 6 sets it.
    Orv12C second;
    second.onSystemEvent(&other, &command);
    EXPECT_FALSE(second.isQuit());
}

TEST_F(RootChain, MainLoopRunsScriptedEventsUntilShutdown)
{
    TestDialog* dialog = nullptr;
    root.callApplication(applicationWithDialog("app", &dialog));
    int drawCommands = 0;
    // Each draw answers with a pop command. If the loop executed it, the dialog would close and
    // the journal would show it, which the test rules out below.
    dialog->widget.onDraw = [&drawCommands]() {
        ++drawCommands;
        auto* command = new DlgCmdC(0);
        command->setRequest(nullptr, DlgCmdC::Pop);
        return command;
    };
    dialog->widget.onEvent = [](EventC* event) -> CommandC* {
        // Just the key pushes a dialog, so the system message that ends the loop cannot add
        // another.
        if (event->getType() != EventC::Key) {
            return nullptr;
        }
        auto* command = new DlgCmdC(0);
        command->setRequest(new TestDialog("pushed", 300, true), DlgCmdC::Push);
        return command;
    };
    services.keys = {33};
    // Message 6 ends run(). The key's command must have been executed before that, otherwise the
    // pushed dialog would never have opened.
    services.systemMessages = {6};
    EXPECT_EQ(root.run(), 0);
    EXPECT_TRUE(journalHas("pushed open")) << "the key's command was executed";
    EXPECT_GE(drawCommands, 1);
    EXPECT_FALSE(journalHas("app.dialog close")) << "the command made while drawing was never executed";
    EXPECT_EQ(root.applicationCount(), 0);
    EXPECT_TRUE(journalHas("app deleted"));
}

TEST_F(RootChain, NoDrawingWhileTheRedrawFlagIsCleared)
{
    TestDialog* dialog = nullptr;
    root.callApplication(applicationWithDialog("app", &dialog));
    int keys = 0;
    int draws = 0;
    dialog->widget.onDraw = [&draws]() -> CommandC* {
        ++draws;
        return nullptr;
    };
    dialog->widget.onEvent = [&keys](EventC* event) -> CommandC* {
        // The comparison adds 1 for a key event and 0 for anything else, so keys ends at 2 if both
        // scripted keys reached the widget although nothing was drawn.
        keys += event->getType() == EventC::Key;
        return nullptr;
    };
    root.setRedraw(false);
    services.keys = {33, 22};
    services.systemMessages = {6};
    root.run();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(keys, 2);
}

// Angle events that the dialog marks as changing nothing shown are not drawn
// again, unless a command other than a no-op came back; every other event is.
TEST_F(RootChain, MarkedMeasurementEventsLeaveTheScreenAsDrawn)
{
    TestDialog* dialog = nullptr;
    root.callApplication(applicationWithDialog("app", &dialog));
    int draws = 0;
    dialog->widget.onDraw = [&draws]() -> CommandC* {
        ++draws;
        return nullptr;
    };
    struct Step {
        bool marked;
        bool command; // a user command rather than a no-op
    };
    // Two marked no-ops in a row show that skipping a draw lasts beyond one event. The last step
    // is marked again, so a redraw caused by the user command before it must not spill over to the
    // next event.
    const std::vector<Step> steps = {{true, false}, {true, false}, {false, false}, {true, true}, {true, false}};
    std::size_t handled = 0;
    dialog->widget.onEvent = [&](EventC* event) -> CommandC* {
        if (event->getType() != EventC::Measurement || handled >= steps.size()) {
            return nullptr;
        }
        const Step step = steps[handled++];
        // Measurements keep coming while the pending flag is set, so the last step switches them
        // off and queues the shutdown message. It has to happen inside the handler, because run()
        // does not return before that message arrives.
        if (handled == steps.size()) {
            services.measurementPending = false;
            services.systemMessages = {6};
        }
        if (step.marked) {
            // The cast relies on the type check above, which lets only measurement events through.
            static_cast<MeasurementEvtC*>(event)->markShownUnchanged();
        }
        // One branch is cast to the base class because the two command types have no common
        // pointer type the conditional could pick by itself.
        return step.command ? static_cast<CommandC*>(new UserCmdC(CommandC::User, 1)) : new NopCmdC(0);
    };
    services.measurementPending = true;
    root.run();
    EXPECT_EQ(handled, steps.size());
    // The first pass, then after the unmarked event and after the one answered by a user command.
    EXPECT_EQ(draws, 3);
}
