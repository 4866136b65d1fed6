// The soft-key bar: functions bound to the keys of a level, hidden and
// missing keys, label cutting, level changes and the bar modes.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeyRowC.h"
#include "ui/widgets/SoftkeysAdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

using namespace uitest;

namespace {

// Level 0 holds two keys, level 1 the level keys, level 2 a key with a long label
// and one whose function the dialog adds late.
const char* kLayout = R"(
dialog 800
page
  field SoftkeysWdgC adapter=801 at=0,78
    level 11:1001 12:1002
    level 13:30001 14:30003
    level 15:1003 0:1004
  field SoftkeysWdgC adapter=802 at=0,78 mode=2
    level 11:1001
)";

// In the layout each pair is text id:function id, so 11:1001 shows text 11 on the key for function
// 1001. The language member precedes the dialog because the dialog is built from that layout when
// a test opens it.
class Softkeys : public ::testing::Test {
protected:
    Softkeys()
    {
        softkeys.addKey(1001, &measure);
        softkeys.addKey(1002, &record);
        // Function 1003 shares the command of 1002, so a press on it yields id 1002, not 1003.
        softkeys.addKey(1003, &record);
    }
    void drawBar()
    {
        CommandC* command = nullptr;
        bar()->draw(Orv12DcC::getInstance(), &command);
        delete command;
    }
    // Draws first so that the bar's keys match the current level, then sends the key through the
    // dialog, as real input would go. Codes 31, 32 and 33 are the first, second and third key. The
    // caller owns the returned command and must delete it.
    CommandC* press(std::uint32_t code)
    {
        drawBar();
        KeyEvtC event(code, 0);
        CommandC* command = nullptr;
        dialog.getDialogWidget()->handleEvent(&event, &command);
        return command;
    }
    // Looks the bar up on the current page, so the dialog must be open before this is called.
    SoftkeysWdgC* bar() { return dynamic_cast<SoftkeysWdgC*>(dialog.getDialogWidget()->getCurrentPage()->getField(0)); }

    FakeServices services;
    TestLanguage language{kLayout,
                          {{11, u"MEAS"}, {12, u"REC"}, {13, u"NEXT"}, {14, u"FIRST"}, {15, u"ABCDEFGHIJ"}}};
    UserDialogAdgC dialog{800, 0};
    SoftkeysAdgC softkeys{801};
    SoftkeysAdgC other{802};
    UserCmdC measure{CommandC::User, 1001};
    UserCmdC record{CommandC::User, 1002};
};

} // namespace

TEST_F(Softkeys, AShownKeyIssuesACopyOfItsCommandAndAMissingKeyBeeps)
{
    ASSERT_EQ(dialog.open(), 1);
    ASSERT_NE(bar(), nullptr);
    CommandC* command = press(31);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::User);
    EXPECT_EQ(command->getId(), 1001);
    // The press must hand out a copy: the caller deletes the result, while measure belongs to the
    // fixture.
    EXPECT_NE(command, &measure);
    EXPECT_EQ(softkeys.getPressedKey(), 1001);
    delete command;

    EXPECT_TRUE(bar()->getLabel(2).isEmpty()) << "the level has two keys";
    command = press(33);
    ASSERT_NE(command, nullptr);
    // A key without a function still answers with a Nop instead of null, and beeps once.
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_EQ(softkeys.getPressedKey(), SoftkeysAdgC::kNoFunction);
    EXPECT_EQ(services.alarms, 1);
    delete command;
}

TEST_F(Softkeys, AnUnavailableFunctionHidesItsLabelAndTheKeyBeeps)
{
    ASSERT_EQ(dialog.open(), 1);
    // The return value tells whether the id is known: 1 for the registered 1002, 0 for 4242.
    EXPECT_EQ(softkeys.setKeyState(1002, 1), 1);
    EXPECT_EQ(softkeys.setKeyState(4242, 1), 0);
    drawBar();
    EXPECT_FALSE(bar()->isShown(1));
    CommandC* command = press(32);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_EQ(services.alarms, 1);
    delete command;
}

TEST_F(Softkeys, LevelKeysTurnTheLevelsWithWrapAndCloseWithANop)
{
    ASSERT_EQ(dialog.open(), 1);
    // Levels count from 0, so the three levels of the layout give a top level of 2, and
    // setLevel(3) below is refused.
    EXPECT_EQ(bar()->getTopLevel(), 2);
    bar()->previousLevel();
    EXPECT_EQ(bar()->getLevel(), 2) << "previous from level 0 goes to the top level";
    bar()->nextLevel();
    EXPECT_EQ(bar()->getLevel(), 0) << "next from the top level wraps";
    EXPECT_FALSE(bar()->setLevel(3));
    ASSERT_TRUE(bar()->setLevel(1));
    // On level 1 the first key carries 30001, which moves the bar on to level 2 and issues no user
    // command.
    CommandC* command = press(31);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
    EXPECT_EQ(bar()->getLevel(), 2);
    // Back to level 1, because the second key, 30003, is only there; it leads to level 0.
    bar()->setLevel(1);
    delete press(32);
    EXPECT_EQ(bar()->getLevel(), 0) << "the first-level key";
}

TEST_F(Softkeys, ALabelWiderThanTheKeyIsCutAtTheLastWholeCharacter)
{
    ASSERT_EQ(dialog.open(), 1);
    bar()->setLevel(2);
    drawBar();
    const UIStringC& label = bar()->getLabel(0);
    PointC cell;
    Orv12DcC::getInstance()->getMinCellSize(cell, u"A");
    // Guards the divisions by the cell width below.
    ASSERT_GT(cell.x, 0);
    // Integer division drops the partial character. With a label width of 34 and cells of 6, for
    // instance, 5 characters remain, and the centred label starts at 5 + (34 - 30) / 2 = 7.
    EXPECT_EQ(label.getLength(), static_cast<std::uint32_t>(SoftkeyRowC::kLabelWidth / cell.x));
    EXPECT_EQ(bar()->getLabelPosition(0).x,
              5 + (SoftkeyRowC::kLabelWidth - static_cast<int>(label.getLength()) * cell.x) / 2);
}

// A redraw of the whole screen draws the bar again with the labels it built last,
// unless something they come from changed without raising the adapter's count.
TEST_F(Softkeys, ARedrawAfterInvalidateShowsAFunctionAddedLateAndANewLanguage)
{
    // Compiled before the dialog opens: the compiler checks layouts by building their dialogs.
    const std::vector<PackageItem> layouts = TestLanguage::compile(kLayout);
    ASSERT_EQ(dialog.open(), 1);
    bar()->setLevel(2);
    drawBar();
    // The layout names function 1004 for this key, but the adapter does not have it yet.
    EXPECT_FALSE(bar()->isShown(1));

    // Added after the layout was read, the function has no label text, but its key is live.
    softkeys.addKey(1004, &record);
    // Adding a key does not make the bar rebuild its labels; invalidating it does.
    bar()->invalidate();
    drawBar();
    EXPECT_TRUE(bar()->isShown(1));
    EXPECT_TRUE(bar()->getLabel(1).isEmpty());
    CommandC* command = press(32);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getId(), 1002);
    delete command;

    // Replaces the texts while the dialog stays open, reusing the layouts compiled at the start.
    // Text 15 is the label of the first key on this level.
    TestLanguage another{layouts, {{15, u"NEU"}}};
    bar()->invalidate();
    drawBar();
    EXPECT_EQ(std::u16string(bar()->getLabel(0).getText()), u"NEU");
}

TEST_F(Softkeys, ABarForAnotherInstrumentKeepsNoAdapter)
{
    ASSERT_EQ(dialog.open(), 1);
    auto* propertyBar = dynamic_cast<SoftkeysWdgC*>(dialog.getDialogWidget()->getCurrentPage()->getField(1));
    ASSERT_NE(propertyBar, nullptr);
    EXPECT_EQ(propertyBar->getMode(), 2);
    // The second bar has mode 2 and names adapter 802, which exists, yet neither side may be
    // linked to the other.
    EXPECT_EQ(propertyBar->getAdapter(), nullptr);
    EXPECT_EQ(other.getWidget(), nullptr);
}

TEST_F(Softkeys, TheAdapterRefusesAFortyThirdFunctionAndUnknownIds)
{
    SoftkeysAdgC full(803);
    EXPECT_EQ(full.getKeyCount(), 7) << "the built-in functions";
    // Fills whatever room the built-in functions leave, so the loop does not depend on a
    // particular capacity.
    for (std::int16_t id = 0; full.getKeyCount() < full.getCapacity(); ++id) {
        full.addKey(static_cast<std::int16_t>(2000 + id), &measure);
    }
    full.addKey(3000, &measure);
    // The surplus function is dropped without an error value, so hasKey() is the way to find out.
    EXPECT_FALSE(full.hasKey(3000));
    EXPECT_FALSE(full.isValid()) << "every place used";
    EXPECT_EQ(full.setKeyText(0, 5), 0);
    EXPECT_EQ(full.getCommand(4242), nullptr);
    EXPECT_NE(full.getCommand(SoftkeysAdgC::kNoFunction), nullptr);
    // A total of one also shows that the refused function and the unknown ids above made no sound.
    EXPECT_EQ(services.alarms, 1) << "asking for function 2 beeps";
}
