#pragma once
// The editor of plain numbers with a sign, an integer part, decimals and a unit.
#include "ui/editors/UniEditorC.h"

class NumEdR7C : public UniEditorC {
public:
    NumEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int integerDigits, int decimals,
             int unitCells, double minimum, double maximum, const UIStringC& templateText, double resetValue);

    int handleEvent(CommandC*& command, KeyEvtC* event) override;
    void clear(CommandC*& command) override;

protected:
    bool locate(LocatedT& located) override;
    UIStringC fallbackText() const override;

private:
    int integerDigits_;
    int decimals_;
    int unitCells_;
    double resetValue_;
};

// The integer limits of a segment from the double limits a field gives:
// a negative minimum counts as 0, both are taken by absolute value and truncated.
void integerLimits(double minimum, double maximum, std::int32_t& low, std::int32_t& high);
