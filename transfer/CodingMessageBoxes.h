#pragma once
// The boxes of the coding program; a box with a period closes by itself.
#include "appsvc/SurveyMessageBoxes.h"

// A mandatory attribute has no value on confirm or record.
class CseUnservedMandatoryMsgBoxC : public SurveyBoxT<9170, 9171, 9172, kNone, false, 0> {};
// The code record is being stored in the job.
class CseRecMsgBoxC : public SurveyBoxT<9155, kNone, kNone, kNone, false, 800> {};
// The code to be added is already in the code list.
class CseCodelistExistMsgBoxC : public SurveyBoxT<9175, 9176, 9177, kNone, false, 0> {};
// The code-list entry was not stored.
class CseRecErrorMsgBoxC : public SurveyBoxT<9180, kNone, kNone, kNone, false, 800> {};
// The code was added to the code list.
class CseRecSetMsgBoxC : public SurveyBoxT<9185, kNone, kNone, kNone, false, 800> {};
// The code was added, but a mandatory attribute has no value.
class CseRecNotSetMsgBoxC : public SurveyBoxT<9190, 9191, 9192, kNone, false, 0> {};
