#pragma once
// Stand-in for the data manager's overwrite question until the data manager is built.
#include "appsvc/SurveyMessageBoxes.h"

// Asks whether existing data may be overwritten; result 1 means overwrite.
class DamOverwriteDataDlgC : public SurveyBoxT<7080, 7081, 7082, 7083, false, 0> {};
