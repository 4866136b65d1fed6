#pragma once
// Point data from any point-bearing record, the usability of a measurement's
// distance, the last station of a job and the deletes left pending at start.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class FSMeasurementC;

// Any out may be null; the point id and code take buffers of 18 bytes. 1 when
// the record was found, loaded and (for measurements, when asked) usable.
int getPointDataFromRecord(const FSRecordKeyT& key, char* pointId, double* east, double* north, double* height,
                           std::uint32_t* stamp, char* code, UIStringC* kindText, bool usableOnly);
bool hasUsableDistance(const FSMeasurementC& measurement);
bool isUsableMeasurementRecord(const FSRecordKeyT& key);
// The newest station record of the job (the current job for an empty name); unset when there is none.
void getLastStationKey(FSRecordKeyT& key, const char* jobName);
// Deletes the job, the road alignment and the code-list entries named in system texts 1011, 1012 and 1010,
// and saves the pools with the texts emptied.
void cleanUpPendingDeletes();
