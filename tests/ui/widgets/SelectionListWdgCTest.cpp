/*
 * Draws a selection list field into the in-memory screen and compares the pixels, as text, with
 * stored pictures. The fixture ties a list adapter to a field at (10, 20). Each test changes the
 * entries, the selection, the focus or the display state, then calls draw(), which returns the
 * strip of rows 16 to 39 around the field. Font, adapter and screen are shared through singletons
 * or pointers, so SetUp establishes them and TearDown undoes them.
 */
#include "ui/widgets/SelectionListWdgC.h"

#include <gtest/gtest.h>

#include <utility>

#include "WidgetTestSupport.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/SelectionListAdgC.h"

using namespace widgettest;

namespace {

class ChoiceField : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetScreen();
        Orv12DcC::getInstance()->addFont(FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey));
        widget_.setPosition(10, 20);
        widget_.setAdapter(&list_);
    }
    void TearDown() override
    {
        // Detached first, so that the widget no longer refers to the list when the members are
        // destroyed.
        widget_.setAdapter(nullptr);
        Orv12DcC::getInstance()->releaseFonts();
        resetScreen();
    }
    std::string draw()
    {
        CommandC* command = nullptr;
        widget_.draw(Orv12DcC::getInstance(), &command);
        // The strip spans the full 160 pixels, so arrows drawn to the right of the field are
        // compared too.
        return pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 16, 160, 24);
    }
    WidgetServices services_;
    SelectionListAdgC list_{2};
    SelectionListWdgC widget_{6};
    UIStringC texts_[2] = {UIStringC("On"), UIStringC("Automatic")};
};

} // namespace

TEST_F(ChoiceField, ShortEntryIsRightAlignedWithArrowsAfterTheField)
{
    list_.addItem(&texts_[0], nullptr);
    expectPicture("choice_short.txt", draw());
}

TEST_F(ChoiceField, LongEntryIsCutAtTheLastWholeCharacter)
{
    list_.addItem(&texts_[1], nullptr);
    expectPicture("choice_cut.txt", draw());
}

TEST_F(ChoiceField, FocusedFieldIsInverse)
{
    list_.addItem(&texts_[0], nullptr);
    widget_.setFocused(true);
    expectPicture("choice_focused.txt", draw());
}

// No list item, and an item whose text is empty: the blank field with the arrows after it, no placeholder.
TEST_F(ChoiceField, AnEntryWithoutTextLeavesTheFieldEmpty)
{
    expectPicture("choice_no_entry.txt", draw());
    const UIStringC empty;
    list_.addItem(&empty, nullptr);
    expectPicture("choice_no_entry.txt", draw());
}

// Drawn on every draw: what another draw changed over the field comes back, and so does a new entry or focus.
TEST_F(ChoiceField, EveryDrawShowsTheFieldWhateverWasDrawnOverIt)
{
    list_.addItem(&texts_[0], nullptr);
    list_.addItem(&texts_[1], nullptr);
    expectPicture("choice_short.txt", draw());
    Orv12DcC* context = Orv12DcC::getInstance();
    // Blank spots over the entry, over the arrows and across the field's lower edge.
    for (const auto& [x, y] : {std::pair{50, 24}, std::pair{70, 30}, std::pair{30, 34}}) {
        // The screen is not reset between rounds, so the picture can only match again if draw()
        // repaints the damaged area itself.
        context->fillRect(PointC(x, y), PointC(6, 5));
        expectPicture("choice_short.txt", draw());
    }
    list_.select(1);
    expectPicture("choice_cut.txt", draw());
    list_.select(0);
    widget_.setFocused(true);
    expectPicture("choice_focused.txt", draw());
}

TEST_F(ChoiceField, HiddenFieldOrNoFontDrawsNothing)
{
    list_.addItem(&texts_[0], nullptr);
    // Taken before the first draw, this is the untouched strip that both cases below must leave as
    // it is.
    const std::string clear = pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 16, 160, 24);
    list_.setDisplayState(nullptr, LeafAdgC::kHidden);
    EXPECT_EQ(draw(), clear);
    // Shown again before the fonts go, so that the second blank result comes from the missing font
    // and not from the hidden state.
    list_.setDisplayState(nullptr, LeafAdgC::kNormal);
    Orv12DcC::getInstance()->releaseFonts();
    EXPECT_EQ(draw(), clear);
}

TEST_F(ChoiceField, WidthIsReadFromTheLayout)
{
    UIoStreamC out;
    for (int word : {11, 2, 4, 5}) {
        out.writeUInt16(static_cast<std::uint16_t>(word));
    }
    for (int byte : {0, 1, 1, 0}) {
        out.writeByte(static_cast<std::uint8_t>(byte));
    }
    // The width follows the four words and four bytes of the common part; getWidth() must return
    // this 9.
    out.writeUInt16(9);
    const std::string bytes = out.str();
    SelectionListWdgC read;
    UIiStreamC in(bytes.data(), bytes.size());
    ASSERT_TRUE(read.readLayout(in));
    EXPECT_EQ(read.getWidth(), 9);
    UIoStreamC back;
    read.writeLayout(back);
    // Writing back must give identical bytes, which checks the order and size of every value and
    // not just the width.
    EXPECT_EQ(back.str(), bytes);
}
