#pragma once
// Stand-in for the editor factory until the editors are built: it records the edited field and keeps its texts in a plain editor.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/editors/EditorIC.h"

class CommandC;
class LeafEdAdgC;

// Null (and the current editor left as it was) unless code, range class and
// start mode are non-zero, the command is there, the text is not empty and the
// adapter is given; otherwise the adapter becomes the edited one and the
// editor (the one passed in, else a new one) the current editor.
EditorIC* openEditor(int code, int rangeClass, int startMode, EditorIC* editor, CommandC*& command,
                     const UIStringC& text, LeafEdAdgC* adapter, std::uint32_t width, const UIStringC& templateText,
                     double resetValue);
// The same with the code detected from the text, range class 1 and start mode 1.
EditorIC* openEditorForText(CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter, std::uint32_t width,
                            const UIStringC& templateText, double resetValue);

// The editor the stand-in builds: it holds the start text as entered text.
class TextHolderEditorC : public EditorIC {
public:
    TextHolderEditorC(int code, const UIStringC& text, const UIStringC& templateText, std::uint32_t width,
                      double resetValue)
        : code_(code), text_(text), template_(templateText), width_(width), resetValue_(resetValue)
    {
    }
    int handleEvent(CommandC*&, KeyEvtC*) override { return 0; }
    void getText(UIStringC& text) const override { text = text_; }
    void getRawText(UIStringC& text) const override { text = text_; }
    int getLength() const override { return static_cast<int>(text_.getLength()); }
    int getInputClass() const override { return kAlphanumeric; }
    void setInsertMode(bool) override {}
    bool isInsertMode() const override { return false; }
    bool isAtSegmentEnd() const override { return false; }
    int getCursor() const override { return 0; }
    void update() override {}
    bool isValid() const override { return true; }
    void putChar(char) override {}
    void insertBlank() override {}
    void insertChar(char) override {}
    void onRedraw() override {}
    bool isEmpty() const override { return text_.isEmpty(); }
    bool isAtLastCell() const override { return false; }
    bool isAtFirstCell() const override { return true; }
    void clear(CommandC*&) override { text_ = UIStringC(); }
    int setCursorTo(const char*) override { return 0; }
    int setCursor(int) override { return 0; }
    int setCursorInRegion(int) override { return 0; }
    int moveCursor(int) override { return 0; }
    int moveCursorInRegion(int) override { return 0; }
    signed char charAt(int) const override { return 0; }
    signed char charAtCursor() const override { return 0; }

    void setText(const UIStringC& text) { text_ = text; }
    int getCode() const { return code_; }
    const UIStringC& getTemplateText() const { return template_; }
    std::uint32_t getWidth() const { return width_; }
    double getResetValue() const { return resetValue_; }

private:
    int code_;
    UIStringC text_;
    UIStringC template_;
    std::uint32_t width_;
    double resetValue_;
};
