/*
 * Feeds key and timer events to the soft-key input methods and checks the groups on the keys, the
 * page and expansion state and the command each key leaves. Keys 31 to 34 stand for the four
 * positions from left to right. On a group of characters, the first press spreads it over the keys
 * and the second picks one, which is entered if the allowed set holds it; either way the group
 * folds up again. Other presses turn the page or, on the wide panel, choose one. The last test
 * calls the layout parser directly and needs no fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/editors/EdCmdC.h"
#include "ui/input/SkAlphanumImeC.h"
#include "ui/input/SoftkeysImeC.h"

using edtest::narrow;

namespace {

struct SoftkeysTest : ::testing::Test {
    // What a key leaves: null when it passed on.
    std::unique_ptr<CommandC> press(SoftkeysImeC& method, std::uint32_t code, std::uint16_t c = KeyEvtC::kNoCharacter)
    {
        // The event is a member, so it outlives this call, and the next press overwrites it. The
        // command belongs to the caller; ignoring the result deletes it at once.
        key = KeyEvtC(code, c);
        CommandC* command = nullptr;
        method.handleEvent(&key, &command);
        return std::unique_ptr<CommandC>(command);
    }
    // Three bars are put in whatever the groups hold, so four empty groups read "|||" and two
    // filled ones end in "||".
    static std::string groups(const SoftkeysImeC& method)
    {
        std::string all;
        for (int i = 0; i < 4; ++i)
            all += narrow(method.getGroup(i)) + (i < 3 ? "|" : "");
        return all;
    }
    // The result points into the command and is valid only while the unique_ptr holds it. It is
    // null both for a key that passed on and for a command of another kind, such as the Nop of a
    // page turn.
    static const EdCmdC* entered(const std::unique_ptr<CommandC>& command)
    {
        return EdCmdC::fromCommand(command.get());
    }

    shelltest::FakeTeskServices services;
    KeyEvtC key{1, 0};
};

} // namespace

TEST_F(SoftkeysTest, NumericFlagChoosesTheLayout)
{
    SoftkeysImeC method;
    method.clearFlags(InputMethodEditorC::kNumericFlag);
    EXPECT_EQ(groups(method), "|||"); // the base did not change: nothing loaded
    method.setFlags(InputMethodEditorC::kNumericFlag);
    EXPECT_EQ(method.getBase(), SoftkeysImeC::kNumericBase);
    EXPECT_EQ(groups(method), "1234|5678|90.-|*/+-");
    EXPECT_TRUE(method.isLastPage());
    // -1 means that no key turns the page; otherwise the value is a position, so the 3 further
    // down is key 34.
    EXPECT_EQ(method.getPageKey(), -1);

    method.clearFlags(InputMethodEditorC::kNumericFlag);
    EXPECT_EQ(groups(method), "*ABC|DEFG|HIJK|>>>");
    EXPECT_EQ(method.getPageKey(), 3);
    method.setActive(true);
    // Starts with the second page, because the first is already showing; the fourth press wraps
    // round to it.
    const char* pages[] = {"LMNO|PQRS|TUVW|>>>", "XYZ_|%/+-|!@&?|>>>", "1234|5678|90. |>>>", "*ABC|DEFG|HIJK|>>>"};
    for (const char* page : pages) {
        auto command = press(method, 34);
        ASSERT_NE(command, nullptr);
        // Turning the page enters nothing, yet it leaves a command, so the key counts as consumed
        // and does not reach the editor.
        EXPECT_EQ(command->getType(), CommandC::Nop);
        EXPECT_EQ(groups(method), page);
    }
    EXPECT_EQ(narrow(method.getLabel(0)), "*ABC");
}

TEST_F(SoftkeysTest, SoftKeysExpandGroupsAndEnterAllowedCharacters)
{
    SoftkeysImeC method;
    // A new method has no groups until its base changes. Setting the flag and clearing it again is
    // what loads the letter pages.
    method.setFlags(InputMethodEditorC::kNumericFlag);
    method.clearFlags(InputMethodEditorC::kNumericFlag);
    method.setAllowedChars(UIStringC("ABC%/"));
    method.setActive(true);

    press(method, 31);
    EXPECT_TRUE(method.isExpanded());
    // "*ABC" is spread as "*", "A", "B", "C" over keys 31 to 34, so position 2 is "B" and key 33
    // enters it.
    EXPECT_EQ(narrow(method.getLabel(2)), "B");
    auto b = press(method, 33);
    ASSERT_NE(entered(b), nullptr);
    EXPECT_EQ(entered(b)->getOperation(), EdCmdC::kCharacter);
    EXPECT_EQ(entered(b)->getKeyEvent()->getChar(), 'B');
    // The key event keeps the code of the soft key pressed; only its character is replaced.
    EXPECT_EQ(entered(b)->getKeyEvent()->getKeyCode(), 33u);
    EXPECT_EQ(b->getTarget(), &method);
    EXPECT_FALSE(method.isExpanded());

    // The first press expands "*ABC" and the second picks its first character. The refusal beeps
    // and folds the group too.
    press(method, 31);
    press(method, 31); // "*" is not allowed
    EXPECT_EQ(services.alarmBeeps, 1);
    EXPECT_FALSE(method.isExpanded());

    // "/" and "%" reach the editor as "#" and "&".
    press(method, 34);
    // Two page turns lead to "XYZ_|%/+-|!@&?|>>>". Key 32 then expands "%/+-", where "/" is on key
    // 32 and "%" on key 31. Entering a character keeps the page, so the second entry needs no
    // turning.
    press(method, 34);
    press(method, 32);
    auto slash = press(method, 32);
    ASSERT_NE(entered(slash), nullptr);
    EXPECT_EQ(entered(slash)->getKeyEvent()->getChar(), '#');
    press(method, 32);
    auto percent = press(method, 31);
    ASSERT_NE(entered(percent), nullptr);
    EXPECT_EQ(entered(percent)->getKeyEvent()->getChar(), '&');

    // Keys 13 and 14 collapse an expanded group and are consumed; else they pass.
    press(method, 31);
    EXPECT_NE(press(method, 13), nullptr);
    EXPECT_FALSE(method.isExpanded());
    EXPECT_EQ(press(method, 13), nullptr);
}

TEST_F(SoftkeysTest, DigitKeysCursorKeysAndAnEmptySet)
{
    SoftkeysImeC method;
    method.setActive(true);
    method.setAllowedChars(UIStringC("0123456789"));
    // No layout is loaded here: a digit key is entered by the character it carries, while the "-"
    // below is not in the set and passes on.
    auto digit = press(method, 8, '7');
    ASSERT_NE(entered(digit), nullptr);
    EXPECT_EQ(entered(digit)->getKeyEvent()->getChar(), '7');
    EXPECT_EQ(press(method, 11, '-'), nullptr);

    method.setCursorChar('/');
    // A cursor key reports the character under the cursor as kHandled, with the same exchange of
    // "/" for "#" as an entered one.
    auto left = press(method, 21);
    ASSERT_NE(entered(left), nullptr);
    EXPECT_EQ(entered(left)->getOperation(), EdCmdC::kHandled);
    EXPECT_EQ(entered(left)->getKeyEvent()->getChar(), '#');
    EXPECT_EQ(press(method, 19), nullptr);
    EXPECT_EQ(method.getCursorChar(), ' ');

    method.setAllowedChars(UIStringC(""));
    EXPECT_EQ(press(method, 8, '7'), nullptr);
    // The flag puts "1234" on key 31, so the first press expands it and the second picks "1". The
    // refused choice beeps, whereas the refused digit key above just passed on.
    method.setFlags(InputMethodEditorC::kNumericFlag);
    press(method, 31);
    press(method, 31);
    EXPECT_EQ(services.alarmBeeps, 1);
    EXPECT_TRUE(method.isValid());

    // Inactive, it takes no key.
    method.setActive(false);
    EXPECT_EQ(press(method, 31), nullptr);
}

TEST_F(SoftkeysTest, BlinkingCursorRunsItsTimer)
{
    SoftkeysImeC method;
    method.setActive(true);
    method.setCursorState(InputMethodEditorC::kBlinkingCursor);
    EXPECT_TRUE(method.getBlinkTimer().isRunning());
    // The tick is made by hand from the timer's id. It is consumed by a command, which the caller
    // has to delete.
    TimerEvtC tick(method.getBlinkTimer().getId());
    CommandC* command = nullptr;
    method.handleEvent(&tick, &command);
    ASSERT_NE(command, nullptr);
    delete command;
    method.setCursorState(2);
    EXPECT_FALSE(method.getBlinkTimer().isRunning());
}

TEST_F(SoftkeysTest, WidePanelChoosesPagesDirectly)
{
    SkAlphanumImeC method;
    method.setActive(true);
    method.setAllowedChars(UIStringC("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    ASSERT_TRUE(method.isChooserOn());
    // While the chooser is on, a key picks a page instead of a group: key 32 brings up the first
    // letters.
    press(method, 32);
    EXPECT_FALSE(method.isChooserOn());
    EXPECT_EQ(groups(method), "*ABC|DEFG|HIJK|LMNO");
    // All four keys carry characters, so none is left for turning pages; key 13 leads back to the
    // chooser instead.
    EXPECT_EQ(method.getPageKey(), -1);
    press(method, 34);
    EXPECT_TRUE(method.isExpanded());
    // "LMNO" is expanded, so its fourth character is on the key that opened it.
    auto o = press(method, 34);
    EXPECT_EQ(entered(o)->getKeyEvent()->getChar(), 'O');

    press(method, 31);
    // Key 13 goes back one level at a time: from the expanded group to the page, then to the
    // chooser, and from there it passes on.
    EXPECT_NE(press(method, 13), nullptr); // collapses
    EXPECT_FALSE(method.isChooserOn());
    EXPECT_NE(press(method, 13), nullptr); // the chooser again
    EXPECT_TRUE(method.isChooserOn());
    EXPECT_EQ(press(method, 13), nullptr);
    press(method, 34);
    EXPECT_EQ(groups(method), "&?@*|/||");
    EXPECT_TRUE(method.isLastPage());

    // Deactivating drops the chosen page, so the next use starts at the chooser.
    method.setActive(false);
    EXPECT_TRUE(method.isChooserOn());
    EXPECT_EQ(method.getPage(), 0);
    EXPECT_TRUE(method.wantsArea());
    EXPECT_EQ(method.placeArea(PointC(90, 12)), PointC(151, 3));
    // The numeric flag leaves its layout alone.
    method.setFlags(InputMethodEditorC::kNumericFlag);
    EXPECT_EQ(method.getBase(), SkAlphanumImeC::kBase);
}

TEST(SoftkeyLayout, ParsesGroupsPageKeyAndFurtherPage)
{
    UIStringC groups[SoftkeyRowC::kKeys];
    // Both start with the opposite of what the first parse must give, so the checks fail if the
    // parser leaves them alone. The second parse has to turn them back, which shows that nothing
    // is carried over.
    int pageKey = -1;
    bool lastPage = true;
    ASSERT_TRUE(SoftkeysImeC::parseLayout(UIStringC("12|AB|^>>|"), groups, pageKey, lastPage));
    EXPECT_EQ(narrow(groups[0]), "12");
    // The "^" marks the page key: it is taken off the group, whose position 2 becomes pageKey.
    EXPECT_EQ(narrow(groups[2]), ">>");
    EXPECT_TRUE(groups[3].isEmpty());
    EXPECT_EQ(pageKey, 2);
    EXPECT_FALSE(lastPage);
    ASSERT_TRUE(SoftkeysImeC::parseLayout(UIStringC("A|B|C|D|E"), groups, pageKey, lastPage));
    EXPECT_EQ(narrow(groups[3]), "D"); // at most four groups
    EXPECT_EQ(pageKey, -1);
    EXPECT_TRUE(lastPage);
    EXPECT_FALSE(SoftkeysImeC::parseLayout(UIStringC(""), groups, pageKey, lastPage));
    EXPECT_FALSE(SoftkeysImeC::parseLayout(UIStringC(u"\u20AC|A"), groups, pageKey, lastPage));
}
