#pragma once
// The byte-stream port behind a remote channel. Every operation of the base
// answers false and does nothing, so that a channel without a port is safe.
#include <cstdint>

class DevicePortC {
public:
    virtual ~DevicePortC() = default;
    virtual bool open() { return false; }
    virtual bool close() { return false; }
    virtual bool isOpen() const { return false; }
    virtual bool read(void* /*buffer*/, std::uint32_t /*length*/, std::uint32_t& count)
    {
        count = 0;
        return false;
    }
    virtual bool write(const void* /*buffer*/, std::uint32_t /*length*/, std::uint32_t& count)
    {
        count = 0;
        return false;
    }
    virtual bool purge() { return false; }
    // Wakes a read or write that waits on the port, so that the waiting thread
    // can see that it is asked to stop.
    virtual void cancelWaits() {}
    // Sleeps until there is input to read or cancelWaits came; a port that
    // cannot tell returns at once.
    virtual void waitForInput() {}
};
