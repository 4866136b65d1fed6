#pragma once
// The VSF words of the stake-out, reference-line, reference-arc and
// reference-plane records. Each writer answers 0 when every word was stored,
// 10 for a missing record, or the first failing status.
#include "jobdb/FSRefLineRecords.h"

class FSStakeoutGivenPointC;
class FSStakeoutResultC;
class FSRefPlaneResultC;

short writeStakeoutGivenPointWords(const FSStakeoutGivenPointC* record, int mode);
short writeStakeoutResultWords(const FSStakeoutResultC* record, int mode);
short writeRefLineGivenPointWords(const FSRefLineGivenPointC* record, int mode);
short writeRefLineShiftWords(const FSRefLineShiftC* record, int mode);
short writeRefLineOffsetWords(const FSRefLineOffsetC* record, int mode);
short writeRefArcRadiusWords(const FSRefArcRadius* record, int mode);
short writeRefArcResultWords(const FSRefArcResult* record, int mode);
short writeRefArcStakePointWords(const FSRefArcStkPT* record, int mode);
short writeRefArcStakeArcWords(const FSRefArcStkARC* record, int mode);
short writeRefArcStakeChordWords(const FSRefArcStkCHORD* record, int mode);
short writeRefArcStakeAngleWords(const FSRefArcStkANGLE* record, int mode);
short writeRefLineResultWords(const FSRefLineResultC* record, int mode);
short writeRefLineTargetPointWords(const FSRefLineTargetPointC* record, int mode);
short writeRefPlaneResultWords(const FSRefPlaneResultC* record, int mode);
