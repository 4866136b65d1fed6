#pragma once
// The time part and the date part of a DateTimeC of the dialog, shown by the
// clock and date-order settings; an entry that gives no real time or date
// becomes 2000-01-01 00:00:00 with an alarm beep.
#include <cstdint>

#include "shell/display/DateTimeC.h"
#include "ui/adapters/LeafEdAdgC.h"

class StampFieldAdgC : public LeafEdAdgC {
public:
    ~StampFieldAdgC() override;

    bool isValid() override;
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    virtual void setFromText(const UIStringC& text) = 0;
    virtual const UIStringC& formatValue() = 0;

protected:
    StampFieldAdgC(std::uint32_t kind, std::int16_t id, DateTimeC* value, CommandC* confirm);
    DateTimeC* boundValue() const { return value_; }
    // The start value's text for the editor.
    virtual UIStringC templateText(const DateTimeC& value) const = 0;
    virtual int editorCode() const = 0;

private:
    DateTimeC* value_;
};

class TimeAdgC : public StampFieldAdgC {
public:
    static constexpr std::uint32_t kKind = 7;

    TimeAdgC(std::int16_t id, DateTimeC* value, CommandC* confirm);

    bool isValid() override { return StampFieldAdgC::isValid() && getKind() == kKind; }

    // Hours, minutes and seconds split at the first and the last colon.
    void setFromText(const UIStringC& text) override;
    const UIStringC& formatValue() override;

protected:
    UIStringC templateText(const DateTimeC& value) const override;
    int editorCode() const override;
};

class DateAdgC : public StampFieldAdgC {
public:
    static constexpr std::uint32_t kKind = 8;

    DateAdgC(std::int16_t id, DateTimeC* value, CommandC* confirm);

    bool isValid() override { return StampFieldAdgC::isValid() && getKind() == kKind; }

    // Three numbers split at the first and the last point, in the date order of the settings.
    void setFromText(const UIStringC& text) override;
    const UIStringC& formatValue() override;

protected:
    UIStringC templateText(const DateTimeC& value) const override;
    int editorCode() const override;
};
