#pragma once
// A remote channel without a reader thread whose port keeps what is written,
// so that the dispatcher and the request handlers can be driven line by line.
#include <mutex>
#include <string>

#include "services/CPLMgr.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RequestHandlerC.h"

class CapturePort : public DevicePortC {
public:
    bool isOpen() const override { return true; }
    bool write(const void* buffer, std::uint32_t length, std::uint32_t& count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        written.append(static_cast<const char*>(buffer), length);
        count = length;
        return !failWrites;
    }
    std::string take()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::string text;
        text.swap(written);
        return text;
    }
    bool failWrites = false;

private:
    std::mutex lock;
    std::string written;
};

class RemoteTestChannel : public FComChannelC {
public:
    // The channel's meter commands pass through the serial channel's measurement channel unless told otherwise.
    explicit RemoteTestChannel(std::uint32_t passThroughChannel = KLVMgrC::kPassThroughChannel)
        : FComChannelC(passThroughChannel)
    {
        auto capture = std::make_unique<CapturePort>();
        port = capture.get();
        setPort(std::move(capture));
        addHandler(std::make_unique<RpcRequestGroupC>(this));
    }
    // The bytes as the reader would offer them: an RPC request is answered
    // by the handler group, anything else goes to the dispatcher.
    std::string request(const std::string& line)
    {
        if (RequestHandlerC* handler = findHandler(line.data(), static_cast<std::uint32_t>(line.size()))) {
            handler->respond();
        } else {
            dispatcher().dispatch(line);
        }
        return port->take();
    }
    CapturePort* port = nullptr;

protected:
    bool receive(std::uint32_t& count) override
    {
        count = 0;
        return true;
    }
    const char* overflowText() const override { return "test overflow\r\n"; }
};

// Pool reads for the checks of the remote tests.
inline std::int16_t poolStatus(std::uint16_t id)
{
    std::int16_t value = 0;
    CPLMgr::getInstance()->getStatus(id, value);
    return value;
}

inline double poolValue(std::uint16_t id)
{
    double display = 0.0;
    double system = 0.0;
    SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal);
    return system;
}
