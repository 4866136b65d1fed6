#pragma once
// The boxes of job entry: the job exists already, or its name is not valid.
// (The job selection's memory-full and job-set notices are with the data
// manager's boxes.)
#include "appsvc/SurveyMessageBoxes.h"

class JseJobExistDlgC : public SurveyBoxT<2950, 2951, 2952, kNone, true, 0> {};
class JseInvJobNameDlgC : public SurveyBoxT<2970, 2971, 2972, kNone, true, 0> {};
