#pragma once
// Stand-in for the survey services the shell uses at start-up until they are
// built: the EDM-mode change and the set-out output mode flags.

// After a change of the EDM mode; with showDialog 0 no dialog is shown.
void applyEdmModeChange(int showDialog);
// Clears statuses 216 and 217.
void resetSetoutOutputMode();
