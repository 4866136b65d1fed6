/*
 * Leaves the keys to UniEditorC and overrides only how a text is checked and how it is cleared.
 */
#pragma once
// The editor of times "HH:MM:SS".
#include "ui/editors/UniEditorC.h"

class TimeEdR7C : public UniEditorC {
public:
    static constexpr int kWidth = 8;

    TimeEdR7C(const UIStringC& text, EdCmdC& command, const UIStringC& templateText);
    void clear(CommandC*& command) override;

protected:
    bool locate(LocatedT& located) override;
};
