#pragma once
// Point-id and text fields, bound to a UIStringC of the dialog and edited with
// the text editor. A point id is 1 to 12 characters (a search pattern up to the
// 16 a record holds); a text fits the width of its widget and may be padded or
// centred in it.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/widgets/FieldValueWidgets.h"

class PointNoAdgC : public LeafEdAdgC {
public:
    static constexpr std::uint32_t kKind = 16;
    static constexpr std::uint32_t kWidth = 12;
    // The longest id a record holds: the point-id widget's cells show it whole.
    static constexpr std::uint32_t kLongestId = PointNoWdgC::kWidth;

    PointNoAdgC(std::int16_t id, UIStringC* value, CommandC* confirm, std::uint32_t width = kWidth);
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
    // The id when valid or when it is a stored id longer than the field, else
    // "------"; also kept as the UI text.
    virtual const UIStringC& formatValue();

    // Option bits for the editor factory.
    void addOptions(std::uint32_t bits) { options_ |= bits; }
    void removeOptions(std::uint32_t bits) { options_ &= ~bits; }
    std::uint32_t optionBits() const { return options_; }

private:
    UIStringC* value_;
    std::uint32_t options_ = 0;
};
