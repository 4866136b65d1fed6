#pragma once
// Stand-in for the busy animation until the UI toolkit builds it: the shared
// state and its start count, without the animation thread.
#include <cstdint>

struct BusyAnimationStateC {
    std::uint8_t running = 0;
    std::uint8_t exit = 0;
    std::uint32_t startCount = 0;
};

// The animation state, created on first use.
BusyAnimationStateC* getBusyAnimation();
// Undoes every start at once.
void forceStop(BusyAnimationStateC* state);
// Ends the animation and frees its state.
void destroyBusyAnimation();
