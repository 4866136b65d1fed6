#pragma once
// The measure service: one distance measurement in the current EDM mode with
// the compensator check, every failure turned into its box with the EDM
// halted, the measured point kept and the distance counted by its class.

// 1 when a usable distance was measured; the results are then in the system pool.
int measureDistance(int applicationId);
// 1 when the compensator is in range (status 174 below 2); with showBox 1 a
// failure shows the compensator box and, on its key 6033, the level dialog.
int checkCompensatorInRange(int showBox);
// The compensator box and, on its key 6033, the level dialog.
void showCompensatorOutOfRange();
// 1 when the measured distance was negative and rejected.
int rejectNegativeDistance();
// 3 when the reflectorless range of the instrument was exceeded, else 0.
int checkReflectorlessRange();
