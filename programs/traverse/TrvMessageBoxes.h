#pragma once
// The boxes of the traverse adjustment program: no traverse found for the
// stations given, no adjustment stored to export, and the end of an export.
// Each closes by itself after two seconds (result 0) or by its key (result 1).
#include "appsvc/SurveyMessageBoxes.h"

class TrvMsgNoTraverseDlgC : public SurveyBoxT<31058, 31059, 31060, kNone, true, 2000> {};
class TrvMsgNoAdjustmentDlgC : public SurveyBoxT<31055, 31056, 31057, kNone, true, 2000> {};
class TakMsgSendFinishDlgC : public SurveyBoxT<31470, 31471, 31472, kNone, true, 2000> {};
