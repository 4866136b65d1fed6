#pragma once
// Recording to the current job, with the records a measurement refers to, or
// to the serial interface when that is the recording target (status 76 not 0).
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class CodingStateC;

// The recording service: one transaction in the job; the point id is counted up on success.
// True when the measurement was recorded or sent to the interface.
bool recordMeasurement(int applicationId, int subId, bool flag, UIStringC& pointId, CodingStateC* coding,
                       bool withDistance, bool withPointIdInCode);

// All return 1 on success and 0 on failure.
int saveMeasurement(int applicationId, int subId, bool flag, const UIStringC& pointId, bool withDistance,
                    bool with3DOffset);
int save3DOffsetRecord(int applicationId, int subId, const UIStringC& pointId, bool flag);
int saveCorrectionsRecord(int applicationId, int subId, bool flag);
int ensureCurrentCorrectionsRecord(int applicationId, int subId);
int ensureCurrentStationRecord(int applicationId, int subId, FSRecordKeyT& stationKey);
int saveCurrentStation(int applicationId, int subId, bool flag);
int storeStationRecord(int applicationId, int subId, bool flag);
int writeOrientationRecordIfMissing(int applicationId, int subId, const FSRecordKeyT& stationKey);
int writeOrientationRecords(int applicationId, int subId, bool flag, double firstValue);
int isOrientationRecordCurrent(const FSRecordKeyT& orientationKey);
int isOrientationOfCurrentStation(const char* jobName, const FSRecordKeyT& orientationKey,
                                  const FSRecordKeyT& stationKey);
int autoSwitchToPrismMode(int applicationId, bool measureAnglesFirst);
int saveCodeBlock(int applicationId, int subId, const UIStringC& pointId, CodingStateC* coding, bool withPointId);

// Halts the EDM before a record goes out without a distance; a 3D offset in force (status 168) stays.
void resetDistance();
// Key of the newest record of the item type in the job; unset when there is none.
FSRecordKeyT latestKeyOfType(const char* jobName, int itemType);
