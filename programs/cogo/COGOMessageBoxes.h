#pragma once
// The message boxes of the COGO program. The checks beep and stay until their
// key closes them; the notices have no key and close by themselves.
#include "appsvc/SurveyMessageBoxes.h"

// A record was stored.
class COGORecordDlgC : public SurveyBoxT<11095, 11097, kNone, kNone, false, 800> {};
// A searched or measured point lacks a coordinate.
class COGOBadCrdDlgC : public SurveyBoxT<11100, 11101, 11102, kNone, true, 0> {};
// A calculation has no result.
class COGOCalDlgC : public SurveyBoxT<11105, 11106, 11107, kNone, true, 0> {};
// A point id that is needed is empty.
class CheckPtDlgC : public SurveyBoxT<11108, 11109, 11110, kNone, true, 0> {};
// The measured point is to be taken before a distance was measured.
class CheckDist1DlgC : public SurveyBoxT<11111, 11112, 11113, kNone, true, 0> {};
// A point key was used while no point field has the focus.
class PosFocusDlgC : public SurveyBoxT<11369, 11370, 11371, kNone, true, 0> {};
// Two picked points are identical.
class CheckCal1DlgC : public SurveyBoxT<11372, 11373, 11374, kNone, true, 0> {};
// A distance that must not be negative is negative.
class CheckInputDlgC : public SurveyBoxT<11375, 11376, 11377, kNone, true, 0> {};
// A value the calculation needs is missing.
class CheckValueDlgC : public SurveyBoxT<11378, 11379, 11380, kNone, true, 0> {};
// The two result point ids of a two-point result are equal.
class CheckPtNDlgC : public SurveyBoxT<11385, 11386, 11387, kNone, true, 0> {};
// The plane offset's four points are one point.
class RepMsgPointIdenticalDlgC : public SurveyBoxT<15711, kNone, kNone, kNone, false, 800> {};

// Records go to the interface (status 76 not 0): a program's own result is
// not stored in the job, and this notice says so in place of the box that
// tells of a stored record. Every program that stores no result then shows it.
class ResultNotStoredDlgC : public SurveyBoxT<11470, kNone, kNone, kNone, false, 1600> {};

// Whether records go to the interface instead of the job (status 76 not 0).
bool recordsGoToInterface();
// After a recording that answered true: COGORecordDlgC, or the notice that
// the result was not stored while records go to the interface.
void showRecordedNotice();
