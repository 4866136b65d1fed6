#pragma once
// An observer that a publisher (the measurement model) tells of its changes.
#include <cstdint>

class SubscriberIC {
public:
    virtual ~SubscriberIC() = default;
    // The publisher changed; the argument is the publisher's own (the
    // measurement model passes its changed flag).
    virtual void update(std::uint32_t publisherValue) = 0;
    // The subscriber's readiness check (a measuring dialog answers its own activation).
    virtual bool activate(std::uint32_t first, std::uint32_t second) = 0;

protected:
    SubscriberIC() = default;
    SubscriberIC(const SubscriberIC&) = default;
    SubscriberIC& operator=(const SubscriberIC&) = default;
};
