// The language choice at start-up over installed language files: the six
// lines, the page mark, the moves by line and by page, the cursor on the line
// after the last language when the current one is not installed, and the
// language made current when accepted.
#include "system/LanguageSelectDlgC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "services/CTeskInterface.h"
#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/SystemTestSupport.h"

namespace {

using namespace systemtest;

// The buffer starts zeroed and its size goes along with it; a text to be compared has to fit in 63
// characters and the end zero.
std::string text(const UIStringC& value)
{
    char narrow[64] = {};
    value.toAscii(narrow, sizeof narrow);
    return narrow;
}

class LanguageChoice : public SystemTest<appsvctest::AppsvcFake> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // The manager is a single instance that outlives a test, so it is destroyed before and
        // after; the next getInstance() then starts from the files and the remembered name of its
        // own test.
        LanguageManagerC::destroyInstance();
        remember("");
    }
    void TearDown() override
    {
        LanguageManagerC::destroyInstance();
        remember("");
        SystemTest::TearDown();
    }

    // Hands the file name on in a local array; snprintf cuts a name longer than 260 characters. An
    // empty string stands for no remembered file.
    static void remember(const char* fileName)
    {
        char name[261] = {};
        std::snprintf(name, sizeof name, "%s", fileName);
        CTeskInterface::GetInstance()->SetSystemLanguage(name);
    }
    // Installs the languages by name, each in a file of its own.
    void install(const std::vector<std::string>& names)
    {
        int n = 0;
        for (const std::string& name : names) {
            // The files are numbered from 0 in the order of the list, and the tests rely on it:
            // with {"Arabic", "English"}, English is in l1.lay.
            const std::wstring file = L"\\Internal Memory\\System\\l" + std::to_wstring(n++) + L".lay";
            ASSERT_TRUE(shelltest::writeInstrumentFile(file, shelltest::makeLanguageFile({.name = name})));
        }
    }
    LanguageSelectDlgC* open()
    {
        callHost();
        // The host's own page is popped and freed first, so the language dialog takes its place
        // instead of lying over it.
        delete host->popDialog();
        auto* dialog = new LanguageSelectDlgC();
        EXPECT_TRUE(host->pushDialog(dialog));
        return dialog;
    }
    std::vector<std::string> lines(const LanguageSelectDlgC& dialog)
    {
        std::vector<std::string> shown;
        // Asks for the full six lines whatever the count is, so lines without a language are
        // compared too; they come out as one blank.
        for (int line = 0; line < LanguageSelectDlgC::kLines; ++line) {
            shown.push_back(text(dialog.getLineText(line)));
        }
        return shown;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the language files
    // stay in place for the whole test.
    shelltest::TemporaryRoot root_;
};

using Lines = std::vector<std::string>;

TEST_F(LanguageChoice, PagesForwardWithTheCursorOnItsLine)
{
    install({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"});
    remember("l0.lay");
    LanguageSelectDlgC* dialog = open();
    ASSERT_EQ(dialog->getCount(), 8);
    EXPECT_EQ(dialog->getIndex(), 0);
    EXPECT_EQ(lines(*dialog), (Lines{"L1", "L2", "L3", "L4", "L5", "L6"}));
    EXPECT_EQ(text(dialog->getPositionText()), "1/2");

    // Key 18 pages. Eight languages on six lines leave 8 - 6 = 2 as the last window start, so the
    // second page begins with L3 and overlaps the first; another press wraps to the start.
    press(18);
    EXPECT_EQ(lines(*dialog), (Lines{"L3", "L4", "L5", "L6", "L7", "L8"}));
    EXPECT_EQ(dialog->getIndex(), 2) << "the cursor on language 3";
    EXPECT_EQ(dialog->getRow(), 0);
    EXPECT_EQ(text(dialog->getPositionText()), "2/2");
    press(18);
    EXPECT_EQ(lines(*dialog), (Lines{"L1", "L2", "L3", "L4", "L5", "L6"}));
    EXPECT_EQ(dialog->getIndex(), 0);
    EXPECT_EQ(text(dialog->getPositionText()), "1/2");

    // Line up on the first language stays there; line down past the sixth line moves the window.
    press(kUp);
    EXPECT_EQ(dialog->getIndex(), 0);
    // Five presses bring the cursor to index 5 on the bottom row; the sixth keeps row 5 and shifts
    // the window by one, to L2 up to L7. The mark already says 2/2 although L8 is not shown yet.
    for (int n = 0; n < 6; ++n) {
        press(kDown);
    }
    EXPECT_EQ(dialog->getIndex(), 6);
    EXPECT_EQ(dialog->getRow(), 5);
    EXPECT_EQ(lines(*dialog), (Lines{"L2", "L3", "L4", "L5", "L6", "L7"}));
    EXPECT_EQ(text(dialog->getPositionText()), "2/2");
}

TEST_F(LanguageChoice, AcceptMakesTheChosenLanguageCurrentAndEscapeKeepsIt)
{
    install({"Arabic", "English"});
    remember("l1.lay");
    LanguageSelectDlgC* dialog = open();
    EXPECT_EQ(dialog->getIndex(), 1);
    EXPECT_EQ(lines(*dialog), (Lines{"Arabic", "English", " ", " ", " ", " "}));
    press(kUp);
    press(kEsc);
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "English") << "ESC applies nothing";

    dialog = open();
    press(kUp);
    press(kEnter);
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "Arabic");
    EXPECT_TRUE(LanguageManagerC::getInstance()->isRightToLeft());
}

TEST_F(LanguageChoice, ACurrentLanguageNoLongerInstalledPutsTheCursorAfterTheLast)
{
    install({"Deutsch", "English", "Francais"});
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    std::vector<LanguageDescC> installed;
    manager->getLanguageList(installed, true);
    // The language has to be made current while its file is still there; deleting the file
    // afterwards leaves the manager with a current language that the dialog's list lacks.
    ASSERT_TRUE(manager->setCurrentLanguage(installed[2]));
    ASSERT_TRUE(platform::FileSystem::deleteFile(L"\\Internal Memory\\System\\l2.lay"));
    LanguageSelectDlgC* dialog = open();
    EXPECT_EQ(dialog->getCount(), 2);
    // Two languages have the indices 0 and 1, so 2 is one past the end, on a blank line. Enter
    // there must not be taken as a choice.
    EXPECT_EQ(dialog->getIndex(), 2);
    EXPECT_EQ(dialog->getRow(), 2);
    EXPECT_EQ(lines(*dialog), (Lines{"Deutsch", "English", " ", " ", " ", " "}));
    press(kEnter);
    EXPECT_STREQ(manager->getCurrentLanguage().name, "Francais") << "nothing is applied";
}

} // namespace
