#pragma once
// Stand-in for the measurement manager until it is built: EDM text commands are
// only traced and the angle and distance states stay good.
#include <cstdint>

class KLVMgrC {
public:
    static KLVMgrC* getInstance();
    // Queues a text command for the distance meter; does not wait.
    int sendEdmCommand(const char* text, std::uint32_t channel);
    // 0: the angle state, else the distance state.
    std::int16_t getAngleState(int which);
};
