#pragma once
// The message boxes of the reference line and the reference arc: errors of
// points, base lines, arcs and entries, and the notice that results were
// stored. The texts and layouts come from the language package by box id.
#include "appsvc/SurveyMessageBoxes.h"

// The two base points are less than 0.01 m apart.
class RLiErrBaseLineDlgC : public SurveyBoxT<5790, 5791, 5792, kNone, true, 0> {};
// A point taken from the job cannot be used.
class RLiErrCoordInpDlgC : public SurveyBoxT<5795, kNone, kNone, kNone, true, 1600> {};
// Results were stored; no sound.
class RLiMsgStoreResDlgC : public SurveyBoxT<5800, kNone, kNone, kNone, false, 800> {};
// No circle of the radius passes through the points.
class Err2REFARCDlgC : public SurveyBoxT<12820, 12821, 12822, kNone, true, 0> {};
// The arc cannot be formed from its points; the answer chooses the program's next step.
class RLiArcDefinErrDlg : public SurveyBoxT<12830, 12831, 12832, kNone, true, 0> {};
class RliMsgLongEntryDlgC : public SurveyBoxT<12920, 12921, 12922, kNone, true, 0> {};
class RliMsgInvalidDataDlgC : public SurveyBoxT<12930, 12931, 12932, kNone, true, 0> {};
class RLiMsgNoEntryDlgC : public SurveyBoxT<12763, kNone, kNone, kNone, true, 1600> {};
// The base point of the last stored line cannot be recalled.
class RLiBaseFsReadErrDlg : public SurveyBoxT<11520, 11521, 11522, kNone, true, 0> {};
