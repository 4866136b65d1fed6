#pragma once
// The tolerance limits of the sets-of-angles tests: nine whole numbers,
// seconds of arc and millimetres, kept between runs as the code-list record
// "SOA" (eight attributes and the description) and put into the model.
#include <cstdint>

#include "programs/traverse/SoaModelC.h"
#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FSCodelistC;
class SoaApplC;

// The limits of a stored "SOA" record, each taken from its place (attributes
// 0 to 7, then the description). A value that is no number or lies outside
// its range (1 to 59 seconds, 1 to 99 mm) takes its default.
SoaLimitsT readSoaLimits(const FSCodelistC& record);
// The defaults: 3, 8, 13, 9, 4, 10, 15 seconds, 2 and 5 mm.
SoaLimitsT defaultSoaLimits();
// The record as the dialog stores it, every value written with ten decimals.
void writeSoaLimits(const SoaLimitsT& limits, FSCodelistC& record);

class SoaSetLimitDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31601;
    static constexpr std::int16_t kBarId = 31611;
    static constexpr std::int16_t kLeaveKey = 31612;
    static constexpr std::int16_t kStoreKey = 31613;
    static constexpr int kFieldCount = 9;
    static constexpr const char* kCode = "SOA";

    explicit SoaSetLimitDlgC(SoaApplC* program);
    ~SoaSetLimitDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // Writes the record, replacing every other "SOA" record; true when stored.
    bool storeLimits(const SoaLimitsT& limits);
    // The stored limits into the model and the fields; false when there are none.
    bool loadLimits();
    // The field values (seconds and millimetres) in the dialog's order.
    double getFieldValue(int index) const { return values_[index]; }
    void setFieldValue(int index, double value) { values_[index] = value; }

private:
    void showLimits(const SoaLimitsT& limits);
    SoaLimitsT limitsOfFields() const;
    void issue(CommandC** command, std::uint32_t value);

    SoaModelC& model_;
    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    double values_[kFieldCount] = {};
    NumericAdgC fields_[kFieldCount];
    SoftkeysAdgC softkeys_{kBarId};
};
