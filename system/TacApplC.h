#pragma once
// The basic survey program: the bottom application that the shell creates
// first, which runs the instrument's start-up sequence and then shows the quick
// measuring screen, and the same program started from the main menu with the
// begin panel in front of the full measuring dialog.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class TacBaseDlgC;

class TacApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kBottomId = 2700;
    static constexpr std::int16_t kMenuStartedId = 2600;
    // The dialog the shell's return-to-bottom pops down to.
    static constexpr std::int16_t kMainDialogId = 2700;
    static constexpr std::uint8_t kProgramId = program_id::kBasicSurvey;
    static constexpr int kTitleTextId = 84;
    static constexpr std::int16_t kNoticeDialogId = 6530;

    // Application id 2700 for the bottom program, 2600 when started from a menu;
    // the begin-panel mode shows the begin panel before the measuring dialog.
    TacApplC(std::int16_t applicationId, bool beginPanelMode);
    ~TacApplC() override;
    TacApplC(const TacApplC&) = delete;
    TacApplC& operator=(const TacApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The start-up sequence; true when a dialog is on the stack afterwards.
    bool start() override;
    // Drops the FNC menu; the measuring dialog stays, a dialog over it is kept for the next start.
    bool stop() override;
    bool resume() override;
    bool hasDialog() const { return dialogCount() > 0; }

    std::int16_t getId() const { return id_; }

    // The dialog kept while the program is stopped, owned here and never on the
    // stack at the same time: the measuring dialog registers itself when built
    // and is forgotten again when it opens or is deleted. A different kept
    // dialog is deleted.
    void setSavedDialog(DialogAdgC* dialog);
    DialogAdgC* getSavedDialog() const { return savedDialog_; }
    void forgetDialog(const DialogAdgC* dialog);

    bool isDistanceValid() const { return distanceValid_; }
    void setDistanceValid(bool valid) { distanceValid_ = valid; }
    bool getClearCodeOnEnter() const { return clearCodeOnEnter_; }
    void setClearCodeOnEnter(bool clear) { clearCodeOnEnter_ = clear; }
    bool isHzRight() const { return hzRight_; }
    void setHzRight(bool right) { hzRight_ = right; }
    bool hasLaserPointer() const { return laserPointer_; }
    PointSearchRequestC& getPointSearchRequest() { return pointSearch_; }

    // The one-shot steps of the start-up sequence, in their order.
    enum OnceStepT : std::uint16_t {
        kPinChecked = 0x0001,
        kFirmwareChecked = 0x0002,
        kClockChecked = 0x0004,
        kShutdownChecked = 0x0008,
        kLanguageDone = 0x0010,
        kServiceChecked = 0x0020,
        kLevelShown = 0x0040,
        kKeySequenceTaken = 0x0080,
        kNoticeSeen = 0x0100,
    };
    bool isStepDone(OnceStepT step) const { return (steps_ & step) != 0; }

private:
    // One pass of the start-up steps; true when a step pushed its own dialog (the pass ends there).
    bool runStartupSteps();
    // Pushes the only dialog, starts the framework; the start's answer.
    bool startWithOnlyDialog(DialogAdgC* dialog);
    bool startMeasuringDialog();
    DialogAdgC* makeMeasuringDialog();
    void markStep(OnceStepT step) { steps_ = static_cast<std::uint16_t>(steps_ | step); }
    void clearStep(OnceStepT step) { steps_ = static_cast<std::uint16_t>(steps_ & ~step); }
    void handleProgramKeys(EventC* event, CommandC** command);
    void runUserKey(std::uint32_t uiKey, CommandC** command);
    void startFromBeginPanel(CommandC** command);
    void handleLockResult(CommandC** command);
    // Replaces the top dialog (deleting it) by the given one.
    void replaceTopDialog(DialogAdgC* dialog);

    UIStringC title_;
    UserCmdC prototype_{CommandC::User, 0};
    PointSearchRequestC pointSearch_;
    DialogAdgC* savedDialog_ = nullptr;
    std::int16_t id_;
    std::uint16_t steps_ = 0;
    bool beginPanelMode_;
    bool distanceValid_ = false;
    bool clearCodeOnEnter_ = true;
    bool hzRight_ = true;
    bool laserPointer_ = false;
    bool reflectorless_ = false;
    bool playbackWasOn_ = false;
};

// After the service date: true at the next ten starts, then again a month after the tenth.
bool runServiceReminder();

#include "system/TacBaseDlgC.h"
