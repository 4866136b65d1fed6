#include "services/remote/FComC.h"

#include "services/SerialPortC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/RequestHandlerC.h"

namespace {
std::mutex instanceLock;
FComChannelC* instance = nullptr;

platform::SerialTimeouts channelTimeouts()
{
    platform::SerialTimeouts timeouts;
    timeouts.readIntervalMs = 0;
    timeouts.readTotalMultiplierMs = 0;
    timeouts.readTotalConstantMs = FComC::kReadConstantMs;
    timeouts.writeTotalMultiplierMs = 0;
    timeouts.writeTotalConstantMs = 0;
    return timeouts;
}
} // namespace

FComC::FComC() { setPort(std::make_unique<SerialPortC>(L"COM4:", 0, 8, kBaudRate, channelTimeouts())); }

FComC::~FComC() = default;

FComC* FComC::getInstance() { return instanceOf<FComC>(instanceLock, instance); }

bool FComC::exists() { return instanceExists(instanceLock, instance); }

void FComC::destroyInstance() { destroy(instanceLock, instance); }

bool FComC::init()
{
    if (handlerCount() == 0) {
        registerHandlers();
    }
    return port()->open();
}

void FComC::registerHandlers() { addHandler(std::make_unique<RpcRequestGroupC>(this)); }

bool FComC::receive(std::uint32_t& count)
{
    // The reader sleeps until input comes; the short read time-out then bounds only the read itself.
    port()->waitForInput();
    if (m_stop) {
        count = 0;
        return true;
    }
    // A closed port waits 10 s and delivers nothing; a failed read counts as nothing received.
    if (!readPort(freeSpace(), freeLength(), count)) {
        count = 0;
    }
    if (count != 0) {
        SystemUtilityC::getInstance()->clearIdleFlag();
    }
    return true;
}
