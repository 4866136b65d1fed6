#pragma once
// A remote channel for the fuzz targets: no reader thread, and a port that
// takes every reply and keeps nothing.
#include <cstdint>
#include <memory>

#include "services/remote/FComChannelC.h"

class DiscardPort : public DevicePortC {
public:
    bool isOpen() const override { return true; }
    bool write(const void*, std::uint32_t length, std::uint32_t& count) override
    {
        count = length;
        return true;
    }
};

class DiscardChannel : public FComChannelC {
public:
    DiscardChannel() { setPort(std::make_unique<DiscardPort>()); }

protected:
    bool receive(std::uint32_t& count) override
    {
        count = 0;
        return true;
    }
    const char* overflowText() const override { return "overflow\r\n"; }
};
