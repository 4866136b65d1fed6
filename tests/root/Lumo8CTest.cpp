/*
 * Checks the root object's start-up settings, its run loop and its ways back to the main screen
 * against fake services in a temporary directory tree. The fixture fills the fake's tables as for
 * an instrument already set up; a settings test changes a few entries, calls one root method and
 * reads the same tables or their write counters back. The navigation tests stack applications and
 * dialogs on a root object and look at what remains on top. Storage and language managers are
 * shared by the process, so the fixture destroys them after each test. Two tests work on the
 * global root from getInstance() instead of the fixture's own, and must leave it without
 * applications.
 */
#include "root/Lumo8C.h"

#include <gtest/gtest.h>

#include <cmath>

#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "root/CQuarnInterface.h"
#include "shell/ChainTestSupport.h"
#include "shell/EventSource.h"
#include "shell/FakeTeskServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/MenuApplC.h"
#include "system/TacApplC.h"
#include "ui/adapters/DialogAdgC.h"

using namespace shelltest;

namespace {

// A development root with the job-database folders, the fake services with a
// set-up instrument, and a root object of its own.
class RootObject : public ::testing::Test {
protected:
    // The members exist before this body runs, so the folders are created under the temporary
    // root, but lumo is constructed while the tables are still empty. Start-up methods therefore
    // have to be called by the test itself.
    RootObject()
    {
        platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\Temp");
        services.statuses = {{220, 1}, {40, 0}, {50, 4}, {55, 1}, {32, 50}, {226, 0}, {167, 0}, {250, 0}};
        services.sysTexts = {{913, ""}, {1249, "807295"}};
        services.sysValues = {{1245, 1.0}};
        journal().clear();
    }
    // This body runs before the members are destroyed, so both managers go while the temporary
    // root and the services still exist.
    ~RootObject() override
    {
        FSStorageManagerC::destroy();
        // Dialogs opened here scanned the languages of this test's root.
        LanguageManagerC::destroyInstance();
    }

    // The order matters: lumo is built last and destroyed first, so the root directory and the
    // services outlive it.
    TemporaryRoot root;
    FakeTeskServices services;
    Lumo8C lumo;
};

} // namespace

TEST_F(RootObject, FirstStartWritesTheDefaultsOnce)
{
    // Status 220 at 0 is what lets the first-start branch run. 161 and 130 begin at values other
    // than their defaults, and 1245 is removed, so a skipped write shows up below.
    services.statuses[220] = 0;
    services.statuses[161] = 3;
    services.statuses[130] = 2;
    services.sysValues.erase(1245);
    lumo.setupInstrument1stStartUp();

    EXPECT_EQ(services.statuses[220], 1);
    EXPECT_EQ(services.statuses[207], 1);
    EXPECT_EQ(services.statuses[161], 0);
    EXPECT_EQ(services.statuses[130], 1);
    EXPECT_EQ(services.sysTexts[400], "030507101525xxxx");
    EXPECT_EQ(services.sysTexts[76], "030000100000010") << "tip distance, spacing, tolerance";
    EXPECT_EQ(services.sysTexts[77].substr(0, 4), "0001") << "EDM mode 0 and reflector 1 as written before";
    // The stored number is not compared directly with 807295; only matchPinCode can tell whether
    // it belongs to the digits of text 1249.
    EXPECT_EQ(services.matchPinCode(services.sysValues[1244], 807295), pin_code::kRight) << "stored protected";
    EXPECT_EQ(services.sysValues[1245], 1.0);
    // HUGE_VAL has to be written explicitly: reading a missing entry with operator[] would give
    // 0.0 and fail here.
    for (unsigned short id : {1246, 1247, 1248}) {
        EXPECT_EQ(services.sysValues[id], HUGE_VAL) << id;
    }
    EXPECT_EQ(services.sysTextWrites[912], 1);
    EXPECT_EQ(services.sysTextWrites[72], 1);

    // Status 220 is now 1, so a second call must write nothing: the altered text survives and the
    // write count of 220 stays at 1.
    services.sysTexts[400] = "changed";
    lumo.setupInstrument1stStartUp();
    EXPECT_EQ(services.sysTexts[400], "changed");
    EXPECT_EQ(services.statusWrites[220], 1);
}

TEST_F(RootObject, FirstStartPinComesFromItsSetting)
{
    services.statuses[220] = 0;
    services.sysValues.erase(1245);
    // Each non-digit keeps its place as a 0, so "12ab56" becomes 120056 and not 1256.
    services.sysTexts[1249] = "12ab56";
    lumo.setupInstrument1stStartUp();
    EXPECT_EQ(services.matchPinCode(services.sysValues[1244], 120056), pin_code::kRight) << "non-digits count as 0";

    // The first call left 220 at 1 and stored a PIN. Both have to be undone, or the second call
    // would skip the branch or the old PIN would still be found.
    services.statuses[220] = 0;
    services.sysValues.erase(1244);
    services.sysValues.erase(1245);
    services.sysTexts.erase(1249);
    lumo.setupInstrument1stStartUp();
    // count() is used because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_EQ(services.sysValues.count(1244), 0u) << "no PIN without the setting";
    EXPECT_EQ(services.sysValues.count(1245), 0u) << "and the lock stays as it was";
}

TEST_F(RootObject, ContrastIsClampedAtEveryStart)
{
    struct Case {
        bool readable;
        short stored;
        short expected;
    };
    // The range 10 to 90 is inclusive. A value outside it goes to 50, not to the nearer bound: 9
    // and 91 both end at 50, and so does a status that can't be read.
    for (const Case& c : {Case{true, 9, 50}, Case{true, 91, 50}, Case{true, 10, 10}, Case{true, 90, 90},
                          Case{false, 0, 50}}) {
        if (c.readable) {
            services.statuses[32] = c.stored;
        } else {
            // With no entry in the table the status can't be read, which is a different case from
            // a stored 0.
            services.statuses.erase(32);
        }
        lumo.setupInstrument();
        EXPECT_EQ(services.statuses[32], c.expected) << c.stored;
    }
}

TEST_F(RootObject, EveryStartSetsTheFixedValuesAndRelocksAnUnlockedPin)
{
    // 0.0 is the unlocked state. No PIN value is in the table yet, so the match below proves that
    // this call stored the PIN from text 1249 before or after setting the lock to 1.0.
    services.sysValues[1245] = 0.0;
    services.statuses[216] = 1;
    services.statuses[217] = 1;
    lumo.setupInstrument();
    EXPECT_EQ(services.sysValues[505], 1.0);
    EXPECT_EQ(services.sysValues[506], 1.0);
    EXPECT_EQ(services.sysValues[507], -9999.999);
    EXPECT_EQ(services.sysTexts[508], "");
    EXPECT_EQ(services.sysTexts[509], "Dxf_");
    EXPECT_EQ(services.statuses[216], 0);
    EXPECT_EQ(services.statuses[217], 0);
    EXPECT_EQ(services.matchPinCode(services.sysValues[1244], 807295), pin_code::kRight);
    EXPECT_EQ(services.sysValues[1245], 1.0);

    // The PIN is removed first so that any rewrite would be seen. With the lock at 6.0 neither the
    // PIN nor the lock may be touched.
    services.sysValues[1245] = 6.0;
    services.sysValues.erase(1244);
    lumo.setupInstrument();
    EXPECT_EQ(services.sysValues.count(1244), 0u) << "a blocked lock keeps its state";
    EXPECT_EQ(services.sysValues[1245], 6.0);
}

TEST_F(RootObject, EveryStartPutsBackWhatAProgramHeldWhileItWasOpen)
{
    // As a power loss in the traverse's backsight, a transfer, the set-out's remote mode, an export page
    // and the electronic level left them saved.
    const struct {
        // Status 108 rests at 1 while the others rest at 0, so clearing them all alike would not
        // pass.
        unsigned short id;
        short held;
        short resting;
    } cases[] = {{185, 1, 0}, {188, 1, 0}, {250, 1, 0}, {108, 0, 1}, {102, 1, 0}};
    for (const auto& c : cases) {
        services.statuses[c.id] = c.held;
    }
    // A transfer had switched the compensator off, which was on before it.
    services.statuses[173] = 0;
    // 820 holds the id of the status to put back and 821 its earlier value: here 173 gets 1 again,
    // and 820 returns to 0 so that the restore is not pending any more.
    services.statuses[820] = 173;
    services.statuses[821] = 1;
    lumo.setupInstrument();
    for (const auto& c : cases) {
        EXPECT_EQ(services.statuses[c.id], c.resting) << c.id;
    }
    EXPECT_EQ(services.statuses[173], 1);
    EXPECT_EQ(services.statuses[820], 0);
}

TEST_F(RootObject, AngleResolutionIsCorrectedForTheUnit)
{
    struct Case {
        short unit;
        short decimals;
        short step;
        short expectedUnit;
        short expectedDecimals;
        short expectedStep;
        bool written;
    };
    // Each row gives unit, decimals and step, then the expected three. Unit 3 with 4 decimals
    // falls back to 3 and step 5; unit 2 with 2 decimals goes to 4 and step 1. Unit 7 is replaced
    // by 0, and its decimals are then judged by the rules of unit 0.
    const Case cases[] = {
        {3, 2, 5, 3, 2, 5, false}, {3, 1, 1, 3, 1, 1, false}, {3, 4, 1, 3, 3, 5, true},
        {2, 5, 1, 2, 5, 1, false}, {2, 3, 1, 2, 3, 1, false}, {2, 2, 5, 2, 4, 1, true},
        {0, 5, 1, 0, 4, 1, true},  {0, 4, 5, 0, 4, 5, false}, {1, 3, 1, 1, 3, 1, false},
        {7, 3, 5, 0, 4, 1, true},  {7, 3, 1, 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        services.statuses[40] = c.unit;
        services.statuses[50] = c.decimals;
        services.statuses[55] = c.step;
        // Clearing the counters for each row keeps the writes of the previous row out of the
        // check.
        services.statusWrites.clear();
        lumo.checkAngleResolution();
        EXPECT_EQ(services.statuses[40], c.expectedUnit) << c.unit << "," << c.decimals << "," << c.step;
        EXPECT_EQ(services.statuses[50], c.expectedDecimals) << c.unit << "," << c.decimals << "," << c.step;
        EXPECT_EQ(services.statuses[55], c.expectedStep) << c.unit << "," << c.decimals << "," << c.step;
        // This follows status 50 only. The row {7, 3, 1} has its unit changed to 0 and still
        // expects false, because 3 decimals with step 1 remain valid.
        EXPECT_EQ(services.statusWrites.count(50) == 1, c.written) << c.unit << "," << c.decimals << "," << c.step;
    }
}

TEST_F(RootObject, CurrentJobCheckFallsBackToTheFirstStoredJob)
{
    services.sysTexts[913] = "Gone";
    lumo.checkCurrentJob();
    EXPECT_EQ(services.sysTexts[913], "Gone") << "no job stored: nothing to choose";

    for (const char* name : {"Beta", "Alpha"}) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
    services.sysTexts[913] = "Beta";
    lumo.checkCurrentJob();
    EXPECT_EQ(services.sysTexts[913], "Beta") << "an existing job stays current";

    services.sysTexts[913] = "Gone";
    lumo.checkCurrentJob();
    // Either name is accepted, so the test does not depend on the order in which the job database
    // lists its jobs.
    const std::string chosen = services.sysTexts[913];
    EXPECT_TRUE(chosen == "Alpha" || chosen == "Beta") << chosen;
}

TEST_F(RootObject, RunStartsTheMainScreenAndShutsDownOnMessageSix)
{
    // Message 6 is the only input, so run() has to build the main screen, take the message and
    // return by itself.
    services.systemMessages = {6};
    EXPECT_EQ(lumo.run(), 0);
    EXPECT_EQ(services.applicationStatus, std::vector<bool>{true});
    EXPECT_EQ(lumo.applicationCount(), 0);
    EXPECT_FALSE(lumo.getServiceTimer().isRunning());
    EXPECT_FALSE(lumo.getStorageTimer().isRunning());
    EXPECT_TRUE(services.runningTimers.empty()) << "both timers given back";
    EXPECT_EQ(services.resetTimers.size(), 2u);
    EXPECT_TRUE(services.logged("NAVIGATION||instrument start-up\n"));
    EXPECT_TRUE(services.logged("NAVIGATION||\n-> Dialog: 2700"));
    EXPECT_TRUE(services.logged("NAVIGATION||<- Dialog: 2700\n"));
}

namespace {

// Notes whether the main screen is up each time the shell reads a key.
class ProbingServices : public FakeTeskServices {
public:
    CQuarnInterface entry;
    std::vector<bool> mainScreenAtKey;

    short GetKey(long timeoutMs, unsigned short& key) override
    {
        // The state is noted before the key is fetched, so it shows the screen as it stands while
        // the shell waits for input.
        mainScreenAtKey.push_back(entry.IsMainMenuActive());
        return FakeTeskServices::GetKey(timeoutMs, key);
    }
};

} // namespace

TEST(QuarnInterface, StartRunsTheMainScreenUntilShutdownAndReturnsTrue)
{
    TemporaryRoot root;
    platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\Temp");
    ProbingServices services;
    // This test has no fixture, so it repeats the fixture's tables.
    services.statuses = {{220, 1}, {40, 0}, {50, 4}, {55, 1}, {32, 50}, {226, 0}, {167, 0}, {250, 0}};
    services.sysTexts = {{913, ""}, {1249, "807295"}};
    services.keys = {33};
    services.systemMessages = {6};

    EXPECT_FALSE(services.entry.IsMainMenuActive());
    EXPECT_TRUE(services.entry.Start());
    // One entry means that the shell read exactly one key before message 6 ended it, and that the
    // main screen was already up then.
    EXPECT_EQ(services.mainScreenAtKey, std::vector<bool>{true});
    EXPECT_FALSE(services.entry.IsMainMenuActive()) << "every application is gone after shutdown";
    EXPECT_EQ(Lumo8C::getInstance()->applicationCount(), 0);
    EXPECT_TRUE(services.entry.Stop());
    LanguageManagerC::destroyInstance();
}

TEST_F(RootObject, IsMainMenuActiveOnlyWhileDialog2700IsOnTop)
{
    CQuarnInterface entry;
    // The entry object answers for the global root, so the fixture's lumo plays no part here.
    Lumo8C* global = Lumo8C::getInstance();
    ASSERT_EQ(global->callApplication(new TacApplC(2700, 0)), Orv12C::kDone);
    EXPECT_TRUE(entry.IsMainMenuActive());
    auto* box = new TestDialog("box", 6210, true);
    ASSERT_TRUE(global->topApplication()->pushDialog(box));
    EXPECT_FALSE(entry.IsMainMenuActive()) << "a message box is on top of the main screen";
    // popDialog() hands the dialog back to the caller, who must delete it.
    delete global->topApplication()->popDialog();
    EXPECT_TRUE(entry.IsMainMenuActive());

    // Shutting down also empties the global root, which outlives this test. A command handed out
    // by the event handler belongs to the caller, and deleting a null one is harmless.
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    global->onSystemEvent(&shutdown, &command);
    delete command;
    EXPECT_FALSE(entry.IsMainMenuActive());
    entry.SetDialogId(1750);
    EXPECT_EQ(entry.GetDialogId(), 1750);
    entry.SetDialogId(0);
}

TEST_F(RootObject, ReturnToBottomPopsDownToTheMainDialogOrPushesTheQuickOne)
{
    auto* tac = new TacApplC(2700, 0);
    lumo.callApplication(tac);
    tac->pushDialog(new TestDialog("a"));
    tac->pushDialog(new TestDialog("b"));
    lumo.callApplication(new TestApplication("program"));
    lumo.returnToBottom();
    EXPECT_EQ(lumo.applicationCount(), 1);
    EXPECT_EQ(tac->dialogCount(), 1);
    EXPECT_EQ(tac->topDialog()->getId(), 2700);
    EXPECT_TRUE(journalHas("b deleted"));

    // With 2700 gone and only dialog 900 left there is nothing to stop at, so 900 is removed as
    // well and a quick dialog takes its place. The count stays 1.
    delete tac->popDialog();
    tac->pushDialog(new TestDialog("c", 900));
    lumo.returnToBottom();
    EXPECT_EQ(tac->dialogCount(), 1);
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr);
}

TEST_F(RootObject, ReturnToMainMenuFromProgramsAboveTheMenu)
{
    auto* tac = new TacApplC(2700, 0);
    lumo.callApplication(tac);
    auto* menu = new MenuApplC();
    lumo.callApplication(menu);
    menu->pushDialog(new TestDialog("menu", 800));
    menu->pushDialog(new TestDialog("submenu", 810));
    lumo.callApplication(new TestApplication("program"));

    // The caller comes in with a command already set and still gets a Nop back, which it owns. The
    // menu application is kept, but its submenu 810 is popped to uncover 800.
    CommandC* command = new NopCmdC(5);
    lumo.returnToMainMenu(&command);
    EXPECT_EQ(lumo.topApplication(), menu);
    EXPECT_EQ(menu->topDialog()->getId(), 800);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
}

TEST_F(RootObject, ReturnToMainMenuCallsANewBasicSurveyProgramWhenNoneIsLeft)
{
    lumo.callApplication(new TestApplication("program"));
    CommandC* command = nullptr;
    // With neither a menu nor a survey application on the stack, the method starts nothing itself.
    // It returns a call command that the shell still has to execute.
    lumo.returnToMainMenu(&command);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->getType(), CommandC::Appl);
    auto* call = static_cast<ApplCmdC*>(command);
    EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
    EXPECT_NE(dynamic_cast<TacApplC*>(call->getApplication()), nullptr);
    call->setManager(&lumo);
    EXPECT_TRUE(call->execute());
    // The command is deleted before the stack is examined, which shows that the called application
    // now belongs to the manager and not to the command.
    delete command;
    EXPECT_NE(dynamic_cast<TacApplC*>(lumo.topApplication()), nullptr);
}
