#include "host/InstrumentHost.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <sstream>
#include <thread>

#include "host/DefaultScene.h"
#include "host/FrameMonitor.h"
#include "host/HostContext.h"
#include "host/InstrumentRoot.h"
#include "host/NavigationTracker.h"
#include "host/ScriptRunner.h"
#include "host/SerialChannels.h"
#include "host/SystemLibraries.h"
#include "host/TerminalFrontEnd.h"
#include "host/TimeoutScale.h"
#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/Profiler.h"
#include "platform/Serial.h"
#include "platform/Strings.h"
#include "platform/Sync.h"
#include "services/StatusIds.h"
#include "sim/Instrument.h"
#include "sim/Scene.h"

namespace host {

namespace {

// After the shutdown was asked for, the application gets this long to end its loop.
constexpr std::uint32_t kShutdownGraceMs = 20000;
// The battery level of the board is looked at this often.
constexpr std::uint32_t kBatteryPollMs = 500;
// At or below this level the board's battery counts as low (system message 2).
constexpr int kBatteryLowPercent = 10;

// The instrument's memory is small and its sessions are long. Its threads share two heaps instead
// of one each, and a block of 128 kB or more is always mapped on its own, so that it is given back
// when freed: glibc would otherwise raise that threshold after the first such block was freed and
// keep later ones in a heap, where a small block above them holds their pages.
void tuneAllocator()
{
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

// True when the thread of this process sleeps: the state that the kernel shows
// for it, the field after the parenthesised name.
bool threadSleeps(pid_t thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
}

bool readTextFile(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Posts the battery state of the simulated board as the real host does: the
// platform's power status follows the board's level, the system manager is asked
// to query the board, and falling to a low level posts system message 2.
class BatteryWatch {
public:
    BatteryWatch(sim::Instrument& instrument, SystemLibraries& libraries)
        : instrument_(instrument), libraries_(libraries)
    {
    }
    ~BatteryWatch() { stop(); }

    void start()
    {
        thread_ = std::thread([this] { run(); });
    }
    void stop()
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    void run()
    {
        int lastPercent = -1;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            lock.unlock();
            const int percent = instrument_.scene().batteryPercent;
            if (percent != lastPercent) {
                platform::PowerStatus status;
                status.batteryLifePercent = static_cast<std::uint8_t>(percent);
                status.batteryFlag = percent <= kBatteryLowPercent / 2 ? 4 : percent <= kBatteryLowPercent ? 2 : 1;
                platform::Power::setStatus(status);
                if (std::shared_ptr<platform::Event> query =
                        platform::Event::openNamed(L"BAT_QUERY_EVENT", platform::Event::Reset::Auto)) {
                    query->set();
                }
                const bool wasLow = lastPercent >= 0 && lastPercent <= kBatteryLowPercent;
                if (percent <= kBatteryLowPercent && !wasLow) {
                    libraries_.postSystemMessage(2);
                }
                lastPercent = percent;
            }
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(kBatteryPollMs), [this] { return stopping_; });
        }
    }

    sim::Instrument& instrument_;
    SystemLibraries& libraries_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// SIGINT, SIGTERM and SIGHUP ask for the shutdown; they are blocked in every
// thread and taken here, so that the request is made outside a signal handler.
class SignalWatch {
public:
    static void blockInThisThread()
    {
        sigset_t signals = watched();
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    }

    explicit SignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
    {
        thread_ = std::thread([this] { run(); });
    }
    ~SignalWatch()
    {
        stopping_ = true;
        pthread_kill(thread_.native_handle(), SIGUSR2);
        thread_.join();
    }

private:
    static sigset_t watched()
    {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGHUP);
        sigaddset(&signals, SIGWINCH);
        sigaddset(&signals, SIGUSR2); // wakes the watch when it ends
        return signals;
    }

    void run()
    {
        const sigset_t signals = watched();
        while (!stopping_) {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0 || stopping_) {
                continue;
            }
            if (signal != SIGUSR2) {
                onSignal_(signal);
            }
        }
    }

    std::function<void(int)> onSignal_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Stops the battery watch and the services, then saves the pools; false when a step failed, each failure said.
bool stopServicesAndSavePools(SystemLibraries& libraries, BatteryWatch& battery)
{
    battery.stop();
    bool stopped = true;
    if (!libraries.teskStop()) {
        std::fprintf(stderr, "station: the services library did not stop cleanly\n");
        stopped = false;
    }
    if (!libraries.savePools()) {
        std::fprintf(stderr, "station: the parameter pools could not be saved\n");
        stopped = false;
    }
    return stopped;
}

} // namespace

int runHost(const HostOptions& options, const HostHooks& hooks)
{
    std::string error;

    // Everything that can be checked is checked before anything starts.
    double timeoutScale = 1.0;
    if (!readTimeoutScale(timeoutScale, error)) {
        std::fprintf(stderr, "station: %s\n", error.c_str());
        return 1;
    }
    const std::uint32_t shutdownGraceMs = scaledMs(kShutdownGraceMs, timeoutScale);
    tuneAllocator();
    std::optional<sim::Scene> scene;
    sim::SceneError sceneError;
    if (options.scenePath) {
        scene = sim::loadSceneFile(*options.scenePath, &sceneError);
    } else {
        scene = sim::parseScene(defaultSceneText(), &sceneError);
    }
    if (!scene) {
        std::fprintf(stderr, "station: scene %s, line %d: %s\n",
                     options.scenePath ? options.scenePath->c_str() : "(default)", sceneError.line,
                     sceneError.message.c_str());
        return 1;
    }
    std::vector<ScriptCommand> commands;
    if (options.headless) {
        std::string text;
        ScriptError scriptError;
        if (!readTextFile(*options.scriptPath, text, error)) {
            std::fprintf(stderr, "station: %s\n", error.c_str());
            return 1;
        }
        if (!parseScript(text, commands, scriptError) || !readScriptPictures(commands, scriptError)) {
            std::fprintf(stderr, "station: %s, line %d: %s\n", options.scriptPath->c_str(), scriptError.line,
                         scriptError.message.c_str());
            return 1;
        }
    }
    std::unique_ptr<TerminalFrontEnd> terminal;
    if (!options.headless) {
        if (!TerminalFrontEnd::available()) {
            std::fprintf(stderr, "station: no terminal; run it in one, or use --headless --script FILE\n");
            return 1;
        }
    }

    const std::optional<std::filesystem::path> libraryFolder = SystemLibraries::findLibraryFolder();
    if (!libraryFolder) {
        std::fprintf(stderr, "station: libtesk.so and libquarn.so not found beside the program; build them first\n");
        return 1;
    }
    SystemLibraries libraries;
    if (!libraries.load(*libraryFolder, error)) {
        std::fprintf(stderr, "station: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path rootFolder = options.root ? std::filesystem::path(*options.root) : std::filesystem::path();
    if (!prepareRoot(options.root ? &rootFolder : nullptr, builtDefaultFiles(libraryFolder->string()), error)) {
        std::fprintf(stderr, "station: %s\n", error.c_str());
        return 1;
    }

    // Every thread started from here on inherits the blocked signals.
    SignalWatch::blockInThisThread();
    // A serial peer that goes away makes a write fail rather than end the program.
    ::signal(SIGPIPE, SIG_IGN);

    platform::Devices::installDefaults();
    // The profiler tool of the same root starts and stops the platform's profiler in this process.
    platform::ProfilerService profiler;
    sim::Instrument instrument(*scene);
    SerialChannels channels;
    auto deviceFor = [&](const std::wstring& device) -> std::wstring {
        const DeviceBinding* binding = findBinding(options, device);
        // A device bound elsewhere leaves the simulated one on a name nobody opens.
        return binding == nullptr || binding->kind == EndpointKind::Simulated ? device : L"SIM-" + device;
    };
    if (!instrument.start(deviceFor(L"COM2:"), deviceFor(L"COM3:"))) {
        std::fprintf(stderr, "station: the simulated instrument did not start\n");
        return 1;
    }
    for (const std::wstring& device : bindableDevices()) {
        const DeviceBinding* binding = findBinding(options, device);
        const std::string name = platform::wideToUtf8(device);
        if (binding != nullptr && binding->kind == EndpointKind::PseudoTerminal) {
            const std::optional<std::string> path = platform::SerialPorts::bindPseudoTerminal(device);
            if (!path) {
                std::fprintf(stderr, "station: cannot make a pseudo-terminal for %s\n", name.c_str());
                return 1;
            }
            std::printf("%s pty %s\n", name.c_str(), path->c_str());
            channels.addPseudoTerminal(device, *path);
        } else if (binding != nullptr && binding->kind == EndpointKind::Tcp) {
            if (!platform::SerialPorts::bindTcp(device, binding->port)) {
                std::fprintf(stderr, "station: cannot listen on 127.0.0.1:%u for %s\n", binding->port, name.c_str());
                return 1;
            }
            channels.addTcp(device, binding->port);
        } else if (device == L"COM2:" || device == L"COM3:") {
            channels.addSimulated(device);
        } else {
            // Bound inside the process only, so the remote channels find their port and a script can play the peer.
            channels.addPipe(device, platform::SerialPorts::bindPipe(device));
        }
    }
    std::fflush(stdout);

    NavigationTracker navigation;
    FrameMonitor frames;
    navigation.setTopChanged([&libraries](int top) { libraries.setDialogId(static_cast<short>(top)); });
    platform::Debug::setCapture(
        [&navigation](const std::string& category, const std::string& text) { navigation.feed(category, text); });
    platform::DisplaySink::setListener([&](const std::vector<std::uint8_t>& frame) {
        const int top = navigation.topDialog();
        frames.add(frame, top);
        if (hooks.frameFlushed) {
            hooks.frameFlushed(top);
        }
    });

    // A restart asked by the system (after a firmware upload) ends the application as a
    // shutdown does; the services and the application then start again in the same root,
    // while the simulated instrument, the serial bindings, the script and the terminal go on.
    std::atomic<bool> quitAsked{false};    // by the surveyor or the script: no restart after it
    std::atomic<bool> restartAsked{false};
    std::atomic<bool> endAsked{false};     // the running application was asked to end
    // Held to call the services library from another thread, and to stop it.
    std::shared_mutex servicesLock;
    bool teskStarted = false;
    std::mutex shutdownMutex;
    std::condition_variable shutdownDone;
    bool applicationEnded = false;
    auto askApplicationToEnd = [&] {
        {
            std::shared_lock<std::shared_mutex> guard(servicesLock);
            if (!endAsked.exchange(true) && teskStarted) {
                libraries.postShutdown();
            }
        }
        // The watchdog's grace period starts now.
        { std::lock_guard<std::mutex> guard(shutdownMutex); }
        shutdownDone.notify_all();
    };
    auto requestShutdown = [&] {
        quitAsked = true;
        askApplicationToEnd();
    };
    platform::Power::setRebootListener([&] {
        if (!quitAsked) {
            restartAsked = true;
            askApplicationToEnd();
        }
    });
    auto measuring = [&] {
        std::shared_lock<std::shared_mutex> guard(servicesLock);
        short state = 0;
        return teskStarted && libraries.getStatus(status::measurementState, state) == 0 && state != 0;
    };
    // The application runs in this thread (quarnStart below).
    const pid_t applicationThread = static_cast<pid_t>(syscall(SYS_gettid));
    auto applicationAsleep = [applicationThread] { return threadSleeps(applicationThread); };
    HostContext context{instrument, navigation, frames, channels, requestShutdown, measuring, applicationAsleep,
                        timeoutScale};

    int status = 0;
    std::unique_ptr<ScriptRunner> runner;
    std::thread scriptThread;
    bool scriptSucceeded = true;
    std::unique_ptr<SignalWatch> signals;
    // The script and the terminal end with the last run of the application, before its services stop.
    auto stopFrontEnds = [&] {
        if (runner) {
            runner->abort();
            if (scriptThread.joinable()) {
                scriptThread.join();
            }
            if (!scriptSucceeded) {
                status = 1;
            }
            runner.reset();
        }
        if (terminal) {
            terminal->stop();
        }
    };
    for (bool firstBoot = true;; firstBoot = false) {
        restartAsked = false;
        endAsked = false;
        {
            std::lock_guard<std::mutex> guard(shutdownMutex);
            applicationEnded = false;
        }
        libraries.teskCreate();
        if (!libraries.teskInit()) {
            std::fprintf(stderr, "station: the services library did not initialise (see debug.log below the root)\n");
            status = 1;
        } else if (!libraries.teskStart()) {
            std::fprintf(stderr, "station: the services library did not start (see debug.log below the root)\n");
            status = 1;
        }
        if (status == 0) {
            {
                std::unique_lock<std::shared_mutex> guard(servicesLock);
                teskStarted = true;
            }
            if (firstBoot) {
                if (hooks.running) {
                    hooks.running(requestShutdown);
                }
                if (options.headless) {
                    runner = std::make_unique<ScriptRunner>(context, std::move(commands));
                    scriptThread = std::thread([&] { scriptSucceeded = runner->run(); });
                } else {
                    terminal = std::make_unique<TerminalFrontEnd>(context);
                    terminal->start();
                }
                signals = std::make_unique<SignalWatch>([&](int signal) {
                    if (signal == SIGWINCH) {
                        if (terminal) {
                            terminal->redraw();
                        }
                        return;
                    }
                    if (quitAsked) {
                        // A second request while the application does not end: leave at once.
                        if (terminal) {
                            terminal->restore();
                        }
                        std::_Exit(128 + signal);
                    }
                    requestShutdown();
                });
            } else if (quitAsked) {
                // Asked to end while the instrument restarted: this start ends at once.
                endAsked = false;
                askApplicationToEnd();
            }
            BatteryWatch battery(instrument, libraries);
            battery.start();

            // Should the application not end its loop after the request, the run still ends, and
            // still stops the services and saves the pools, so that what the surveyor changed is kept.
            std::thread watchdog([&] {
                std::unique_lock<std::mutex> lock(shutdownMutex);
                while (!applicationEnded) {
                    shutdownDone.wait(lock, [&] { return applicationEnded || endAsked; });
                    if (applicationEnded) {
                        continue;
                    }
                    if (!shutdownDone.wait_for(lock, std::chrono::milliseconds(shutdownGraceMs),
                                               [&] { return applicationEnded; })) {
                        if (terminal) {
                            terminal->restore();
                        }
                        std::fprintf(stderr,
                                     "station: the application did not shut down within %u ms; on top: dialog %d "
                                     "(open, oldest first: %s)\n",
                                     shutdownGraceMs, navigation.topDialog(), navigation.openDialogList().c_str());
                        stopServicesAndSavePools(libraries, battery);
                        std::_Exit(1);
                    }
                }
            });

            if (!libraries.quarnInit()) {
                std::fprintf(stderr, "station: the application library found no language package\n");
            }
            const bool normalEnd = libraries.quarnStart();
            {
                std::lock_guard<std::mutex> guard(shutdownMutex);
                applicationEnded = true;
            }
            shutdownDone.notify_all();
            watchdog.join();
            endAsked = true;
            {
                // From here on nothing calls the services library from another thread.
                std::unique_lock<std::shared_mutex> guard(servicesLock);
                teskStarted = false;
            }
            if (!normalEnd) {
                std::fprintf(stderr, "station: the application ended abnormally\n");
                status = 1;
            }
            if (status != 0 || !restartAsked || quitAsked) {
                quitAsked = true;
                stopFrontEnds();
            }
            libraries.quarnStop();
            if (!stopServicesAndSavePools(libraries, battery)) {
                status = 1;
            }
            libraries.quarnCleanup();
        }
        libraries.teskCleanup();
        libraries.teskDestroy();
        if (status != 0 || !restartAsked || quitAsked) {
            break;
        }
        // The dialogs of the ended run are gone, whether or not each said so.
        navigation.forget();
        platform::Debug::print("HOST", "restarting the instrument");
    }
    platform::Power::setRebootListener(nullptr);
    quitAsked = true;
    stopFrontEnds();
    signals.reset();
    platform::DisplaySink::setListener(nullptr);
    platform::Debug::setCapture(nullptr);
    instrument.stop();
    return status;
}

} // namespace host
