#include "services/remote/RequestHandlerC.h"

#include <cstring>

#include "services/remote/FComChannelC.h"
#include "services/remote/RpcHandlers.h"

namespace {
constexpr const char* kServicePrefix = "%F1Q,";
constexpr std::uint32_t kShortestRequest = 9;
} // namespace

bool RequestHandlerC::startsWith(const char* buffer, std::uint32_t length, const char* prefix,
                                 std::uint32_t prefixLength)
{
    return buffer != nullptr && prefix != nullptr && length >= prefixLength &&
           std::memcmp(buffer, prefix, prefixLength) == 0;
}

bool RpcHandlerC::respond()
{
    std::uint32_t written = 0;
    const bool ok = owner()->writePort(m_reply.data(), static_cast<std::uint32_t>(m_reply.size()), written);
    m_reply.clear();
    return ok;
}

RpcRequestGroupC::RpcRequestGroupC(FComChannelC* owner) : RpcHandlerC(owner)
{
    m_handlers.push_back(std::make_unique<RpcAckHandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcAck113HandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcEdmTextCommandHandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcEdmBinaryCommandHandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcEdmTextAnswerHandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcEdmBinaryAnswerHandlerC>(owner));
    m_handlers.push_back(std::make_unique<RpcAnglesHandlerC>(owner));
}

RpcRequestGroupC::~RpcRequestGroupC() = default;

bool RpcRequestGroupC::accepts(const char* buffer, std::uint32_t length)
{
    if (buffer == nullptr || length < kShortestRequest || !startsWith(buffer, length, kServicePrefix, 5)) {
        return false;
    }
    bool complete = false;
    for (std::uint32_t at = 0; at + 1 < length; ++at) {
        if (buffer[at] == '\r' && buffer[at + 1] == '\n') {
            complete = true;
            break;
        }
    }
    if (!complete) {
        return false;
    }
    // The whole text, zero bytes and all: a request that holds one is no request of the group's.
    const std::string text(buffer, length);
    std::uint32_t id = 0;
    std::string transaction;
    ParameterList parameters;
    if (!RequestDispatcherC::parseServiceRequest(text, id, transaction, parameters)) {
        return false;
    }
    for (const std::unique_ptr<RpcHandlerC>& handler : m_handlers) {
        if (handler->handle(id, transaction, parameters)) {
            m_selected = handler.get();
            return true;
        }
    }
    return false;
}

bool RpcRequestGroupC::respond()
{
    if (m_selected == nullptr) {
        return false;
    }
    RpcHandlerC* selected = m_selected;
    m_selected = nullptr;
    return selected->respond();
}
