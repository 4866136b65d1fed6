#pragma once
// Every editor operation on a plain 8-bit buffer; the base of the concrete
// editors, which own the buffer and the saved text.
#include <cstdint>

#include "ui/editors/EditorIC.h"

class UIStringC;

class DefaultEditorC : public EditorIC {
public:
    enum ModeT : std::int32_t {
        kInsertNoRoomTest = 1,
        kInsert = 2,
        kOverwrite = 3,
        kRegionStart = 4, // the character goes to region begin
    };

    // buffer holds size cells and a terminator; savedText is zero-terminated.
    DefaultEditorC(char* buffer, char* savedText, int size);

    int handleEvent(CommandC*& command, KeyEvtC* event) override;
    void getText(UIStringC& text) const override;
    void getRawText(UIStringC& text) const override;
    int getLength() const override;
    int getInputClass() const override { return kAlphanumeric; }
    void setInsertMode(bool insert) override { mode_ = insert ? kInsert : kOverwrite; }
    bool isInsertMode() const override { return mode_ == kInsertNoRoomTest || mode_ == kInsert; }
    bool isAtSegmentEnd() const override { return false; }
    int getCursor() const override { return cursor_; }
    void update() override;
    bool isValid() const override;
    void putChar(char c) override;
    void insertBlank() override;
    void insertChar(char c) override;
    void onRedraw() override {}
    bool isEmpty() const override { return false; }
    bool isAtLastCell() const override { return cursor_ == size_ - 1; }
    bool isAtFirstCell() const override { return cursor_ == 0; }
    void clear(CommandC*& command) override;
    int setCursorTo(const char* position) override;
    int setCursor(int index) override;
    int setCursorInRegion(int offset) override;
    int moveCursor(int delta) override;
    int moveCursorInRegion(int delta) override;
    signed char charAt(int index) const override;
    signed char charAtCursor() const override { return charAt(cursor_); }
    bool isEntryRefused() const override { return entryRefused_ != 0; }

    void restoreText();
    void setRegion(int from, int to);
    void selectWholeBuffer();
    UIStringC getTextRange(int from, int to, char skip) const;
    void putCharAtCursor(char c);
    int getCursorInRegion() const { return cursor_ - regionBeginIndex(); }
    bool isCursorAtRegionBegin() const { return cursor_ == regionBeginIndex(); }
    bool isCursorAtRegionEnd() const { return cursor_ == regionEndIndex(); }
    int getSize() const { return size_; }
    std::int32_t getMode() const { return mode_; }
    void setMode(std::int32_t mode) { mode_ = mode; }
    std::int16_t getStep() const { return step_; }
    void setStep(std::int16_t step) { step_ = step; }
    std::int16_t getBlankStep() const { return blankStep_; }
    void setBlankStep(std::int16_t step) { blankStep_ = step; }

    static bool isEditableChar(std::uint16_t c);

protected:
    void recordChange()
    {
        redraw_ = 1;
        changed_ |= 1;
    }
    // Moves the cells from region begin up to the one left of the cursor one cell
    // right (dropping the cell under the cursor) and puts c at region begin.
    void shiftInAtRegionBegin(char c);
    char* buffer() const { return buffer_; }
    bool isFirstKeyConsumed() const { return firstKeyConsumed_ != 0; }
    void setFirstKeyConsumed(bool consumed) { firstKeyConsumed_ = consumed ? 1 : 0; }
    int regionBeginIndex() const { return static_cast<int>(regionBegin_ - buffer_); }
    int regionEndIndex() const { return static_cast<int>(regionEnd_ - buffer_); }
    // A character the field cannot take refuses the whole entry with the alarm
    // beep; a key that corrects the text takes the refusal back.
    void refuseEntry();
    void withdrawRefusal() { entryRefused_ = 0; }

private:
    void handleEditorCommand(EdCmdC& command, KeyEvtC& carried);
    void handleKey(CommandC*& command, KeyEvtC* event);

    std::int32_t cursor_ = 0;
    std::uint8_t redraw_ = 1;
    std::uint8_t changed_ = 1;
    std::int32_t mode_ = kOverwrite;
    std::uint8_t firstKeyConsumed_ = 0;
    char* buffer_;
    char* savedText_;
    std::int32_t size_;
    char* regionBegin_;
    char* regionEnd_;
    std::int16_t step_ = 1;
    std::int16_t blankStep_ = 1;
    std::uint8_t entryRefused_ = 0;
};
