// Stand-in for the busy animation; see the header.
#include "ui/widgets/BusyAnimation.h"

namespace {
BusyAnimationStateC* animation = nullptr;
} // namespace

BusyAnimationStateC* getBusyAnimation()
{
    if (animation == nullptr) {
        animation = new BusyAnimationStateC();
    }
    return animation;
}

void forceStop(BusyAnimationStateC* state)
{
    if (state != nullptr) {
        state->startCount = 0;
        state->running = 0;
    }
}

void destroyBusyAnimation()
{
    if (animation != nullptr) {
        animation->exit = 1;
        animation->running = 1;
    }
    delete animation;
    animation = nullptr;
}
