#pragma once
// The notices of the area program that other programs show as well.
#include "appsvc/SurveyMessageBoxes.h"

// A point searched in the job was taken; closes by itself.
class ArePointSelectedDlgC : public SurveyBoxT<4995, kNone, kNone, kNone, false, 800> {};
