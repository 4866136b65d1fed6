#pragma once
// The PC's end of a pseudo-terminal bound to a transfer port: raw mode, lines
// sent with CR LF as a terminal program sends them, and reply lines read
// up to their LF without the line end.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "host/HostTestSupport.h"

namespace hosttest {

class PcProgram {
public:
    explicit PcProgram(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        if (fd_ >= 0) {
            termios settings{};
            tcgetattr(fd_, &settings);
            cfmakeraw(&settings);
            tcsetattr(fd_, TCSANOW, &settings);
        }
    }
    ~PcProgram()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    PcProgram(const PcProgram&) = delete;
    PcProgram& operator=(const PcProgram&) = delete;
    bool isOpen() const { return fd_ >= 0; }

    bool send(const std::string& line) { return sendBytes(line + "\r\n"); }

    // The bytes as they stand, line end and all, however long.
    bool sendBytes(const std::string& bytes)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t written = write(fd_, bytes.data() + at, bytes.size() - at);
            if (written <= 0) {
                return false;
            }
            at += static_cast<std::size_t>(written);
        }
        return true;
    }

    // Sends the command and gives the reply line without its CR LF.
    std::optional<std::string> ask(const std::string& command, int timeoutMs = 15000)
    {
        if (!send(command)) {
            return std::nullopt;
        }
        return readLine(timeoutMs);
    }

    // The next line within the time (stretched by the tests' factor).
    std::optional<std::string> readLine(int timeoutMs)
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
        for (;;) {
            // A line ends at LF, as a terminal program splits them; a CR before it is dropped.
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end > 0 && pending_[end - 1] == '\r' ? end - 1 : end);
                pending_.erase(0, end + 1);
                return line;
            }
            const int left =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            pollfd waiting{fd_, POLLIN, 0};
            if (left <= 0 || poll(&waiting, 1, left) <= 0) {
                return std::nullopt;
            }
            char buffer[4096];
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count <= 0) {
                return std::nullopt;
            }
            pending_.append(buffer, static_cast<std::size_t>(count));
        }
    }

private:
    int fd_;
    std::string pending_;
};

} // namespace hosttest
