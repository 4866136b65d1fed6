#pragma once
// The boxes of the measurement programs that other programs show as well.
#include "appsvc/SurveyMessageBoxes.h"

// The function is not permitted here; it beeps and closes by itself.
class DlrNotPermitted2DlgC : public SurveyBoxT<3130, 3131, 3132, kNone, true, 1600> {};
