#pragma once
// The message boxes of the construction program.
#include "appsvc/SurveyMessageBoxes.h"

// Whether to leave the program: its first key leaves (1), its second stays (0).
class CnsSureToTermDlgC : public SurveyBoxT<9700, 9701, 9702, 9703, false, 0> {};
// No base line is stored to continue with.
class CnsNoSiteMeasuredDlgC : public SurveyBoxT<9720, 9721, 9722, kNone, false, 0> {};
// A point id that is empty or holds "*" or "?"; the dialogs beep before they show it.
class CnsInvalidDataEnteredDlgC : public SurveyBoxT<9740, kNone, kNone, kNone, false, 800> {};
// The two measured base points are 0.01 m apart or closer; stops the EDM when built.
class CnsBaseLineTooShortDlgC : public SurveyBoxT<9745, kNone, kNone, kNone, true, 1600> {
public:
    CnsBaseLineTooShortDlgC();
};
// The station cannot be computed from the two base points.
class CnsNoStationCalcPossibleMsgBoxC : public SurveyBoxT<9680, 9681, 9682, kNone, true, 0> {};

// The telescope is in face II: the box starts an angle measurement and closes
// by itself (result 1) on the first measurement that finds face I again.
class CnsWrongFaceDlgC : public SurveyBoxT<9750, 9751, 9752, kNone, false, 0> {
public:
    CnsWrongFaceDlgC();
    void handleEvent(EventC* event, CommandC** command) override;
};
