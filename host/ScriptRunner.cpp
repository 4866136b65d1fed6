#include "host/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "host/FrameImage.h"
#include "host/FrameMonitor.h"
#include "host/KeyMap.h"
#include "host/NavigationTracker.h"
#include "host/SerialChannels.h"
#include "host/TimeoutScale.h"
#include "host/UsbStick.h"
#include "platform/Angles.h"
#include "platform/Devices.h"
#include "sim/CommandInterpreter.h"
#include "sim/Instrument.h"

namespace host {

namespace {

// How long a pressed key may wait for the key thread before the press counts as lost.
constexpr std::uint32_t kKeyFetchMs = 2000;
// A run of presses of one key lets the application come to rest after this many, well below the
// services' limit of waiting keys (64), beyond which further keys are dropped as a keypad drops
// them: a loaded machine slows the application, not the fingers of a script.
constexpr int kKeysAheadOfTheApplication = 32;
// How long the application may take to work off those keys.
constexpr std::uint32_t kKeysWorkedOffMs = 10000;
// A screenshot before the first frame waits this long for one.
constexpr std::uint32_t kFirstFrameMs = 5000;
// Waits for a condition look again this often, so that an abort is seen.
constexpr std::uint32_t kPollMs = 50;
// Waits for a condition that nothing signals look at it this often: a poll
// of the board for angles takes 5 to 20 ms.
constexpr std::uint32_t kConditionPollMs = 5;
// Angle polls the board must receive after the telescope moved. The services
// send a poll only once they have handled the answer to the one before, so
// the second poll after the move means the first answer with the new
// direction has reached the services' pool; the third also covers an answer
// that came too late for its poll and was taken as the answer to the next.
constexpr std::uint64_t kAnglePollsAfterMove = 3;

} // namespace

ScriptRunner::ScriptRunner(HostContext& context, std::vector<ScriptCommand> commands)
    : context_(context), commands_(std::move(commands))
{
}

void ScriptRunner::abort()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        aborted_ = true;
    }
    wake_.notify_all();
}

std::uint32_t ScriptRunner::scaled(std::uint32_t ms) const { return scaledMs(ms, context_.timeoutScale); }

bool ScriptRunner::sleepMs(std::uint32_t ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return aborted_; });
}

bool ScriptRunner::run()
{
    bool succeeded = true;
    for (const ScriptCommand& command : commands_) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (aborted_) {
                break;
            }
        }
        std::string report;
        if (!execute(command, report)) {
            bool aborted = false;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                aborted = aborted_;
            }
            if (aborted) {
                break;
            }
            std::fprintf(stderr, "script line %d: %s: %s\n", command.line, command.source.c_str(), report.c_str());
            succeeded = false;
            break;
        }
        if (command.kind == CommandKind::Quit) {
            break;
        }
    }
    context_.requestShutdown();
    return succeeded;
}

bool ScriptRunner::pressKey(const std::string& name, int count, std::string& report)
{
    const InstrumentKey* key = findInstrumentKey(name);
    if (key == nullptr) {
        report = "unknown key " + name;
        return false;
    }
    meterAnswersAtKey_ = context_.instrument.meterStatus().measurementsAnswered;
    openingsAtKey_ = context_.navigation.openingCount();
    for (int i = 0; i < count; ++i) {
        platform::Keypad::press(key->rawCode);
        // One key at a time, as fingers press them: the next waits until the key thread took this one.
        const std::uint32_t fetchMs = scaled(kKeyFetchMs);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(fetchMs);
        while (platform::Keypad::pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                report = "the key thread took no key within " + std::to_string(fetchMs) + " ms";
                return false;
            }
            if (!sleepMs(1)) {
                return false;
            }
        }
        const bool worksOff = (i + 1) % kKeysAheadOfTheApplication == 0 && i + 1 < count;
        if (worksOff && !waitForApplicationAtRest(kKeysWorkedOffMs, "of the keys pressed", report)) {
            return false;
        }
    }
    return true;
}

bool ScriptRunner::waitForApplicationAtRest(std::uint32_t timeoutMs, const char* after, std::string& report)
{
    // The application's loop sleeps again only once nothing is pending; two looks in a row, since a
    // thread that waits a moment for a lock sleeps too.
    int asleep = 0;
    return waitUntil([&] { return (context_.applicationAsleep() ? ++asleep : (asleep = 0)) >= 2; }, timeoutMs, report,
                     [&] {
                         return "the application did not come to rest within " + std::to_string(scaled(timeoutMs)) +
                                " ms " + after;
                     });
}

bool ScriptRunner::waitUntil(const std::function<bool()>& condition, std::uint32_t timeoutMs, std::string& report,
                             const std::function<std::string()>& failure)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(scaled(timeoutMs));
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            report = failure();
            return false;
        }
        if (!sleepMs(kConditionPollMs)) {
            return false;
        }
    }
    return true;
}

bool ScriptRunner::waitForAngleLine(std::string& report)
{
    // Read after the move: every poll counted above it was answered with the new direction.
    const std::uint64_t moved = context_.instrument.boardStatus().anglePolls;
    if (!waitUntil([&] { return context_.instrument.boardStatus().anglePolls >= moved + kAnglePollsAfterMove; },
                   kAngleLineMs, report, [&] {
                       return "the services took no angle line of the new direction within " +
                              std::to_string(scaled(kAngleLineMs)) + " ms";
                   })) {
        return false;
    }
    // The dialogs keep the angles of the last angle event they handled, and a
    // waiting key goes before it: the application must have handled the line
    // before the next key comes.
    return waitForApplicationAtRest(kAngleLineMs, "of the services taking the new direction", report);
}

bool ScriptRunner::waitForScreen(const ScriptCommand& command, std::string& report)
{
    const std::uint32_t timeoutMs = scaled(command.ms);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The screen as it is counts, and every frame after it, however briefly shown.
    FrameMonitor::Frame last = context_.frames.latest();
    std::uint64_t seen = last.number > 0 ? last.number - 1 : 0;
    for (;;) {
        for (const FrameMonitor::Frame& frame : context_.frames.framesAfter(seen)) {
            if (command.picture && frameMatchesPicture(frame.pixels, *command.picture)) {
                return true;
            }
            seen = frame.number;
            last = frame;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            report = "the screen did not show " + command.text + " within " + std::to_string(timeoutMs) +
                     " ms; on top: " + std::to_string(context_.navigation.topDialog()) + "; the screen as drawn:\n" +
                     frameText(last.pixels);
            return false;
        }
        // Waits in slices, so that an abort is seen.
        context_.frames.waitForFrameAfter(seen, kPollMs);
        if (!sleepMs(0)) {
            return false;
        }
    }
}

bool ScriptRunner::execute(const ScriptCommand& command, std::string& report)
{
    switch (command.kind) {
    case CommandKind::Key:
        return pressKey(command.text, command.count, report);
    case CommandKind::Wait:
        return sleepMs(command.ms);
    case CommandKind::WaitDialog: {
        const std::uint32_t timeoutMs = scaled(command.ms);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Waits in slices, so that an abort is seen.
        while (!context_.navigation.waitForTop(command.dialogId, kPollMs)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                report = "dialog " + std::to_string(command.dialogId) + " not on top within " +
                         std::to_string(timeoutMs) + " ms; on top: " +
                         std::to_string(context_.navigation.topDialog()) +
                         " (open, oldest first: " + context_.navigation.openDialogList() + ")";
                return false;
            }
            if (!sleepMs(0)) {
                return false;
            }
        }
        return true;
    }
    case CommandKind::WaitClosed:
        return waitUntil([&] { return context_.navigation.closedSince(command.dialogId, openingsAtKey_); },
                         command.ms, report, [&] {
                             return "dialog " + std::to_string(command.dialogId) +
                                    " did not open and close again within " + std::to_string(scaled(command.ms)) +
                                    " ms of the last key; on top: " + std::to_string(context_.navigation.topDialog()) +
                                    " (open, oldest first: " + context_.navigation.openDialogList() + ")";
                         });
    case CommandKind::Screenshot: {
        FrameMonitor::Frame frame = context_.frames.latest();
        if (frame.pixels.empty() && context_.frames.waitForFrameAfter(0, scaled(kFirstFrameMs), &frame) == false) {
            report = "no frame was drawn within " + std::to_string(scaled(kFirstFrameMs)) + " ms";
            return false;
        }
        return writeScreenshot(command.text, frame.pixels, report);
    }
    case CommandKind::Aim:
        if (!context_.instrument.pointAt(command.text)) {
            report = "the scene has no target " + command.text;
            return false;
        }
        return waitForAngleLine(report);
    case CommandKind::Turn:
        context_.instrument.turnTo(command.hzGon * angles::kRadiansPerGon, command.vGon * angles::kRadiansPerGon);
        return waitForAngleLine(report);
    case CommandKind::Face:
        context_.instrument.changeFace();
        return waitForAngleLine(report);
    case CommandKind::Send:
        return context_.channels.send(command.device, command.text, report);
    case CommandKind::Expect: {
        std::vector<std::string> seen;
        if (context_.channels.expect(command.device, *command.pattern, scaled(command.ms), seen, report)) {
            return true;
        }
        report += "; received:";
        if (seen.empty()) {
            report += " nothing";
        }
        for (const std::string& line : seen) {
            report += "\n  " + line;
        }
        return false;
    }
    case CommandKind::UsbPlug:
        return plugUsbStick(command.text, report);
    case CommandKind::UsbUnplug:
        return unplugUsbStick(report);
    case CommandKind::WaitScreen:
        return waitForScreen(command, report);
    case CommandKind::WaitFile: {
        std::error_code ignored;
        return waitUntil([&] { return std::filesystem::exists(command.text, ignored); }, command.ms, report,
                         [&] { return command.text + " did not appear within " + std::to_string(scaled(command.ms)) + " ms"; });
    }
    case CommandKind::WaitIdle:
        return waitUntil([&] { return !context_.measuring(); }, command.ms, report, [&] {
            return "a distance measurement still ran after " + std::to_string(scaled(command.ms)) + " ms";
        });
    case CommandKind::WaitDistance:
        return waitUntil(
            [&] {
                return context_.instrument.meterStatus().measurementsAnswered > meterAnswersAtKey_ &&
                       !context_.measuring();
            },
            command.ms, report, [&] {
                return context_.instrument.meterStatus().measurementsAnswered > meterAnswersAtKey_
                           ? "the distance measurement still ran after " + std::to_string(scaled(command.ms)) + " ms"
                           : "the meter answered no measurement within " + std::to_string(scaled(command.ms)) +
                                 " ms of the last key";
            });
    case CommandKind::Sim: {
        const std::string answer = sim::runCommand(context_.instrument, command.text);
        if (answer.rfind("error: ", 0) == 0) {
            report = "the simulated instrument answered " + answer;
            return false;
        }
        // A report ("where") goes to standard output; a plain "ok" needs no line.
        if (answer != "ok") {
            std::printf("%s: %s\n", command.source.c_str(), answer.c_str());
            std::fflush(stdout);
        }
        return true;
    }
    case CommandKind::Quit:
        return true;
    }
    report = "unknown command";
    return false;
}

} // namespace host
