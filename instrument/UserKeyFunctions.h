#pragma once
// The quick functions of the FNC menu, also run by number from the two user
// keys of every program, and the small command builders that open the
// instrument-setting pages and the programs the quick functions start.
//
// A command builder takes the caller's command slot first: it deletes the
// command already there before it puts its own in. An application command
// calls (request 2) the new application, a dialog command pushes (request 2)
// the new dialog, unless said otherwise.
#include <cstdint>

class CommandC;
class EventHandlerC;

// The function numbers that runFncFunction knows; 17 does nothing, 18 and
// above are no function at all (the alarm beep).
enum FncFunctionT : int {
    kFncEdmTarget = 0,
    kFncIllumination = 1,
    kFncLevelPlummet = 2,
    kFncLaserPointer = 3,
    kFncHeightTransfer = 4,
    kFncOffset3D = 5,
    kFncCoding = 6,
    kFncDistanceUnit = 7,
    kFncAngleUnit = 8,
    kFncHiddenPoint = 9,
    kFncDeleteLastRecord = 10,
    kFncTracking = 11,
    kFncCheckTie = 12,
    kFncMainMenuProgram = 13,
    kFncExitToMainMenu = 14,
    kFncPinLock = 15,
    kFncOffsetMeasure = 16,
    kFncNothing = 17,
    kFncNone = 18,
};

// The function of user key 1 (UI key 23, status 204) or user key 2 (UI key
// 24, status 229); 18 for any other key or when the status cannot be read.
std::int16_t getUserKeyFunction(std::uint32_t uiKey);

// Runs function 0 to 17 for the program; any other number beeps. The command
// slot gets what the function table says (a NopCmdC, an application or dialog
// command, or it is left as it was).
void runFncFunction(int function, int programNumber, CommandC** command);
// The same for a caller that is a handler of the chain: a message box runs the
// function as program 104, any other caller (the root) as program 0.
void runFncFunction(int function, EventHandlerC* caller, CommandC** command);
// A user key in a program that lets the user keys run only the illumination:
// runs it when the key is set to it, otherwise the alarm beep and a NopCmdC.
void runUserKeyIlluminationOnly(std::uint32_t uiKey, CommandC** command);

// The instrument toggles; each shows its notice box.
// Display illumination (status 33) off, or back to the last level (status 209, 100 when none).
void toggleIllumination();
// True when status 36 was written; a refused write shows the laser error box.
bool toggleLaserPointer();
// Standard <-> tracking EDM mode; true when status 161 was written.
bool toggleTracking(int programNumber);
// The data confirmation (status 44).
void toggleDataConfirm();
// The level and laser plummet box; its result.
int runLevelPlummetDialog();
// The next angle unit (gon, degrees, DMS, mil) and the next distance unit (0, 1, 2, 7).
void fncSwitchAngleUnit();
void fncSwitchDistanceUnit();

// True when the PIN lock is armed: system value 916 as an 8-bit number is 1 to 5.
bool isPinLockArmed();

// The command builders. The programs, the coding program, the main menu and
// the PIN dialog come from the system's starts (instrument/SystemStarts.h);
// while it has handed in none, a builder sounds the alarm beep and puts a
// NopCmdC in the slot.
void fncHeightTransfer(CommandC** command, int stopEdmOnExit);
void fncOffset3D(CommandC** command, int programNumber);
void fncCoding(CommandC** command, int programNumber);
// Programs 98, 105, 123 and 109 get the not-active notice and an empty slot.
void fncHiddenPoint(CommandC** command, int programNumber);
void fncCheckTie(CommandC** command, int programNumber);
// Program 90 gets an empty slot.
void fncOffsetMeasure(CommandC** command, int programNumber);
// Function 10: the deletion of the last record, as the calling program; the
// alarm beep alone without the system's starts.
void fncDeleteLastRecord(int programNumber);
// A dialog command with the given request and the PIN dialog; refused (alarm
// beep, NopCmdC) while the PIN lock is not armed.
void fncPinLock(CommandC** command, std::uint32_t dialogRequest);
// The main menu application in its settings mode.
void fncMainMenuProgram(CommandC** command);
// Asks first; then back to the bottom application. Refused on the main-menu page itself.
void fncExitToMainMenu(CommandC** command);
void fncEdmSettings(CommandC** command);
void pushCompensatorDialogCmd(CommandC** command);
void pushTargetHeightDialogCmd(CommandC** command);
void pushInstrumentHeightDialogCmd(CommandC** command);
