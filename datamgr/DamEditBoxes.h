#pragma once
// The notices of the data manager's edit dialogs: nothing was changed, the
// record was saved, or there is nothing to edit or delete. Each closes by
// itself (or by ESC or its key).
#include "appsvc/SurveyMessageBoxes.h"

class DamDataNotChangedDlgC : public SurveyBoxT<7045, kNone, kNone, kNone, false, 800> {};
class DamDataSavedDlgC : public SurveyBoxT<7050, kNone, kNone, kNone, false, 1600> {};
class DamNoDataFoundDlgC : public SurveyBoxT<7070, 7071, 7072, kNone, false, 800> {};
