#include "sim/CommandLog.h"

#include <chrono>

#include "platform/Clock.h"

namespace sim {

void CommandLog::add(const std::string& line)
{
    std::uint32_t tick = platform::Clock::tickCountMs();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (lines_.size() == kKeptLines) {
            lines_.pop_front();
        }
        lines_.push_back({line, tick});
        ++counts_[line];
    }
    arrived_.notify_all();
}

std::vector<ReceivedCommand> CommandLog::lines() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::size_t CommandLog::count(const std::string& line) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    auto found = counts_.find(line);
    return found == counts_.end() ? 0 : found->second;
}

bool CommandLog::waitFor(const std::string& line, std::size_t occurrences, std::uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        auto found = counts_.find(line);
        return found != counts_.end() && found->second >= occurrences;
    });
}

void CommandLog::clear()
{
    std::lock_guard<std::mutex> guard(mutex_);
    lines_.clear();
    counts_.clear();
}

} // namespace sim
