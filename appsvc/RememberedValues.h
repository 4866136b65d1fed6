#pragma once
// Values of instrument parameters noted before a dialog overrides them for a
// while, so that they can be written back: up to 150 entries keyed by the
// parameter id and its pool, for the whole run of the program.
#include <cstdint>

// 0 when remembered; 1 when the table is full and the key is not in it.
int rememberStatusValue(std::uint16_t statusId, std::int16_t value);
int rememberSysValue(std::uint16_t systemId, double value, bool flag);
int rememberSysText(std::uint16_t systemTextId, const char* text);
// 0 when the entry was found and voided, 2 when there was none.
int forgetStatusValue(std::uint16_t statusId);
int forgetSysValue(std::uint16_t systemId);
// The result of the last write (0 when none).
short restoreStatusValues();
short restoreSysValues();
short restoreRememberedValues();

// The usage locks of statuses that a dialog holds while it is open: the status
// with the value it had, so that the value can be written back; 0 when granted,
// 3 when the table is full. Releasing answers 0, or 2 when the status held none.
int acquireUsageLock(std::uint16_t statusId, std::int16_t savedValue);
int releaseUsageLock(std::uint16_t statusId);

// At start: the statuses and system values that dialogs of the last run had overridden and not set
// back when the power was lost, put back to the values they had before.
void restoreValuesHeldAtPowerLoss();

// Empties the table as at program start (the next store clears it again).
void resetRememberedValues();
