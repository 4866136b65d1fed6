#pragma once
// The sets-of-angles sub menu: tolerance limits, station set-up, measuring
// and export, as numbered lines and soft keys of the same effect. Measuring
// is refused until limits, station and targets are set.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SoaApplC;
class SoaModelC;

class SoaSubMenuDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31679;
    static constexpr std::int16_t kFirstLineId = 31680;
    static constexpr std::int16_t kBarId = 31684;
    static constexpr std::int16_t kFirstKeyId = 31685;

    explicit SoaSubMenuDlgC(SoaApplC* program);
    ~SoaSubMenuDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override { return UserDialogAdgC::isValid() && softkeys_.isValid(); }
    // 0 limits, 1 station, 2 measuring, 3 export.
    std::int32_t getChoice() const { return choice_; }

private:
    SoaModelC& model_;
    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    std::unique_ptr<AutoNumTextAdgC> lines_[4];
    SoftkeysAdgC softkeys_{kBarId};
    std::int32_t choice_ = 0;
};
