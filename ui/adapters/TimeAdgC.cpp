/*
 * Shows and edits one half of a date-and-time stamp, the time or the date. The shared base runs
 * display and the whole edit, while the two derived fields supply formatting, parsing, the
 * template text and the editor code. An edit opens on the formatted stamp; a commit parses the
 * entry straight into the bound stamp and puts the old value back if the result is not valid. Both
 * halves work on a whole DateTimeC, so validity is always judged for date and time together.
 */
#include "ui/adapters/TimeAdgC.h"

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

namespace {
constexpr std::uint32_t kStampWidth = 10;
// What an edit of a stamp that is not valid starts from.
DateTimeC fallbackStamp() { return DateTimeC(2000, 1, 1, 0, 0, 0); }
// Read anew at each call, so formatting and parsing follow the setting in force at that moment.
short dateOrder() { return readStatus(status::dateOrder, 0); }
} // namespace

StampFieldAdgC::StampFieldAdgC(std::uint32_t kind, std::int16_t id, DateTimeC* value, CommandC* confirm)
    : LeafEdAdgC(kind, id, kStampWidth), value_(value)
{
    setCommand(confirm);
}

// The derived part is already destroyed here, so virtual calls made while closing no longer reach
// TimeAdgC or DateAdgC.
StampFieldAdgC::~StampFieldAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool StampFieldAdgC::isValid() { return LeafAdgC::isValid() && !field_editing::isEditedWithoutFocus(this); }

bool StampFieldAdgC::isValueValid() { return value_ != nullptr && value_->isValid(); }

const UIStringC* StampFieldAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        setUIText(field_units::shapeToWidth(formatValue(), getWidth()));
    }
    return &getUIText();
}

void StampFieldAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

bool StampFieldAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr || value_ == nullptr) {
        return false;
    }
    // formatValue reads the bound stamp, so the fallback has to stand in it while the start text
    // is made. The saved value goes back once the editor is open, and an edit that is then
    // cancelled changes nothing.
    const DateTimeC saved = *value_;
    if (!value_->isValid()) {
        *value_ = fallbackStamp();
    }
    // Made after the fallback is in place, so the template too comes from a valid stamp.
    const UIStringC templateValue = templateText(*value_);
    const UIStringC start = formatValue();
    CommandC* base = command;
    EditorIC* editor = ::openEditor(editorCode(), 1, 1, nullptr, base, start, this, getWidgetWidth(), templateValue, 0.0);
    command->setEditor(editor);
    *value_ = saved;
    return editor != nullptr;
}

bool StampFieldAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    // Kept because setFromText writes into the bound stamp before its validity is known.
    const DateTimeC old = value_ != nullptr ? *value_ : DateTimeC();
    setFromText(field_editing::enteredText(editor));
    bool taken = true;
    if (value_ != nullptr && !value_->isValid()) {
        // A day that does not exist (29 February of a common year) or a year the
        // stamp cannot hold is refused whole: the stamp, and the clock it sets, stay.
        *value_ = old;
        teskBeepAlarm();
        taken = false;
    }
    // The editor closes after a refused entry as well; the return value tells the two cases apart.
    field_editing::closeEditorOf(this, command);
    return taken;
}

bool StampFieldAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    // No stamp to restore: the bound value is written only by a commit.
    field_editing::closeEditorOf(this, command);
    return true;
}

TimeAdgC::TimeAdgC(std::int16_t id, DateTimeC* value, CommandC* confirm) : StampFieldAdgC(kKind, id, value, confirm) {}

void TimeAdgC::setFromText(const UIStringC& text)
{
    char narrow[UIStringC::kCapacity + 1];
    // Text that does not convert to ASCII is parsed as an empty string, so the parser never reads
    // an unfilled buffer.
    if (!text.toAscii(narrow, sizeof narrow)) {
        narrow[0] = '\0';
    }
    if (boundValue() != nullptr) {
        field_formats::parseTimeText(narrow, *boundValue());
    }
    setUIText(text);
}

const UIStringC& TimeAdgC::formatValue()
{
    UIStringC text;
    // Without a bound stamp a default one is passed just to have an object; the false validity
    // flag tells the formatter not to treat it as a real time.
    field_formats::formatTimeText(boundValue() != nullptr ? *boundValue() : DateTimeC(), isValueValid(), text);
    setUIText(text);
    return getUIText();
}

UIStringC TimeAdgC::templateText(const DateTimeC& value) const
{
    UIStringC text;
    // The template is midnight on the stamp's own day: 14:35:20 gives the text for 00:00:00.
    field_formats::formatTimeText(DateTimeC(value.getYear(), value.getMonth(), value.getDay(), 0, 0, 0), true, text);
    return text;
}

int TimeAdgC::editorCode() const { return kTimeEditor; }

DateAdgC::DateAdgC(std::int16_t id, DateTimeC* value, CommandC* confirm) : StampFieldAdgC(kKind, id, value, confirm) {}

void DateAdgC::setFromText(const UIStringC& text)
{
    char narrow[UIStringC::kCapacity + 1];
    if (!text.toAscii(narrow, sizeof narrow)) {
        narrow[0] = '\0';
    }
    if (boundValue() != nullptr) {
        // The order must be the one formatDateText used, or day and month of the shown text would
        // be read back swapped.
        field_formats::parseDateText(narrow, dateOrder(), *boundValue());
    }
    setUIText(text);
}

const UIStringC& DateAdgC::formatValue()
{
    UIStringC text;
    // As for the time, a missing stamp is formatted as not valid.
    field_formats::formatDateText(boundValue() != nullptr ? *boundValue() : DateTimeC(), isValueValid(), dateOrder(),
                                  text);
    setUIText(text);
    return getUIText();
}

UIStringC DateAdgC::templateText(const DateTimeC& value) const
{
    UIStringC text;
    // The counterpart of the time template: the date is replaced by 1 January 2000 and the time of
    // day is kept, so a stamp of 17 May 2011, 08:30:00 gives the text for 1 January 2000.
    field_formats::formatDateText(DateTimeC(2000, 1, 1, value.getHour(), value.getMinute(), value.getSecond()), true,
                                  dateOrder(), text);
    return text;
}

int DateAdgC::editorCode() const { return kDateEditor; }
