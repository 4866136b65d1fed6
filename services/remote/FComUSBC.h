#pragma once
// The remote-control channel on the USB serial device "STM1:". Its reader
// waits for the driver's "USTM_READ_EVENT" before every read.
#include <memory>
#include <mutex>

#include "platform/Sync.h"
#include "services/remote/FComChannelC.h"

class FComUSBC : public FComChannelC {
public:
    static FComUSBC* getInstance();
    static bool exists();
    static void destroyInstance();

    ~FComUSBC() override;
    // Creates the port (kept even when the device does not open) and registers
    // the handlers; always true.
    bool init() override;
    void registerHandlers() override;

protected:
    bool receive(std::uint32_t& count) override;
    void wakeReader() override;
    const char* overflowText() const override { return "FComUSB buffer overloaded\r\n"; }

private:
    friend class FComChannelC;
    FComUSBC();
    std::shared_ptr<platform::Event> readEvent();

    std::mutex m_eventLock;
    std::shared_ptr<platform::Event> m_readEvent; // opened by the reader thread, under m_eventLock
};
