#pragma once
// A grade field: the slope bound as a ratio, shown in percent or as a ratio
// 1 : x either way round, by its own format or by the user's grade unit.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"

class GradeAdgC : public LeafEdAdgC {
public:
    static constexpr std::uint32_t kKind = 53;
    enum FormatT : std::uint32_t { kPercent = 1, kRatioHv = 2, kRatioVh = 3 };

    GradeAdgC(std::int16_t id, double* value, CommandC* confirm, bool followSetting);
    GradeAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value, CommandC* confirm,
              bool followSetting);
    ~GradeAdgC() override;

    bool isValid() override;
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    virtual void setFromText(const UIStringC& text);
    virtual const UIStringC& formatValue();
    // Stores the code only; the suffix follows at the next update.
    virtual void setEditFormat(std::uint32_t code) { formatCode_ = code; }

    std::uint32_t getEffectiveFormat() const;
    void updateFormat();
    double getShownValue() const;

private:
    double* value_;
    std::uint32_t formatCode_ = 0;
    const UIStringC* suffix_;
    std::uint8_t follow_;
};
