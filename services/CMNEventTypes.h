#pragma once
// Stand-in for the common listener interfaces until the subsystem that defines them is built.
#include <cstdint>

namespace CMN {
// A listener the host may register; the services only keep its pointer.
class IEvent {
public:
    virtual ~IEvent() = default;
};
class IAppEvent {
public:
    enum TypeT : std::uint32_t {};
    virtual ~IAppEvent() = default;
};
} // namespace CMN
