/*
 * Lets a script talk to serial devices from their far end: send writes a line to a device's
 * channel, and expect reads lines from it until one matches a pattern. The add methods bind a
 * device to a peer object, a pseudo terminal, a loopback TCP port or the simulated instrument.
 * Both script calls go through find, which opens the channel at its first use; bytes read beyond
 * the current line stay in the channel for the next call. mutex_ guards the channels and
 * endpointsMutex_ the texts that describe them, so bindings can be listed while an expect waits.
 */
#include "host/SerialChannels.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/Serial.h"
#include "platform/Strings.h"

namespace host {

namespace {

// Simulated marks a device that is bound and listed, but that find refuses to send and expect.
enum class Kind { Pipe, PseudoTerminal, Tcp, Simulated };

using Clock = std::chrono::steady_clock;

// Applies to text without a line end: 1300 such bytes are handed over as a piece of 1024, and 276
// stay pending.
constexpr std::size_t kMaxLineBytes = 1024;

// A deadline already passed gives 0: 5 ms too late would be -5, which as an unsigned number would
// become a wait of weeks.
std::uint32_t remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

} // namespace

// One device's far end. A Pipe uses peer, a PseudoTerminal path and a Tcp port; the last two talk
// through fd, which the channel owns and closes when it is destroyed or replaced.
struct SerialChannels::Channel {
    Kind kind = Kind::Pipe;
    std::shared_ptr<platform::SerialPeer> peer;
    std::string path;
    std::uint16_t port = 0;
    int fd = -1;
    std::string pending; // received bytes not yet taken as a line
    // Lines that expect has read since its last match, none of which matched.
    std::vector<std::string> seen;

    ~Channel()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    bool open(std::string& error)
    {
        // A pipe has nothing to open, and an open descriptor is kept from one command to the next.
        // Any kind not handled here or in the next branch is taken as TCP, so find must turn
        // Simulated away first.
        if (kind == Kind::Pipe || fd >= 0) {
            return true;
        }
        if (kind == Kind::PseudoTerminal) {
            // O_NOCTTY keeps the terminal from becoming the controlling terminal of the host.
            fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                error = "cannot open " + path + ": " + std::strerror(errno);
                return false;
            }
            termios settings{};
            if (tcgetattr(fd, &settings) == 0) {
                // Raw mode stops the terminal layer from echoing bytes, translating CR and LF or
                // holding input back until a line is complete.
                cfmakeraw(&settings);
                tcsetattr(fd, TCSANOW, &settings);
            }
            return true;
        }
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            // The text is built before close, which may change errno.
            error = "cannot connect to 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
            if (fd >= 0) {
                ::close(fd);
                // Back to -1, so that the next command tries to connect again and the destructor
                // does not close the number a second time.
                fd = -1;
            }
            return false;
        }
        return true;
    }

    bool write(const std::string& bytes, std::string& error)
    {
        if (kind == Kind::Pipe) {
            peer->write(bytes);
            return true;
        }
        std::size_t done = 0;
        // A write may take just part of the bytes; the loop goes on behind those already taken.
        while (done < bytes.size()) {
            const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                error = std::string("write failed: ") + std::strerror(errno);
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

    // The next complete line within the time, without its line end.
    std::optional<std::string> readLine(std::uint32_t timeoutMs)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Buffered lines come before the look at the clock, so a complete line is returned
            // even when timeoutMs is 0. CR, LF and CR LF each end a line: "A\r\n\nB\r" gives "A",
            // then "B".
            const std::size_t end = pending.find_first_of("\r\n");
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                std::size_t next = end + 1;
                if (pending[end] == '\r' && next < pending.size() && pending[next] == '\n') {
                    ++next;
                }
                pending.erase(0, next);
                if (line.empty()) {
                    continue; // the LF of a CR LF that arrived apart, or an empty line
                }
                return line;
            }
            if (pending.size() >= kMaxLineBytes) {
                // A peer that never ends its line: take it in pieces, so the pattern never sees a huge text.
                std::string line = pending.substr(0, kMaxLineBytes);
                pending.erase(0, kMaxLineBytes);
                return line;
            }
            const std::uint32_t left = remainingMs(deadline);
            if (left == 0) {
                return std::nullopt;
            }
            if (kind == Kind::Pipe) {
                pending += peer->read(left);
                continue;
            }
            pollfd waiting{fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            // After a time-out the loop goes round once more, and the check of the time left ends
            // the wait.
            if (ready <= 0) {
                continue;
            }
            char buffer[512];
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count <= 0) {
                // The far end went away; nothing more can arrive.
                return std::nullopt;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
        }
    }
};

SerialChannels::SerialChannels() = default;
SerialChannels::~SerialChannels() = default;

// Finishes with endpointsMutex_ before the add methods take mutex_, so the two locks are never
// held together. Binding a device again replaces its earlier entry.
void SerialChannels::addEndpoint(const std::wstring& device, Endpoint endpoint)
{
    std::lock_guard<std::mutex> guard(endpointsMutex_);
    endpoints_[device] = std::move(endpoint);
}

std::vector<std::string> SerialChannels::bindingTexts() const
{
    std::lock_guard<std::mutex> guard(endpointsMutex_);
    std::vector<std::string> texts;
    for (const auto& [device, endpoint] : endpoints_) {
        texts.push_back(platform::wideToUtf8(device) + " " + endpoint.description);
    }
    return texts;
}

// Lists just the endpoints that have a short text; port 4001 appears as "tcp:4001" after the
// device name.
std::vector<std::string> SerialChannels::outsideEndpoints() const
{
    std::lock_guard<std::mutex> guard(endpointsMutex_);
    std::vector<std::string> texts;
    for (const auto& [device, endpoint] : endpoints_) {
        if (!endpoint.shortText.empty()) {
            texts.push_back(platform::wideToUtf8(device) + " " + endpoint.shortText);
        }
    }
    return texts;
}

void SerialChannels::addPipe(const std::wstring& device, std::shared_ptr<platform::SerialPeer> peer)
{
    // Only a script reaches it, with send and expect.
    addEndpoint(device, {"not bound outside the host", ""});
    auto channel = std::make_unique<Channel>();
    channel->kind = Kind::Pipe;
    channel->peer = std::move(peer);
    std::lock_guard<std::mutex> guard(mutex_);
    channels_[device] = std::move(channel);
}

void SerialChannels::addPseudoTerminal(const std::wstring& device, const std::string& path)
{
    addEndpoint(device, {"pty " + path, path});
    auto channel = std::make_unique<Channel>();
    channel->kind = Kind::PseudoTerminal;
    channel->path = path;
    std::lock_guard<std::mutex> guard(mutex_);
    channels_[device] = std::move(channel);
}

void SerialChannels::addTcp(const std::wstring& device, std::uint16_t port)
{
    addEndpoint(device, {"tcp 127.0.0.1:" + std::to_string(port), "tcp:" + std::to_string(port)});
    auto channel = std::make_unique<Channel>();
    channel->kind = Kind::Tcp;
    channel->port = port;
    std::lock_guard<std::mutex> guard(mutex_);
    channels_[device] = std::move(channel);
}

void SerialChannels::addSimulated(const std::wstring& device)
{
    addEndpoint(device, {"the simulated instrument", ""});
    auto channel = std::make_unique<Channel>();
    channel->kind = Kind::Simulated;
    std::lock_guard<std::mutex> guard(mutex_);
    channels_[device] = std::move(channel);
}

// The caller must hold mutex_ for as long as it uses the pointer, since binding the device again
// destroys the old channel. Null means that error says why: not bound, simulated, or not opened.
SerialChannels::Channel* SerialChannels::find(const std::wstring& device, std::string& error)
{
    const auto found = channels_.find(device);
    if (found == channels_.end()) {
        error = platform::wideToUtf8(device) + " is not bound";
        return nullptr;
    }
    if (found->second->kind == Kind::Simulated) {
        error = platform::wideToUtf8(device) + " is played by the simulated instrument";
        return nullptr;
    }
    if (!found->second->open(error)) {
        return nullptr;
    }
    return found->second.get();
}

bool SerialChannels::send(const std::wstring& device, const std::string& text, std::string& error)
{
    std::lock_guard<std::mutex> guard(mutex_);
    Channel* channel = find(device, error);
    return channel != nullptr && channel->write(text + "\r\n", error);
}

// Lines that do not match are used up, so a later expect cannot find them. seen is filled when no
// matching line came, and left alone when the device cannot be used.
bool SerialChannels::expect(const std::wstring& device, const LinePattern& pattern, std::uint32_t timeoutMs,
                            std::vector<std::string>& seen, std::string& error)
{
    // Only the script's thread sends and expects: holding the lock while waiting blocks no one else.
    std::lock_guard<std::mutex> guard(mutex_);
    Channel* channel = find(device, error);
    if (channel == nullptr) {
        return false;
    }
    // One deadline covers all lines: with 5000 ms, a line that fails to match after 2000 leaves
    // 3000 for the next.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::optional<std::string> line = channel->readLine(remainingMs(deadline));
        if (!line) {
            seen = channel->seen;
            error = "no matching line within " + std::to_string(timeoutMs) + " ms";
            return false;
        }
        if (pattern.search(*line)) {
            // A match starts the record afresh, so a later failure reports just what came after
            // it.
            channel->seen.clear();
            return true;
        }
        // Keep what came, for the report of a failed expect; a flood keeps its latest lines.
        channel->seen.push_back(std::move(*line));
        // The 101st line pushes out the oldest, which leaves 100.
        if (channel->seen.size() > 100) {
            channel->seen.erase(channel->seen.begin());
        }
    }
}

} // namespace host
