// Remote control and firmware loading, each beside a plain baseline of the
// same run:
// - the check and load of an upload file of 16 MiB (one operating system
//   image) against a plain CRC-16 loop over the same bytes in memory;
// - GET round trips on the remote channels over a pseudo-terminal against a
//   plain echo over a pseudo-terminal of its own (the same kernel path, no
//   instrument behind it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "services/CPLMgr.h"
#include "services/EventMgrC.h"
#include "services/LDR/ObjectHeaders.h"
#include "services/LDR/UploadManagerC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/FComC.h"
#include "services/remote/FComUSBC.h"
#include "services/remote/RemoteLinkC.h"
#include "tests/services/UploadFiles.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A root of its own with the default pools.
class BenchRoot {
public:
    // The process id in the folder name keeps two runs at the same time apart, and whatever a
    // former run left under that name is cleared first. The folders and default files are in place
    // before the file system root and the registry are switched over to them.
    BenchRoot()
    {
        path_ = std::filesystem::temp_directory_path() / ("remote-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "Windows");
        std::filesystem::create_directories(path_ / "Internal Memory" / "System");
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            // The error_code overload reports a failed copy through this variable instead of
            // throwing, so the constructor carries on without that file.
            std::error_code failed;
            std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                       path_ / "Windows" / name, failed);
        }
        platform::FileSystem::setRoot(path_);
        platform::Registry::reload();
        platform::Devices::installDefaults();
    }
    ~BenchRoot()
    {
        // The devices go before the folder they were installed over. The removal takes an
        // error_code because an exception leaving a destructor would end the process.
        platform::Devices::removeAll();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void checkAndLoadUpload(benchmark::State& state)
{
    BenchRoot root;
    // 16u << 20 is 16 777 216 bytes. The builder returns the bytes of the whole file and, in
    // dataAt, the offset at which the data of the object begins.
    const uploadfile::File file =
        uploadfile::build({{710, 1, 0, 1, "wince", uploadfile::pattern(16u << 20, 7)}});
    {
        // The inner block closes the stream, so the whole file is written out before the first
        // load opens it.
        std::ofstream out(root.path() / "Internal Memory" / "image.upl", std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    // The baseline sums the bytes from the start of the image data to the end of the file,
    // straight from memory, so it has no file access in it.
    const auto* image = reinterpret_cast<const std::uint8_t*>(file.bytes.data() + file.dataAt[0]);
    const std::size_t imageBytes = file.bytes.size() - file.dataAt[0];
    double loadSeconds = 0.0;
    double crcSeconds = 0.0;
    for (auto _ : state) {
        // The image counts as new every time, so that it is written again.
        SystemUtilityC::getInstance()->writeFwVersion(0, 0, 0, 0, 0);
        const Clock::time_point loading = Clock::now();
        const short result = LDR::getUploadManager(true)->uploadFromFile("\\Internal Memory\\image.upl");
        const double load = secondsSince(loading);
        // Leaving here, before either total is touched, keeps both totals over the same number of
        // passes, which the ratio below relies on.
        if (result != 0) {
            state.SkipWithError("the upload file did not load");
            break;
        }
        // The baseline runs right after the load in the same pass, so both meet much the same
        // state of the machine. It has its own clock and does not enter the reported time.
        const Clock::time_point summing = Clock::now();
        // The sum is not used otherwise; without this the compiler could drop the whole loop.
        benchmark::DoNotOptimize(LDR::crc16(image, imageBytes));
        crcSeconds += secondsSince(summing);
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    // The total is still zero when the first load failed, and the divisions would then have no
    // meaning. With 3 passes and a total of 0.12 s, crc_ms is 0.12 * 1e3 / 3 = 40; a load total of
    // 0.6 s gives a ratio of 5.
    if (crcSeconds > 0.0) {
        state.counters["crc_ms"] = crcSeconds * 1e3 / static_cast<double>(state.iterations());
        state.counters["load/crc"] = loadSeconds / crcSeconds;
    }
    // The singletons are torn down while root still exists, as root is a local that is destroyed
    // at the closing brace.
    LDR::destroyUploadManager();
    SystemUtilityC::destroyInstance();
}
// UseManualTime makes the library report what SetIterationTime was given, which leaves out the
// version reset and the CRC baseline.
BENCHMARK(checkAndLoadUpload)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One side of a pseudo-terminal opened raw, as a terminal program opens it.
int openRaw(const std::string& path)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of this process.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        termios settings{};
        tcgetattr(fd, &settings);
        // Raw mode turns off echo, line buffering and the translation of CR and LF. With the usual
        // translation of CR to LF on input, an answer ending in CR LF would arrive with two LFs.
        cfmakeraw(&settings);
        tcsetattr(fd, TCSANOW, &settings);
    }
    return fd;
}

// Writes the request and reads up to the LF of the answer; false on a time-out.
bool roundTrip(int fd, const std::string& request, std::string& answer)
{
    // A short write counts as a failure; the rest of the request is not sent again.
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        return false;
    }
    answer.clear();
    // An answer may arrive in several pieces, so they are gathered until the last byte is an LF.
    // This relies on one request being under way at a time.
    while (answer.empty() || answer.back() != '\n') {
        pollfd waiting{fd, POLLIN, 0};
        // The 5 seconds start anew with each piece; they limit the silence between pieces, not the
        // whole round trip.
        if (::poll(&waiting, 1, 5000) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// The plain baseline: round trips of the same line to an echo on a pseudo-terminal of its own.
double echoRoundTripSeconds(int trips)
{
    int master = -1;
    int slave = -1;
    // The caller takes 0.0 as having no baseline and then leaves out the counters.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return 0.0;
    }
    termios settings{};
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave, TCSANOW, &settings);
    tcsetattr(master, TCSANOW, &settings);
    std::atomic<bool> stopping{false};
    // The thread answers on the master side while roundTrip works on the slave side. It captures
    // locals by reference and so has to be joined before this function returns.
    std::thread echo([&] {
        std::string line;
        while (!stopping) {
            pollfd waiting{master, POLLIN, 0};
            // The time-out of 50 ms lets the thread look at stopping when the line is quiet. It
            // does not slow a trip, since poll returns as soon as bytes are there.
            if (::poll(&waiting, 1, 50) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count <= 0) {
                return;
            }
            line.append(buffer, static_cast<std::size_t>(count));
            if (line.find('\n') != std::string::npos) {
                const std::string reply = "999.000000\r\n";
                (void)::write(master, reply.data(), reply.size());
                line.clear();
            }
        }
    });
    std::string answer;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < trips; ++i) {
        if (!roundTrip(slave, "GET/PPM\r\n", answer)) {
            break;
        }
    }
    const double seconds = secondsSince(start);
    // The thread is stopped and joined before the descriptors are closed, as it still polls the
    // master until then.
    stopping = true;
    echo.join();
    ::close(slave);
    ::close(master);
    // The mean of one trip: 50 trips in 0.002 s give 40 microseconds.
    return seconds / trips;
}

template <typename Channel>
void getRoundTrips(benchmark::State& state, const wchar_t* device)
{
    BenchRoot root;
    if (CPLMgr::getInstance()->load() != 1 || !SPLMgrC::getInstance()->init() || !EventMgrC::getInstance()->init()) {
        state.SkipWithError("the pools did not load");
        return;
    }
    // The device name is bound to a pseudo-terminal before the channel is started on it; the path
    // returned is the side that this benchmark opens as the PC.
    const std::optional<std::string> path = platform::SerialPorts::bindPseudoTerminal(device);
    Channel* channel = Channel::getInstance();
    if (!path || !channel->init() || !channel->start()) {
        state.SkipWithError("the channel did not start on a pseudo-terminal");
        return;
    }
    const int fd = openRaw(*path);
    std::string answer;
    const int trips = 50;
    // The echo is measured ahead of the timed loop, and its thread has ended by the time the first
    // GET is sent.
    const double echoSeconds = echoRoundTripSeconds(trips);
    double getSeconds = 0.0;
    std::int64_t done = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!roundTrip(fd, "GET/PPM\r\n", answer)) {
            state.SkipWithError("a GET was not answered");
            break;
        }
        const double seconds = secondsSince(start);
        getSeconds += seconds;
        ++done;
        state.SetIterationTime(seconds);
    }
    // With 200 trips in 0.1 s and an echo of 25 microseconds, the counters are 2000 round trips a
    // second, 40 000 echoes a second and a ratio of 500 / 25 = 20.
    if (done > 0 && echoSeconds > 0.0) {
        state.counters["round_trips_per_s"] = static_cast<double>(done) / getSeconds;
        state.counters["echo_per_s"] = 1.0 / echoSeconds;
        state.counters["get/echo"] = getSeconds / static_cast<double>(done) / echoSeconds;
    }
    ::close(fd);
    // The channel is stopped before its instance is destroyed, and the pools loaded at the top go
    // after the channel and the link. The folder of root is removed last, when the function
    // returns.
    channel->stop();
    Channel::destroyInstance();
    RemoteLinkC::destroyInstance();
    EventMgrC::destroyInstance();
    SPLMgrC::destroyInstance();
    CPLMgr::destroyInstance();
    SystemUtilityC::destroyInstance();
    platform::SerialPorts::unbindAll();
}

// Both benchmarks share one body and differ in the channel class and the device name bound for it.
void getOverTheSerialPort(benchmark::State& state) { getRoundTrips<FComC>(state, L"COM4:"); }
void getOverTheUsbChannel(benchmark::State& state) { getRoundTrips<FComUSBC>(state, L"STM1:"); }
BENCHMARK(getOverTheSerialPort)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(getOverTheUsbChannel)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
