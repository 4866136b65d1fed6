#pragma once
// The ASCII remote commands: "GET/" reads settings and values, "SET/" changes
// them ("?" when done), "MEAS/" measures. Each handler answers one line
// through the channel; wrong counts and values answer "@E103".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FComChannelC;

using ParameterList = std::vector<std::string>;

class AsciiCommandMapC {
public:
    using Handler = std::function<bool(AsciiCommandMapC& map, const ParameterList& parameters)>;

    explicit AsciiCommandMapC(FComChannelC* channel);
    // Runs the handler of the name; an unknown name is answered "@E114".
    bool execute(const std::string& name, const ParameterList& parameters);
    // Writes one reply line; true when it was written.
    bool reply(const std::string& text);
    // The measurement channel of the channel's MEAS commands.
    std::uint32_t distanceChannel() const;
    std::size_t size() const { return m_handlers.size(); }
    // The command names, in order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, Handler> m_handlers;
    FComChannelC* m_channel; // not owned
};
