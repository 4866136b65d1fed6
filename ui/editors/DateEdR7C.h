#pragma once
// The editor of dates in the order of the date-format setting.
#include "services/StatusIds.h"
#include "ui/editors/UniEditorC.h"

class DateEdR7C : public UniEditorC {
public:
    static constexpr int kWidth = 10;
    // Status word of the date format: 0 day, month, year; 1 month, day, year; 2 year, month, day.
    static constexpr unsigned short kDateFormatStatus = status::dateOrder;

    DateEdR7C(const UIStringC& text, EdCmdC& command, const UIStringC& templateText);
    void clear(CommandC*& command) override;

protected:
    bool locate(LocatedT& located) override;

private:
    short order_ = -1;
};
