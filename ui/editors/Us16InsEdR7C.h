#pragma once
// The editor of feet, inches and sixteenths of an inch.
#include "ui/editors/UniEditorC.h"

class Us16InsEdR7C : public UniEditorC {
public:
    Us16InsEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int feetDigits,
                 double minimum, double maximum, const UIStringC& templateText, double resetValue);

    int handleEvent(CommandC*& command, KeyEvtC* event) override { return handleValueKeys(command, event); }
    void clear(CommandC*& command) override;

protected:
    bool locate(LocatedT& located) override;

private:
    int feetDigits_;
    double resetValue_;
};
