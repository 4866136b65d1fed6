#pragma once
// What the shared functions and the programs start that stands above them: the
// programs and the coding program the quick functions open, the deletion of the
// last record, the main menu, the PIN dialog and the begin panel's tolerance
// steps. The functions below the system cannot name them, so the system hands
// its table in when the root is built (installSystemStarts,
// system/SystemStartsTable.h); a start asked for before that sounds the alarm
// beep, and a command builder answers a NopCmdC.
class ApplicationC;
class CommandC;
class DialogAdgC;

struct SystemStartsT {
    // New applications, owned by the caller.
    ApplicationC* (*heightTransfer)(int stopEdmOnExit);
    ApplicationC* (*offset3D)(int programNumber);
    ApplicationC* (*hiddenPoint)();
    ApplicationC* (*checkTie)(int programNumber);
    ApplicationC* (*offsetMeasure)();
    // Places the code list of the coding state for the calling program first.
    ApplicationC* (*coding)(int programNumber);
    void (*deleteLastRecord)(int programNumber);
    // The main menu in its settings mode; the way back to the basic survey screen.
    void (*mainMenuProgram)(CommandC** command);
    void (*exitToMainMenu)(CommandC** command);
    // New dialogs, owned by the caller: the PIN dialog of the quick function,
    // and the main-menu page that a settings page of the menu goes back to.
    DialogAdgC* (*pinDialog)();
    DialogAdgC* (*mainMenuPage)(ApplicationC* application);
    // The begin panel's tolerance steps, new and owned by the caller: the
    // free-station tolerance dialog, given the running free-station program's
    // model, and the tolerance settings program of the calling program.
    DialogAdgC* (*freeStationTolerances)();
    ApplicationC* (*toleranceSettings)(int programNumber);
};

// The table stays the caller's; null takes it away again.
void setSystemStarts(const SystemStartsT* starts);
// Null while none was handed in.
const SystemStartsT* systemStarts();
