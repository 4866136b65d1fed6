#pragma once
// The message boxes of the COGO program that other programs show as well.
#include "appsvc/SurveyMessageBoxes.h"

// A distance that must not be negative is negative.
class CheckInputDlgC : public SurveyBoxT<11375, 11376, 11377, kNone, true, 0> {};
