#include "ui/editors/EditorFactory.h"

#include <cmath>
#include <cstring>

#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/editors/AlphaEdC.h"
#include "ui/editors/DateEdR7C.h"
#include "ui/editors/DegMinSecEdR7C.h"
#include "ui/editors/GradeEdR7C.h"
#include "ui/editors/NumEdR7C.h"
#include "ui/editors/TimeEdR7C.h"
#include "ui/editors/Us16InsEdR7C.h"
#include "ui/input/NumKeyImeC.h"
#include "ui/input/SoftkeysImeC.h"

namespace {

// Status word of the distance decimals: 4 shows four, anything else three.
constexpr double kLargestInteger = 999999999.0;

bool endsWith(const char* text, std::size_t length, const char* suffix)
{
    const std::size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

// The character that many places from the end; a place before the start never matches.
char fromEnd(const char* text, std::size_t length, std::size_t place)
{
    return place <= length ? text[length - place] : '\0';
}

int distanceDecimals()
{
    short value = 0;
    return teskGetStatus(status::distanceDecimals, value) == 0 && value == 4 ? 4 : 3;
}

bool isComplete(int code, int rangeClass, int startMode, const CommandC* command, const UIStringC& text)
{
    return code != 0 && rangeClass != 0 && startMode != 0 && command != nullptr && !text.isEmpty();
}

// A width the editor's buffers cannot hold builds no editor; the field beeps.
bool fitsBuffers(int width)
{
    if (width > 0 && width < UniEditorC::kMaxWidth)
        return true;
    teskBeepAlarm();
    return false;
}

EditorIC* numberEditor(EdCmdC& command, const UIStringC& text, int width, bool sign, int integerDigits,
                       int decimals, int unitCells, double maximum, const UIStringC& templateText,
                       double resetValue)
{
    if (!fitsBuffers(width))
        return nullptr;
    return new NumEdR7C(text, command, width, sign, integerDigits, decimals, unitCells, 0.0, maximum, templateText,
                        resetValue);
}

EditorIC* ownSettingsEditor(int code, EdCmdC& command, const UIStringC& text, int width,
                            const UIStringC& templateText, double resetValue)
{
    LeafEdAdgC* adapter = getEditedAdapter();
    if (adapter == nullptr)
        return nullptr;
    const std::uint32_t kind = adapter->getKind();
    if (kind != OwnNumberSettingsI::kFirstKind && kind != OwnNumberSettingsI::kSecondKind)
        return nullptr;
    const auto* settings = dynamic_cast<const OwnNumberSettingsI*>(adapter);
    if (settings == nullptr)
        return nullptr;
    const int decimals = settings->getDecimals();
    const int integerDigits = settings->getIntegerDigits();
    const bool sign = settings->isSignOffered();
    const int unitCells = static_cast<int>(settings->getUnitText().getLength());
    if (code == kFeetInchEditor) {
        if (!fitsBuffers(width))
            return nullptr;
        return new Us16InsEdR7C(text, command, width, sign, integerDigits, 0.0, kLargestInteger, templateText,
                                resetValue);
    }
    return numberEditor(command, text, width, sign, integerDigits, decimals, unitCells, kLargestInteger,
                        templateText, resetValue);
}

} // namespace

int detectEditorCode(const UIStringC& text)
{
    char narrow[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(narrow, sizeof narrow))
        return 0;
    const std::size_t length = std::strlen(narrow);
    if (endsWith(narrow, length, "\xB0"))
        return kDecimalDegreesEditor;
    if (endsWith(narrow, length, "g"))
        return kGonEditor;
    if (endsWith(narrow, length, "\""))
        return kDegMinSecEditor;
    if (endsWith(narrow, length, "mil"))
        return kMilEditor;
    if (endsWith(narrow, length, "m"))
        return kMetreEditor;
    if (endsWith(narrow, length, "ft") || endsWith(narrow, length, "fi"))
        return kFeetEditor;
    if (length >= 5) {
        if (fromEnd(narrow, length, 3) == '\xB7' && fromEnd(narrow, length, 6) == '\xB7')
            return kFeetInchEditor;
        if ((fromEnd(narrow, length, 5) == '.' && fromEnd(narrow, length, 8) == '.')
            || (fromEnd(narrow, length, 3) == '.' && fromEnd(narrow, length, 6) == '.'))
            return kDateEditor;
        if (fromEnd(narrow, length, 3) == ':' && fromEnd(narrow, length, 6) == ':')
            return kTimeEditor;
    }
    if (endsWith(narrow, length, "%"))
        return kPercentGradeEditor;
    if (endsWith(narrow, length, "v:h"))
        return kVerticalRatioEditor;
    if (endsWith(narrow, length, "h:v"))
        return kHorizontalRatioEditor;
    return 0;
}

InputMethodEditorC* selectInputMethod()
{
    // Feature 0 is a keypad with digit keys.
    if (teskHasProperty(0))
        return NumKeyImeC::acquire();
    return SoftkeysImeC::acquire();
}

int startModeForKey(const KeyEvtC* event)
{
    return event != nullptr && event->getKeyCode() == ui_keys::kCharacter ? 3 : 2;
}

EditorIC* createEditor(int code, int rangeClass, int startMode, CommandC*& command, const UIStringC& text, int width,
                       const UIStringC& templateText, double resetValue)
{
    if (!isComplete(code, rangeClass, startMode, command, text))
        return nullptr;
    EdCmdC* opening = EdCmdC::fromCommand(command);
    if (opening == nullptr)
        return nullptr;
    if (code == kDetectEditor)
        code = detectEditorCode(text);
    if (startMode == 1)
        startMode = startModeForKey(opening->getKeyEvent());
    if (startMode != 2 && startMode != 3)
        return nullptr;
    if (EditorIC* own = ownSettingsEditor(code, *opening, text, width, templateText, resetValue))
        return own;

    const bool coordinate = rangeClass == kCoordinateRange;
    switch (code) {
    case kDecimalDegreesEditor:
        return numberEditor(*opening, text, width, false, 3, 5, 2, 359.0, templateText, resetValue);
    case kGonEditor:
        return numberEditor(*opening, text, width, false, 3, 5, 2, 399.0, templateText, resetValue);
    case kDegMinSecEditor:
        if (!fitsBuffers(width))
            return nullptr;
        return new DegMinSecEdR7C(text, *opening, width, false, 0.0, 359.0, templateText);
    case kMilEditor:
        return numberEditor(*opening, text, width, false, 4, 4, 4, 6399.0, templateText, resetValue);
    case kMetreEditor:
        return numberEditor(*opening, text, width, true, coordinate ? 8 : 4, distanceDecimals(), 2,
                            coordinate ? 99999999.0 : 9999.0, templateText, resetValue);
    case kFeetEditor:
        return numberEditor(*opening, text, width, true, coordinate ? 9 : 5, distanceDecimals(), 3,
                            coordinate ? 999999999.0 : 99999.0, templateText, resetValue);
    case kFeetInchEditor:
        if (!fitsBuffers(width))
            return nullptr;
        return new Us16InsEdR7C(text, *opening, width, true, coordinate ? 9 : 5, 0.0,
                                coordinate ? 999999999.0 : 99999.0, templateText, resetValue);
    case kAlphaEditor:
        if (width < 1 || width > AlphaEdC::kMaxWidth) {
            teskBeepAlarm();
            return nullptr;
        }
        return new AlphaEdC(text, *opening, getEditedAdapter(), width);
    case kNumberFieldEditor: {
        auto* number = dynamic_cast<NumericAdgC*>(getEditedAdapter());
        if (number == nullptr || number->getKind() != NumericAdgC::kKind)
            return nullptr;
        const bool sign = number->isNegativeAllowed();
        const int decimals = number->getDecimals();
        const int integerDigits = width - decimals - (sign ? 1 : 0) - (decimals != 0 ? 1 : 0);
        if (integerDigits < 1) {
            teskBeepAlarm();
            return nullptr;
        }
        double minimum = 0.0;
        double maximum = 0.0;
        number->getRange(minimum, maximum);
        // The digits are typed without their sign: with negatives allowed they may
        // reach the larger magnitude of the two ends (-50 of -50 to 10).
        const double largest = sign && std::fabs(minimum) > std::fabs(maximum) ? std::fabs(minimum) : maximum;
        return numberEditor(*opening, text, width, sign, integerDigits, decimals, 0, largest, templateText,
                            resetValue);
    }
    case kDateEditor:
        return new DateEdR7C(text, *opening, templateText);
    case kTimeEditor:
        return new TimeEdR7C(text, *opening, templateText);
    case kPercentGradeEditor:
        return numberEditor(*opening, text, width, true, 3, 4, 2, 999.0, templateText, resetValue);
    case kVerticalRatioEditor:
    case kHorizontalRatioEditor:
        if (!fitsBuffers(width))
            return nullptr;
        return new GradeEdR7C(text, *opening, width, true, 5, 0.0, 999.0, templateText);
    default:
        return nullptr;
    }
}

EditorIC* openEditor(int code, int rangeClass, int startMode, EditorIC* editor, CommandC*& command,
                     const UIStringC& text, LeafEdAdgC* adapter, int width, const UIStringC& templateText,
                     double resetValue)
{
    if (!isComplete(code, rangeClass, startMode, command, text) || adapter == nullptr)
        return nullptr;
    setEditedAdapter(adapter);
    if (editor == nullptr)
        editor = createEditor(code, rangeClass, startMode, command, text, width, templateText, resetValue);
    if (editor != nullptr) {
        editor->onRedraw();
        editor->update();
    }
    // An edit opened again over an open one (the clear key of the date, time, angle and grade editors)
    // takes the editor's place: the one it replaces is destroyed here, as nothing else holds it.
    EditorIC* replaced = getCurrentEditor();
    setCurrentEditor(editor);
    if (replaced != editor) {
        delete replaced;
    }
    return editor;
}

EditorIC* openEditorForText(CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter, int width,
                            const UIStringC& templateText, double resetValue)
{
    if (text.isEmpty() || command == nullptr || adapter == nullptr)
        return nullptr;
    return openEditor(kDetectEditor, 1, 1, nullptr, command, text, adapter, width, templateText, resetValue);
}

EditorIC* openEditorIfText(EditorIC* editor, CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter,
                           int width, const UIStringC& templateText, double resetValue)
{
    if (text.isEmpty())
        return nullptr;
    return openEditor(kDetectEditor, 1, 1, editor, command, text, adapter, width, templateText, resetValue);
}
