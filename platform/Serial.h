#pragma once
// Serial devices reached by name ("COM2:", "COM3:", "COM4:", "STM1:"). Each
// name is bound by configuration to an endpoint: an in-process pipe (the
// simulated instrument and tests take the far end), a pseudo-terminal, or a
// TCP port on the loopback address.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The read time-outs of the instrument's serial driver, in milliseconds: a read
// returns when the buffer is full, when intervalMs passes between two bytes
// after the first, or when totalMultiplierMs * length + totalConstantMs passes.
// All zero: wait for the full length. Interval 0xFFFFFFFF with both totals 0:
// return at once with what is there.
struct SerialTimeouts {
    std::uint32_t readIntervalMs = 0;
    std::uint32_t readTotalMultiplierMs = 0;
    std::uint32_t readTotalConstantMs = 0;
    std::uint32_t writeTotalMultiplierMs = 0;
    std::uint32_t writeTotalConstantMs = 0;
};

struct SerialLineSettings {
    std::uint32_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;   // 0 none, 1 odd, 2 even
    std::uint8_t stopBits = 0; // 0 one, 2 two
    bool dtr = false;
};

class SerialDevice {
public:
    virtual ~SerialDevice();
    virtual void setTimeouts(const SerialTimeouts& timeouts) = 0;
    virtual SerialTimeouts timeouts() const = 0;
    virtual void setLineSettings(const SerialLineSettings& settings) = 0; // recorded
    virtual SerialLineSettings lineSettings() const = 0;
    // Reads up to length bytes following the time-outs; false when the device failed.
    virtual bool read(void* buffer, std::size_t length, std::size_t& count) = 0;
    virtual bool write(const void* buffer, std::size_t length, std::size_t& count) = 0;
    virtual void purge() = 0; // drops unread input and unsent output
    virtual void close() = 0;
    // Sleeps until there is input to read, so that a reader need not poll with
    // short read time-outs; false when the device was closed or cancelWaits came.
    virtual bool waitForInput() = 0;
    // Ends waitForInput at once, and every later one, so that the reader's thread can stop.
    virtual void cancelWaits() = 0;
};

// The far end of an in-process pipe: what the simulated instrument or a test holds.
class SerialPeer {
public:
    virtual ~SerialPeer();
    virtual void write(const std::string& bytes) = 0;
    // Waits up to timeoutMs for at least one byte; returns what has arrived (maybe empty).
    virtual std::string read(std::uint32_t timeoutMs) = 0;
    // Waits up to timeoutMs for a line ending in '\n'; returns it with its ending.
    virtual std::optional<std::string> readLine(std::uint32_t timeoutMs) = 0;
    virtual bool isDeviceOpen() const = 0;
    virtual SerialLineSettings lineSettings() const = 0;
};

class SerialPorts {
public:
    // Binds a name to an in-process pipe and returns the far end (replacing any earlier binding).
    static std::shared_ptr<SerialPeer> bindPipe(const std::wstring& name);
    // Binds a name to a new pseudo-terminal; returns the path of its far end, e.g. "/dev/pts/5".
    static std::optional<std::string> bindPseudoTerminal(const std::wstring& name);
    // Binds a name to a TCP listener on 127.0.0.1:port; one client at a time.
    // Port 0 takes a free port; tcpPort tells which.
    static bool bindTcp(const std::wstring& name, std::uint16_t port);
    static std::uint16_t tcpPort(const std::wstring& name); // 0 when not bound to TCP
    // Binds names from a configuration text such as "COM3:=tcp:4003;STM1:=pty"
    // (entries split by ';', endpoints "pty", "tcp:<port>" or "none"). A malformed
    // text binds nothing and returns false; each pseudo-terminal path is added to report.
    static bool configure(const std::string& bindings, std::string* report = nullptr);
    static void unbind(const std::wstring& name);
    static void unbindAll();

    // Opens the device exclusively: null when the name is unbound or already open.
    static std::unique_ptr<SerialDevice> open(const std::wstring& name);
};

} // namespace platform
