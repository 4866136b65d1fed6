#pragma once
// The far ends of the serial devices as the script's send and expect commands
// reach them: an in-process pipe (a device nothing else is bound to), the
// pseudo-terminal or the TCP port a device is bound to (the host opens or
// connects to it on first use, as an outside program would), or the simulated
// instrument, which the script cannot play.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/LinePattern.h"

namespace platform {
class SerialPeer;
}

namespace host {

class SerialChannels {
public:
    SerialChannels();
    ~SerialChannels();
    SerialChannels(const SerialChannels&) = delete;
    SerialChannels& operator=(const SerialChannels&) = delete;

    void addPipe(const std::wstring& device, std::shared_ptr<platform::SerialPeer> peer);
    void addPseudoTerminal(const std::wstring& device, const std::string& path);
    void addTcp(const std::wstring& device, std::uint16_t port);
    void addSimulated(const std::wstring& device);

    // What each device is bound to, one line a device in the order of the
    // devices' names: "COM4: pty /dev/pts/3", "STM1: tcp 127.0.0.1:5000".
    std::vector<std::string> bindingTexts() const;
    // The endpoints an outside program opens (pseudo-terminals and TCP ports),
    // shortly: "COM4: /dev/pts/3", "STM1: tcp:5000".
    std::vector<std::string> outsideEndpoints() const;

    // Sends the text and a CR LF; false with the reason in error.
    bool send(const std::wstring& device, const std::string& text, std::string& error);
    // Waits (real time) for a received line (without its line end) that the
    // pattern finds; lines before it are consumed with it. On a time-out the
    // lines seen since the last match are in seen.
    bool expect(const std::wstring& device, const LinePattern& pattern, std::uint32_t timeoutMs,
                std::vector<std::string>& seen, std::string& error);

private:
    struct Channel;
    Channel* find(const std::wstring& device, std::string& error);

    // Where a device is bound, apart from its channel: a script's expect holds
    // the channels' lock while it waits, and the terminal shows the bindings meanwhile.
    struct Endpoint {
        std::string description; // "pty /dev/pts/3"
        std::string shortText;   // "/dev/pts/3"; empty when no outside program reaches it
    };
    void addEndpoint(const std::wstring& device, Endpoint endpoint);

    std::mutex mutex_;
    std::map<std::wstring, std::unique_ptr<Channel>> channels_;
    mutable std::mutex endpointsMutex_;
    std::map<std::wstring, Endpoint> endpoints_;
};

} // namespace host
