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
