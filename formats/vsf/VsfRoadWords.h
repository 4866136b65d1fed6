#pragma once
// The VSF words of the road stake-out records (entered chainage, curve and
// spiral, stake-out parameters and results) and of the 3D road records
// (entered slope data, stake and check results, slope results). Each writer
// answers 0 when every word was stored, 10 for a missing record, or the
// first failing status.
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSR3dResultRecords.h"

short writeRoadChainageEntryWords(const FSR2dChainEnterC* record, int mode);
short writeRoadMeasuredChainageWords(const FSR2dMerEnterC* record, int mode);
short writeRoadStakeEntryWords(const FSR2dStakeEnterC* record, int mode);
short writeRoadStakeResultWords(const FSR2dStakeResultC* record, int mode);
short writeRoadCurveEntryWords(const FSR2dCurveEnterC* record, int mode);
short writeRoadSpiralEntryWords(const FSR2dSpiralEnterC* record, int mode);
short writeRoad3dEntryWords(const FSR3dEnterC* record, int mode);
short writeRoad3dStakeCheckResultWords(const FSR3dStakeCheckResultC* record, int mode);
short writeRoad3dSlopeResultWords(const FSR3dSlopeResultC* record, int mode);
