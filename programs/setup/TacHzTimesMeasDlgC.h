#pragma once
// Stand-in for the horizontal angle by repetition until station setup is built:
// the question before it is real, the dialog shows its title and closes.
#include "appsvc/SurveyMessageBoxes.h"
#include "system/StandInPageC.h"

class TacHzTimesMeasDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2810;
    TacHzTimesMeasDlgC() : StandInPageC(kDialogId) {}
};

// Whether to measure the angle by repetition: 1 for the first key.
class TACTimesMeasMsgDlgC : public SurveyBoxT<2818, 2819, 2820, 2821, false, 0> {};
