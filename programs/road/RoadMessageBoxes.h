#pragma once
// The message boxes of road stake-out and road design. The two checks stay
// until their key closes them; the notices have no key and close by
// themselves.
#include "appsvc/SurveyMessageBoxes.h"

// The record key was pressed without a valid distance; nothing is recorded.
class CheckDistDlgC : public SurveyBoxT<16140, 16141, 16142, kNone, false, 0> {};
// The element of the start and end point (and its parameters) fails its check.
class CheckObjectDlgC : public SurveyBoxT<16150, 16151, 16152, kNone, false, 0> {};
// The element passes its check.
class ConfirmObjectDlgC : public SurveyBoxT<16160, kNone, kNone, kNone, false, 800> {};
// The first stake chainage lies outside the element; result 1 clears it.
class RangeMDlgC : public SurveyBoxT<16400, 16401, 16402, 16403, false, 0> {};

// The road design program's notices.
class J9RoadMsgSearchFailedDlgC : public SurveyBoxT<22290, kNone, kNone, kNone, false, 3000> {};
class J9RoadMsgNoDataDlgC : public SurveyBoxT<22291, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgPileSpacingDlgC : public SurveyBoxT<22292, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgEleDlgC : public SurveyBoxT<22293, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgCrossDlgC : public SurveyBoxT<22294, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgNMDlgC : public SurveyBoxT<22295, kNone, kNone, kNone, false, 1500> {};
