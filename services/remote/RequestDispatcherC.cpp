#include "services/remote/RequestDispatcherC.h"

#include <cctype>

#include "services/CPLMgr.h"
#include "services/EventMgrC.h"
#include "services/StatusIds.h"
#include "services/remote/AccessLockC.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RemoteText.h"

namespace {
constexpr const char* kServicePrefix = "%F1Q,";
constexpr std::size_t kPrefixLength = 5;
// Requests whose whole rest of the line is their one parameter.
constexpr std::uint32_t kBoardPassThroughId = 10100;
constexpr std::uint32_t kEdmTextCommandId = 1008;
// The answers to a line that a locked instrument refuses: a service request in
// its own protocol, as a precondition that fails; every other line with the
// refusal of the transfer language, which the lock dialogs also send.
constexpr const char* kLockedServiceReply = "%F1P,0,0:1002\r\n";
constexpr const char* kLockedReply = "@W127\r\n";
constexpr const char* kMalformedCommandReply = "@E103\r\n";
// The refusal of a line that cannot be received as text, as the application answers one.
constexpr const char* kUnreadableLineReply = "@E174\r\n";

bool holdsZeroByte(const std::string& text) { return text.find('\0') != std::string::npos; }
} // namespace

RequestDispatcherC::RequestDispatcherC(FComChannelC* channel)
    : m_table(channel), m_commands(channel), m_channel(channel)
{
}

bool RequestDispatcherC::isServiceRequest(const std::string& text)
{
    return text.size() >= kPrefixLength && text.compare(0, kPrefixLength, kServicePrefix) == 0;
}

bool RequestDispatcherC::isProbeLine(const std::string& text)
{
    return text == "a\r\n" || text == "b\r\n" || text == "c\r\n";
}

bool RequestDispatcherC::isAsciiCommand(const std::string& text)
{
    return text.rfind("GET/", 0) == 0 || text.rfind("SET/", 0) == 0 || text.rfind("MEAS/", 0) == 0;
}

bool RequestDispatcherC::isNumber(const std::string& text)
{
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text.size() < 2) {
            return false;
        }
        at = 1;
    }
    const std::size_t first = at;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            if (point || at == first) {
                return false;
            }
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool RequestDispatcherC::allNumeric(const ParameterList& parameters)
{
    for (const std::string& parameter : parameters) {
        if (!isNumber(parameter)) {
            return false;
        }
    }
    return true;
}

bool RequestDispatcherC::splitParameters(const std::string& text, ParameterList& parameters)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            break;
        }
        parameters.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (!text.empty() && start == text.size()) {
        return false; // a trailing comma
    }
    if (start < text.size()) {
        parameters.push_back(text.substr(start));
    }
    return true;
}

bool RequestDispatcherC::parseServiceRequest(const std::string& text, std::uint32_t& id, std::string& transaction,
                                             ParameterList& parameters)
{
    parameters.clear();
    transaction.clear();
    // A zero byte is no text: a request that holds one cannot be read as it was meant.
    if (!isServiceRequest(text) || holdsZeroByte(text)) {
        return false;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon < kPrefixLength + 1) {
        return false;
    }
    const std::size_t comma = text.find(',', kPrefixLength);
    if (comma == std::string::npos || comma > colon) {
        id = static_cast<std::uint32_t>(remote::leadingInteger(text.substr(kPrefixLength, colon - kPrefixLength)));
        transaction.assign(1, '0');
    } else {
        id = static_cast<std::uint32_t>(remote::leadingInteger(text.substr(kPrefixLength, comma - kPrefixLength)));
        transaction = text.substr(comma + 1, colon - comma - 1);
    }
    const std::string rest = text.substr(colon + 1);
    if (id == kEdmTextCommandId || id == kBoardPassThroughId) {
        parameters.push_back(rest);
        return true;
    }
    const std::size_t carriageReturn = rest.find('\r');
    if (carriageReturn == std::string::npos) {
        return false;
    }
    return splitParameters(rest.substr(0, carriageReturn), parameters);
}

bool RequestDispatcherC::parseAsciiCommand(const std::string& text, std::string& name, ParameterList& parameters)
{
    parameters.clear();
    const std::size_t carriageReturn = text.find('\r');
    if (carriageReturn != std::string::npos) {
        const std::string line = text.substr(0, carriageReturn);
        const std::size_t lastSlash = line.rfind('/');
        if (line.find('/') == lastSlash) {
            name = line;
            return true;
        }
        name = line.substr(0, lastSlash);
        if (splitParameters(line.substr(lastSlash + 1), parameters) && allNumeric(parameters)) {
            return true;
        }
    }
    // The peer waits for an answer to every command: one it cannot have run is refused.
    if (m_channel != nullptr) {
        m_channel->sendLine(kMalformedCommandReply);
    }
    return false;
}

bool RequestDispatcherC::isApplicationsLetter(const std::string& text)
{
    std::int16_t remoteMode = 0;
    std::int16_t interfaceOwned = 0;
    CPLMgr* pools = CPLMgr::getInstance();
    const bool remoteDataMode = pools->getStatus(status::remoteMode, remoteMode) == 0 && remoteMode != 0;
    // While a transfer program owns the interface every line of its exchange is its own: the peer's end
    // line "c", and a single letter that a format text holds.
    if (!remoteDataMode && pools->getStatus(status::interfaceOwned, interfaceOwned) == 0 && interfaceOwned != 0) {
        return true;
    }
    // In the remote data mode a lone "c" resets the data exchange.
    return remoteDataMode && text == "c\r\n";
}

bool RequestDispatcherC::refuseLocked(const std::string& text)
{
    if (m_channel == nullptr) {
        return false;
    }
    return m_channel->sendLine(isServiceRequest(text) ? kLockedServiceReply : kLockedReply) == 0;
}

bool RequestDispatcherC::dispatch(const std::string& text)
{
    if (AccessLockC::isLocked() && !AccessLockC::isUnlockLine(text)) {
        return refuseLocked(text);
    }
    if (isServiceRequest(text)) {
        std::uint32_t id = kMalformedId;
        std::string transaction;
        ParameterList parameters;
        if (!parseServiceRequest(text, id, transaction, parameters)) {
            id = kMalformedId;
            transaction.clear();
            parameters.clear();
        }
        return m_table.dispatch(id, transaction, parameters);
    }
    if (isProbeLine(text) && !isApplicationsLetter(text)) {
        if (m_channel != nullptr) {
            m_channel->sendLine("?\r\n");
        }
        return true;
    }
    std::string command = text;
    for (char& c : command) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A copy of blanks only becomes empty.
    command.erase(0, command.find_first_not_of(' '));
    if (isAsciiCommand(command)) {
        std::string name;
        ParameterList parameters;
        if (!parseAsciiCommand(command, name, parameters)) {
            return false;
        }
        return m_commands.execute(name, parameters);
    }
    if (holdsZeroByte(text)) {
        // The application takes a line as text, which would end at the zero byte.
        return m_channel != nullptr && m_channel->sendLine(kUnreadableLineReply) == 0;
    }
    const std::string line = text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
    EventMgrC::getInstance()->addEvent(TSCOMStrEventC(line.c_str()));
    return true;
}

bool RequestDispatcherC::refuseOverlong(const std::string& head)
{
    if (AccessLockC::isLocked()) {
        return refuseLocked(head);
    }
    if (isServiceRequest(head)) {
        return m_table.dispatch(kMalformedId, std::string(), ParameterList());
    }
    return m_channel != nullptr && m_channel->sendLine(kUnreadableLineReply) == 0;
}
