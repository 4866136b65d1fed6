#pragma once
// The editor of angles in degrees, minutes and seconds, with tenths of a
// second when the field shows them.
#include "ui/editors/UniEditorC.h"

class DegMinSecEdR7C : public UniEditorC {
public:
    DegMinSecEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, double minimum,
                   double maximum, const UIStringC& templateText);

    int handleEvent(CommandC*& command, KeyEvtC* event) override { return handleValueKeys(command, event); }
    void clear(CommandC*& command) override;
    bool hasTenths() const { return tenths_; }

protected:
    bool locate(LocatedT& located) override;

private:
    bool tenths_;
};
