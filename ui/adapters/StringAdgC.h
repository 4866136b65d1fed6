#pragma once
// A free text field as wide as its widget; see PointNoAdgC.h for the family.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/AlphaEdC.h"

// The option bits take classes of characters out of what its editor offers.
class StringAdgC : public LeafEdAdgC, public FieldOptionsI {
public:
    static constexpr std::uint32_t kKind = 6;
    enum AlignmentT : std::uint32_t { kAsEntered = 0, kPadRight = 1, kCentred = 2 };

    // The text may be null (the field then shows dashes).
    StringAdgC(std::int16_t id, UIStringC* value, CommandC* confirm);
    ~StringAdgC() override;

    bool isValid() override;
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    // Aligns a valid text in place; an invalid one shows dashes, or is cut to
    // the widget width when it is too long.
    virtual const UIStringC& formatValue();

    void applyAlignment();
    void setAlignment(std::uint32_t mode) { alignment_ = mode; }
    std::uint32_t getAlignment() const { return alignment_; }
    void clear();
    void addOptions(std::uint32_t bits) { options_ |= bits; }
    void removeOptions(std::uint32_t bits) { options_ &= ~bits; }
    std::uint32_t optionBits() const { return options_; }
    std::uint32_t getOptionBits() const override { return options_; }

private:
    UIStringC* value_;
    std::uint32_t options_ = 0;
    std::uint32_t alignment_ = kAsEntered;
};
