#pragma once
// Stand-in for the system programs' serial-interface boxes until they are built.
#include "appsvc/SurveyMessageBoxes.h"

// Asks before recording to the serial interface: key 6442 gives 1, key 6443 gives 0.
class ConfirmRecRs232DlgC : public SurveyBoxT<6440, 6441, 6442, 6443, true, 0> {};
// The serial interface did not answer.
class InfoRS232ComErrDlgC : public SurveyBoxT<6430, 6431, 6432, kNone, false, 0> {};
// An output to the serial interface failed.
class InfoRs232DlgC : public SurveyBoxT<6410, 6411, 6412, kNone, false, 0> {};
