#pragma once
// Point-id and text fields, bound to a UIStringC of the dialog and edited with
// the text editor. A point id is 1 to 12 characters; a text fits the width of
// its widget and may be padded or centred in it.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"

class PointNoAdgC : public LeafEdAdgC {
public:
    static constexpr std::uint32_t kKind = 16;
    static constexpr std::uint32_t kWidth = 12;

    PointNoAdgC(std::int16_t id, UIStringC* value, CommandC* confirm);
    ~PointNoAdgC() override;

    bool isValid() override;
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    // The id when valid, else "------"; also kept as the UI text.
    virtual const UIStringC& formatValue();

    // Option bits for the editor factory.
    void addOptions(std::uint32_t bits) { options_ |= bits; }
    void removeOptions(std::uint32_t bits) { options_ &= ~bits; }
    std::uint32_t optionBits() const { return options_; }

private:
    UIStringC* value_;
    std::uint32_t options_ = 0;
};
