#pragma once
// Runs a parsed script against the running host, one command after the other,
// in a thread of its own. The first failing command ends the run with a report
// on standard error; the end of the script, like quit, asks for the shutdown.
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/HostContext.h"
#include "host/Script.h"

namespace host {

class ScriptRunner {
public:
    ScriptRunner(HostContext& context, std::vector<ScriptCommand> commands);

    // Runs every command; true when all succeeded (an abort during a wait is no failure).
    bool run();
    // Ends a running script at its next wait; callable from any thread.
    void abort();

private:
    bool execute(const ScriptCommand& command, std::string& report);
    bool pressKey(const std::string& name, int count, std::string& report);
    bool waitForScreen(const ScriptCommand& command, std::string& report);
    // After the telescope moved: waits until the services have taken an angle line of the new direction.
    bool waitForAngleLine(std::string& report);
    // Waits until the application has handled everything pending; the report names what it came after.
    bool waitForApplicationAtRest(std::uint32_t timeoutMs, const char* after, std::string& report);
    // Looks at the condition every few ms until it holds; false with the failure's report after the time.
    bool waitUntil(const std::function<bool()>& condition, std::uint32_t timeoutMs, std::string& report,
                   const std::function<std::string()>& failure);
    // Sleeps, returning early when aborted; false then.
    bool sleepMs(std::uint32_t ms);
    // A time-out stretched by the host's factor.
    std::uint32_t scaled(std::uint32_t ms) const;

    HostContext& context_;
    std::vector<ScriptCommand> commands_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool aborted_ = false;
    // When the last key was pressed: the meter's count of answered measurements and the dialogs' openings.
    std::uint64_t meterAnswersAtKey_ = 0;
    std::uint64_t openingsAtKey_ = 0;
};

} // namespace host
