#pragma once
// The two small dialogs that orient the horizontal circle without a station
// computation: set Hz gives the line of sight a typed Hz; lock Hz holds the
// reading taken when it opened while the telescope is turned to the
// backsight, and gives the instrument that reading on confirmation.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// The Hz circle reads h (radians, counted to the right) from now on; status
// 121 and the orientation angle follow only when the instrument took it.
void writeHzReading(double h);

// The part both dialogs share: the Hz handed in, the value shown in the
// current Hz direction, the direction's label and the soft keys.
class TacHzDialogBaseC : public UserDialogAdgC {
public:
    ~TacHzDialogBaseC() override;
    TacHzDialogBaseC(const TacHzDialogBaseC&) = delete;
    TacHzDialogBaseC& operator=(const TacHzDialogBaseC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override {}

    double getHzShown() const { return hzShown_; }
    const UIStringC& getDirectionLabel() const { return directionLabel_; }

protected:
    TacHzDialogBaseC(std::int16_t dialogId, std::int16_t labelId, std::int16_t angleId, std::int16_t barId,
                     double hz, bool hzRight);
    // The pressed key of the bar; the command in the slot is replaced by what it does.
    virtual void onSoftkey(std::int16_t key, CommandC** command) = 0;
    void replaceByPop(CommandC** command);

    double hzToSet_;
    double hzShown_;
    UIStringC directionLabel_;
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC labelField_;
    AngleAdgC angleField_;
    SoftkeysAdgC softkeys_;
};

class TacSetHzDlgC : public TacHzDialogBaseC {
public:
    static constexpr std::int16_t kDialogId = 2790;
    enum FieldT : std::int16_t {
        kDirectionLabel = 2791,
        kAngle = 2792,
        kSoftkeys = 2793,
        kZeroKey = 2794,
        kCancelKey = 2795,
        kSetKey = 2796,
    };
    TacSetHzDlgC(double hz, bool hzRight);

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
};

class TacLockHzDlgC : public TacHzDialogBaseC {
public:
    static constexpr std::int16_t kDialogId = 2800;
    enum FieldT : std::int16_t {
        kDirectionLabel = 2801,
        kAngle = 2802,
        kSoftkeys = 2803,
        kCancelKey = 2804,
        kSetKey = 2805,
    };
    TacLockHzDlgC(double hz, bool hzRight);

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
};

// The Hz is set; closes after 800 ms.
class TacMsgSetHzDlgC : public SurveyBoxT<2799, kNone, kNone, kNone, false, 800> {};
