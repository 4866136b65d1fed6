#pragma once
// The measurement manager's sensor state as the remote requests read it:
// seven values and the status word that follows them.
#include <cstdint>
#include <cstring>

#include "services/KLVMgr/KLVMgrC.h"

namespace remote {

struct SensorStateT {
    double values[7];
    std::int16_t status;
};

inline SensorStateT readSensorState()
{
    std::uint32_t words[16] = {};
    KLVMgrC::getInstance()->getSensorState(words);
    SensorStateT state{};
    std::memcpy(state.values, words, sizeof state.values);
    std::memcpy(&state.status, reinterpret_cast<const std::uint8_t*>(words) + sizeof state.values, sizeof state.status);
    return state;
}

} // namespace remote
