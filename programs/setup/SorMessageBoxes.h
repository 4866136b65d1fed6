#pragma once
// The message boxes of set orientation, run modally, and the small command
// steps that its dialogs share: each dialog hands control back to the
// program with a copy of its own pop command, after leaving its exit code in
// itself for the program to read.
#include "appsvc/SurveyMessageBoxes.h"
#include "shell/CommandC.h"

class DialogAdgC;

// Leave set orientation with the measured backsights? 1 (key 2197) leaves, 0 (key 2198) stays.
class SorExitMsgBoxC : public SurveyBoxT<2195, 2196, 2197, 2198, false, 0> {};
// No usable measurement after recording; closes after 800 ms.
class SorNoDataMeasMsgBoxC : public SurveyBoxT<2200, kNone, kNone, kNone, false, 800> {};
// A backsight without East or North, or without an id.
class SorInvalidTargetPtMsgBoxC : public SurveyBoxT<2180, 2181, 2182, kNone, true, 0> {};
// Five backsights are completed: no further point fits in the table; closes after 800 ms.
class SorTableFullMsgBoxC : public SurveyBoxT<2185, kNone, kNone, kNone, true, 800> {};

// A dialog command that pops the dialog that sends it, for its program to claim.
void makePopCommand(DlgCmdC& pop);
// The command in the slot becomes a copy of the pop command aimed at the dialog.
void replaceByPop(CommandC** command, const DlgCmdC& pop, DialogAdgC* dialog);
// The command in the slot becomes a no-op aimed at the dialog.
void replaceByNop(CommandC** command, DialogAdgC* dialog);
// The command calls the application over the current one.
void replaceByCall(CommandC** command, class ApplicationC* application, DialogAdgC* dialog);
