#pragma once
// The survey services the root's handlers use: the compensator check, prism
// constants, the temporary data file on the stick, the publication of
// parameter changes and the point-id start value.
#include <cstdint>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "services/CTeskInterface.h"

// Deletes the temporary data file "\data.tmp" on the removable memory.
bool deleteTempDataFile();
// The folder under the internal memory's root through which a restore passes every file of the backup; its
// dot keeps it out of the lists.
inline constexpr wchar_t kRestoreStagingFolder[] = L".restore";
// The backup's folder on the stick, and the endings of the folders beside it through which a backup takes its
// place: it is written into the fresh one, and the one it replaces is the old one until the fresh one is in.
inline constexpr wchar_t kBackupFolder[] = L"Backup";
inline constexpr wchar_t kBackupFreshEnding[] = L".new";
inline constexpr wchar_t kBackupOldEnding[] = L".old";
// Removes what a transfer cut off by a loss of power leaves: the temporary data file on the stick, the
// backup's fresh and old folders beside it (the old one back in its place when the backup is missing), the
// restore's staging folder, and what an import left for deletion (cleanUpPendingDeletes). Run at every start, since the services library cannot tell an abnormal shutdown.
void clearTransferLeftovers();
// Reports a changed system parameter to the remote interface, which takes none: it does nothing.
void publishParameterChange(std::uint16_t entryId);
