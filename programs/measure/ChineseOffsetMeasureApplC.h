/*
 * Declares an application that moves through numbered steps and the menu dialog from which a
 * method is picked. The data blocks are public members of the application, so values of one step
 * can be reached from another through the same object. Where the program stands is kept privately,
 * as a step number and a pointer to the current dialog. The menu hands its choice on as a plain
 * method number.
 */
#pragma once
// The offset program: points no reflector can occupy, by one of six methods
// chosen from a menu. It keeps the data of every method and shows one dialog
// at a time by step. The hidden point method hands over to the hidden-point
// program.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/ChinesePlaneOffsetDataC.h"
#include "programs/measure/OffsetDataC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class ChineseOffsetMeasureApplC : public UserApplicationC {
public:
    static constexpr int kProgramId = program_id::kOffsetMethods;
    // The numbers have a gap at 5, so counting up does not walk through the steps: kCylinderStep +
    // 1 names none.
    enum StepT : int {
        kNoStep = 0,
        kMethodMenu = 1,
        kAngleStep = 2,
        kSingleDistanceStep = 3,
        kCylinderStep = 4,
        kOffsetEntryStep = 6,
        kDistanceMeasureStep = 7,
        kDistanceResultStep = 8,
        kFirstPlanePointStep = 9,
        kSecondPlanePointStep = 10,
        kThirdPlanePointStep = 11,
        kPlaneResultStep = 12,
        kEnded = 13,
    };
    // Not interchangeable with StepT: 4 is kDistanceOffset here but kCylinderStep there. 5 and 6
    // name no method.
    enum MethodT : int {
        kAngleOffset = 0,
        kSingleDistance = 1,
        kHiddenPoint = 2,
        kCylinder = 3,
        kDistanceOffset = 4,
        kPlane = 7,
    };

    ChineseOffsetMeasureApplC();
    ~ChineseOffsetMeasureApplC() override;
    ChineseOffsetMeasureApplC(const ChineseOffsetMeasureApplC&) = delete;
    ChineseOffsetMeasureApplC& operator=(const ChineseOffsetMeasureApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return UserApplicationC::resume(); }

    bool showStep(int step);
    void quit(CommandC** command, bool ask);
    void resetData();
    int getStep() const { return step_; }

    OCNAngOffsetDataC angleData;
    SingleDisOffsetDataC singleDistanceData;
    ChineseCylinderOffsetDataC cylinderData;
    // Held by pointer, unlike the other four; a copied application would share it, which the
    // deleted copy operations rule out.
    DistanceOffsetDataC* distanceData;
    // Its reset() leaves verticalPlane and the corrections as they were.
    ChinesePlaneOffsetDataC planeData;

private:
    DialogAdgC* newStepDialog(int step);
    void onDialogCommand(CommandC** command);
    void onMethod(int method, CommandC** command);

    int step_ = kNoStep;
    DialogAdgC* currentDialog_ = nullptr;
};

class SelectMethodDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31490;
    // A key's id cannot be worked out from its line's: the distance is 5 for the angle (31491,
    // 31496), 1 for the distance offset (31500, 31501) and -1 for the plane (31503, 31502).
    enum FieldT : std::int16_t {
        kAngleLine = 31491,
        kSingleDistanceLine = 31492,
        kHiddenPointLine = 31493,
        kCylinderLine = 31494,
        kSoftkeys = 31495,
        kAngleKey = 31496,
        kSingleDistanceKey = 31497,
        kHiddenPointKey = 31498,
        kCylinderKey = 31499,
        kDistanceLine = 31500,
        kDistanceKey = 31501,
        kPlaneKey = 31502,
        kPlaneLine = 31503,
    };

    SelectMethodDlgC();
    // Closes here because lines_ and softkeys_ are already destroyed when the base destructor
    // runs.
    ~SelectMethodDlgC() override { close(); }
    SelectMethodDlgC(const SelectMethodDlgC&) = delete;
    SelectMethodDlgC& operator=(const SelectMethodDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    int getMethod() const { return method_; }

private:
    // Starts at -1 because 0 is a real method, kAngleOffset.
    int method_ = -1;
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    AutoNumTextAdgC lines_[6];
    SoftkeysAdgC softkeys_;
};

// Ends the offset program: key 31598 answers 1, key 31599 answers 0.
class ConfirmExitDlgC : public SurveyBoxT<31596, 31597, 31598, 31599, true, 0> {};
