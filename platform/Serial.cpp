/*
 * Provides named serial ports whose far end is an in-process pipe, a pseudo-terminal or a TCP
 * client on this machine. SerialPorts keeps a table from upper-case name to Binding; open claims
 * the binding for one Device at a time, and the Device turns its timeouts into waits that it
 * passes to the binding's readSome and writeAll. Bindings are shared, so an open Device or a
 * pipe's peer goes on working after the name is unbound. Closing sets atomic flags that the waits
 * look at: a pipe is woken through its condition variable, while descriptors are polled in short
 * slices.
 */
#include "platform/Serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Profiler.h"
#include "platform/Strings.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::int64_t kForever = -1;
constexpr std::uint32_t kMaxDword = 0xFFFFFFFF;
// Blocking waits on descriptors look at the closed flag this often.
constexpr int kPollSliceMs = 50;

// Whole milliseconds left, rounded up: a wait for what is left never ends before the deadline.
std::int64_t msUntil(SteadyClock::time_point deadline) {
    // With 0.2 ms left this gives 1, so callers can take 0 to mean that the deadline has passed.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left < 0 ? 0 : left;
}

// What a name is bound to. The device and, for a pipe, the far end share it.
class Binding {
public:
    virtual ~Binding() = default;
    // Waits up to timeoutMs (kForever: no limit) for at least one byte, then takes what is there.
    virtual bool readSome(std::uint8_t* buffer, std::size_t length, std::size_t& got, std::int64_t timeoutMs,
                          const std::atomic<bool>& closed) = 0;
    // As with readSome, a time-out or a close still returns true, and the count tells how far it
    // got. False stands for a descriptor error.
    virtual bool writeAll(const std::uint8_t* buffer, std::size_t length, std::size_t& written, std::int64_t timeoutMs,
                          const std::atomic<bool>& closed) = 0;
    virtual void purgeInput() = 0;
    // Waits without limit until input is there (true) or stop is set (false).
    virtual bool waitReadable(const std::atomic<bool>& stop) = 0;
    // Only PipeBinding sleeps on a condition variable and needs waking; the descriptor bindings
    // notice a set flag at their next poll slice.
    virtual void wake() {}
    virtual std::uint16_t tcpPort() const { return 0; }

    // Test and set happen under one lock, so of two threads opening the same port only one
    // succeeds.
    bool tryOpen() {
        std::lock_guard lock(mutex_);
        if (open_) return false;
        open_ = true;
        return true;
    }
    void markClosed() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    bool isOpen() const {
        std::lock_guard lock(mutex_);
        return open_;
    }
    void setLine(const SerialLineSettings& settings) {
        std::lock_guard lock(mutex_);
        line_ = settings;
    }
    SerialLineSettings line() const {
        std::lock_guard lock(mutex_);
        return line_;
    }

private:
    mutable std::mutex mutex_;
    bool open_ = false;
    SerialLineSettings line_;
};

// Two in-memory queues, one for each direction, under one mutex and one condition variable. Device
// and peer wait on that variable for different things, hence notify_all: notify_one could wake the
// side that has nothing to do.
class PipeBinding : public Binding {
public:
    bool readSome(std::uint8_t* buffer, std::size_t length, std::size_t& got, std::int64_t timeoutMs,
                  const std::atomic<bool>& closed) override {
        std::unique_lock lock(mutex_);
        auto ready = [&] { return !toDevice_.empty() || closed.load(); };
        if (timeoutMs == kForever) changed_.wait(lock, ready);
        else changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
        // After a time-out or a close on an empty queue this is 0 and the call still succeeds.
        // With 10 bytes asked for and 3 queued it takes 3 and does not wait for the rest.
        got = std::min(length, toDevice_.size());
        std::copy_n(toDevice_.begin(), got, buffer);
        toDevice_.erase(toDevice_.begin(), toDevice_.begin() + static_cast<std::ptrdiff_t>(got));
        return true;
    }

    // The queue has no size limit, so a write does not wait and needs neither the timeout nor the
    // closed flag.
    bool writeAll(const std::uint8_t* buffer, std::size_t length, std::size_t& written, std::int64_t,
                  const std::atomic<bool>&) override {
        {
            std::lock_guard lock(mutex_);
            toPeer_.insert(toPeer_.end(), buffer, buffer + length);
        }
        changed_.notify_all();
        written = length;
        return true;
    }

    void purgeInput() override {
        std::lock_guard lock(mutex_);
        toDevice_.clear();
    }

    bool waitReadable(const std::atomic<bool>& stop) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !toDevice_.empty() || stop.load(); });
        return !toDevice_.empty();
    }

    // The flags are set without this mutex. Taking it once before notifying means that a waiter
    // has either not yet tested its condition, and will see the flag, or is already asleep, and
    // will get the notification. Without it the wake-up could fall between test and sleep and be
    // lost.
    void wake() override {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

    void peerWrite(const std::string& bytes) {
        {
            std::lock_guard lock(mutex_);
            toDevice_.insert(toDevice_.end(), bytes.begin(), bytes.end());
        }
        changed_.notify_all();
    }

    std::string peerRead(std::uint32_t timeoutMs) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !toPeer_.empty(); });
        std::string bytes(toPeer_.begin(), toPeer_.end());
        toPeer_.clear();
        return bytes;
    }

    // The returned line includes its '\n'. With "AT\r\nOK" queued it gives "AT\r\n" and leaves
    // "OK"; on a time-out an unfinished line stays queued for the next call.
    std::optional<std::string> peerReadLine(std::uint32_t timeoutMs) {
        std::unique_lock lock(mutex_);
        auto hasLine = [&] { return std::find(toPeer_.begin(), toPeer_.end(), '\n') != toPeer_.end(); };
        if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), hasLine)) return std::nullopt;
        auto end = std::find(toPeer_.begin(), toPeer_.end(), '\n') + 1;
        std::string line(toPeer_.begin(), end);
        toPeer_.erase(toPeer_.begin(), end);
        return line;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<char> toDevice_;
    std::deque<char> toPeer_;
};

class PipePeer : public SerialPeer {
public:
    explicit PipePeer(std::shared_ptr<PipeBinding> binding) : binding_(std::move(binding)) {}
    void write(const std::string& bytes) override { binding_->peerWrite(bytes); }
    std::string read(std::uint32_t timeoutMs) override { return binding_->peerRead(timeoutMs); }
    std::optional<std::string> readLine(std::uint32_t timeoutMs) override { return binding_->peerReadLine(timeoutMs); }
    bool isDeviceOpen() const override { return binding_->isOpen(); }
    SerialLineSettings lineSettings() const override { return binding_->line(); }

private:
    std::shared_ptr<PipeBinding> binding_;
};

// Waits for fd to become ready, in slices so that a close from another thread is seen.
// Returns 1 ready, 0 timed out or closed, -1 error.
int pollFd(int fd, short events, std::int64_t timeoutMs, const std::atomic<bool>& closed) {
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (closed.load()) return 0;
        int slice = kPollSliceMs;
        // A timeout of 120 ms is polled as about 50, 50 and 20. A timeout of 0 still polls once,
        // so input that is already there is found.
        if (timeoutMs != kForever) slice = static_cast<int>(std::min<std::int64_t>(slice, msUntil(deadline)));
        pollfd p{fd, events, 0};
        int result = ::poll(&p, 1, slice);
        if (result < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (result > 0) return 1;
        if (timeoutMs != kForever && msUntil(deadline) == 0) return 0;
    }
}

// One deadline covers the whole buffer, however many partial writes it takes. True with written
// below length means that time ran out or the device was closed.
bool writeFd(int fd, const std::uint8_t* buffer, std::size_t length, std::size_t& written, std::int64_t timeoutMs,
             const std::atomic<bool>& closed, bool socket) {
    written = 0;
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    while (written < length) {
        std::int64_t left = timeoutMs == kForever ? kForever : msUntil(deadline);
        int ready = pollFd(fd, POLLOUT, left, closed);
        if (ready < 0) return false;
        if (ready == 0) return true;
        // Writing to a socket whose peer has gone would raise SIGPIPE, which ends the process by
        // default; MSG_NOSIGNAL turns that into an error return. The pseudo-terminal is no socket,
        // so it needs plain write.
        ssize_t n = socket ? ::send(fd, buffer + written, length - written, MSG_NOSIGNAL)
                           : ::write(fd, buffer + written, length - written);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Discards what has arrived so far. The zero-timeout poll before each read keeps a blocking
// descriptor from hanging once it is empty, and stopping at a result of 0 matters because a closed
// connection goes on reporting itself readable.
void drainFd(int fd) {
    std::uint8_t scratch[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
        if (::read(fd, scratch, sizeof scratch) <= 0) return;
    }
}

class PseudoTerminalBinding : public Binding {
public:
    PseudoTerminalBinding(int master, int slave) : master_(master), slave_(slave) {}
    ~PseudoTerminalBinding() override {
        ::close(master_);
        ::close(slave_);
    }

    bool readSome(std::uint8_t* buffer, std::size_t length, std::size_t& got, std::int64_t timeoutMs,
                  const std::atomic<bool>& closed) override {
        got = 0;
        int ready = pollFd(master_, POLLIN, timeoutMs, closed);
        if (ready < 0) return false;
        if (ready == 0) return true;
        ssize_t n = ::read(master_, buffer, length);
        if (n < 0) return errno == EINTR || errno == EAGAIN;
        got = static_cast<std::size_t>(n);
        return true;
    }

    bool writeAll(const std::uint8_t* buffer, std::size_t length, std::size_t& written, std::int64_t timeoutMs,
                  const std::atomic<bool>& closed) override {
        return writeFd(master_, buffer, length, written, timeoutMs, closed, false);
    }

    void purgeInput() override { drainFd(master_); }

    bool waitReadable(const std::atomic<bool>& stop) override { return pollFd(master_, POLLIN, kForever, stop) == 1; }

private:
    int master_;
    int slave_; // held open so that the far end may come and go without errors on our side
};

// Serves one client at a time from a listener that stays open. No thread accepts connections:
// reads, writes and waits do so when they find no client. client_ may be used by a reader and a
// writer at once, so it is read and changed under mutex_.
class TcpBinding : public Binding {
public:
    TcpBinding(int listener, std::uint16_t port) : listener_(listener), port_(port) {}
    ~TcpBinding() override {
        ::close(listener_);
        if (client_ >= 0) ::close(client_);
    }

    std::uint16_t tcpPort() const override { return port_; }

    bool readSome(std::uint8_t* buffer, std::size_t length, std::size_t& got, std::int64_t timeoutMs,
                  const std::atomic<bool>& closed) override {
        got = 0;
        // The deadline spans waiting for a client and waiting for its bytes. With 200 ms allowed
        // and a client that leaves after 80, about 120 remain for the next one to connect and
        // send.
        auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
        for (;;) {
            std::int64_t left = timeoutMs == kForever ? kForever : msUntil(deadline);
            int client = currentClient();
            if (client < 0) {
                int ready = pollFd(listener_, POLLIN, left, closed);
                if (ready < 0) return false;
                if (ready == 0) return true;
                acceptClient();
                continue;
            }
            int ready = pollFd(client, POLLIN, left, closed);
            if (ready < 0) return false;
            if (ready == 0) return true;
            ssize_t n = ::recv(client, buffer, length, 0);
            if (n > 0) {
                got = static_cast<std::size_t>(n);
                return true;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // The client went away: the next one may connect.
            dropClient(client);
            if (timeoutMs != kForever && msUntil(deadline) == 0) return true;
        }
    }

    bool writeAll(const std::uint8_t* buffer, std::size_t length, std::size_t& written, std::int64_t timeoutMs,
                  const std::atomic<bool>& closed) override {
        int client = currentClient();
        if (client < 0) {
            // A client may have connected without any read having accepted it yet; without this
            // step it would miss the bytes. The listener is non-blocking, so the call does not
            // wait.
            acceptClient();
            client = currentClient();
        }
        // With nobody on the line the bytes go nowhere, as on an unplugged cable.
        if (client < 0) {
            written = length;
            return true;
        }
        // A connection that breaks during the write is treated like an absent client: the rest
        // counts as sent. Only a time-out or a close leaves written short.
        if (!writeFd(client, buffer, length, written, timeoutMs, closed, true)) {
            dropClient(client);
            written = length;
        }
        return true;
    }

    void purgeInput() override {
        int client = currentClient();
        if (client >= 0) drainFd(client);
    }

    // A client hanging up also makes its socket readable, so true does not promise bytes; the read
    // that follows finds the end and drops the client.
    bool waitReadable(const std::atomic<bool>& stop) override {
        for (;;) {
            int client = currentClient();
            if (client >= 0) return pollFd(client, POLLIN, kForever, stop) == 1;
            if (pollFd(listener_, POLLIN, kForever, stop) != 1) return false;
            acceptClient();
        }
    }

private:
    int currentClient() {
        std::lock_guard lock(mutex_);
        return client_;
    }
    void acceptClient() {
        // On Linux an accepted socket does not inherit the listener's flags, so non-blocking mode
        // is asked for again.
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        std::lock_guard lock(mutex_);
        // Another thread may have accepted a client in the meantime. The later connection is
        // closed, since overwriting client_ would lose the earlier descriptor.
        if (client_ >= 0) ::close(fd);
        else client_ = fd;
    }
    void dropClient(int fd) {
        std::lock_guard lock(mutex_);
        if (client_ == fd) {
            ::close(client_);
            client_ = -1;
        }
    }

    int listener_;
    std::uint16_t port_;
    std::mutex mutex_;
    int client_ = -1;
};

class Device : public SerialDevice {
public:
    explicit Device(std::shared_ptr<Binding> binding) : binding_(std::move(binding)) {}
    ~Device() override { close(); }

    void setTimeouts(const SerialTimeouts& timeouts) override {
        std::lock_guard lock(mutex_);
        timeouts_ = timeouts;
    }
    SerialTimeouts timeouts() const override {
        std::lock_guard lock(mutex_);
        return timeouts_;
    }
    void setLineSettings(const SerialLineSettings& settings) override { binding_->setLine(settings); }
    SerialLineSettings lineSettings() const override { return binding_->line(); }

    // Returns true with a count below length, possibly 0, when a timeout ends the read. False
    // means a closed device, a null buffer or an error in the binding.
    bool read(void* buffer, std::size_t length, std::size_t& count) override {
        PlatformCall call(CallFamily::Serial, __builtin_return_address(0));
        count = 0;
        if (closed_.load() || buffer == nullptr) return false;
        if (length == 0) return true;
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        SerialTimeouts t = timeouts();
        std::size_t got = 0;
        if (t.readIntervalMs == kMaxDword && t.readTotalMultiplierMs == 0 && t.readTotalConstantMs == 0) {
            bool ok = binding_->readSome(bytes, length, got, 0, closed_);
            count = got;
            return ok;
        }
        // The multiplier is a marker in this mode, not a factor.
        if (t.readIntervalMs == kMaxDword && t.readTotalMultiplierMs == kMaxDword) {
            // Wait up to the constant for the first byte, then return with what is there.
            bool ok = binding_->readSome(bytes, length, got, t.readTotalConstantMs, closed_);
            count = got;
            return ok;
        }
        bool hasTotal = t.readTotalMultiplierMs != 0 || t.readTotalConstantMs != 0;
        std::uint64_t totalMs = static_cast<std::uint64_t>(t.readTotalMultiplierMs) * length + t.readTotalConstantMs;
        auto start = SteadyClock::now();
        // A multiplier of 2, 100 bytes and a constant of 50 give 250 ms. The cap of 2^40 ms, about
        // 35 years, keeps the deadline within the range of a clock that counts nanoseconds in 64
        // bits.
        auto totalDeadline = start + std::chrono::milliseconds(static_cast<std::int64_t>(
                                         std::min<std::uint64_t>(totalMs, std::uint64_t{1} << 40)));
        bool hasInterval = t.readIntervalMs != 0 && t.readIntervalMs != kMaxDword;
        SteadyClock::time_point lastByte = start;
        while (count < length) {
            std::int64_t wait = kForever;
            if (hasTotal) {
                wait = msUntil(totalDeadline);
                if (wait == 0) break;
            }
            // The gap between bytes counts only after the first one. With an interval of 20 ms,
            // three bytes followed by 20 ms of silence end the read with count 3.
            if (hasInterval && count > 0) {
                std::int64_t intervalLeft = msUntil(lastByte + std::chrono::milliseconds(t.readIntervalMs));
                if (intervalLeft == 0) break;
                wait = wait == kForever ? intervalLeft : std::min(wait, intervalLeft);
            }
            if (!binding_->readSome(bytes + count, length - count, got, wait, closed_)) return false;
            // readSome reports a close as success with nothing read, so the flag has to be looked
            // at here; with no time limit the loop would otherwise go round without end.
            if (closed_.load()) return false;
            if (got > 0) {
                count += got;
                lastByte = SteadyClock::now();
            }
        }
        return true;
    }

    bool write(const void* buffer, std::size_t length, std::size_t& count) override {
        PlatformCall call(CallFamily::Serial, __builtin_return_address(0));
        count = 0;
        if (closed_.load() || buffer == nullptr) return false;
        if (length == 0) return true;
        SerialTimeouts t = timeouts();
        // A multiplier and a constant of 0 mean no limit. Otherwise 20 bytes with a multiplier of
        // 1 and a constant of 100 get 120 ms.
        std::int64_t timeoutMs = kForever;
        if (t.writeTotalMultiplierMs != 0 || t.writeTotalConstantMs != 0)
            timeoutMs = static_cast<std::int64_t>(std::min<std::uint64_t>(
                static_cast<std::uint64_t>(t.writeTotalMultiplierMs) * length + t.writeTotalConstantMs,
                std::uint64_t{1} << 40));
        return binding_->writeAll(static_cast<const std::uint8_t*>(buffer), length, count, timeoutMs, closed_);
    }

    void purge() override {
        if (!closed_.load()) binding_->purgeInput();
    }

    void close() override {
        // Only the first close acts. The destructor closes again, and by then another Device may
        // have opened the port; a second markClosed would free it under that Device. Both flags
        // are set before wake, so that woken waits see them.
        if (closed_.exchange(true)) return;
        waitsCancelled_ = true;
        binding_->wake();
        binding_->markClosed();
    }

    bool waitForInput() override {
        PlatformCall call(CallFamily::Serial, __builtin_return_address(0));
        return binding_->waitReadable(waitsCancelled_);
    }

    // Ends waitForInput but not reads, which look at closed_ alone. The flag is not reset, so
    // later waits on this Device are cancelled too.
    void cancelWaits() override {
        waitsCancelled_ = true;
        binding_->wake();
    }

private:
    std::shared_ptr<Binding> binding_;
    mutable std::mutex mutex_;
    SerialTimeouts timeouts_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> waitsCancelled_{false}; // set by close too
};

// Held around each use of table(), but not while a port is read or written, so a blocked port does
// not hold up the others.
std::mutex tableMutex;
std::map<std::wstring, std::shared_ptr<Binding>>& table() {
    static std::map<std::wstring, std::shared_ptr<Binding>> bindings;
    return bindings;
}

// Replaces a binding of the same name. A Device that is already open holds its own reference and
// stays on the old one.
void install(const std::wstring& name, std::shared_ptr<Binding> binding) {
    std::lock_guard lock(tableMutex);
    table()[toUpper(name)] = std::move(binding);
}

} // namespace

SerialDevice::~SerialDevice() = default;
SerialPeer::~SerialPeer() = default;

std::shared_ptr<SerialPeer> SerialPorts::bindPipe(const std::wstring& name) {
    auto binding = std::make_shared<PipeBinding>();
    install(name, binding);
    return std::make_shared<PipePeer>(binding);
}

std::optional<std::string> SerialPorts::bindPseudoTerminal(const std::wstring& name) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return std::nullopt;
    char path[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, path, sizeof path) != 0) {
        ::close(master);
        return std::nullopt;
    }
    int slave = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return std::nullopt;
    }
    // Raw line discipline: bytes pass unchanged and nothing is echoed back to us.
    termios settings{};
    if (::tcgetattr(slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    install(name, std::make_shared<PseudoTerminalBinding>(master, slave));
    return std::string(path);
}

// With port 0 the system picks a free one; getsockname reads the number back, and tcpPort then
// reports it.
bool SerialPorts::bindTcp(const std::wstring& name, std::uint16_t port) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return false;
    // Lets the port be bound again while connections from an earlier run are still in their
    // closing wait.
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from other machines
    socklen_t size = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(listener);
        return false;
    }
    install(name, std::make_shared<TcpBinding>(listener, ntohs(address.sin_port)));
    return true;
}

std::uint16_t SerialPorts::tcpPort(const std::wstring& name) {
    std::lock_guard lock(tableMutex);
    auto it = table().find(toUpper(name));
    return it == table().end() ? 0 : it->second->tcpPort();
}

bool SerialPorts::configure(const std::string& bindings, std::string* report) {
    struct Entry {
        std::wstring name;
        std::string endpoint;
        std::uint16_t port = 0;
    };
    // The whole string is parsed before anything is bound, so a malformed item returns false with
    // the table unchanged. "COM1=tcp:4000;COM2=pty;COM3=none" gives three entries: a listener, a
    // pseudo-terminal and a name to unbind.
    std::vector<Entry> entries;
    std::size_t start = 0;
    while (start <= bindings.size()) {
        std::size_t end = bindings.find(';', start);
        if (end == std::string::npos) end = bindings.size();
        std::string item = bindings.substr(start, end - start);
        start = end + 1;
        item.erase(0, item.find_first_not_of(" \t"));
        // An item of blanks is already empty here; find_last_not_of then gives npos, and adding 1
        // wraps it to 0, a valid position.
        item.erase(item.find_last_not_of(" \t\r\n") + 1);
        if (item.empty()) continue;
        std::size_t equals = item.find('=');
        if (equals == 0 || equals == std::string::npos) return false;
        Entry entry;
        entry.name = utf8ToWide(item.substr(0, equals));
        entry.endpoint = item.substr(equals + 1);
        if (entry.endpoint.rfind("tcp:", 0) == 0) {
            std::string digits = entry.endpoint.substr(4);
            // Five digits at most keep strtoul far from overflow; 65536 to 99999 still get through
            // and are refused by the range test.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            unsigned long port = std::strtoul(digits.c_str(), nullptr, 10);
            if (port == 0 || port > 65535) return false;
            entry.port = static_cast<std::uint16_t>(port);
            entry.endpoint = "tcp";
        } else if (entry.endpoint != "pty" && entry.endpoint != "none") {
            return false;
        }
        entries.push_back(std::move(entry));
    }
    bool ok = true;
    for (const Entry& entry : entries) {
        if (entry.endpoint == "none") {
            unbind(entry.name);
        } else if (entry.endpoint == "tcp") {
            // bindTcp stands first so that it runs even after an earlier entry has failed.
            ok = bindTcp(entry.name, entry.port) && ok;
        } else if (auto path = bindPseudoTerminal(entry.name)) {
            if (report != nullptr) *report += wideToUtf8(entry.name) + " " + *path + "\n";
        } else {
            ok = false;
        }
    }
    return ok;
}

// Removes the table's reference only. Descriptors are closed when the last owner, perhaps an open
// Device, lets go of the binding.
void SerialPorts::unbind(const std::wstring& name) {
    std::lock_guard lock(tableMutex);
    table().erase(toUpper(name));
}

void SerialPorts::unbindAll() {
    std::lock_guard lock(tableMutex);
    table().clear();
}

std::unique_ptr<SerialDevice> SerialPorts::open(const std::wstring& name) {
    std::shared_ptr<Binding> binding;
    {
        std::lock_guard lock(tableMutex);
        auto it = table().find(toUpper(name));
        if (it == table().end()) return nullptr;
        // The copied pointer keeps the binding alive after the table lock is released, even if the
        // name is unbound before tryOpen.
        binding = it->second;
    }
    if (!binding->tryOpen()) return nullptr;
    return std::make_unique<Device>(std::move(binding));
}

} // namespace platform
