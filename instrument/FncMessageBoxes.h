#pragma once
// The notice and query boxes of the FNC menu and its quick functions. Each box
// id is also its text id; a box that closes by itself reports 0. They share
// the survey boxes' base, so that a test may answer them through its presenter.
#include "appsvc/SurveyMessageBoxes.h"

// Leave the FNC menu and drop the unit changes? Key 6572 answers 1, 6573 (and ESC) 0.
class SureToTermIgnoreChangesDlgC : public SurveyBoxT<6570, 6571, 6572, 6573, false, 0> {};
// The new units are stored.
class SaveDataDlgC : public SurveyBoxT<6560, kNone, kNone, kNone, false, 1600> {};
// The 3D offset cannot be started from this program.
class O3dNotActiveDlgC : public SurveyBoxT<5430, kNone, kNone, kNone, false, 1600> {};
// Height transfer cannot be started from this program; closes after 1600 ms.
class HgtNotActiveDlgC : public SurveyBoxT<5170, kNone, kNone, kNone, false, 1600> {};
// The hidden point cannot be started from this program.
class HipNotActiveDlgC : public SurveyBoxT<3260, kNone, kNone, kNone, false, 1600> {};
class FncLaserPntOnDlgC : public SurveyBoxT<5940, kNone, kNone, kNone, false, 800> {};
class FncLaserPntOffDlgC : public SurveyBoxT<5950, kNone, kNone, kNone, false, 800> {};
// The EDM mode has no tracking counterpart.
class FncTrackToggleWarnDlgC : public SurveyBoxT<5900, 5901, 5902, kNone, false, 800> {};
class FncTrackToggleOnDlgC : public SurveyBoxT<5905, 5906, 5907, kNone, false, 800> {};
class FncTrackToggleOffDlgC : public SurveyBoxT<5910, 5911, 5912, kNone, false, 800> {};
// Back to the basic survey screen? Key 5982 answers 1, 5983 (and ESC) 0.
class FncExitToMainMenuConfirmationDlgC : public SurveyBoxT<5980, 5981, 5982, 5983, false, 0> {};
class FncDataConfirmOnDlgC : public SurveyBoxT<5984, kNone, kNone, kNone, false, 800> {};
class FncDataConfirmOffDlgC : public SurveyBoxT<5985, kNone, kNone, kNone, false, 800> {};
