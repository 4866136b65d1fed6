#pragma once
// FNC function 10: deletes the record stored last when it is a measurement or
// a thematic coding record of the current job made by the basic survey
// program, after asking. A measurement goes with the coding record linked to
// it (or, without a link, the nearest coding record before it when that codes
// the same point); a coding record goes with the measurement of the same point
// stored just before it. The deleted measurement's point id becomes the current
// point id again. Runs its boxes modally over the current application.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"

// The program number of the program from which the function was called.
void deleteLastRecord(int programNumber);

// The question; result 1 deletes, 0 (also ESC) keeps.
class DlrEnquiringDlgC : public SurveyBoxT<3100, 3101, 3102, 3103, false, 0> {};
// The record was deleted; sounds the long beep.
class DlrConfirmationDlgC : public SurveyBoxT<3110, 3111, 3112, kNone, false, 1600> {
public:
    DlrConfirmationDlgC();
};
// The last record may not be deleted from here.
class DlrNotPermitted2DlgC : public SurveyBoxT<3130, 3131, 3132, kNone, true, 1600> {};
// Records go to the interface: nothing in the job to delete.
class DlrOutputRS232DlgC : public SurveyBoxT<3140, 3141, 3142, kNone, true, 1600> {};
