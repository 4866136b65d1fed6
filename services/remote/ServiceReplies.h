#pragma once
// Replies shared by the service request handlers.
#include <string>

#include "services/remote/ServiceRequestTableC.h"

namespace remote {

// The return code of a request whose value cannot be read or stored.
constexpr int kValueUnreadable = 1003;

// Parameter count or form not as the request needs, or a precondition that fails.
inline bool replyWrongParameters(ServiceRequestTableC& table) { return table.send("%F1P,0,0:1002\r\n"); }
// A device that did not answer in its time.
inline bool replyNoAnswer(ServiceRequestTableC& table) { return table.send("%F1P,0,0:1000\r\n"); }
// A value the request needs could not be read or stored.
inline bool replyUnreadable(ServiceRequestTableC& table)
{
    return table.send("%F1P,0,0:" + std::to_string(kValueUnreadable) + "\r\n");
}
inline bool replyDone(ServiceRequestTableC& table) { return table.send("%F1P,0,0:0\r\n"); }

} // namespace remote
