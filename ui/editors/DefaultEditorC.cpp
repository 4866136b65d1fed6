#include "ui/editors/DefaultEditorC.h"

#include <cstring>

#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"
#include "ui/input/InputMethodEditorC.h"

DefaultEditorC::DefaultEditorC(char* buffer, char* savedText, int size)
    : buffer_(buffer), savedText_(savedText), size_(size), regionBegin_(buffer), regionEnd_(buffer)
{
    if (InputMethodEditorC* inputMethod = getFocusedInputMethod())
        inputMethod->setActive(true);
}

bool DefaultEditorC::isEditableChar(std::uint16_t c)
{
    return (c >= 32 && c <= 126) || (c >= 160 && c != 0xFFFE && c != 0xFFFF && c != 0xFEFF);
}

void DefaultEditorC::getRawText(UIStringC& text) const
{
    text = UIStringC(buffer_);
}

void DefaultEditorC::getText(UIStringC& text) const
{
    const char* first = buffer_;
    if (first != nullptr)
        while (*first == ' ')
            ++first;
    text = UIStringC(first);
}

int DefaultEditorC::getLength() const
{
    return buffer_ == nullptr ? 0 : static_cast<int>(std::strlen(buffer_));
}

bool DefaultEditorC::isValid() const
{
    if (mode_ == 0 || cursor_ == -2 || size_ <= 0)
        return false;
    if (buffer_ == nullptr || regionBegin_ == nullptr || regionEnd_ == nullptr || savedText_ == nullptr)
        return false;
    if (regionBegin_ > regionEnd_ || regionEnd_ >= buffer_ + size_)
        return false;
    return cursor_ >= regionBeginIndex() && cursor_ <= regionEndIndex();
}

void DefaultEditorC::update()
{
    InputMethodEditorC* inputMethod = getFocusedInputMethod();
    if (inputMethod == nullptr)
        return;
    if (mode_ == kInsertNoRoomTest || mode_ == kInsert)
        inputMethod->setCursorState(InputMethodEditorC::kBlinkingCursor);
    else if (mode_ == kOverwrite)
        inputMethod->setCursorState(2);
    if (getInputClass() == kNumeric) {
        inputMethod->setFlags(InputMethodEditorC::kNumericFlag);
        inputMethod->clearFlags(InputMethodEditorC::kLetterFlag);
    } else {
        inputMethod->setFlags(InputMethodEditorC::kLetterFlag);
        inputMethod->clearFlags(InputMethodEditorC::kNumericFlag);
    }
    inputMethod->setCursorColumn(cursor_);
    if (redraw_ != 0) {
        onRedraw();
        redraw_ = 0;
    }
    if ((changed_ & 1) != 0)
        inputMethod->setCursorChar(static_cast<char>(charAtCursor()));
}

void DefaultEditorC::putChar(char c)
{
    if (!isEditableChar(static_cast<unsigned char>(c)))
        return;
    putCharAtCursor(c);
    moveCursor(step_);
}

void DefaultEditorC::refuseEntry()
{
    teskBeepAlarm();
    entryRefused_ = 1;
    // The input method shows the cell's own character again, not the refused one.
    recordChange();
}

void DefaultEditorC::putCharAtCursor(char c)
{
    if (cursor_ < 0 || cursor_ >= size_)
        return;
    buffer_[cursor_] = c;
    recordChange();
}

void DefaultEditorC::shiftInAtRegionBegin(char c)
{
    const int begin = regionBeginIndex();
    if (cursor_ <= begin || cursor_ >= size_)
        return;
    std::memmove(regionBegin_ + 1, regionBegin_, static_cast<std::size_t>(cursor_ - begin));
    *regionBegin_ = c;
    recordChange();
}

void DefaultEditorC::insertBlank()
{
    shiftInAtRegionBegin(' ');
    moveCursor(blankStep_);
}

void DefaultEditorC::insertChar(char c)
{
    if (!isEditableChar(static_cast<unsigned char>(c)) || cursor_ < 0 || cursor_ >= size_)
        return;
    const int before = cursor_ - regionBeginIndex();
    switch (mode_) {
    case kInsert:
        if (*regionBegin_ != ' ') {
            teskBeepNormal();
            return;
        }
        [[fallthrough]];
    case kInsertNoRoomTest:
        if (before <= 0) {
            teskBeepNormal();
            return;
        }
        // A right-aligned text grows to the left: the new character pushes the text before it.
        std::memmove(regionBegin_, regionBegin_ + 1, static_cast<std::size_t>(before));
        buffer_[cursor_] = c;
        recordChange();
        break;
    case kOverwrite:
        putCharAtCursor(c);
        break;
    case kRegionStart:
        setCursorInRegion(0);
        putCharAtCursor(c);
        break;
    default:
        break;
    }
}

void DefaultEditorC::clear(CommandC*&)
{
    std::memset(buffer_, ' ', static_cast<std::size_t>(size_));
    cursor_ = size_ - 1;
    recordChange();
}

int DefaultEditorC::setCursorTo(const char* position)
{
    if (position < buffer_ || position > buffer_ + size_ - 1)
        return -1;
    cursor_ = static_cast<int>(position - buffer_);
    recordChange();
    return cursor_;
}

int DefaultEditorC::setCursor(int index)
{
    cursor_ = index;
    recordChange();
    return cursor_;
}

int DefaultEditorC::setCursorInRegion(int offset)
{
    const int length = regionEndIndex() - regionBeginIndex();
    return setCursor(regionBeginIndex() + (offset < length ? offset : length));
}

int DefaultEditorC::moveCursor(int delta)
{
    const int target = cursor_ + delta;
    return setCursor(target >= 0 && target < size_ ? target : 0);
}

int DefaultEditorC::moveCursorInRegion(int delta)
{
    const int target = cursor_ + delta;
    if (target >= regionBeginIndex() && target <= regionEndIndex())
        setCursor(target);
    return cursor_;
}

signed char DefaultEditorC::charAt(int index) const
{
    if (buffer_ == nullptr || index < 0 || index >= size_)
        return 0;
    return static_cast<signed char>(buffer_[index]);
}

void DefaultEditorC::restoreText()
{
    const std::size_t length = std::strlen(savedText_);
    const bool overlap = savedText_ < buffer_ + size_ + 1 && buffer_ < savedText_ + length + 1;
    if (overlap)
        return;
    const std::size_t count = length < static_cast<std::size_t>(size_) ? length : static_cast<std::size_t>(size_);
    std::memcpy(buffer_, savedText_, count);
    buffer_[count] = '\0';
    recordChange();
}

void DefaultEditorC::setRegion(int from, int to)
{
    if (from < 0 || from > to || to >= size_)
        return;
    regionBegin_ = buffer_ + from;
    regionEnd_ = buffer_ + to;
    setCursor(from);
}

void DefaultEditorC::selectWholeBuffer()
{
    regionBegin_ = buffer_;
    regionEnd_ = buffer_ + size_ - 1;
    setCursor(0);
    onRedraw();
    update();
}

UIStringC DefaultEditorC::getTextRange(int from, int to, char skip) const
{
    char text[UIStringC::kCapacity + 1] = {};
    if (from < 0 || from > to || to >= size_)
        return UIStringC();
    std::size_t length = 0;
    for (int i = from; i <= to && length < UIStringC::kCapacity; ++i)
        if (buffer_[i] != skip)
            text[length++] = buffer_[i];
    return UIStringC(text);
}

void DefaultEditorC::handleEditorCommand(EdCmdC& command, KeyEvtC& carried)
{
    const std::uint16_t c = carried.getChar();
    int step = 1;
    switch (carried.getKeyCode()) {
    case 13:
    case 15:
        setInsertMode(false);
        step = 0;
        break;
    case 21:
        setInsertMode(false);
        step = -1;
        break;
    case 22:
        setInsertMode(false);
        step = 1;
        break;
    default:
        break;
    }
    const char character = static_cast<char>(c);
    if (command.getOperation() == EdCmdC::kReplaceCharacter) {
        if (isInsertMode()) {
            if (!isFirstKeyConsumed()) {
                if (buffer_[0] == ' ') {
                    insertChar(character);
                    setFirstKeyConsumed(true);
                }
            } else {
                putChar(character);
            }
        } else if (isEditableChar(c)) {
            putCharAtCursor(character);
        }
        return;
    }
    // Operations 2 and 11.
    const bool atSegmentEnd = isAtSegmentEnd();
    step_ = static_cast<std::int16_t>(atSegmentEnd ? 0 : step);
    if (isFirstKeyConsumed()) {
        setFirstKeyConsumed(false);
    } else if (isEditableChar(c)) {
        if (isInsertMode()) {
            if (buffer_[0] == ' ')
                insertChar(character);
        } else {
            putChar(character);
        }
    }
    if (atSegmentEnd)
        setInsertMode(true);
}

void DefaultEditorC::handleKey(CommandC*& command, KeyEvtC* event)
{
    setFirstKeyConsumed(false);
    if (event == nullptr)
        return;
    const std::uint16_t c = event->getChar();
    switch (event->getKeyCode()) {
    case 13:
    case 20:
    case 32:
        if (isInsertMode())
            blankStep_ = 0;
        else if (isAtFirstCell())
            blankStep_ = 1;
        else if (isAtLastCell())
            blankStep_ = -1;
        if (blankStep_ == 0 && !isInsertMode())
            blankStep_ = 1;
        if (isEmpty()) {
            // Deleting in an empty field leaves the edit with the text it started from.
            restoreText();
            EdCmdC* leave = EdCmdC::fromCommand(command);
            if (leave == nullptr) {
                leave = new EdCmdC(0);
                replaceCommand(&command, leave);
            }
            leave->setOperation(EdCmdC::kCancel);
            leave->setEditor(this);
            leave->setKeyEvent(event);
        } else {
            insertBlank();
            replaceCommand(&command, new NopCmdC(0));
        }
        break;
    case 15: {
        step_ = 0;
        if (InputMethodEditorC* inputMethod = getFocusedInputMethod()) {
            const char shown = inputMethod->getCursorChar();
            if (isEditableChar(static_cast<unsigned char>(shown)))
                putChar(shown);
        }
        break;
    }
    case 19:
    case 31:
        step_ = -1;
        insertChar('0');
        replaceCommand(&command, new NopCmdC(0));
        break;
    case 21:
        step_ = -1;
        if (isEditableChar(c))
            putChar(static_cast<char>(c));
        break;
    case 22:
    case 28:
        step_ = 1;
        if (isEditableChar(c))
            putChar(static_cast<char>(c));
        break;
    case 33:
        clear(command);
        if (command == nullptr)
            command = new NopCmdC(0);
        break;
    case 34:
        replaceCommand(&command, new NopCmdC(0));
        break;
    default:
        break;
    }
}

int DefaultEditorC::handleEvent(CommandC*& command, KeyEvtC* event)
{
    EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    KeyEvtC* carried = editorCommand != nullptr ? editorCommand->getKeyEvent() : nullptr;
    const std::int32_t operation = editorCommand != nullptr ? editorCommand->getOperation() : 0;
    if (carried != nullptr
        && (operation == EdCmdC::kReplaceCharacter || operation == EdCmdC::kCharacter
            || operation == EdCmdC::kCommitCharacter)) {
        handleEditorCommand(*editorCommand, *carried);
    } else {
        handleKey(command, event != nullptr ? event : carried);
    }
    update();
    return 1;
}
