// Dialogs built from compiled layouts and driven with key events: the tree and
// its chain, the two focus orders, page changes, number selection and the memento.
#include <gtest/gtest.h>

#include <memory>

#include "FrameworkTestSupport.h"
#include "shell/CommandC.h"
#include "shell/EventSource.h"
#include "ui/adapters/DefaultLeafAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/DialogWdgMementoC.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

using namespace uitest;

namespace {

// Page 0: a title, three fields with enter orders 3, 1, 2 and arrow orders 1, 2, 3, a soft-key bar.
// Page 1: a field and the numbered label 11.
const char* kLayout = R"(
dialog 500 column=60
page
  field TitleWdgC at=0,0 text=900
  field StringWdgC adapter=501 at=0,16 enter=3 arrow=1 colon
  field StringWdgC adapter=502 at=0,32 enter=1 arrow=2
  field StringWdgC adapter=503 at=0,48 enter=2 arrow=3
  field SoftkeysWdgC adapter=510 at=0,78
    level 901:1001 902:1002
    level 903:30001
page
  field StringWdgC adapter=504 at=0,16 enter=1 arrow=1
  field AutoNumTextWdgC adapter=505 at=0,32 text=904 number=11 enter=2 arrow=2
)";

// A dialog with its adapters, ready but not opened, so that a test can change adapters or layouts
// before it calls open(). The event queue is shared by the whole process; it is emptied before and
// after each test so that a key posted in one test cannot reach the next.
class WidgetTree : public ::testing::Test {
protected:
    WidgetTree() { EventQueueC::getInstance().clear(); }
    ~WidgetTree() override { EventQueueC::getInstance().clear(); }

    // Sends a key into the dialog widget, the head of the chain below the application.
    CommandC* press(std::uint32_t code, std::uint16_t character = 0)
    {
        // The event lives on the stack and is gone when press returns. The command stays null if
        // nothing answers the key, otherwise the caller has to delete it. Keys that the dialog
        // posts while handling this one stay in the queue for the test to take.
        KeyEvtC event(code, character);
        CommandC* command = nullptr;
        dialog.getDialogWidget()->handleEvent(&event, &command);
        return command;
    }
    // Also fits keys that give no command, since deleting a null pointer does nothing.
    void pressAndDrop(std::uint32_t code) { delete press(code); }
    // Gives -1 both when no field has the focus and when the focused field has no adapter. The
    // dialog must be open, because the widget and its page are used unchecked.
    std::int16_t focusedId()
    {
        LeafWdgC* field = dialog.getDialogWidget()->getCurrentPage()->getFocusedField();
        return field != nullptr && field->getAdapter() != nullptr ? field->getAdapter()->getId() : -1;
    }

    FakeServices services;
    TestLanguage language{kLayout};
    UserDialogAdgC dialog{500, 0};
    TextFieldAdg first{501, "first"};
    TextFieldAdg second{502, "second"};
    TextFieldAdg third{503, "third"};
    TextFieldAdg fourth{504, "fourth"};
    // The third argument is the field kind: 51 is AutoNumTextWdgC, the class that the layout gives
    // adapter 505. The other four belong to StringWdgC fields and leave the argument out.
    TextFieldAdg numbered{505, "numbered", 51};
    SoftkeysAdgC softkeys{510};
};

} // namespace

TEST_F(WidgetTree, OpenBuildsTheTreeAndLinksTheChainToTheFirstFocus)
{
    ASSERT_EQ(dialog.open(), 1);
    DialogWdgC* widget = dialog.getDialogWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(dialog.isValid());
    EXPECT_EQ(widget->getPageCount(), 2);
    EXPECT_EQ(widget->getPosition().x, 60);
    PageWdgC* page = widget->getCurrentPage();
    ASSERT_NE(page, nullptr);
    // The title and the soft-key bar count as fields too: the title has index 0, adapters 501 to
    // 503 have indexes 1 to 3 and the bar has index 4.
    EXPECT_EQ(page->getFieldCount(), 5);
    // An event runs from the dialog widget to the dialog adapter, on to the current page, then to
    // the focused field and last to that field's adapter. The checks below follow this chain link
    // by link.
    EXPECT_EQ(widget->getNextHandler(), &dialog);
    EXPECT_EQ(dialog.getNextHandler(), page);
    ASSERT_EQ(focusedId(), 502) << "the first of the enter order";
    EXPECT_EQ(page->getNextHandler(), page->getFocusedField());
    EXPECT_EQ(page->getFocusedField()->getNextHandler(), &second);
    EXPECT_EQ(second.getWidget(), page->getFocusedField());
    EXPECT_EQ(softkeys.getWidget(), page->getField(4));

    dialog.close();
    EXPECT_EQ(dialog.getWidget(), nullptr);
    EXPECT_EQ(second.getWidget(), nullptr) << "the deleted widget unbinds itself";
}

// The focus starts on 502, enter order 1. Four presses give orders 2, 3, 1 and 2, which are fields
// 503, 501, 502 and 503, so the wrap and the step after it are both covered. Moving the focus
// still answers with a Nop command, which shows that the key was used.
TEST_F(WidgetTree, EnterFollowsTheEnterOrderAndWraps)
{
    ASSERT_EQ(dialog.open(), 1);
    std::vector<std::int16_t> visited;
    for (int n = 0; n < 4; ++n) {
        CommandC* command = press(15);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getType(), CommandC::Nop);
        delete command;
        visited.push_back(focusedId());
    }
    EXPECT_EQ(visited, (std::vector<std::int16_t>{503, 501, 502, 503}));
}

// Key code 20 is arrow down and 19 is arrow up. The focus opens on 502, chosen by enter order, but
// from there the arrows count by arrow order: 502 has 2, so down leads to 503 with 3 and then
// wraps to 501 with 1.
TEST_F(WidgetTree, ArrowsFollowTheArrowOrderAndSkipInactiveAndExcludedFields)
{
    ASSERT_EQ(dialog.open(), 1);
    pressAndDrop(20);
    EXPECT_EQ(focusedId(), 503);
    pressAndDrop(20);
    EXPECT_EQ(focusedId(), 501) << "wraps to the first of the arrow order";
    second.setDisplayState(&dialog, LeafAdgC::kInactive);
    pressAndDrop(20);
    EXPECT_EQ(focusedId(), 503) << "an inactive field never takes the focus";
    pressAndDrop(19);
    EXPECT_EQ(focusedId(), 501);
    // With 502 inactive and 503 excluded, 501 is the sole candidate, and a step down from it has
    // to end on 501 again instead of searching on.
    dialog.excludeFromFocus(&third);
    pressAndDrop(20);
    EXPECT_EQ(focusedId(), 501) << "only one field is left in the order";
}

// The enter orders are 2, 1, 1. Opening picks index 1, the first field with the lowest value; the
// next higher value is 2 at index 0, and from there the order wraps to index 1. Index 2 shares its
// value with index 1 and is not reached by stepping forward.
TEST_F(WidgetTree, EqualOrderValuesGoToTheLowerIndexAndSkipTheOther)
{
    TestLanguage equal(R"(
dialog 520
page
  field StringWdgC adapter=501 at=0,0 enter=2
  field StringWdgC adapter=502 at=0,16 enter=1
  field StringWdgC adapter=503 at=0,32 enter=1
)");
    UserDialogAdgC twin(520, 0);
    ASSERT_EQ(twin.open(), 1);
    PageWdgC* page = twin.getDialogWidget()->getCurrentPage();
    EXPECT_EQ(page->getFocusedIndex(), 1);
    page->moveFocus(LeafWdgC::kEnterOrder, 1);
    EXPECT_EQ(page->getFocusedIndex(), 0);
    page->moveFocus(LeafWdgC::kEnterOrder, 1);
    EXPECT_EQ(page->getFocusedIndex(), 1);
}

// A field with enter=0 and one that names no enter order are treated alike: neither takes the
// focus. The Enter key must then cope with a page that has no focused field.
TEST_F(WidgetTree, APageWithoutEnterOrderHasNoFocusAndEnterOnlyGivesANop)
{
    TestLanguage plain(R"(
dialog 521
page
  field StringWdgC adapter=501 at=0,0
  field StringWdgC adapter=502 at=0,16 enter=0
)");
    UserDialogAdgC none(521, 0);
    ASSERT_EQ(none.open(), 1);
    PageWdgC* page = none.getDialogWidget()->getCurrentPage();
    EXPECT_EQ(page->getFocusedField(), nullptr);
    KeyEvtC enter(15, 0);
    CommandC* command = nullptr;
    none.getDialogWidget()->handleEvent(&enter, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
    EXPECT_EQ(page->getFocusedField(), nullptr);
}

TEST_F(WidgetTree, TheNextPageLevelTurnsPagesAndArrowsTurnThemOnlyWhenAsked)
{
    ASSERT_EQ(dialog.open(), 1);
    DialogWdgC* widget = dialog.getDialogWidget();
    CommandC* command = new SKLevelCmdC(4);
    // The command is passed by address because the dialog widget puts another in its place: a
    // level command goes in and a Nop comes out. The test deletes whatever the pointer holds after
    // the call.
    widget->handleCommand(&command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
    EXPECT_EQ(widget->getPageIndex(), 1);
    EXPECT_EQ(focusedId(), 504);
    command = new SKLevelCmdC(4);
    widget->handleCommand(&command);
    delete command;
    EXPECT_EQ(widget->getPageIndex(), 0) << "wraps to the first page";

}

// The page key on the second soft-key level: every page it brings up shows the first
// level, the first page on coming back included.
TEST_F(WidgetTree, ThePageKeyShowsEveryPageOnTheFirstSoftKeyLevel)
{
    TestLanguage paged(R"(
dialog 523
page
  field SoftkeysWdgC adapter=510 at=0,78
    level 901:1001 903:30001
    level 902:30006 903:30003
page
  field SoftkeysWdgC adapter=510 at=0,78
    level 901:1001 903:30001
    level 902:30006 903:30003
page
  field SoftkeysWdgC adapter=510 at=0,78
    level 901:1001 903:30001
    level 902:30006 903:30003
)");
    UserDialogAdgC pages(523, 0);
    ASSERT_EQ(pages.open(), 1);
    DialogWdgC* widget = pages.getDialogWidget();
    // Looks up the current page at each call, because the page changes between the checks.
    const auto level = [&] { return widget->getCurrentPage()->getFirstSoftkeyBar()->getLevel(); };
    // Three pages turn in the order 1, 2, 0, 1. The first two turns reach pages not seen before;
    // the last two return to pages 0 and 1, which the loop itself left on level 1, so a bar that
    // kept its old level would show up there.
    for (const int page : {1, 2, 0, 1}) {
        // The surveyor goes to the page key's level on every page before pressing it.
        widget->getCurrentPage()->getFirstSoftkeyBar()->setLevel(1);
        CommandC* command = new SKLevelCmdC(4);
        widget->handleCommand(&command);
        delete command;
        ASSERT_EQ(widget->getPageIndex(), page);
        EXPECT_EQ(level(), 0) << "page " << page;
    }
}

TEST_F(WidgetTree, ArrowsTurnPagesWithoutFocusableFieldsOnlyWhenTheDialogAsks)
{
    TestLanguage unfocusable(R"(
dialog 522
page
  field StringWdgC adapter=501 at=0,0
page
  field StringWdgC adapter=502 at=0,0
)");
    UserDialogAdgC pages(522, 0);
    ASSERT_EQ(pages.open(), 1);
    DialogWdgC* widget = pages.getDialogWidget();
    KeyEvtC down(20, 0);
    KeyEvtC up(19, 0);
    CommandC* command = nullptr;
    widget->handleEvent(&down, &command);
    delete command;
    // Neither page has a field with an arrow order, so the arrow finds nothing to focus. Until
    // setPageByArrows(true) is called that leaves the page as it is.
    EXPECT_EQ(widget->getPageIndex(), 0);
    widget->setPageByArrows(true);
    widget->handleEvent(&up, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
    EXPECT_EQ(widget->getPageIndex(), 1) << "up from the first page wraps to the last";
    widget->handleEvent(&down, &command);
    delete command;
    EXPECT_EQ(widget->getPageIndex(), 0);
}

// The key code of a digit is the digit plus one, so codes 1 and 3 are 0 and 2, and this pair
// stands for number 11. The choice takes two steps: the digit turns to the page that holds the
// number and posts a key for it, and that key then travels down the chain of the new page to the
// field.
TEST_F(WidgetTree, ZeroThenADigitSelectsATwoKeyNumberOnAnotherPage)
{
    UserCmdC prototype(CommandC::User, 77);
    numbered.setCommand(&prototype);
    ASSERT_EQ(dialog.open(), 1);
    EXPECT_EQ(press(1), nullptr) << "digit 0 only sets the prefix";
    EXPECT_TRUE(dialog.getDialogWidget()->isDigitPrefixPending());
    CommandC* command = press(3);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    delete command;
    EXPECT_EQ(dialog.getDialogWidget()->getPageIndex(), 1);

    // The queue hands over the event, so the test deletes it, but not before handleEvent has
    // finished with it.
    EventC* posted = EventQueueC::getInstance().take();
    ASSERT_NE(KeyEvtC::fromEvent(posted), nullptr);
    EXPECT_EQ(static_cast<KeyEvtC*>(posted)->getKeyCode(), 38u) << "number 11 travels as key code 38";
    command = nullptr;
    dialog.getDialogWidget()->handleEvent(posted, &command);
    delete posted;
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::User);
    EXPECT_EQ(command->getId(), 77);
    // The command carries the prototype's type and id and has the adapter as its target. It is an
    // object apart from the prototype, which is a local variable and could not be deleted here.
    EXPECT_EQ(command->getTarget(), &numbered);
    delete command;

    EXPECT_EQ(press(1), nullptr);
    EXPECT_EQ(press(1), nullptr) << "zero twice selects number 0, which no field has";
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

// The saved state belongs to the dialog adapter, not to the widget tree, and so outlives close(),
// which deletes the tree; the next open() applies it to the new one. Page 0 is left with 503
// focused and its bar on level 1 before page 1 is shown, so the state of a page that is not on
// display is covered too.
TEST_F(WidgetTree, TheMementoBringsBackPageFocusAndSoftKeyLevel)
{
    ASSERT_EQ(dialog.open(), 1);
    pressAndDrop(15);
    ASSERT_EQ(focusedId(), 503);
    auto* bar = dynamic_cast<SoftkeysWdgC*>(dialog.getDialogWidget()->getCurrentPage()->getField(4));
    ASSERT_NE(bar, nullptr);
    bar->nextLevel();
    dialog.showPage(1);
    dialog.close();
    ASSERT_NE(dialog.getSavedState(), nullptr);

    ASSERT_EQ(dialog.open(), 1);
    DialogWdgC* widget = dialog.getDialogWidget();
    EXPECT_EQ(widget->getPageIndex(), 1);
    widget->showPage(0);
    EXPECT_EQ(focusedId(), 503);
    EXPECT_EQ(dynamic_cast<SoftkeysWdgC*>(widget->getCurrentPage()->getField(4))->getLevel(), 1);

    char text[32] = {};
    ASSERT_TRUE(dialog.writeStateText(text, sizeof text));
    // 01F4 is 500 in hexadecimal. The last six digits are the page count 2, the current page 0 and
    // then a pair for each page: 3 and 1 for page 0, 0 and 0 for page 1, which has no soft-key
    // bar.
    EXPECT_STREQ(text, "01F4*1203100") << "id 500, 2 pages, page 0; field 3 at level 1, field 0 at level 0";
    UserDialogAdgC other(501 + 100, 0);
    EXPECT_FALSE(other.readStateText(text)) << "only the same dialog takes its state back";
    EXPECT_FALSE(dialog.readStateText("01F4*2"));
    EXPECT_TRUE(dialog.readStateText(text));
}

TEST_F(WidgetTree, AMementoThatDoesNotFitIsIgnoredWhole)
{
    ASSERT_EQ(dialog.open(), 1);
    DialogWdgC* widget = dialog.getDialogWidget();
    std::unique_ptr<DialogWdgMementoC> memento(widget->captureMemento());
    // The current page is set to 1, which the dialog does have, so staying on page 0 shows that
    // the wrong page count stops the other values from being applied as well.
    memento->pageCount_ = 3;
    memento->currentPage_ = 1;
    widget->restoreMemento(memento.get());
    EXPECT_EQ(widget->getPageIndex(), 0) << "another page count";

    memento->pageCount_ = 2;
    memento->focusedField_[0] = 0; // the title has no order
    widget->restoreMemento(memento.get());
    EXPECT_EQ(widget->getPageIndex(), 0) << "a saved focus on a field without order";
    EXPECT_EQ(focusedId(), 502);

    // Field 3 is 503, which has an enter order. The same memento now fits and is applied in full:
    // page 1 is shown and page 0 has its focus on 503.
    memento->focusedField_[0] = 3;
    widget->restoreMemento(memento.get());
    EXPECT_EQ(widget->getPageIndex(), 1);
    widget->showPage(0);
    EXPECT_EQ(focusedId(), 503);
}

TEST_F(WidgetTree, LayoutsOfTheWrongShapeBuildNothingOrStopEarly)
{
    std::vector<PackageItem> layouts = TestLanguage::compile(R"(
dialog 530
page
page
  field StringWdgC adapter=501 at=0,0 enter=1
dialog 531
page
  field StringWdgC adapter=501 at=0,0 enter=1
  field StringWdgC adapter=502 at=0,16 enter=2
dialog 532
page
)");
    ASSERT_EQ(layouts.size(), 3u);
    // The bytes are changed before the layouts go to the language that serves them. The three
    // changes lead to different ends: a record of another kind where a page is due ends the dialog
    // with the pages read so far, while a field cut short or a wrong first record makes open()
    // return 0 and leaves no widget.
    layouts[0].bytes[19] = 6;             // the second page record becomes a field record
    layouts[1].bytes.resize(layouts[1].bytes.size() - 2); // the last field is cut short
    layouts[2].bytes[1] = 4;              // the dialog record says page
    TestLanguage broken(layouts, {});

    UserDialogAdgC onePage(530, 0);
    ASSERT_EQ(onePage.open(), 1);
    EXPECT_EQ(onePage.getDialogWidget()->getPageCount(), 1);
    UserDialogAdgC cut(531, 0);
    EXPECT_EQ(cut.open(), 0);
    EXPECT_EQ(cut.getWidget(), nullptr);
    UserDialogAdgC wrongKind(532, 0);
    EXPECT_EQ(wrongKind.open(), 0);
    // No layout carries the number 533, so open() fails before there is a record to read.
    UserDialogAdgC missing(533, 0);
    EXPECT_EQ(missing.open(), 0);
}

TEST_F(WidgetTree, AnUnregisteredFieldFallsBackToTheDefaultLeafAdapterWhichLearnsTheKind)
{
    TestLanguage fallback(R"(
dialog 540
page
  field TitleWdgC adapter=777 at=0,0 text=1
  field StringWdgC adapter=778 at=0,16
)");
    // Both default adapters must exist before open(), which binds each field to its adapter while
    // the tree is built. Ids 777 and 778 belong to no adapter here, so the fields fall back.
    DefaultLeafAdgC defaultLeaf;
    TextFieldAdg stringDefault(10, "default string");
    UserDialogAdgC dialog540(540, 0);
    ASSERT_EQ(dialog540.open(), 1);
    PageWdgC* page = dialog540.getDialogWidget()->getCurrentPage();
    EXPECT_EQ(page->getField(0)->getAdapter(), &defaultLeaf) << "a title has no default adapter of its own";
    // The field then carries the id of the adapter it was bound to, not the 777 of its layout.
    EXPECT_EQ(page->getField(0)->getAdapterId(), 3);
    EXPECT_EQ(defaultLeaf.getKind(), static_cast<std::uint32_t>(TitleWdgC::kKind));
    EXPECT_EQ(page->getField(1)->getAdapter(), &stringDefault) << "a string field's default is adapter 10";
}

TEST_F(WidgetTree, SingleFieldLayoutsNeedTheirOwnIdInTheDialogRecord)
{
    std::vector<PackageItem> layouts = TestLanguage::compile(R"(
dialog 21
page
  field StringWdgC adapter=601 at=10,20
dialog 22
page
  field StringWdgC adapter=601 at=10,20
)");
    // Bytes 2 and 3 of the dialog record hold its id, high byte first. For 22 they are 0 and 22,
    // so changing the low byte is enough to name 23, while the layout itself is still found under
    // 22.
    layouts[1].bytes[3] = 23; // the dialog record names layout 23
    TestLanguage single(layouts, {});
    std::unique_ptr<LeafWdgC> field(WidgetFactoryC::getInstance().createSingleField(21));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPosition(), PointC(10, 20));
    EXPECT_EQ(WidgetFactoryC::getInstance().createSingleField(22), nullptr);
}

// The field of dialog 550 names adapter 550, which is the dialog's own adapter. Were it bound, the
// chain would run from dialog to page to field and back to the dialog, and a key that nobody takes
// would circle without end.
TEST_F(WidgetTree, ALayoutThatNamesTheWrongKindOfAdapterCannotCloseTheChainIntoARing)
{
    std::vector<PackageItem> layouts = TestLanguage::compile(R"(
dialog 550
page
  field StringWdgC adapter=550 at=0,0 enter=1
dialog 551
page
dialog 552
page
page
)");
    layouts[1].bytes[3] = static_cast<std::uint8_t>(552 & 0xFF); // the record names dialog 552
    layouts[1].bytes[2] = static_cast<std::uint8_t>(552 >> 8);
    TestLanguage wrong(layouts, {});
    UserDialogAdgC ring(550, 0);
    ASSERT_EQ(ring.open(), 1);
    LeafWdgC* field = ring.getDialogWidget()->getCurrentPage()->getField(0);
    EXPECT_EQ(field->getAdapter(), nullptr) << "a field takes only a field adapter";
    KeyEvtC enter(15, 0);
    CommandC* command = nullptr;
    // What matters here is that the call returns; the command may be null or not.
    ring.getDialogWidget()->handleEvent(&enter, &command);
    delete command;

    // Dialog 552 is opened first so that it has a live tree when the layout of 551, whose record
    // names 552, is tried. That layout has one page and the open dialog has two, so the page count
    // below would show a tree that had been replaced.
    UserDialogAdgC owner(552, 0);
    ASSERT_EQ(owner.open(), 1);
    UserDialogAdgC other(551, 0);
    EXPECT_EQ(other.open(), 0) << "a layout bound to another dialog builds nothing";
    ASSERT_NE(owner.getDialogWidget(), nullptr);
    EXPECT_EQ(owner.getDialogWidget()->getPageCount(), 2) << "the open dialog keeps its own tree";
}
