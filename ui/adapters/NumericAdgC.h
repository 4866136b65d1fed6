#pragma once
// A plain number field with a range and a number of decimals, as wide as its widget.
#include <cstdint>

#include "ui/adapters/LeafEdAdgC.h"

class NumericAdgC : public LeafEdAdgC {
public:
    static constexpr std::uint32_t kKind = 32;

    NumericAdgC(std::int16_t id, double* value, CommandC* confirm);
    ~NumericAdgC() override;

    bool isValid() override;
    // In range, and not negative unless negatives are allowed.
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    // An entry outside the range is refused with a beep and the value stays.
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;

    void setRange(double a, double b);
    void getRange(double& minimum, double& maximum) const;
    void setDecimals(std::uint8_t decimals) { decimals_ = decimals; }
    std::uint8_t getDecimals() const { return decimals_; }
    void setNegativeAllowed(bool allowed) { negativeAllowed_ = allowed ? 1 : 0; }
    bool isNegativeAllowed() const { return negativeAllowed_ != 0; }

private:
    double* value_;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    std::uint8_t negativeAllowed_ = 0;
    std::uint8_t decimals_ = 0;
};
