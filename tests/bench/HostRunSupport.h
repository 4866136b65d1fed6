#pragma once
// What the benchmarks that run the whole host in their own process share: the
// options of a headless run on a fresh root below a folder of their own, the
// script lines that bring such a root to the quick screen, and the end of the run.
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "host/HostOptions.h"
#include "host/InstrumentHost.h"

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

// A folder of its own below /tmp, "<prefix>-" and six letters, holding the script that brings a fresh
// root to the quick screen and then waits an hour; empty when the folder cannot be made.
inline std::optional<std::filesystem::path> quickScreenRunFolder(const char* prefix, std::filesystem::path& script)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return std::nullopt;
    }
    const std::filesystem::path folder(pattern);
    script = folder / "quick-screen.script";
    std::ofstream(script) << kFreshRootToQuickScreen << "wait 3600000\n";
    return folder;
}

// The host's running hook: keeps the function that asks for the shutdown, under the lock that guards it.
inline std::function<void(std::function<void()>)> keepShutdownRequest(std::mutex& lock, std::function<void()>& request)
{
    return [&lock, &request](std::function<void()> given) {
        std::lock_guard<std::mutex> guard(lock);
        request = std::move(given);
    };
}

// Runs the host in a thread of its own, the instrument's user-interface thread; the thread's CPU clock
// is stored under the lock before the host starts, its exit status when it ends.
inline std::thread startHostThread(const host::HostOptions& options, const host::HostHooks& hooks, std::mutex& lock,
                                   clockid_t& uiClock, int& status)
{
    return std::thread([&options, &hooks, &lock, &uiClock, &status] {
        {
            std::lock_guard<std::mutex> guard(lock);
            pthread_getcpuclockid(pthread_self(), &uiClock);
        }
        status = host::runHost(options, hooks);
    });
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
