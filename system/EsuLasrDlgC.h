#pragma once
// The box of the EDM settings that the laser pointer cannot be switched on;
// kept here until the EDM settings program is built, which shows it too.
#include "appsvc/SurveyMessageBoxes.h"

class EsuLasrDlgC : public SurveyBoxT<1920, kNone, kNone, kNone, true, 1600> {};
