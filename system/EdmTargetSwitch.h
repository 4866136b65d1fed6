#pragma once
// Stand-in for the EDM settings program's target switch until the system programs are built.
#include "appsvc/SurveyMessageBoxes.h"

// Swaps the EDM mode (status 161) with the remembered other mode (status 201)
// and matches the reflector type and prism constant to the new mode.
void switchEdmTarget(int applicationId, bool showNotice, bool keepTargetHeight);

// The EDM was switched to a prism mode; closes after 1600 ms.
class QteSetIRDlgC : public SurveyBoxT<5920, kNone, kNone, kNone, false, 1600> {};
