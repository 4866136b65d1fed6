// The programs menu: its pages, titles and lines from the program list, the
// right-to-left line form, paging with the arrow keys, and starting a program
// by its line or its soft key (the programs are not built yet: their notice,
// then the programs menu again).
#include "MenuTestSupport.h"
#include "programs/cogo/ConstructionApplC.h"
#include "programs/measure/MlnApplC.h"
#include "programs/measure/RehApplC.h"
#include "programs/traverse/SoaApplC.h"
#include "system/MnuM1DlgC.h"
#include "system/ProgDlgC.h"

using namespace menutest;

namespace {

// Fixture for the menu tests. Tests that need the dialog reach it as a user does, by pressing 1 in
// the main menu, so the main menu's own key handling is part of the path.
class ProgramsMenu : public MenuTest {
protected:
    // Stores the menu application in the fixture, then takes the dialog from the top of the stack.
    // A wrong dialog is only reported here and null is returned, so a caller that uses the pointer
    // must assert it first.
    ProgDlgC* openProgramsMenu()
    {
        menu = openMainMenu();
        press(digitKey(1));
        auto* programs = dynamic_cast<ProgDlgC*>(top());
        EXPECT_NE(programs, nullptr);
        return programs;
    }
    // The index counts from 0 and is read from whatever dialog is on top at the call, so it is
    // meaningful only while the programs menu is showing.
    int shownPage() { return top()->getDialogWidget()->getPageIndex(); }

    // Null until openProgramsMenu() has run. It is compared with the top application to tell that
    // control is back in the menu.
    MenuApplC* menu = nullptr;
};

} // namespace

TEST_F(ProgramsMenu, FillsFourPagesFromTheProgramList)
{
    ProgDlgC* programs = openProgramsMenu();
    ASSERT_NE(programs, nullptr);
    // Four lines fit on a page, so 14 programs need 14 / 4 = 3.5, rounded up to 4 pages, and the
    // last page holds only positions 13 and 14.
    EXPECT_EQ(programs->getLineCount(), 14);
    EXPECT_EQ(programs->getPageCount(), 4);
    EXPECT_EQ(programs->getTitle(0), UIStringC("PROGRAMS 1/4"));
    EXPECT_EQ(programs->getTitle(2), UIStringC("PROGRAMS 3/4"));
    // The mark is the page index plus one over the page count, without clamping: index 4 lies past
    // the last page and gives 5/4.
    EXPECT_EQ(programs->getTitle(4), UIStringC("PROGRAMS 5/4")) << "every title has its page mark";
    // Positions count from 1 through all pages, while the key label restarts on each page as
    // (position - 1) % 4 + 1. Position 11 gives 10 % 4 + 1 = 3, hence F3.
    EXPECT_EQ(programs->getLine(1).getText(), UIStringC("F1 Missing line"));
    EXPECT_EQ(programs->getLine(4).getText(), UIStringC("F4 Area"));
    EXPECT_EQ(programs->getLine(9).getText(), UIStringC("F1 Road design"));
    EXPECT_EQ(programs->getLine(10).getText(), UIStringC("F2 Traverse"));
    EXPECT_EQ(programs->getLine(11).getText(), UIStringC("F3 Sets of angles"));
    EXPECT_EQ(programs->getLine(12).getText(), UIStringC("F4 Traverse adj."));
    EXPECT_EQ(programs->getLine(13).getText(), UIStringC("F1 Road stake-out"));
    EXPECT_EQ(programs->getLine(14).getText(), UIStringC("F2 COGO"));
    for (int position = 1; position <= ProgDlgC::kMaxLines; ++position) {
        // Positions past the last program still exist as lines but carry state 2, and their soft
        // keys must agree with them.
        const std::uint32_t expected = position <= 14 ? 0 : 2;
        EXPECT_EQ(programs->getLine(position).getDisplayState(), expected) << position;
        // 99 is neither expected state, so a lookup that leaves the variable unwritten fails the
        // comparison.
        std::uint32_t keyState = 99;
        programs->getSoftkeys().getKeyState(static_cast<std::int16_t>(ProgDlgC::kBarId + position), keyState);
        EXPECT_EQ(keyState, expected) << "soft key of position " << position;
    }
}

TEST_F(ProgramsMenu, RightToLeftLinesPutTheNameFirst)
{
    struct Case {
        int position;
        const char* name;
        bool rightToLeft;
        const char* line;
    };
    // In the right-to-left form the name is padded on the left to 21 characters, then a space and
    // the key follow: "Area5" gets 16 blanks. A name of 21 characters gets none, and one of 27 is
    // kept whole instead of being cut.
    const Case cases[] = {
        {1, "Area5", false, "F1 Area5"},
        {8, "Area5", false, "F4 Area5"},
        {1, "Area5", true, "                Area5 F1"},
        {7, "A name of exactly 21c", true, "A name of exactly 21c F3"},
        {6, "A name longer than 21 chars", true, "A name longer than 21 chars F2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgDlgC::formatLine(c.position, UIStringC(c.name), c.rightToLeft), UIStringC(c.line)) << c.line;
    }
}

TEST_F(ProgramsMenu, ArrowKeysTurnThePagesOfTheProgramsOnly)
{
    ProgDlgC* programs = openProgramsMenu();
    ASSERT_NE(programs, nullptr);
    std::vector<int> pages;
    // Twelve presses are three full rounds of four pages, which ends on page 0. The first press of
    // the up key below depends on that start.
    for (int i = 0; i < 12; ++i) {
        press(kDown);
        pages.push_back(shownPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}))
        << "down turns to the next page; after the last program's page the first one";
    press(kUp);
    EXPECT_EQ(shownPage(), 3) << "up from the first page goes to the last page with a program";
    press(kUp);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(topId(), ProgDlgC::kDialogId);
}

TEST_F(ProgramsMenu, StartsTheProgramOfTheLineOrSoftKey)
{
    ProgDlgC* programs = openProgramsMenu();
    ASSERT_NE(programs, nullptr);
    // F2 of page 2 and line 6 of page 1 are program 9 (construction).
    for (const auto& [page, key] : {std::pair<int, std::uint32_t>{1, kFirstSoftKey + 1}, {0, digitKey(6)}}) {
        // The dialog is fetched again in each round, so the test does not rely on the menu keeping
        // the same dialog object while a program runs.
        dynamic_cast<ProgDlgC*>(top())->showPage(static_cast<std::int16_t>(page));
        press(key);
        EXPECT_NE(dynamic_cast<ConstructionApplC*>(root().topApplication()), nullptr) << page;
        // ESC through the program's box and start page leads back to the menu.
        for (int presses = 0; presses < 5 && (topId() != ProgDlgC::kDialogId || root().topApplication() != menu); ++presses) {
            press(kEsc);
        }
        ASSERT_EQ(root().topApplication(), menu);
        ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    }
    // The first line of page 2 is program 8 (remote height); F1 of page 1 program 6 (missing line).
    dynamic_cast<ProgDlgC*>(top())->showPage(0);
    press(digitKey(5));
    EXPECT_NE(dynamic_cast<RehApplC*>(root().topApplication()), nullptr);
    press(kEsc);
    ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    dynamic_cast<ProgDlgC*>(top())->showPage(0);
    press(kFirstSoftKey);
    EXPECT_NE(dynamic_cast<MlnApplC*>(root().topApplication()), nullptr);
    press(kEsc);
    ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    // F3 on page index 2 is position 2 * 4 + 3 = 11.
    dynamic_cast<ProgDlgC*>(top())->showPage(2);
    press(kFirstSoftKey + 2);
    EXPECT_NE(dynamic_cast<SoaApplC*>(root().topApplication()), nullptr) << "F3 of page 3: sets of angles";
    EXPECT_EQ(topId(), SoaApplC::kBeginPanelId);
}

TEST_F(ProgramsMenu, LaunchFromAnUnexpectedSourceBeeps)
{
    ProgDlgC* programs = openProgramsMenu();
    ASSERT_NE(programs, nullptr);
    // The command's target is the dialog itself, neither a line nor a soft key, so no position can
    // be derived from it.
    CommandC* command = new UserCmdC(CommandC::User, 0);
    command->setTarget(programs);
    fake.alarmBeeps = 0;
    // The command is passed by address because the launch may exchange it. The test therefore
    // checks and deletes what the pointer holds afterwards.
    programs->launchSelectedProgram(&command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_EQ(fake.alarmBeeps, 1);
    delete command;
}

TEST_F(ProgramsMenu, EscapeAndRefusedKeys)
{
    openProgramsMenu();
    fake.alarmBeeps = 0;
    EXPECT_EQ(press(27), CommandC::Nop);
    // Status 229 supplies the program number for shortcut key 22, and 5 is a number that can be
    // launched. Key 24 must still do nothing but beep.
    fake.statuses[229] = 5;
    EXPECT_EQ(press(24), CommandC::Nop);
    // The counter was zeroed once before both keys, so 2 means one beep for each.
    EXPECT_EQ(fake.alarmBeeps, 2);
    EXPECT_EQ(topId(), ProgDlgC::kDialogId);

    press(kEsc);
    EXPECT_EQ(topId(), MnuM1DlgC::kDialogId);
    EXPECT_FALSE(menu->isProgramsMenuOpen());
}
