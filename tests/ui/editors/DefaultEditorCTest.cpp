/*
 * Drives DefaultEditorC through a small concrete editor whose eight cells are edited in place, so
 * each test compares the whole buffer after a step. Characters reach the cells by direct calls, by
 * editor commands that carry a key, or by raw keys. The fixture supplies beep counters and an
 * input method that the editor addresses only once it has taken the focus. Commands travel as a
 * pointer that the editor may replace, and the test deletes whatever that pointer holds at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "shell/CommandC.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/editors/DefaultEditorC.h"

using edtest::narrow;
using edtest::RecordingInputMethod;

namespace {

// Being the first base of PlainEditor, these buffers are constructed before DefaultEditorC
// receives their addresses. As plain members of PlainEditor they would be initialised after it.
struct Cells {
    char cells[9];
    char saved[9];
    explicit Cells(const char* text) : cells{}, saved{}
    {
        // At most eight characters are copied, so the ninth byte stays zero and ends the string. A
        // shorter text leaves zero bytes, not blanks, in the remaining cells.
        std::memcpy(cells, text, strnlen(text, sizeof cells - 1));
        std::memcpy(saved, "  saved ", sizeof saved - 1);
    }
};

// Eight cells whose region is the whole buffer, as the concrete editors set it up.
class PlainEditor : private Cells, public DefaultEditorC {
public:
    explicit PlainEditor(const char* text = "        ") : Cells(text), DefaultEditorC(cells, saved, 8)
    {
        // Both ends are inclusive, so 0 to 7 covers all eight cells.
        setRegion(0, 7);
    }
    // Answers from a flag the test sets, independent of what the cells hold, so the empty-field
    // path can be taken with text still present.
    bool isEmpty() const override { return empty; }
    const char* text() const { return cells; }
    bool empty = false;
};

struct DefaultEditorTest : ::testing::Test {
    shelltest::FakeTeskServices services;
    RecordingInputMethod inputMethod;
};

} // namespace

TEST_F(DefaultEditorTest, StartsInOverwriteModeAndActivatesOnlyAFocusedInputMethod)
{
    PlainEditor unfocused;
    EXPECT_EQ(unfocused.getMode(), DefaultEditorC::kOverwrite);
    EXPECT_FALSE(inputMethod.isActive());
    EXPECT_TRUE(unfocused.isValid());

    // The focus has to be taken before the next editor is constructed, because construction is
    // what activates the focused input method.
    inputMethod.takeFocus();
    PlainEditor focused("   12.50");
    EXPECT_TRUE(inputMethod.isActive());
    focused.setCursor(4);
    focused.setInsertMode(true);
    // Mode and cursor changes are checked after update(), which passes them on: cell 4 of "
    // 12.50" holds the '2' expected below.
    focused.update();
    EXPECT_EQ(inputMethod.getCursorState(), InputMethodEditorC::kBlinkingCursor);
    EXPECT_EQ(inputMethod.cursorColumn, 4);
    EXPECT_EQ(inputMethod.cursorChar, '2');
    EXPECT_EQ(inputMethod.getFlags() & (InputMethodEditorC::kLetterFlag | InputMethodEditorC::kNumericFlag),
              InputMethodEditorC::kLetterFlag);
    focused.setInsertMode(false);
    focused.update();
    EXPECT_EQ(inputMethod.getCursorState(), 2);
}

TEST_F(DefaultEditorTest, TextsCursorMovesAndRanges)
{
    PlainEditor editor("   12.5 ");
    UIStringC text;
    editor.getText(text);
    // getText() drops the leading blanks but keeps the trailing one, while getRawText() returns
    // all eight cells.
    EXPECT_EQ(narrow(text), "12.5 ");
    editor.getRawText(text);
    EXPECT_EQ(narrow(text), "   12.5 ");
    EXPECT_EQ(editor.getLength(), 8);
    // The third argument is a character to leave out: cells 3 to 6 hold "12.5", which becomes
    // "125". A reversed range, or an end beyond cell 7, gives an empty text.
    EXPECT_EQ(narrow(editor.getTextRange(3, 6, '.')), "125");
    EXPECT_TRUE(editor.getTextRange(6, 3, ' ').isEmpty());
    EXPECT_TRUE(editor.getTextRange(0, 8, ' ').isEmpty());

    editor.setCursor(7);
    EXPECT_EQ(editor.moveCursor(1), 0); // off the end falls back to cell 0
    EXPECT_EQ(editor.moveCursorInRegion(-1), 0);
    editor.setRegion(2, 5);
    EXPECT_EQ(editor.getCursor(), 2);
    // From cell 2, four steps would reach 6, outside the region 2 to 5, so the cursor stays; three
    // steps reach 5, which is still inside.
    EXPECT_EQ(editor.moveCursorInRegion(4), 2);
    EXPECT_EQ(editor.moveCursorInRegion(3), 5);
    EXPECT_EQ(editor.setCursorInRegion(9), 5);
    // The address of the terminator is not a cell and gives -1. Cell 1 is accepted although it
    // lies outside the region, since setCursorTo() checks only against the buffer.
    EXPECT_EQ(editor.setCursorTo(editor.text() + 8), -1);
    EXPECT_EQ(editor.setCursorTo(editor.text() + 1), 1);
    EXPECT_FALSE(editor.isValid()); // the cursor left the region
    editor.setRegion(4, 3);          // refused
    EXPECT_EQ(editor.getCursor(), 1);
}

TEST_F(DefaultEditorTest, InsertModesGrowARightAlignedTextToTheLeft)
{
    PlainEditor editor("    12  ");
    editor.setCursor(5);
    editor.setMode(DefaultEditorC::kInsert);
    // The cells up to the cursor move one to the left and the new character takes the cursor's
    // cell: '1' and '2' go from cells 4 and 5 to 3 and 4, and '3' lands in 5.
    editor.insertChar('3');
    EXPECT_STREQ(editor.text(), "   123  ");
    EXPECT_EQ(editor.getCursor(), 5);

    PlainEditor full("12345678");
    full.setCursor(5);
    full.setMode(DefaultEditorC::kInsert);
    // Cell 0 is occupied, so kInsert refuses with a beep. kInsertNoRoomTest shifts regardless and
    // loses the '1' at the left end.
    full.insertChar('9');
    EXPECT_STREQ(full.text(), "12345678");
    EXPECT_EQ(services.normalBeeps, 1);
    full.setMode(DefaultEditorC::kInsertNoRoomTest);
    full.insertChar('9');
    EXPECT_STREQ(full.text(), "23456978");
    // At the region's first cell there is nothing to the left to shift into, so even the mode
    // without the room test beeps.
    full.setCursor(0);
    full.insertChar('x');
    EXPECT_EQ(services.normalBeeps, 2);

    // This mode ignores where the cursor stood: 'A' replaces the '2' in cell 0 and the cursor goes
    // there.
    full.setMode(DefaultEditorC::kRegionStart);
    full.setCursor(6);
    full.insertChar('A');
    EXPECT_STREQ(full.text(), "A3456978");
    EXPECT_EQ(full.getCursor(), 0);
    full.setMode(DefaultEditorC::kOverwrite);
    full.insertChar('\x07'); // not editable
    EXPECT_STREQ(full.text(), "A3456978");

    full.setCursor(3);
    full.insertBlank(); // the character under the cursor goes, a blank enters at region begin
    EXPECT_STREQ(full.text(), " A346978");
    EXPECT_EQ(full.getCursor(), 4);
}

TEST_F(DefaultEditorTest, EditorCommandsEnterAndReplaceCharacters)
{
    PlainEditor editor("   ab   ");
    editor.setCursor(5);
    KeyEvtC key(4, 'x');
    auto* command = new EdCmdC(0);
    // The command keeps the address of the key, so assigning a new value to key below changes the
    // character that the same command delivers.
    command->setKeyEvent(&key);
    CommandC* held = command;

    command->setOperation(EdCmdC::kReplaceCharacter);
    editor.handleEvent(held, nullptr);
    EXPECT_STREQ(editor.text(), "   abx  ");
    EXPECT_EQ(editor.getCursor(), 5); // a multi-tap cycle does not move

    command->setOperation(EdCmdC::kCharacter);
    key = KeyEvtC(4, 'y');
    editor.handleEvent(held, nullptr);
    EXPECT_STREQ(editor.text(), "   aby  ");
    EXPECT_EQ(editor.getCursor(), 6);

    // In insert mode the first multi-tap character is placed once, and the
    // following enter command does not place it again.
    editor.setInsertMode(true);
    command->setOperation(EdCmdC::kReplaceCharacter);
    key = KeyEvtC(4, 'z');
    editor.handleEvent(held, nullptr);
    // The shift takes the blank of cell 6 along to cell 5, which is why a gap separates "aby" from
    // 'z'.
    EXPECT_STREQ(editor.text(), "  aby z ");
    command->setOperation(EdCmdC::kCommitCharacter);
    editor.handleEvent(held, nullptr);
    EXPECT_STREQ(editor.text(), "  aby z ");
    EXPECT_EQ(held, command);
    delete held;
}

TEST_F(DefaultEditorTest, KeysDeleteInsertAcceptAndLeave)
{
    inputMethod.takeFocus();
    PlainEditor editor("   123  ");
    editor.setCursor(4);
    CommandC* command = nullptr;
    KeyEvtC deleteKey(20, 0xFFFF);
    // The '2' in cell 4 goes and the '1' moves right to close the gap. The null command comes back
    // as a Nop, which marks the key as handled.
    editor.handleEvent(command, &deleteKey);
    EXPECT_STREQ(editor.text(), "    13  ");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);

    KeyEvtC insertKey(19, 0xFFFF);
    editor.setInsertMode(true);
    editor.setCursor(5);
    // In insert mode this key enters a '0' at the cursor, pushing "13" one cell to the left.
    editor.handleEvent(command, &insertKey);
    EXPECT_STREQ(editor.text(), "   130  ");
    EXPECT_EQ(command->getType(), CommandC::Nop);

    // Enter takes the character shown at the cursor.
    inputMethod.cursorChar = '7';
    editor.setCursor(6);
    KeyEvtC enter(15, 0xFFFF);
    editor.handleEvent(command, &enter);
    EXPECT_STREQ(editor.text(), "   1307 ");

    KeyEvtC softKey4(34, 0xFFFF);
    delete command;
    command = new EdCmdC(0);
    editor.handleEvent(command, &softKey4);
    EXPECT_EQ(command->getType(), CommandC::Nop);

    // Deleting in an empty field leaves the edit with its saved text.
    editor.empty = true;
    editor.handleEvent(command, &deleteKey);
    // The Nop-or-command pointer now holds a cancel command that refers to this editor and this
    // key by address, so both must outlive it.
    EdCmdC* leave = EdCmdC::fromCommand(command);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->getOperation(), EdCmdC::kCancel);
    EXPECT_EQ(leave->getEditor(), &editor);
    EXPECT_EQ(leave->getKeyEvent(), &deleteKey);
    EXPECT_STREQ(editor.text(), "  saved ");

    KeyEvtC clearKey(33, 0xFFFF);
    delete command;
    command = nullptr;
    // Clearing blanks the whole region and puts the cursor in its last cell, ready for
    // right-aligned entry.
    editor.handleEvent(command, &clearKey);
    EXPECT_STREQ(editor.text(), "        ");
    EXPECT_EQ(editor.getCursor(), 7);
    ASSERT_NE(command, nullptr);
    delete command;
}

TEST(EdCmd, ExecutesOnlyWithAnAdapterAndIsValidOnlyWithAnOperation)
{
    EdCmdC command(0);
    EXPECT_FALSE(command.isValid());
    command.setOperation(EdCmdC::kHandled);
    EXPECT_TRUE(command.isValid());
    EXPECT_FALSE(command.execute());
    std::unique_ptr<CommandC> copy(command.clone());
    EXPECT_EQ(EdCmdC::fromCommand(copy.get())->getOperation(), EdCmdC::kHandled);
    EXPECT_EQ(EdCmdC::fromCommand(nullptr), nullptr);

    KeyEvtC key(1, '0');
    // setChar() substitutes certain characters, so getChar() need not return what was passed in.
    // setKeyCode() changes the code alone and leaves the character as it was.
    setChar(key, '/');
    EXPECT_EQ(key.getChar(), '#');
    setChar(key, '%');
    EXPECT_EQ(key.getChar(), '&');
    setKeyCode(key, 11);
    EXPECT_EQ(key.getKeyCode(), 11u);
    EXPECT_EQ(key.getChar(), '&');
}
