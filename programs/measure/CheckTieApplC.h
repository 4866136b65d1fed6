#pragma once
// Check tie: the line between the last two points measured in the basic
// survey program (from the check-tie slots), computed once at the start and
// shown in one dialog; it records nothing. From another program, or without
// two usable points, a notice is the program's only dialog and its end ends
// the program.
#include <cmath>
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/ApplicationC.h"
#include "shell/resources/UIStringC.h"

class CheckTieApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 4031;

    // The program number of the program from which the FNC menu was opened.
    explicit CheckTieApplC(int callerProgram) : callerProgram_(callerProgram) {}

    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return UserApplicationC::resume(); }

    // The differences, bearing, distances and grade from the slots; false when a slot cannot be read or a
    // needed coordinate is no-value.
    bool compute();
    // False when the computation fails, or when the same position was taken twice under one id.
    bool isValidTie();

    std::int32_t getCallerProgram() const { return callerProgram_; }
    double eastDifference = HUGE_VAL;
    double northDifference = HUGE_VAL;
    double heightDifference = HUGE_VAL;
    double bearing = HUGE_VAL;
    double horizontalDistance = HUGE_VAL;
    double reducedDistance = HUGE_VAL;
    double slopeDistance = HUGE_VAL;
    UIStringC laterPointId;
    UIStringC earlierPointId;
    UIStringC gradeText;

private:
    void openDialog();

    std::int32_t callerProgram_;
};

// Check tie from another program than the basic survey.
class ChtNotActiveDlgC : public SurveyBoxT<8220, kNone, kNone, kNone, false, 1600> {};
// Not two usable points since the slots were last cleared.
class ChtNot2MeasDlgC : public SurveyBoxT<8230, kNone, kNone, kNone, false, 1600> {};
