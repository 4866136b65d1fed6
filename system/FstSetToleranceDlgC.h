#pragma once
// The free-station tolerances: the check switched on or off and the largest
// standard deviations of East, North, Height and orientation that a free
// station may have. The begin panel of the free-station program opens it over
// itself with the running program's model; the program's computation reads
// the result from status 225 and system values 430 to 433, which are written
// only when the surveyor confirms.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationModelC;

// The check was switched on, or off; each closes after 800 ms.
class FstTolOnMsgBoxC : public SurveyBoxT<3994, kNone, kNone, kNone, false, 800> {};
class FstTolOffMsgBoxC : public SurveyBoxT<3995, kNone, kNone, kNone, false, 800> {};

class FstSetToleranceDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3500;
    enum FieldT : std::int16_t {
        kChoice = 3501,
        kEast = 3502,
        kNorth = 3503,
        kHeight = 3504,
        kOrientation = 3505,
        kSoftkeys = 3506,
        kOnOffText = 3511,
    };
    enum KeyT : std::int16_t { kCloseKey = 3507, kConfirmKey = 3508, kOnKey = 3509, kOffKey = 3510 };
    static constexpr int kOnText = 70;
    static constexpr int kOffText = 71;

    explicit FstSetToleranceDlgC(FreeStationModelC* model);
    ~FstSetToleranceDlgC() override;
    FstSetToleranceDlgC(const FstSetToleranceDlgC&) = delete;
    FstSetToleranceDlgC& operator=(const FstSetToleranceDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    FreeStationModelC* getModel() const { return model_; }
    bool isOn() const { return flag_ == 1; }
    const UIStringC& getOnOffText() const { return onOffText_; }

private:
    void switchTo(bool on);
    void showTolerances(bool on);
    void confirm();
    void replaceByClose(CommandC** command);

    std::uint16_t flag_;
    double east_;
    double north_;
    double height_;
    double orientation_;
    UIStringC onOffText_;
    FreeStationModelC* model_;
    UserDlgCmdC prototype_{kDialogId, 0xFFFFFFFFu};
    SoftkeysAdgC softkeys_;
    SelectionListAdgC choice_;
    StringAdgC onOffField_;
    DistanceAdgC eastField_;
    DistanceAdgC northField_;
    DistanceAdgC heightField_;
    AngleAdgC orientationField_;
};
