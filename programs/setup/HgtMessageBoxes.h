#pragma once
// The message boxes of the height-transfer program, run modally.
#include "appsvc/SurveyMessageBoxes.h"

// The station is not valid when the first measurement arrives; closes after 800 ms.
class HgtWarning1DlgC : public SurveyBoxT<5130, kNone, kNone, kNone, false, 800> {};
// The target is not valid for measuring or recording.
class HgtWarning2DlgC : public SurveyBoxT<5135, 5136, 5137, kNone, true, 0> {};
// Closes after 800 ms.
class HgtWarning3DlgC : public SurveyBoxT<5140, kNone, kNone, kNone, false, 800> {};
// The station height was set; closes after 800 ms.
class HgtWarning4DlgC : public SurveyBoxT<5145, kNone, kNone, kNone, false, 800> {};
// Five targets are measured already; closes after 800 ms.
class HgtWarning5DlgC : public SurveyBoxT<5150, kNone, kNone, kNone, false, 800> {};
// The station point cannot be a target; closes after 800 ms.
class HgtWarning6DlgC : public SurveyBoxT<5155, kNone, kNone, kNone, false, 800> {};
// The station cannot be changed after the first observation; closes after 800 ms.
class HgtFncInvalidDlgC : public SurveyBoxT<5160, kNone, kNone, kNone, false, 800> {};
// The other face of the target is measured already: 1 measures it again.
class ConfirmSetDlgC : public SurveyBoxT<5165, 5166, 5167, 5168, true, 0> {};
