#pragma once
// The notices of the cylinder offset; each closes by itself after 800 ms.
#include "appsvc/SurveyMessageBoxes.h"

// Continue was asked for without a valid distance.
class OstErrInfoC : public SurveyBoxT<15811, kNone, kNone, kNone, false, 800> {};
// The centre was stored.
class OstRecResultC : public SurveyBoxT<15812, kNone, kNone, kNone, false, 800> {};
// The edges are half a turn or more apart.
class OstNotPosC : public SurveyBoxT<15813, kNone, kNone, kNone, false, 800> {};
// The edges are too close together.
class OstIdenticalPointMsgC : public SurveyBoxT<15815, kNone, kNone, kNone, false, 800> {};
