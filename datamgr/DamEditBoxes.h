#pragma once
// The notices of the data manager's edit dialogs: nothing was changed, or the
// record was saved. Neither has keys; each closes by itself or by ESC.
#include "appsvc/SurveyMessageBoxes.h"

class DamDataNotChangedDlgC : public SurveyBoxT<7045, kNone, kNone, kNone, false, 800> {};
class DamDataSavedDlgC : public SurveyBoxT<7050, kNone, kNone, kNone, false, 1600> {};
