#pragma once
// The remote height: a distance is measured once to a reference point; the
// telescope is then turned to a point above or below it with angles only, and
// the height of that point above the base (the ground under the reflector, or
// a point aimed at with angles) is shown live and recorded. The dialogs hand
// their values on through the program.
#include <cmath>
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class RehApplC : public UserApplicationC {
public:
    static constexpr int kProgramId = program_id::kRemoteHeight;
    static constexpr std::int16_t kTitleTextId = 88;

    RehApplC();
    ~RehApplC() override;
    RehApplC(const RehApplC&) = delete;
    RehApplC& operator=(const RehApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return UserApplicationC::resume(); }

    // The base point from the measured point (values 81, 82, 83).
    void readBaseCoordinates();
    DialogAdgC* newBeginPanel();

    const UIStringC& getReferencePointId() const { return referencePointId_; }
    void setReferencePointId(const UIStringC& id) { referencePointId_ = id; }
    const UIStringC& getNextPointId() const { return nextPointId_; }
    void setNextPointId(const UIStringC& id) { nextPointId_ = id; }
    double getReferenceHeight() const { return referenceHeight_; }
    void setReferenceHeight(double value) { referenceHeight_ = value; }
    double getBaseHeightDifference() const { return baseHeightDifference_; }
    void setBaseHeightDifference(double value) { baseHeightDifference_ = value; }
    double getBaseEast() const { return baseEast_; }
    double getBaseNorth() const { return baseNorth_; }
    double getBaseHeight() const { return baseHeight_; }
    void setBase(double east, double north, double height)
    {
        baseEast_ = east;
        baseNorth_ = north;
        baseHeight_ = height;
    }

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onBeginPanelCommand(CommandC** command);

    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    UIStringC referencePointId_;
    UIStringC nextPointId_;
    double referenceHeight_ = HUGE_VAL;
    double baseHeightDifference_ = HUGE_VAL;
    double baseEast_ = HUGE_VAL;
    double baseNorth_ = HUGE_VAL;
    double baseHeight_ = HUGE_VAL;
    // The dialog kept while the program is covered, owned until it is pushed again.
    DialogAdgC* currentDialog_ = nullptr;
};

// The remote height was recorded; closes by itself.
class RehRecordDlgC : public SurveyBoxT<5300, kNone, kNone, kNone, false, 800> {};
