#pragma once
// The request dispatcher of a channel: routes each complete received text to
// the service request table ("%F1Q,"), answers the probe lines "a", "b" and
// "c" with "?" (unless the application's exchange takes them), runs the ASCII commands ("GET/", "SET/", "MEAS/", in any case)
// and passes everything else to the application library as a received
// serial string event, without its last two characters.
// While the instrument is locked it refuses every line but the lock's own,
// which go on to the application's lock dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "services/TSEventC.h"
#include "services/remote/AsciiCommandMapC.h"
#include "services/remote/ServiceRequestTableC.h"

class FComChannelC;

class RequestDispatcherC {
public:
    // The id a malformed service request is dispatched with.
    static constexpr std::uint32_t kMalformedId = 0xFFFFFFFFu;

    explicit RequestDispatcherC(FComChannelC* channel);

    bool dispatch(const std::string& text);

    static bool parseServiceRequest(const std::string& text, std::uint32_t& id, std::string& transaction,
                                    ParameterList& parameters);
    // May answer "@E103" for parameters that are not numbers.
    bool parseAsciiCommand(const std::string& text, std::string& name, ParameterList& parameters);

    static bool isServiceRequest(const std::string& text);
    static bool isProbeLine(const std::string& text);
    // A probe line that goes to the application instead: any of them while a
    // transfer program owns the interface (status 188), "c" in the remote data
    // mode (status 250).
    static bool isApplicationsLetter(const std::string& text);
    static bool isAsciiCommand(const std::string& text);
    static bool isNumber(const std::string& text);
    static bool allNumeric(const ParameterList& parameters);
    // Cuts at every comma; false when the text ends with one (the pieces before it stay).
    static bool splitParameters(const std::string& text, ParameterList& parameters);

    ServiceRequestTableC& table() { return m_table; }
    AsciiCommandMapC& commands() { return m_commands; }
    FComChannelC* channel() const { return m_channel; }

private:
    bool refuseLocked(const std::string& text);

    ServiceRequestTableC m_table;
    AsciiCommandMapC m_commands;
    FComChannelC* m_channel; // not owned
};
