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

// The road design program's notices: nothing found by a search, no data, a pile spacing of 0,
// the road defined by elements, the road defined by intersection points, not available here.
class J9RoadMsgSearchFailedDlgC : public SurveyBoxT<22290, kNone, kNone, kNone, false, 3000> {};
class J9RoadMsgNoDataDlgC : public SurveyBoxT<22291, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgPileSpacingDlgC : public SurveyBoxT<22292, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgEleDlgC : public SurveyBoxT<22293, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgCrossDlgC : public SurveyBoxT<22294, kNone, kNone, kNone, false, 1500> {};
class J9RoadMsgNMDlgC : public SurveyBoxT<22295, kNone, kNone, kNone, false, 1500> {};

// Entered values fail the check of a road design dialog (the box of the sets-of-angles program's missing value).
class RodInvalidMsgBoxC : public SurveyBoxT<31276, 31277, 31278, kNone, true, 0> {};
// A road design record was stored.
class J9RoadMsgSaveSuccessfulBoxC : public SurveyBoxT<31279, kNone, kNone, kNone, false, 500> {};
// Data of the kind exist: result 1 overwrites them.
class J9RoadMsgOverWriteBoxC : public SurveyBoxT<31272, 31273, 31274, 31275, false, 0> {};
// Result 1 deletes the horizontal definition (elements, pile spacing, widths, intersection points, road points).
class SureToDelHLineDataDlgC : public SurveyBoxT<22300, 22301, 22303, 22302, false, 0> {};
// Result 1 deletes the vertical definition.
class SureToDelVLineDataDlgC : public SurveyBoxT<22310, 22311, 22313, 22312, false, 0> {};

// The road file transfer: data of the kind exist (result 1 overwrites them), the transfer failed or is done
// (the layouts of the sets-of-angles export's boxes of the same ids), and the notice while a file is read.
using RodOverWriteMsgBoxC = J9RoadMsgOverWriteBoxC;
class RodTsmtFailedMsgBoxC : public SurveyBoxT<31296, 31297, 31298, kNone, true, 0> {};
class RodTsmtSuccessMsgBoxC : public SurveyBoxT<31299, 31300, 31301, kNone, false, 0> {};
class RodRunMsgBoxC : public SurveyBoxT<31323, kNone, kNone, kNone, false, 800> {};
