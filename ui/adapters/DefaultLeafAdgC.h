#pragma once
// The fallback adapter: a field whose own adapter and whose kind's default
// adapter are both missing is bound to this one, which learns the kind it serves.
#include <cstdint>

#include "ui/adapters/LeafAdgC.h"

class DefaultLeafAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kInitialKind = 2;
    // The id that fields fall back to when neither their own nor their kind's adapter is registered.
    static constexpr std::int16_t kDefaultId = 3;

    explicit DefaultLeafAdgC(std::int16_t id = kDefaultId);
    ~DefaultLeafAdgC() override;

    std::uint32_t getKind() const override { return storedKind_; }
    void setKind(std::uint32_t kind) { storedKind_ = kind; }
    bool isValid() override;
    bool isValueValid() override { return true; }
    // "<unknown type>", also kept as the UI text.
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;

private:
    std::uint32_t storedKind_ = kInitialKind;
};
