#pragma once
// The service requests of a channel: "%F1Q,<id>[,<transaction>]:<parameters>"
// lines, looked up by id and answered "%F1P,0,<transaction>:<code>[,data]".
// Unknown ids and malformed requests are answered "%F1P,0,0:1001".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FComChannelC;

using ParameterList = std::vector<std::string>;

class ServiceRequestTableC {
public:
    using Handler = bool (*)(ServiceRequestTableC& table, const std::string& transaction,
                             const ParameterList& parameters);

    explicit ServiceRequestTableC(FComChannelC* channel);
    bool dispatch(std::uint32_t id, const std::string& transaction, const ParameterList& parameters);
    // Writes one reply line through the channel; true when it was written.
    bool send(const std::string& text);
    FComChannelC* channel() const { return m_channel; }
    // The measurement channel of the channel's meter commands.
    std::uint32_t passThroughChannel() const;
    std::size_t size() const { return m_handlers.size(); }
    bool has(std::uint32_t id) const { return m_handlers.count(id) != 0; }

private:
    void add(std::uint32_t id, Handler handler) { m_handlers[id] = handler; }
    void addGeneralRequests();
    void addBoardRelayRequests();
    void addInstrumentRequests();
    void addSensorRequests();

    std::map<std::uint32_t, Handler> m_handlers;
    FComChannelC* m_channel; // not owned
};
