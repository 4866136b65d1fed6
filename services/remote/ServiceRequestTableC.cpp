#include "services/remote/ServiceRequestTableC.h"

#include <cstring>

#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/EdmPassThrough.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RemoteText.h"
#include "services/remote/ServiceReplies.h"

namespace {

using remote::format;

constexpr std::size_t kInfoBlockBytes = 512;
constexpr std::size_t kDeviceNameOffset = 128;
constexpr std::size_t kDeviceNameChars = 20;
constexpr unsigned kBlockUnreadable = 26;

bool ping(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    return table.send("%F1P,0," + transaction + ":0\r\n");
}

bool versions(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    SystemUtilityC* utility = SystemUtilityC::getInstance();
    FwVersionT records[4] = {};
    short codes[4] = {};
    for (int i = 0; i < 4; ++i) {
        codes[i] = utility->readFwVersion(i, records[i]);
    }
    // Words of a record: main, sub, special, build number, day, month, year.
    const auto& system = records[0].words;
    const auto line = [](const FwVersionT& record) {
        return format("%d.%d.%d\r\n", record.words[0], record.words[1], record.words[3]);
    };
    return table.send(format("%%F1P,0,%d:%d,main %d,sub %d,special %d,buildNo %d,year %d,month %d,day %d\r\n",
                             remote::leadingShort(transaction), codes[2], system[0], system[1], system[2], system[3],
                             system[6], system[5], system[4]) +
                      line(records[3]) + line(records[1]) + line(records[2]));
}

bool ack113(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    return table.send("%F1P,0," + transaction + ":0,1\r\n");
}

bool ackOneParameter(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1) {
        return remote::replyWrongParameters(table);
    }
    return table.send("%F1P,0," + transaction + ":0\r\n");
}

bool angles(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    return table.send(remote::anglesReply("%F1P,0,", transaction));
}

bool instrumentNumber(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    std::uint8_t block[kInfoBlockBytes] = {};
    const bool read = SystemUtilityC::getInstance()->readInfoBlock(block);
    long number = 0;
    if (read) {
        const std::string digits(reinterpret_cast<const char*>(block), strnlen(reinterpret_cast<const char*>(block), 128));
        number = static_cast<int>(remote::leadingInteger(digits));
    }
    return table.send(format("%%F1P,0,%s:%u,%07d\r\n", transaction.c_str(), read ? 0u : kBlockUnreadable,
                             static_cast<int>(number)));
}

bool deviceName(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    std::uint8_t block[kInfoBlockBytes] = {};
    std::string name;
    // A block the factory never wrote holds erased flash, which is no name.
    const bool read = SystemUtilityC::getInstance()->readInfoBlock(block) &&
                      remote::fieldText(block + kDeviceNameOffset, kDeviceNameChars, name);
    return table.send(format("%%F1P,0,%s:%u,%s\r\n", transaction.c_str(), read ? 0u : kBlockUnreadable, name.c_str()));
}

bool edmBinaryCommand(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1) {
        return remote::replyWrongParameters(table);
    }
    const bool queued = remote::queueEdmBytes(parameters[0], table.passThroughChannel());
    return table.send("%F1P,0," + transaction + ":" + std::to_string(queued ? 0 : remote::kMalformedCommand) +
                      "\r\n");
}

bool edmTextCommand(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    const bool queued = parameters.size() == 1 && remote::queueEdmText(parameters[0], table.passThroughChannel());
    return table.send("%F1P,0," + transaction + ":" + std::to_string(queued ? 0 : remote::kMalformedCommand) +
                      "\r\n");
}

// The answer's characters as the digits of one number, as the service tools read it.
std::uint32_t answerNumber(const std::string& answer)
{
    std::uint32_t value = 0;
    for (const char c : answer) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(c));
        value = value * 10u + ((byte & 15u) + 10u * ((byte >> 4) - 3u));
    }
    return value;
}

bool edmAnswerNumber(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    std::string answer;
    const short code = remote::waitEdmAnswer(table.passThroughChannel(), answer);
    const std::string number = code == 6 ? "0" : std::to_string(answerNumber(answer));
    return table.send(remote::quotedAnswerReply("%F1P,0," + transaction + ":", code, number));
}

bool edmAnswerText(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    std::string answer;
    const short code = remote::waitEdmAnswer(table.passThroughChannel(), answer);
    return table.send(remote::quotedAnswerReply("%F1P,0," + transaction + ":", code, answer));
}

} // namespace

ServiceRequestTableC::ServiceRequestTableC(FComChannelC* channel) : m_channel(channel)
{
    addGeneralRequests();
    addBoardRelayRequests();
    addInstrumentRequests();
    addSensorRequests();
}

void ServiceRequestTableC::addGeneralRequests()
{
    add(0, ping);
    add(110, versions);
    add(113, ack113);
    for (const std::uint32_t id : {2006u, 3002u, 5002u}) {
        add(id, ackOneParameter);
    }
    add(2045, angles);
    add(2105, angles);
    add(5003, instrumentNumber);
    add(5004, deviceName);
    add(1006, edmBinaryCommand);
    add(1008, edmTextCommand);
    add(1007, edmAnswerNumber);
    add(1009, edmAnswerText);
}

bool ServiceRequestTableC::dispatch(std::uint32_t id, const std::string& transaction, const ParameterList& parameters)
{
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end()) {
        return send("%F1P,0,0:1001\r\n");
    }
    return found->second(*this, transaction, parameters);
}

std::uint32_t ServiceRequestTableC::passThroughChannel() const
{
    return m_channel != nullptr ? m_channel->passThroughChannel() : KLVMgrC::kPassThroughChannel;
}

bool ServiceRequestTableC::send(const std::string& text)
{
    return m_channel != nullptr && m_channel->sendLine(text.c_str()) == 0;
}
