#pragma once
// The program for work relative to a reference line (kind 0) or a reference
// arc (kind 1): a machine of numbered steps, each with one dialog that the
// program builds, owns and replaces when the step changes. The line is
// defined from two base points, then measured against or staked out from; the
// arc is defined by one of three methods, then measured against or staked
// out. All steps share the reference-line model and the geometry's state; the
// program stores the line definition, the model the defining points, the
// dialogs their results.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "jobdb/ProgramIds.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;
class RefLineModelC;
class RLiBasPtDlgC;

class RefLineApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kReferenceLine;
    static constexpr int kLineTitleTextId = 89;
    static constexpr int kArcTitleTextId = 90;

    // The parts of the step logic.
    enum BuilderT : std::int32_t {
        kLineBuilder = 0,
        kArcBuilder = 1,
        kCentreMethod = 3,
        kRadiusMethod = 5,
        kThreePointMethod = 6,
    };
    enum StepT : std::int32_t {
        kConstructed = 1,
        kBeginPanel = 2,
        kBasePoint1 = 3,
        kBasePoint2 = 4,
        kLineDefinition = 5,
        kLineMeasuring = 6,
        kLineStakeoutDefinition = 7,
        kLineStakeoutMeasuring = 8,
        kArcMethodChoice = 10,
        kArcCentre = 11,
        kArcStartPoint = 12,
        kArcEndPoint = 13,
        kArcMiddlePoint = 14,
        kArcRadius = 15,
        kArcResult = 16,
        kArcMeasuring = 17,
        kArcStakeChoice = 18,
        kArcStakeByPoint = 19,
        kArcStakeAlongArc = 20,
        kArcStakeByChord = 21,
        kArcStakeByAngle = 22,
        kArcStakeoutMeasuring = 23,
        kGridDefinition = 25,
        kGridStakeout = 26,
        kSegmentDefinition = 27,
        kSegmentStakeout = 28,
    };

    // Kind 0 the reference line, 1 the reference arc.
    explicit RefLineApplC(int kind);
    ~RefLineApplC() override;
    RefLineApplC(const RefLineApplC&) = delete;
    RefLineApplC& operator=(const RefLineApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    // Runs the step logic of the builder towards the step.
    void gotoStep(std::int32_t builder, std::int32_t step);
    // For a dialog's own command handling: the step logic, then the command consumed.
    void gotoStepAndConsume(std::int32_t builder, std::int32_t step, CommandC** command);

    std::uint8_t getKind() const { return kind_; }
    std::int32_t getStep() const;
    // The dialog that a step shows; 0 for none.
    static std::int16_t dialogIdOfStep(std::int32_t step);

private:
    // Whether the builder knows the step.
    static bool builds(std::int32_t builder, std::int32_t step);
    DialogAdgC* createStepDialog(std::int32_t step);
    // The leaving phase; false when the step logic ends at once.
    bool leaveStep(std::int32_t builder, std::int32_t& requested);
    void enterStep(std::int32_t builder, std::int32_t step);
    // Takes the step dialog off the stack; it is deleted once the handling that runs now has returned.
    void retireStepDialog();
    void deleteRetired();
    bool acceptDefiningPoint(std::int32_t step);
    // The arc error box: true to build the step again, false to go back one point.
    bool arcErrorRepeats();
    void enterArcError(std::int32_t builder, std::int32_t leftStep, std::int32_t& requested);
    bool storeLineDefinition();
    RLiBasPtDlgC* definingPointDialog() const;

    void consume(CommandC** command);
    void endProgram(CommandC** command);
    void onKeyWithoutCommand(std::uint32_t key, CommandC** command);
    void onUserKey(std::uint32_t key, CommandC** command);
    void onEscape(CommandC** command);
    void onUserCommand(CommandC** command);
    void onDialogValue(CommandC** command);
    void onSoftkeyBar(std::int16_t key, CommandC** command);
    void startFromBeginPanel(CommandC** command);
    // After a key that the dialog answered: a defining point just recorded or recalled is taken at once.
    bool takeRecordedPoint();
    bool confirmDataLoss();

    // Owned by the program; on the dialog stack while the program runs.
    DialogAdgC* stepDialog_ = nullptr;
    RefLineModelC* model_;
    // Found below the step dialog when the program was stopped; owned.
    DialogAdgC* parkedDialog_ = nullptr;
    // A step dialog replaced while its own handling may still run.
    DialogAdgC* retiredDialog_ = nullptr;
    // While a dialog changes the step from its own handling, the stack is left to a dialog command:
    // the old top is handed over to it and the new step dialog pushed by it.
    bool deferStackChange_ = false;
    DialogAdgC* handedOver_ = nullptr;
    DialogAdgC* toPush_ = nullptr;
    UserCmdC commandPrototype_{CommandC::User, 0};
    UIStringC title_;
    std::uint8_t kind_;
};
