// The service requests relayed to the auxiliary board: each builds a board
// command, hands it to the board link and relays the board's answer, which
// the link puts into the channel's pending reply.
#include "services/SMMCtrlC.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RemoteText.h"
#include "services/remote/ServiceReplies.h"
#include "services/remote/ServiceRequestTableC.h"

namespace {

constexpr std::uint32_t kRawKind = BoardCommandT::kRawAnswer;
constexpr std::uint32_t kShortWaitMs = 1000;
constexpr std::uint32_t kWaitMs = 5000;
constexpr std::uint32_t kLongWaitMs = 10000;
constexpr std::uint32_t kAnnounceWaitMs = 1200;
constexpr const char* kAnnouncementAccepted = "%F1P,0,0:0\r\n";

// Sends the command and waits for the board: false when no answer came in time.
bool askBoard(ServiceRequestTableC& table, const std::string& command, std::uint32_t timeoutMs, std::uint32_t kind)
{
    FComChannelC* channel = table.channel();
    // A reply left from an earlier request must never be relayed as this one's answer.
    channel->clearReply();
    BoardCommandT record;
    record.command = command;
    record.rawFlag = kind;
    record.route = 1;
    record.requester = channel;
    return SMMCtrlC::getInstance()->sendBoardCommand(record, timeoutMs) == 0 && !channel->getReply().empty();
}

bool relayBoardCommand(ServiceRequestTableC& table, const std::string& command, std::uint32_t timeoutMs,
                       std::uint32_t kind = 0)
{
    if (!askBoard(table, command, timeoutMs, kind)) {
        return remote::replyNoAnswer(table);
    }
    return table.channel()->sendReply() == 0;
}

bool relayBoardCommandOneParam(ServiceRequestTableC& table, const char* prefix, const ParameterList& parameters,
                               std::size_t length, std::uint32_t timeoutMs)
{
    if (parameters.size() != 1 || parameters[0].size() != length) {
        return remote::replyWrongParameters(table);
    }
    return relayBoardCommand(table, prefix + parameters[0] + "\r\n", timeoutMs);
}

std::string joinBoardParams(const char* prefix, const ParameterList& parameters)
{
    std::string command = prefix;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        command += (i == 0 ? "" : ",") + parameters[i];
    }
    return command + "\r\n";
}

template <std::uint32_t Timeout>
bool relayNoParameter(ServiceRequestTableC& table, const ParameterList& parameters, const char* command)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    return relayBoardCommand(table, command, Timeout);
}

#define ONE_CHARACTER(name, prefix, timeout)                                                                       \
    bool name(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)                   \
    {                                                                                                              \
        return relayBoardCommandOneParam(table, prefix, parameters, 1, timeout);                                  \
    }
#define TWO_PARAMETERS(name, prefix)                                                                               \
    bool name(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)                   \
    {                                                                                                              \
        if (parameters.size() != 2) {                                                                              \
            return remote::replyWrongParameters(table);                                                            \
        }                                                                                                          \
        return relayBoardCommand(table, joinBoardParams(prefix, parameters), kWaitMs);                            \
    }

ONE_CHARACTER(powerMode, "PM:", kWaitMs)
ONE_CHARACTER(tiltSensor, "TS:", kWaitMs)
ONE_CHARACTER(getFile, "GF:", kLongWaitMs)
ONE_CHARACTER(selfTest, "ST:", kShortWaitMs)
ONE_CHARACTER(angleMode, "MD:", kWaitMs)
ONE_CHARACTER(readData, "RD:", kLongWaitMs)
ONE_CHARACTER(plummet, "LP:", kWaitMs)
ONE_CHARACTER(getParameter2, "G2:", kWaitMs)
ONE_CHARACTER(getParameter3, "G3:", kWaitMs)
ONE_CHARACTER(getParameter4, "G4:", kWaitMs)
ONE_CHARACTER(getParameter5, "G5:", kWaitMs)
ONE_CHARACTER(resetFlags, "RF:", kWaitMs)
TWO_PARAMETERS(setParameter1, "S1:")
TWO_PARAMETERS(setParameter2, "S2:")
TWO_PARAMETERS(setParameter3, "S3:")
TWO_PARAMETERS(setParameter4, "S4:")
TWO_PARAMETERS(setParameter5, "S5:")
#undef ONE_CHARACTER
#undef TWO_PARAMETERS

bool firmwareVersion(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    return relayNoParameter<kWaitMs>(table, parameters, "FV:0\r\n");
}

bool getParameter1(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    return relayNoParameter<kWaitMs>(table, parameters, "G1:0\r\n");
}

bool update(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    return relayBoardCommandOneParam(table, "UP:", parameters, 7, kWaitMs);
}

bool passThrough(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 1) {
        return remote::replyWrongParameters(table);
    }
    return relayBoardCommand(table, parameters[0], kLongWaitMs, kRawKind);
}

// A data block: announced with its name and length, then sent with its check value.
bool sendDataBlock(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 3 || parameters[0].empty() || parameters[1].empty() || parameters[2].size() < 3) {
        return remote::replyWrongParameters(table);
    }
    const std::string& data = parameters[2];
    int check = 0;
    for (const char c : data) {
        check ^= static_cast<signed char>(c);
    }
    const std::int64_t declared = remote::leadingInteger(parameters[1]);
    if (declared != check) {
        return remote::replyWrongParameters(table);
    }
    const std::string announcement =
        remote::format("SF:%s,%04u\r\n", parameters[0].c_str(), static_cast<unsigned>(data.size()));
    if (!askBoard(table, announcement, kAnnounceWaitMs, 0)) {
        return remote::replyNoAnswer(table);
    }
    if (table.channel()->getReply() != kAnnouncementAccepted) {
        return table.channel()->sendReply() == 0;
    }
    table.channel()->clearReply();
    const std::string command =
        remote::format("SD:%010u,", static_cast<unsigned>(static_cast<std::uint32_t>(declared))) + data + "\r\n";
    return relayBoardCommand(table, command, kLongWaitMs);
}

} // namespace

void ServiceRequestTableC::addBoardRelayRequests()
{
    add(10000, firmwareVersion);
    add(10001, powerMode);
    add(10003, tiltSensor);
    add(10005, sendDataBlock);
    add(10006, getFile);
    add(10007, selfTest);
    add(10020, angleMode);
    add(10021, readData);
    add(10022, plummet);
    add(10050, getParameter1);
    add(10051, setParameter1);
    add(10052, getParameter2);
    add(10053, setParameter2);
    add(10054, getParameter3);
    add(10055, setParameter3);
    add(10056, getParameter4);
    add(10057, setParameter4);
    add(10058, getParameter5);
    add(10059, setParameter5);
    add(10098, update);
    add(10099, resetFlags);
    add(10100, passThrough);
}
