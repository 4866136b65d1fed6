/*
 * Shows and edits a bound text whose permitted length is the current width of the widget, not a
 * fixed number. Formatting is not read-only: it may pad, centre or shorten the bound string itself
 * before copying it to the UI text. getText adds blanks for the display on a copy, and takes the
 * editor's text while an edit is running. beginEdit opens the editor on the formatted text, and
 * commitEdit or cancelEdit closes it through the same command.
 */
#include "ui/adapters/StringAdgC.h"

#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

namespace {
constexpr std::uint32_t kMaxDashes = 6;
} // namespace

StringAdgC::StringAdgC(std::int16_t id, UIStringC* value, CommandC* confirm)
    : LeafEdAdgC(kKind, id, 0), value_(value)
{
    setCommand(confirm);
}

StringAdgC::~StringAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool StringAdgC::isValid()
{
    // Without a widget there is no width to check against, so the field passes.
    if (getWidget() == nullptr) {
        return true;
    }
    return LeafAdgC::isValid() && getKind() == kKind && !field_editing::isEditedWithoutFocus(this);
}

bool StringAdgC::isValueValid()
{
    const std::int32_t width = getWidgetWidth();
    // Compared as signed numbers, so that a negative width makes every text invalid instead of
    // turning into a huge limit.
    return value_ != nullptr && value_->getLength() >= 1 && static_cast<std::int32_t>(value_->getLength()) <= width;
}

void StringAdgC::applyAlignment()
{
    if (getWidget() == nullptr || value_ == nullptr) {
        return;
    }
    const std::int32_t width = getWidgetWidth();
    if (alignment_ == kPadRight) {
        while (static_cast<std::int32_t>(value_->getLength()) < width && value_->getLength() < UIStringC::kCapacity) {
            *value_ += ' ';
        }
    } else if (alignment_ == kCentred) {
        // Adds a blank on both sides at a time and stops one short of the width, so it never
        // overshoots. With a width of 8, 4 characters grow to 6 and then 8, while 3 grow to 5 and
        // then 7, leaving the last column to getText.
        while (static_cast<std::int32_t>(value_->getLength()) < width - 1 &&
               value_->getLength() + 2 <= UIStringC::kCapacity) {
            *value_ = UIStringC(" ") + *value_ + ' ';
        }
    }
}

const UIStringC& StringAdgC::formatValue()
{
    const std::int32_t width = getWidgetWidth();
    if (isValueValid()) {
        applyAlignment();
        setUIText(*value_);
    } else if (value_ != nullptr && static_cast<std::int32_t>(value_->getLength()) > width && width >= 0) {
        // Too long for the widget: the bound text itself is shortened.
        value_->extract(0, static_cast<std::uint32_t>(width));
        setUIText(*value_);
    } else {
        // One dash for each column, up to kMaxDashes: a width of 4 gives 4 dashes, a width of 20
        // gives 6 and a negative width none.
        const std::uint32_t count = width < 0 ? 0 : (static_cast<std::uint32_t>(width) < kMaxDashes
                                                         ? static_cast<std::uint32_t>(width)
                                                         : kMaxDashes);
        UIStringC dashes;
        for (std::uint32_t i = 0; i < count; ++i) {
            dashes += '-';
        }
        setUIText(dashes);
    }
    return getUIText();
}

const UIStringC* StringAdgC::getText(LeafWdgC*)
{
    UIStringC text = field_editing::isEditedWithEditor(this) ? field_editing::shownText(getCurrentEditor())
                                                              : formatValue();
    const std::int32_t width = getWidgetWidth();
    // A width of 0, or one beyond what a string can hold, cannot be filled, so a marker is shown
    // instead of the text.
    if (width == 0 || width > static_cast<std::int32_t>(UIStringC::kCapacity)) {
        setUIText(UIStringC("<inv str>"));
        return &getUIText();
    }
    // Characters from 127 up take two columns of the display.
    std::int32_t columns = UIStringC::getDisplayWidth(text.getText());
    // Counts columns, not characters: with a width of 8, three characters of which one is wide
    // take 4 columns and get 4 blanks. The capacity check ends the loop when the string is full.
    while (width > columns && text.getLength() < UIStringC::kCapacity) {
        text += ' ';
        ++columns;
    }
    setUIText(text);
    return &getUIText();
}

void StringAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

bool StringAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    CommandC* base = command;
    // formatValue runs before the editor opens, so the edit starts from the text as padded or cut
    // for the widget.
    EditorIC* editor = ::openEditor(kAlphaEditor, 1, 1, nullptr, base, formatValue(), this, getWidgetWidth(),
                                  UIStringC(), 0.0);
    command->setEditor(editor);
    return editor != nullptr;
}

bool StringAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    const UIStringC entered = field_editing::enteredText(editor);
    if (value_ != nullptr) {
        *value_ = entered;
    }
    setUIText(entered);
    // The entry is already in the bound text here. If it is empty or too long, the text is cleared
    // and the old one does not come back; the answer is still true, as the edit has ended.
    if (!isValueValid()) {
        if (value_ != nullptr) {
            *value_ = UIStringC();
        }
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return true;
}

bool StringAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    // Leaving the edit also clears a bound text that does not fit the widget.
    if (!isValueValid()) {
        if (value_ != nullptr) {
            *value_ = UIStringC();
        }
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return true;
}

void StringAdgC::clear()
{
    if (value_ != nullptr) {
        *value_ = UIStringC();
    }
}
