#pragma once
// The message boxes of the height-transfer program that its result and
// existing-height dialogs show, run modally.
#include "appsvc/SurveyMessageBoxes.h"

// The station height was set; closes after 800 ms.
class HgtWarning4DlgC : public SurveyBoxT<5145, kNone, kNone, kNone, false, 800> {};
// Five targets are measured already; closes after 800 ms.
class HgtWarning5DlgC : public SurveyBoxT<5150, kNone, kNone, kNone, false, 800> {};
// The other face of the target is measured already: 1 measures it again.
class ConfirmSetDlgC : public SurveyBoxT<5165, 5166, 5167, 5168, true, 0> {};
