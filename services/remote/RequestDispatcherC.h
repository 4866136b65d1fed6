#pragma once
// The request dispatcher of a channel: routes each complete received text to
// the service request table ("%F1Q,"), answers the probe lines "a", "b" and
// "c" with "?" (unless the application's exchange takes them), runs the ASCII commands ("GET/", "SET/", "MEAS/", in any case)
// and passes everything else to the application library as a received
// serial string event, without its last two characters.
// While the instrument is locked it refuses every line but the lock's own,
// which go on to the application's lock dialog. Every line it is handed gets
// an answer or goes to the application: a malformed service request the
// table's, a malformed ASCII command "@E103", and a line for the application
// that holds a zero byte (which its text would lose) "@E174".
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
    // The answer to a line too long for the channel's buffer, whose first bytes were head: the refusal of
    // a locked instrument, the table's answer to a malformed request for a service request, else "@E174".
    bool refuseOverlong(const std::string& head);

    static bool parseServiceRequest(const std::string& text, std::uint32_t& id, std::string& transaction,
                                    ParameterList& parameters);
    // Answers "@E103" when the command cannot be read: no CR, a trailing comma, a parameter that is not a number.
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
