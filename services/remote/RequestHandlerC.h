#pragma once
// The handlers of a channel's handler list. The reader thread asks each
// whether it accepts the bytes received so far; the one that does responds.
// A channel registers one RpcRequestGroupC, which answers the RPC-style
// "%F1Q," requests in the "%R1P," form before the dispatcher sees them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/remote/RequestDispatcherC.h"

class FComChannelC;

class RequestHandlerC {
public:
    explicit RequestHandlerC(FComChannelC* owner) : m_owner(owner) {}
    virtual ~RequestHandlerC() = default;
    virtual bool accepts(const char* /*buffer*/, std::uint32_t /*length*/) { return false; }
    virtual bool respond() = 0;
    static bool startsWith(const char* buffer, std::uint32_t length, const char* prefix, std::uint32_t prefixLength);

protected:
    FComChannelC* owner() const { return m_owner; }

private:
    FComChannelC* m_owner; // not owned
};

class RpcHandlerC : public RequestHandlerC {
public:
    using RequestHandlerC::RequestHandlerC;
    // Writes the reply text to the owner's port and clears it in any case.
    bool respond() override;
    // True when the handler takes the request and has put its reply into the reply text.
    virtual bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) = 0;

protected:
    void setReplyText(std::string text) { m_reply = std::move(text); }

private:
    std::string m_reply;
};

class RpcRequestGroupC : public RpcHandlerC {
public:
    explicit RpcRequestGroupC(FComChannelC* owner);
    ~RpcRequestGroupC() override;
    // A complete "%F1Q," line that one of the seven RPC handlers takes.
    bool accepts(const char* buffer, std::uint32_t length) override;
    bool respond() override;
    bool handle(std::uint32_t, const std::string&, const ParameterList&) override { return false; }

private:
    std::vector<std::unique_ptr<RpcHandlerC>> m_handlers;
    RpcHandlerC* m_selected = nullptr;
};
