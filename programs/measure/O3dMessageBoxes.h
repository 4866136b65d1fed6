#pragma once
// The box of the 3D offset that the offset program's distance offset shows as well.
#include "appsvc/SurveyMessageBoxes.h"

// An offset beyond 100 m either way; closes by itself (the caller sounds the alarm).
class O3dOverLimDlgC : public SurveyBoxT<5440, kNone, kNone, kNone, false, 800> {};

// The offsets of the 3D offset and of the distance offset lie within 100 m either way, both ends included.
constexpr double kOffsetLimitM = 100.0;
inline bool isOffsetWithinLimit(double offsetM) { return offsetM >= -kOffsetLimitM && offsetM <= kOffsetLimitM; }
