#pragma once
// The VSF words of the job header and of the set-up records: station,
// free-station and height-transfer targets, results and residuals, the
// orientation's target, result and residuals, and the corrections. Each
// writer answers 0 when every word was stored, 10 for a missing record, or
// the first failing status.
class FSJobC;
class FSStationC;
class FSFreeStationTargetPointC;
class FSStationResultC;
class FSStationResidualC;
class FSOrientationTargetPointC;
class FSOrientationResultC;
class FSOrientationResidualC;
class FSCorrectionsC;
class FSHeightTransferTargetPointC;
class FSHeightTransferResultC;
class FSHeightTransferResidualC;

// The two numbers are the running numbers the export keeps (words 311 and 312).
short writeJobWords(const FSJobC* job, double first, double second, int mode);
short writeStationWords(const FSStationC* record, int mode);
short writeFreeStationTargetWords(const FSFreeStationTargetPointC* record, int mode);
short writeStationResultWords(const FSStationResultC* record, int mode);
short writeStationResidualWords(const FSStationResidualC* record, int mode);
short writeOrientationTargetWords(const FSOrientationTargetPointC* record, int mode);
// Word 11 is the station number of the job's station record before the
// result; without one the writer stops there with 10.
short writeOrientationResultWords(FSOrientationResultC* record, int mode);
short writeOrientationResidualWords(const FSOrientationResidualC* record, int mode);
short writeCorrectionsWords(const FSCorrectionsC* record, int mode);
short writeHeightTransferTargetWords(const FSHeightTransferTargetPointC* record, int mode);
short writeHeightTransferResultWords(const FSHeightTransferResultC* record, int mode);
short writeHeightTransferResidualWords(const FSHeightTransferResidualC* record, int mode);
