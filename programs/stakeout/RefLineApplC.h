#pragma once
// Stand-in for the reference-line program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class RefLineApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2504;
    static constexpr std::int16_t kSecondNameTextId = 2505;
    // Kind 0 the reference line, 1 its second variant.
    explicit RefLineApplC(int kind)
        : FncStandInApplC(kind == 0 ? kNameTextId : kSecondNameTextId), kind_(static_cast<std::uint8_t>(kind))
    {
    }
    std::uint8_t getKind() const { return kind_; }

private:
    std::uint8_t kind_;
};
