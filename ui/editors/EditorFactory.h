#pragma once
// Builds the editor that suits a field, from a factory code or from the
// field's display text, records it as the current editor and closes it again.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/editors/EditorIC.h"

class CommandC;
class KeyEvtC;
class LeafEdAdgC;

// The editor kinds.
enum EditorCodeT : int {
    kDetectEditor = 1,
    kDecimalDegreesEditor = 2,
    kGonEditor = 3,
    kDegMinSecEditor = 4,
    kMilEditor = 5,
    kMetreEditor = 6,
    kFeetEditor = 7,
    kFeetInchEditor = 8,
    kAlphaEditor = 9,
    kNumberFieldEditor = 10,
    kDateEditor = 11,
    kTimeEditor = 12,
    kNoEditor = 13,
    kPercentGradeEditor = 14,
    kVerticalRatioEditor = 15,
    kHorizontalRatioEditor = 16,
};
// Coordinate fields ask for the long integer parts.
constexpr int kCoordinateRange = 5;

// A field that edits with its own numeric settings (adapter kinds 35 and 36).
class OwnNumberSettingsI {
public:
    static constexpr std::uint32_t kFirstKind = 35;
    static constexpr std::uint32_t kSecondKind = 36;
    virtual ~OwnNumberSettingsI() = default;
    virtual int getDecimals() const = 0;
    virtual int getIntegerDigits() const = 0;
    virtual bool isSignOffered() const = 0;
    virtual UIStringC getUnitText() const = 0;
};

// The adapters' way in; null and the current editor kept when the request is incomplete.
EditorIC* openEditor(int code, int rangeClass, int startMode, EditorIC* editor, CommandC*& command,
                     const UIStringC& text, LeafEdAdgC* adapter, int width, const UIStringC& templateText,
                     double resetValue);
// The code from the text (its unit suffix or punctuation).
EditorIC* openEditorForText(CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter, int width,
                            const UIStringC& templateText, double resetValue);
EditorIC* openEditorIfText(EditorIC* editor, CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter,
                           int width, const UIStringC& templateText, double resetValue);
EditorIC* createEditor(int code, int rangeClass, int startMode, CommandC*& command, const UIStringC& text,
                       int width, const UIStringC& templateText, double resetValue);
int detectEditorCode(const UIStringC& text);
int startModeForKey(const KeyEvtC* event);
// The instrument's input method takes the focus (declared with the input methods).
class InputMethodEditorC;
InputMethodEditorC* selectInputMethod();

// A plain holder of an entered text, kept for the field tests that put entries in
// without typing; the factory itself never builds it.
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
