#include "services/remote/RpcHandlers.h"

#include "services/remote/EdmPassThrough.h"
#include "services/remote/FComChannelC.h"

namespace {
constexpr const char* kHead = "%R1P,0,";

std::string head(const std::string& transaction) { return kHead + transaction + ":"; }
} // namespace

bool RpcAckHandlerC::handle(std::uint32_t id, const std::string& transaction, const ParameterList&)
{
    if (id != 0 && id != 2006 && id != 3002 && id != 5002) {
        return false;
    }
    setReplyText(head(transaction) + "0\r\n");
    return true;
}

bool RpcAck113HandlerC::handle(std::uint32_t id, const std::string& transaction, const ParameterList&)
{
    if (id != 113) {
        return false;
    }
    setReplyText(head(transaction) + "0,1\r\n");
    return true;
}

bool RpcEdmTextCommandHandlerC::handle(std::uint32_t id, const std::string& transaction,
                                       const ParameterList& parameters)
{
    if (id != 1008 || parameters.size() != 1) {
        return false;
    }
    const bool queued = remote::queueEdmText(parameters[0], owner()->passThroughChannel());
    setReplyText(head(transaction) + std::to_string(queued ? 0 : remote::kMalformedCommand) + "\r\n");
    return true;
}

bool RpcEdmBinaryCommandHandlerC::handle(std::uint32_t id, const std::string& transaction,
                                         const ParameterList& parameters)
{
    if (id != 1006 || parameters.size() != 1) {
        return false;
    }
    const bool queued = remote::queueEdmBytes(parameters[0], owner()->passThroughChannel());
    setReplyText(head(transaction) + std::to_string(queued ? 0 : remote::kMalformedCommand) + "\r\n");
    return true;
}

bool RpcEdmTextAnswerHandlerC::handle(std::uint32_t id, const std::string& transaction,
                                      const ParameterList& parameters)
{
    if (id != 1009 || !parameters.empty()) {
        return false;
    }
    std::string answer;
    const short code = remote::waitEdmAnswer(owner()->passThroughChannel(), answer);
    setReplyText(remote::quotedAnswerReply(head(transaction), code, answer));
    return true;
}

bool RpcEdmBinaryAnswerHandlerC::handle(std::uint32_t id, const std::string& transaction,
                                        const ParameterList& parameters)
{
    if (id != 1007 || !parameters.empty()) {
        return false;
    }
    std::string answer;
    const short code = remote::waitEdmAnswer(owner()->passThroughChannel(), answer);
    setReplyText(remote::quotedAnswerReply(head(transaction), code, remote::answerAsHex(answer)));
    return true;
}

bool RpcAnglesHandlerC::handle(std::uint32_t id, const std::string& transaction, const ParameterList&)
{
    if (id != 2045 && id != 2105) {
        return false;
    }
    setReplyText(remote::anglesReply(kHead, transaction));
    return true;
}
