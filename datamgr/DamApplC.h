#pragma once
// Stand-in for the data-management program until it is built: it keeps the id it was called with.
#include <cstdint>

#include "shell/ApplicationC.h"

class DamApplC : public UserApplicationC {
public:
    explicit DamApplC(std::int32_t id) : id_(id) {}
    std::int32_t getId() const { return id_; }

private:
    std::int32_t id_;
};
