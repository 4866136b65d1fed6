#pragma once
// The VSF words of the measurement programs' results (area, remote height,
// tie distance, 3D offset, hidden point) and of the COGO results and entered
// tasks. Each writer answers 0 when every word was stored, 10 for a missing
// record, or the first failing status.
#include "jobdb/FSCogoRecords.h"

class FSAreaResultC;
class FSRemoteHeightResultC;
class FSTieDistanceResultC;
class FS3DOffsetC;
class FSHipTarget;

short writeAreaResultWords(const FSAreaResultC* record, int mode);
// East, North and Height of the job's measurement before the result go
// under 2121 to 2123; nothing is stored there when there is none.
short writeRemoteHeightResultWords(FSRemoteHeightResultC* record, int mode);
short writeTieDistanceResultWords(const FSTieDistanceResultC* record, int mode);
short write3DOffsetWords(const FS3DOffsetC* record, int mode);
// Also zero angles, distances and heights for the VSF point words, whatever the mode.
short writeHiddenPointTargetWords(const FSHipTarget* record, int mode);

short writeInverseResultWords(const FSInvResultC* record, int mode);
short writePointXYResultWords(const FSXYResultC* record, int mode);
short writeTwoPointXYResultWords(const FSXXYYResultC* record, int mode);
short writeDistanceOffsetResultWords(const FSDOResultC* record, int mode);
short writeCogoStakeoutResultWords(const FSCOGOStoResultC* record, int mode);
short writeCogoPlaneOffsetResultWords(const FSCOGOPlaneOffsetResC* record, int mode);

short writeTraverseEntryWords(const FSTraEntC* record, int mode);
short writeBearingBearingEntryWords(const FSBBEntC* record, int mode);
short writeBearingDistanceEntryWords(const FSBDEntC* record, int mode);
short writeDistanceDistanceEntryWords(const FSDDEntC* record, int mode);
short writeLineLineEntryWords(const FSFPEntC* record, int mode);
short writeDistanceOffsetEntryWords(const FSDOEntC* record, int mode);
short writeSetPointEntryWords(const FSSPDOEntC* record, int mode);
short writeExtensionEntryWords(const FSExtenEntC* record, int mode);
