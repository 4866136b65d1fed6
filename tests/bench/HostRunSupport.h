#pragma once
// What the benchmarks that run the whole host in their own process share: the
// options of a headless run on a fresh root below a folder of their own, the
// script lines that bring such a root to the quick screen, and the end of the run.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "host/HostOptions.h"

namespace bench {

// A fresh root starts with the level box, which waits for a key.
inline constexpr const char* kFreshRootToQuickScreen = "wait-dialog 2300 60000\nkey f2\nwait-dialog 2700 60000\n";

inline host::HostOptions headlessRun(const std::filesystem::path& folder, const std::filesystem::path& script)
{
    host::HostOptions options;
    options.root = (folder / "root").string();
    options.headless = true;
    options.scriptPath = script.string();
    return options;
}

// Asks for the shutdown through the function that the host handed over (read
// under the lock that guards it), waits for the host's thread and removes the folder.
inline void endHostRun(std::mutex& lock, const std::function<void()>& requestShutdown, std::thread& hostThread,
                       const std::filesystem::path& folder)
{
    std::function<void()> request;
    {
        std::lock_guard<std::mutex> guard(lock);
        request = requestShutdown;
    }
    if (request) {
        request();
    }
    hostThread.join();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace bench
