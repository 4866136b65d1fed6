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
// Reports a changed system parameter to the remote interface, which takes none: it does nothing.
void publishParameterChange(std::uint16_t entryId);
