#pragma once
// The seven RPC-style request handlers, asked in this order by the channel's
// RpcRequestGroupC. Each answers "%R1P,0,<transaction>:<code>[,values]" CR LF.
#include "services/remote/RequestHandlerC.h"

// Ids 0, 2006, 3002, 5002: a plain acknowledgement.
class RpcAckHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Id 113: acknowledged with the value 1.
class RpcAck113HandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Id 1008 with one parameter: the quoted text goes to the distance meter as a text command.
class RpcEdmTextCommandHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Id 1006 with one parameter: the quoted hex digits go to the distance meter as bytes.
class RpcEdmBinaryCommandHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Id 1009 without parameters: the meter's answer as quoted text.
class RpcEdmTextAnswerHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Id 1007 without parameters: the meter's answer as quoted hex digits.
class RpcEdmBinaryAnswerHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};

// Ids 2045 and 2105: both angles and the first two sensor values.
class RpcAnglesHandlerC : public RpcHandlerC {
public:
    using RpcHandlerC::RpcHandlerC;
    bool handle(std::uint32_t id, const std::string& transaction, const ParameterList& parameters) override;
};
