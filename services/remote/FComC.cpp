#include "services/remote/FComC.h"

#include "services/SerialPortC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/RequestHandlerC.h"

namespace {
std::mutex instanceLock;
FComC* instance = nullptr;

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

FComC* FComC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (instance == nullptr) {
        instance = new FComC();
    }
    return instance;
}

bool FComC::exists()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    return instance != nullptr;
}

void FComC::destroyInstance()
{
    FComC* channel = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        channel = instance;
    }
    // Stopped while still registered, so that its reader never builds a second one.
    if (channel != nullptr) {
        channel->stop();
    }
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        instance = nullptr;
    }
    delete channel;
}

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
    // A closed port waits 10 s and delivers nothing; a failed read counts as nothing received.
    if (!readPort(freeSpace(), freeLength(), count)) {
        count = 0;
    }
    if (count != 0) {
        SystemUtilityC::getInstance()->clearIdleFlag();
    }
    return true;
}
