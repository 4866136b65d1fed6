#pragma once
// The targets of the sets-of-angles station, one number at a time: point id
// and target height. The list starts from the job's stored targets of the
// station; finishing stores the whole list once every number is filled.
#include <cmath>
#include <cstdint>

#include "jobdb/FSSoaRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SoaApplC;
class SoaModelC;

class SoaSetTargetDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31642;
    static constexpr std::int16_t kBarId = 31646;
    static constexpr std::int16_t kNextKey = 31647;
    static constexpr std::int16_t kFinishKey = 31648;
    static constexpr int kMaxTargets = 8;

    explicit SoaSetTargetDlgC(SoaApplC* program);
    ~SoaSetTargetDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    void setEntry(const UIStringC& target, double height)
    {
        targetId_ = target;
        height_ = height;
    }
    int getNumber() const { return static_cast<int>(number_); }
    const FSSoaTgInfoC& getEntry(int number) const { return list_[number - 1]; }
    // The entry shown into the list (31647); false when refused.
    bool storeAndNext();
    // The list stored (31648); false when refused or not every target is filled.
    bool finish();
    // Shows the entry of the number.
    void showNumber(int number);

private:
    bool checkEntry();
    void putEntry();
    void issue(CommandC** command, std::uint32_t value);
    int targetCount() const;

    SoaModelC& model_;
    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    UIStringC targetId_;
    double height_ = HUGE_VAL;
    double number_ = 1.0;
    UIStringC numberText_;
    FSSoaTgInfoC list_[kMaxTargets];
    bool filled_[kMaxTargets] = {};
    std::uint16_t storedEntries_ = 0;
    PointNoAdgC targetField_{31644, &targetId_, nullptr};
    DistanceAdgC heightField_{31645, &height_, nullptr, HUGE_VAL};
    NumericAdgC numberField_{31643, &number_, nullptr};
    SelectionListAdgC numberList_{31649};
    SoftkeysAdgC softkeys_{kBarId};
};
