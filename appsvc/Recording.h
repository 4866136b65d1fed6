#pragma once
// Recording to the current job, with the records a measurement refers to, or
// to the serial interface when that is the recording target (status 76 not 0).
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class CodingStateC;

// All return 1 on success and 0 on failure.
int saveCorrectionsRecord(int applicationId, int subId, bool flag);
