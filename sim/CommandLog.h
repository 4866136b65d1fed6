#pragma once
// The command lines a simulated device received, with the instrument tick at
// which each arrived, so that a test can check orders and pauses.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct ReceivedCommand {
    std::string line;    // as received, with its CR LF
    std::uint32_t tickMs; // platform::Clock::tickCountMs() on arrival
};

class CommandLog {
public:
    // The log keeps the latest lines only; counts cover every line since clear().
    static constexpr std::size_t kKeptLines = 4096;

    void add(const std::string& line);
    std::vector<ReceivedCommand> lines() const;
    std::size_t count(const std::string& line) const;
    // Waits (real time) until the line has arrived at least occurrences times
    // since the last clear; true when it has.
    bool waitFor(const std::string& line, std::size_t occurrences, std::uint32_t timeoutMs) const;
    void clear();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::deque<ReceivedCommand> lines_;
    std::map<std::string, std::size_t> counts_;
};

} // namespace sim
