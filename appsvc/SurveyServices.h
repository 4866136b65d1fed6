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
// Removes what a transfer cut off by a loss of power leaves: the temporary data file on the stick and the
// restore's staging folder. Run at every start, since the services library cannot tell an abnormal shutdown.
void clearTransferLeftovers();
// Reports a changed system parameter to the remote interface, which takes none: it does nothing.
void publishParameterChange(std::uint16_t entryId);
