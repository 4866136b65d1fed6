#pragma once
// The tolerance-settings program of the tolerance family of survey programs:
// a menu to show the set in use (and write a set into the job) or to choose
// the set in use, and, behind the tolerance lock, the editing of the three
// standard sets. The sets live in the tolerance-set store; the dialogs report
// their keys to the program by the value of their command.
#include <cstdint>

#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSTolTraverseC.h"
#include "programs/stakeout/StoCmdC.h"
#include "shell/ApplicationC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TolUGSetsC;

// Key 19477 terminates (1), key 19478 and ESC stay (0).
class TolSureToTerminateDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 19475;
    TolSureToTerminateDlgC() : SystemMsgBoxC(kDialogId, 19476, 19477, 19478, BeepT::None, 0) {}
};

class TolTolerancesSetDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 19470;
    TolTolerancesSetDlgC() : SystemMsgBoxC(kDialogId, 19471, 19472, kNoKey, BeepT::None, 1000) {}
};

// The menu: the set in use (value 0) or the choice of the set (value 1).
class TolUGTolerancesDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 19480;
    static constexpr std::int16_t kBarId = 19481;
    static constexpr std::int16_t kInUseKey = 19482;
    static constexpr std::int16_t kChooseKey = 19483;

    TolUGTolerancesDlgC();
    ~TolUGTolerancesDlgC() override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    StoCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
};

// One set shown and edited, under four dialog ids: 19400 the set in use,
// 19435 the choice of the set, 19450 the standard sets, 19485 the chosen set
// confirmed. Its fields and keys follow the dialog id.
class TolUGViewDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kInUseId = 19400;
    static constexpr std::int16_t kChooseId = 19435;
    static constexpr std::int16_t kStandardId = 19450;
    static constexpr std::int16_t kConfirmId = 19485;
    static constexpr std::int16_t kFirstSetText = 13450;
    static constexpr std::int16_t kFirstSequenceText = 19380;

    explicit TolUGViewDlgC(std::int16_t dialogId);
    ~TolUGViewDlgC() override;
    TolUGViewDlgC(const TolUGViewDlgC&) = delete;
    TolUGViewDlgC& operator=(const TolUGViewDlgC&) = delete;

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const FSTolTraverseC& getShownSet() const { return shown_; }
    SelectionListAdgC& getSecondCountList() { return secondCount_; }
    NumericAdgC& getFirstCountField() { return firstCountField_; }
    double getFirstCount() const { return firstCount_; }

private:
    void showSet();
    void collectSet();
    void changeSet();
    // The set index of the chosen item: 0 to 3, 0 for anything else.
    int chosenSetIndex() const;
    std::int16_t id(int offset) const { return static_cast<std::int16_t>(getId() + offset); }

    TolUGSetsC* store_;
    UserCmdC fieldPrototype_{CommandC::User, 0};
    StoCmdC keyPrototype_{CommandC::User, 0};
    UIStringC jobName_;
    UIStringC secondLabel_;
    UIStringC setLabel_;
    UIStringC noSequence_;
    double angle_ = 0.0;
    double distance_ = 0.0;
    double height_ = 0.0;
    double firstCount_ = 1.0;
    SelectionListAdgC setList_;
    StringAdgC jobField_;
    AngleAdgC angleField_;
    DistanceAdgC distanceField_;
    DistanceAdgC heightField_;
    NumericAdgC firstCountField_;
    StringAdgC secondLabelField_;
    SelectionListAdgC secondCount_;
    StringAdgC setLabelField_;
    SoftkeysAdgC softkeys_;
    FSTolTraverseC shown_;
    std::uint8_t notYetShown_ = 1;
    std::uint8_t noSequenceAdded_ = 0;
};

class TolUGApplC : public UserApplicationC {
public:
    // The begin panel's tolerance line names the program.
    static constexpr std::int16_t kNameTextId = 2420;
    enum StateT : int {
        kStartedWithoutLock = 0,
        kStartedWithLock = 1,
        kInUse = 2,
        kEditStandard = 3,
        kChoose = 4,
        kConfirm = 5,
        kMenu = 6,
        kLock = 8,
        kEnded = 9,
    };

    // The lock request is only tested for presence.
    TolUGApplC(std::uint8_t programId, const void* lockRequest);
    ~TolUGApplC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    std::uint8_t getProgramId() const { return programId_; }
    bool hasLockRequest() const { return withLockRequest_; }
    int getState() const { return state_; }

private:
    void setState(int next);
    void pushCurrent();
    void leave(CommandC** command);
    void onEscape(CommandC** command);
    void onDialogValue(std::uint32_t value, CommandC** command);
    void onLockResult(std::int16_t dialogId, std::uint32_t value, CommandC** command);
    // The tolerances-set box, then the program is left.
    void confirmAndLeave(CommandC** command);
    // Asks whether to terminate; true on yes.
    static bool sureToTerminate();

    std::uint8_t programId_;
    bool withLockRequest_;
    int state_;
    // The dialog of the state; owned until it is on the stack, which then deletes it.
    DialogAdgC* dialog_ = nullptr;
    TolUGSetsC* store_;
};
