#pragma once
// The grid along the reference line: a start chainage, the chainage
// increment between the grid lines across the line and the offset increment
// between the grid lines along it. A changed start chainage or offset
// increment starts its count of grid lines anew.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineModelC;

class RLiGridDefDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 12840;
    enum FieldT : std::int16_t {
        kStartChainage = 12841,
        kChainageIncrement = 12842,
        kOffsetIncrement = 12843,
        kSoftkeys = 12844,
    };
    enum KeyT : std::int16_t { kBackKey = 12845, kAcceptKey = 12846 };

    explicit RLiGridDefDlgC(RefLineModelC& model);
    ~RLiGridDefDlgC() override { close(); }
    RLiGridDefDlgC(const RLiGridDefDlgC&) = delete;
    RLiGridDefDlgC& operator=(const RLiGridDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    double getStartChainage() const { return startChainage_; }
    double getOffsetIncrement() const { return offsetIncrement_; }

private:
    void accept(CommandC** command);

    double startChainage_;
    double chainageIncrement_;
    double offsetIncrement_;
    UserCmdC prototype_{CommandC::User, 0};
    CoordinateAdgC startChainageField_;
    DistanceAdgC chainageIncrementField_;
    DistanceAdgC offsetIncrementField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineModelC& model_;
};
