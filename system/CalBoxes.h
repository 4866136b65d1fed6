#pragma once
// The message boxes of the calibration program: the alarm boxes of a refused
// aim, a failed recording or computation and a late face II, each writing
// its name to the debug log; the question whether to end the calibration;
// and the short wait while a measurement is recorded. The bar of each box is
// its id + 4.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/TeskWrappers.h"

template <std::int16_t Id, bool Alarm, std::uint16_t KeyResult0 = kNone>
class CalBoxT : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = Id;
    explicit CalBoxT(const char* name)
        : SurveyMsgBoxC(Id, static_cast<std::int16_t>(Id + 4), static_cast<std::uint16_t>(Id + 2), KeyResult0, Alarm, 0)
    {
        if (Alarm) {
            teskDbgLogPrintf("Quarn", "", "%s\n", name);
        }
    }
};

class CalVRangeDlgC : public CalBoxT<8160, true> {
public:
    CalVRangeDlgC() : CalBoxT("CalVRangeDlgC") {}
};
class CalHzRangeDlgC : public CalBoxT<8165, true> {
public:
    CalHzRangeDlgC() : CalBoxT("CalHzRangeDlgC") {}
};
class CalMeasFailedDlgC : public CalBoxT<8170, true> {
public:
    CalMeasFailedDlgC() : CalBoxT("CalMeasFailedDlgC") {}
};
class CalResRangeDlgC : public CalBoxT<8175, true> {
public:
    CalResRangeDlgC() : CalBoxT("CalResRangeDlgC") {}
};
// Key 8182 ends the calibration (1), key 8183 goes on (0).
class CalTMDlgC : public CalBoxT<8180, false, 8183> {
public:
    CalTMDlgC() : CalBoxT("CalTMDlgC") {}
};
class CalTimeOutMeasDlgC : public CalBoxT<8185, true> {
public:
    CalTimeOutMeasDlgC() : CalBoxT("CalTimeOutMeasDlgC") {}
};
class CalTimeOutSetDlgC : public CalBoxT<8190, true> {
public:
    CalTimeOutSetDlgC() : CalBoxT("CalTimeOutSetDlgC") {}
};
// Closes itself after 1600 ms; its key also answers 1.
class CalMeasWaitDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 8195;
    CalMeasWaitDlgC() : SurveyMsgBoxC(kDialogId, 8199, 8197, kNone, false, 1600) {}
};
