#include "services/remote/FComUSBC.h"

#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/RequestHandlerC.h"
#include "services/remote/UsbSerialPortC.h"

namespace {
std::mutex instanceLock;
FComChannelC* instance = nullptr;
} // namespace

FComUSBC::FComUSBC() : FComChannelC(KLVMgrC::kUsbPassThroughChannel) {}

FComUSBC::~FComUSBC() = default;

FComUSBC* FComUSBC::getInstance() { return instanceOf<FComUSBC>(instanceLock, instance); }

bool FComUSBC::exists() { return instanceExists(instanceLock, instance); }

void FComUSBC::destroyInstance() { destroy(instanceLock, instance); }

bool FComUSBC::init()
{
    if (port() == nullptr) {
        setPort(std::make_unique<UsbSerialPortC>(L"STM1:"));
        registerHandlers();
    }
    return true;
}

void FComUSBC::registerHandlers() { addHandler(std::make_unique<RpcRequestGroupC>(this)); }

std::shared_ptr<platform::Event> FComUSBC::readEvent()
{
    std::lock_guard<std::mutex> guard(m_eventLock);
    if (!m_readEvent) {
        m_readEvent = platform::Event::openNamed(platform::kUsbReadEventName, platform::Event::Reset::Auto);
    }
    return m_readEvent;
}

void FComUSBC::wakeReader()
{
    std::lock_guard<std::mutex> guard(m_eventLock);
    if (m_readEvent) {
        m_readEvent->set();
    }
}

bool FComUSBC::receive(std::uint32_t& count)
{
    const std::shared_ptr<platform::Event> event = readEvent();
    if (m_stop) {
        return true;
    }
    event->wait(platform::kInfinite);
    if (m_stop) {
        return true;
    }
    count = 0;
    // A read of length 0 fails too, so a full buffer is discarded here.
    if (!readPort(freeSpace(), freeLength(), count)) {
        return false;
    }
    SystemUtilityC::getInstance()->clearIdleFlag();
    return true;
}
