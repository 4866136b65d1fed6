#pragma once
// The notices of the area program; the missing line and the reference line show the point-selected notice too.
#include "appsvc/SurveyMessageBoxes.h"

// A point searched in the job was taken; closes by itself.
class ArePointSelectedDlgC : public SurveyBoxT<4995, kNone, kNone, kNone, false, 800> {};
// The area was recorded; closes by itself.
class AreRecordDlgC : public SurveyBoxT<4975, kNone, kNone, kNone, false, 800> {};
// Fewer than three corners for a result.
class AreLackPointsDlgC : public SurveyBoxT<4990, 4991, 4992, kNone, true, 0> {};
// The list holds fifty corners.
class MaxPointsReachedDlgC : public SurveyBoxT<4980, 4981, 4982, kNone, true, 0> {};
