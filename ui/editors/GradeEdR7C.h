#pragma once
// The editor of grades as ratios ("v:h", "h:v"): two numbers of a whole part
// and three decimals around a colon, and the unit.
#include "ui/editors/UniEditorC.h"

class GradeEdR7C : public UniEditorC {
public:
    // The limits are not used: every number segment is 0 to 999.
    GradeEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int digits, double minimum,
               double maximum, const UIStringC& templateText);

    int handleEvent(CommandC*& command, KeyEvtC* event) override;
    void insertChar(char c) override;
    void clear(CommandC*& command) override;

protected:
    bool locate(LocatedT& located) override;
    bool insertsInPlace() const override;
};
