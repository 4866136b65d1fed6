#pragma once
// The measurement model: the latest values the instrument measured, their
// validity and the measuring conditions in force, one process-wide instance.
// The measurement control fills it; the measuring dialogs subscribe to it and
// show its fields directly. A current value is the instrument's now (relation
// 22), a latched one what the instrument froze with the last completed
// distance (relation 23), a held one a copy of the latched value that only
// reads with keeping refresh. Missing values are the program's no-value double.
#include <cstdint>

#include "programs/setup/PublisherIC.h"
#include "programs/setup/SubscriberIC.h"
#include "programs/setup/TSubscriberListC.h"

class MeasMdlC : public PublisherIC {
public:
    static constexpr std::uint32_t kMaxSubscribers = 10;

    static MeasMdlC& getInstance();
    MeasMdlC();

    // Tells each subscriber in the order they attached, then clears the changed flag.
    void notify() override;
    bool attach(SubscriberIC* subscriber) override;
    bool detach(SubscriberIC* subscriber) override;
    // True while at most ten subscribers are held.
    bool check() override;
    // All values to no value, flags and modes to 0; the subscribers stay.
    void reset() override;
    std::uint32_t getSubscriberCount() const { return subscribers_.count(); }

    // 1 after construction, reset and every read of the control; 0 after notify.
    std::uint8_t changed = 1;

    double hzCurrent;
    double hzLatched;
    double hzHeld;
    double vCurrent;
    double vLatched;
    double vHeld;
    double slopeDistCurrent;
    double slopeDistLatched;
    double slopeDistHeld;
    double horizDistLatched;
    double horizDistHeld;
    double heightDiffCurrent;
    double heightDiffLatched;
    double heightDiffHeld;
    double targetHeight;

    std::uint8_t anglesValid = 0;
    std::uint8_t distanceValid = 0;
    std::uint8_t hzRight = 0;
    std::uint8_t hzCorrection = 0;
    std::uint8_t compensator = 0;
    // Both copies of the compensator switch: the measurement records take them in these roles.
    std::uint8_t collimation = 0;
    std::uint8_t compensatorRecorded = 0;
    std::uint8_t standingAxis = 0;
    double prismConstant;
    std::int16_t edmMode = 0;
    std::int16_t prismType = 0;

private:
    TSubscriberListC<SubscriberIC*, kMaxSubscribers> subscribers_;
};
