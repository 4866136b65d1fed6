#pragma once
// The launcher of the programs menu and of the measuring dialog's shortcut
// keys: it turns a program number of the program list
// (instrument/ProgramListC.h) into a call of the program's application.
#include <cstdint>

class CommandC;

// True when the launcher builds an application for the number.
bool hasProgramApplication(std::int32_t programNumber);

// A new command owned by the caller: an application command (id 0) that calls
// the program's new application, or, for a number without one, the alarm beep
// and a NopCmdC (id 0).
CommandC* createProgramCommand(std::int32_t programNumber);

// The shortcut keys of the measuring dialog: the program number comes from
// status 204 for key 21 and status 229 for any other key (program 1 when the
// status cannot be read). A program with an application is written into the
// slot without touching its former content; otherwise the alarm beep, and a
// NopCmdC when the slot is empty.
void launchShortcutProgram(int shortcutKey, CommandC** command);
