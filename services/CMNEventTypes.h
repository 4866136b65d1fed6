#pragma once
// The common types of the host interface that the facade passes through:
// listeners the host may register (the services keep only their pointers),
// the application event types and the device type of an upload.
#include <cstdint>

namespace CMN {

class IEvent {
public:
    virtual ~IEvent() = default;
};

class IAppEvent {
public:
    enum TypeT : std::uint32_t {};
    virtual ~IAppEvent() = default;
};

// The medium an upload file comes from; the loader takes the path as given.
enum DeviceType : std::uint32_t {};

} // namespace CMN
