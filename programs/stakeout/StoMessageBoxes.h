#pragma once
// The notices of the stake-out dialogs: a point recorded with the
// measure-and-record key, and an entry that is not complete. Both have no
// keys and close after 800 ms; the dialogs sound the alarm themselves.
#include "appsvc/SurveyMessageBoxes.h"

class StoRecordDlgC : public SurveyBoxT<4310, kNone, kNone, kNone, false, 800> {};
class StoErrorManualEntryDlgC : public SurveyBoxT<4300, kNone, kNone, kNone, false, 800> {};
