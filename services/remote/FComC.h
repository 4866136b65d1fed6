#pragma once
// The remote-control channel on the serial port "COM4:" (115200 baud, 8 data
// bits, no parity, one stop bit; a read returns after 5 ms without data).
#include "services/remote/FComChannelC.h"

class FComC : public FComChannelC {
public:
    static constexpr std::uint32_t kBaudRate = 115200;
    static constexpr std::uint32_t kReadConstantMs = 5;

    // The channel, created on first use.
    static FComC* getInstance();
    static bool exists();
    static void destroyInstance();

    ~FComC() override;
    // Registers the handlers and opens the port; false when it does not open.
    bool init() override;
    void registerHandlers() override;

protected:
    bool receive(std::uint32_t& count) override;
    const char* overflowText() const override { return "FCom buffer overloaded\r\n"; }

private:
    friend class FComChannelC;
    FComC();
};
