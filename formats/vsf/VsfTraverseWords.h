#pragma once
// The VSF words of the traverse records (configuration, target points,
// computation results), of the traverse tolerance sets and of the grade and
// Ugt records. Each writer answers 0 when every word was stored, 10 for a
// missing record, or the first failing status.
class FSTolTraverseC;
class FSUgtTargetPointC;
class FSUgtResidualC;
class FSUgtResultC;
class FSGradeResultC;
class FSUgtOffsetC;
class FSTraConfigC;
class FSTraCalcResultC;
class FSTraTargetPointC;

short writeToleranceSetWords(const FSTolTraverseC* record, int mode);
// Word 246 is the station number of the job's station record before the
// target; without one the writer stops there with 10.
short writeUgtTargetPointWords(FSUgtTargetPointC* record, int mode);
short writeUgtResidualWords(const FSUgtResidualC* record, int mode);
short writeUgtResultWords(const FSUgtResultC* record, int mode);
short writeGradeResultWords(const FSGradeResultC* record, int mode);
short writeUgtOffsetWords(const FSUgtOffsetC* record, int mode);
// With the job's latest traverse tolerances.
short writeTraverseConfigWords(FSTraConfigC* record, int mode);
// With the job's latest adjustment parameters, or their defaults.
short writeTraverseCalcResultWords(FSTraCalcResultC* record, int mode);
short writeTraverseTargetPointWords(const FSTraTargetPointC* record, int mode);
