#pragma once
// Stand-in for the survey services the root's handlers use until they are
// built: the compensator check, prism constants, the temporary data file on the
// stick, the publication of parameter changes and the point-id start value.
#include <cstdint>

#include "services/CTeskInterface.h"

// 1 when the compensator is in range (status 174 below 2), otherwise 0.
int checkCompensatorInRange(int unused);
// The current EDM mode (status 161) is one of the reflectorless modes 6 to 9.
bool isReflectorlessMode(int mode);
// Changes the reflector type (status 130) to one allowed for the current EDM mode.
void matchReflectorTypeToEdmMode(int unused);
// Writes the prism constant that matches the reflector type into system value 58.
void applyPrismConstant(bool reflectorless);
// The pair of prism constants (prism, reflectorless; metres) of the current reflector type.
bool getPrismConstants(double& first, double& second, int unused);
bool setPrismConstant(double first, double second, int unused);
// Reads a system value (in system units; second: in display units), trying up to
// 10 times while the read fails; the last read's status.
short getSysValueWithRetry(unsigned short id, VALUE_RELATION relation, double& value, double& second);
// Deletes the temporary data file "\data.tmp" on the removable memory.
bool deleteTempDataFile();
// Reports a changed system parameter to the remote interface.
void publishParameterChange(std::uint16_t entryId);
// Sets the next point id from the last point id stored in the current job.
void initPointIdFromJob();
