#pragma once
// Stand-in for the data-management program until it is built: it keeps the id it was called with,
// says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class DamApplC : public FncStandInApplC {
public:
    // The main menu's data-manager line names the program.
    static constexpr std::int16_t kNameTextId = 804;
    explicit DamApplC(std::int32_t id) : FncStandInApplC(kNameTextId), id_(id) {}
    std::int32_t getId() const { return id_; }

private:
    std::int32_t id_;
};
