#pragma once
// The calibration program: determines the instrument errors (horizontal
// collimation, vertical index with the compensator index, tilting axis, and a
// compensator-index display) from a target aimed at in both faces, in up to
// ten sets. The program keeps the compensator settings it overrides and puts
// them back however a calibration ends; its main dialog (8000) chooses the
// calibration, the view dialog (8020) shows the stored values.
#include <cstdint>
#include <memory>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CalApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 806;
    static constexpr int kUseCountId = 190;

    CalApplC();
    // Puts the compensator settings back when a calibration is torn down midway.
    ~CalApplC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool hasDialog() { return topDialog() != nullptr; }

    std::int16_t getSetCount() const { return setCount_; }
    void setSetCount(std::int16_t count) { setCount_ = count; }
    bool isSoftKeyStarted() const { return softKeyFlag_ == 1; }
    void setSoftKeyStarted() { softKeyFlag_ = 1; }
    std::int16_t getFirstFace() const { return firstFace_; }
    // Status 122, only while the first set is measured.
    void rememberFace();
    // The face-I angles of set 0; no value when they cannot be read.
    static void readReferenceAngles(double& hz, double& v);
    void saveCompensatorSettings();
    void restoreCompensatorSettings();
    bool hasSavedSettings() const { return saved173_ != -1 || saved178_ != -1; }

    // A dialog command that replaces the top dialog by a new main dialog.
    void answerMainDialog(CommandC** command);

private:
    void handleEscape(CommandC** command);

    std::int16_t saved173_ = -1;
    std::int16_t saved178_ = -1;
    std::int16_t firstFace_ = 0;
    std::int16_t setCount_ = 0;
    std::int16_t softKeyFlag_ = 0;
};

class CalMainDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 8000;
    static constexpr std::int16_t kBarId = 8006;
    static constexpr std::int16_t kCollimationKey = 8007;
    static constexpr std::int16_t kVerticalIndexKey = 8008;
    static constexpr std::int16_t kClockKey = 8010;

    explicit CalMainDlgC(CalApplC* program);
    ~CalMainDlgC() override;
    CalMainDlgC(const CalMainDlgC&) = delete;
    CalMainDlgC& operator=(const CalMainDlgC&) = delete;

    bool isValid() override;
    void handleCommand(CommandC** command) override;

private:
    void startCalibration(int kind, CommandC** command);

    CalApplC* program_;
    UserCmdC prototype_{CommandC::User, 0};
    AutoNumTextAdgC verticalIndex_{8002, &prototype_};
    AutoNumTextAdgC collimation_{8001, &prototype_};
    AutoNumTextAdgC tiltingAxis_{8003, &prototype_};
    AutoNumTextAdgC view_{8004, &prototype_};
    AutoNumTextAdgC compensatorIndex_{8012, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
};

class CalViewDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 8020;
    static constexpr std::int16_t kBarId = 8027;
    static constexpr std::int16_t kBackKey = 8028;
    static constexpr int kFieldCount = 8;

    explicit CalViewDlgC(CalApplC* program);
    ~CalViewDlgC() override;
    CalViewDlgC(const CalViewDlgC&) = delete;
    CalViewDlgC& operator=(const CalViewDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleCommand(CommandC** command) override;
    double valueOf(int index) const { return values_[index]; }

private:
    CalApplC* program_;
    UserCmdC prototype_{CommandC::User, 0};
    double values_[kFieldCount] = {};
    std::unique_ptr<AngleDifferenceAdgC> fields_[kFieldCount];
    SoftkeysAdgC softkeys_{kBarId};
};
