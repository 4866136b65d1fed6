#pragma once
// Sets the instrument up on a known point: the station point (typed, found in
// the job or by the point search) and the instrument height; then the station
// is written to the instrument and kept on the flash, its code stored as a
// coding record and the station stored in the job, and a short confirmation
// says so. A machine of numbered states, each with the one dialog the program
// owns.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "programs/setup/SetupTexts.h"
#include "shell/ApplicationC.h"

class DialogAdgC;

// The station is set; closes after 800 ms.
class SstConfirmMsgBoxC : public SurveyBoxT<3090, kNone, kNone, kNone, false, 800> {};

class SetStationApplC : public UserApplicationC {
public:
    // The begin panel's station line names the program.
    static constexpr std::int16_t kNameTextId = 2417;
    // The second application byte of the records that set station writes.
    static constexpr std::uint8_t kSubId = 102;
    enum StateT : std::int32_t {
        kStart = 0,
        kStationPoint = 1,
        kInstrumentHeight = 2,
        kConfirmation = 3,
        kFinished = 5,
    };

    explicit SetStationApplC(char applicationId);
    ~SetStationApplC() override;
    SetStationApplC(const SetStationApplC&) = delete;
    SetStationApplC& operator=(const SetStationApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    std::uint8_t getApplicationId() const { return applicationId_; }
    std::int32_t getState() const { return state_; }
    DialogAdgC* getDialog() const { return dialog_; }
    const char* getStationId() const { return stationId_; }
    double getInstrumentHeight() const { return instrumentHeight_; }

    // Station, code and instrument into the instrument; the code record and the station record into the job.
    // False when the station record could not be stored (the box was shown).
    bool writeAndStore();

private:
    void loadStation();
    void gotoState(std::int32_t next);
    void closeState(std::int32_t next);
    void takeStationPoint(CommandC** command);
    void takeInstrumentHeight(CommandC** command);
    void takeSearchResult();
    // The free-coding record of the current code, with the job's coding scheme; false when none was stored.
    bool storeCodeRecord();
    void dropDialog();

    std::int32_t state_ = kStart;
    bool restart_ = true;
    bool started_ = false;
    // Owned; on the dialog stack while the program runs.
    DialogAdgC* dialog_ = nullptr;
    char jobName_[kSetupTextSize] = {};
    char stationId_[kSetupTextSize] = {};
    char code_[kSetupTextSize] = {};
    double east_;
    double north_;
    double height_;
    double instrumentHeight_;
    double targetHeight_;
    std::uint8_t applicationId_;
    PointSearchRequestC pointSearch_;
};
