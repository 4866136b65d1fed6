#pragma once
// Stand-in for the firmware and language upload program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class FWUploadApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 816;
    FWUploadApplC() : FncStandInApplC(kNameTextId) {}
};
