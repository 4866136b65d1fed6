#pragma once
// The command line of the host (--help prints usageText):
//   station [--root DIR] [--scene FILE] [--bind DEVICE=ENDPOINT]... [--headless --script FILE]
// DEVICE is one of COM2:, COM3:, COM4:, STM1:; ENDPOINT is "sim" (COM2: and
// COM3: only, their default), "pty" or "tcp:PORT".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class EndpointKind { Simulated, PseudoTerminal, Tcp };

struct DeviceBinding {
    std::wstring device; // "COM2:" ...
    EndpointKind kind = EndpointKind::Simulated;
    std::uint16_t port = 0; // Tcp only
};

struct HostOptions {
    std::optional<std::string> root;
    std::optional<std::string> scenePath;
    std::vector<DeviceBinding> bindings; // one per device at most
    bool headless = false;
    std::optional<std::string> scriptPath;
    bool help = false;
};

// The devices a binding may name, in the order the host reports them.
const std::vector<std::wstring>& bindableDevices();

// Fills options from the arguments (without the program name); on a bad
// command line returns false with the reason in error.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);

// The binding of a device, if the command line gave one.
const DeviceBinding* findBinding(const HostOptions& options, const std::wstring& device);

// The options, the script commands and the environment variables the host reads.
std::string usageText();

// The text cut into lines of at most width characters, at blanks where it can be.
std::vector<std::string> wrapText(const std::string& text, std::size_t width);

} // namespace host
