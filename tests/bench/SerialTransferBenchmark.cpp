// The serial transfer programs over a pseudo-terminal, each beside a plain
// baseline of the same run:
// - 10 000 fixed points received by JOB/SND/COORD (each line answered "?"
//   before the PC sends the next) against the raw transfer of the same lines
//   and answers through a pseudo-terminal of its own;
// - 100 000 fixed points sent by JOB/RCV/COORD (one line per "?") against the
//   raw transfer of the same lines.
// The program runs in the benchmark's thread as the shell runs it; the PC is a
// thread on the other side of the pseudo-terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "serialio/SerialIOApplicationC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "services/CPLMgr.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskServicesC.h"
#include "shell/resources/LanguageResourcesC.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReceivedPoints = 10000;
constexpr int kSentPoints = 100000;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string pointLine(int index)
{
    char id[32];
    std::snprintf(id, sizeof id, "P%d", index);
    char line[160];
    std::snprintf(line, sizeof line, "*11....+%s%s 81...0+%016d 82...0+%016d 83...0+%016d ",
                  std::string(16 - std::strlen(id), '0').c_str(), id, 1000000 + index, 2000000 + index, 100000);
    return line;
}

// A pair of raw pseudo-terminal ends.
struct PtyT {
    int pc = -1;
    int instrument = -1;
    PtyT()
    {
        if (::openpty(&pc, &instrument, nullptr, nullptr, nullptr) == 0) {
            for (int fd : {pc, instrument}) {
                termios settings{};
                tcgetattr(fd, &settings);
                cfmakeraw(&settings);
                tcsetattr(fd, TCSANOW, &settings);
            }
        }
    }
    ~PtyT()
    {
        ::close(pc);
        ::close(instrument);
    }
};

// Reads one CR LF line; false on a time-out.
bool readLine(int fd, std::string& pending, std::string& line)
{
    for (;;) {
        const std::size_t end = pending.find("\r\n");
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 2);
            return true;
        }
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeLine(int fd, const std::string& line)
{
    const std::string text = line + "\r\n";
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// The instrument's serial line on the pseudo-terminal: what it sends goes to
// the PC, what the PC sends is read line by line.
class PtyServices : public TeskServicesC {
public:
    explicit PtyServices(int fd) : fd_(fd) {}
    short sendRS232Message(const char* text) override { return send(text); }
    short sendMessage(const char* text) override { return send(text); }
    bool nextLine(std::string& line) { return readLine(fd_, pending_, line); }

private:
    short send(const char* text)
    {
        std::string line = text != nullptr ? text : "";
        if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
            line += "\r\n";
        }
        return ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 3;
    }

    int fd_;
    std::string pending_;
};

// A root of its own with the default pools and two fixed-point jobs.
class BenchRoot {
public:
    BenchRoot()
    {
        path_ = std::filesystem::temp_directory_path() / ("serial-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        for (const char* folder : {"Windows", "Internal Memory/System", "Internal Memory/DB", "Internal Memory/Temp"}) {
            std::filesystem::create_directories(path_ / folder);
        }
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            std::error_code failed;
            std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                       path_ / "Windows" / name, failed);
        }
        platform::FileSystem::setRoot(path_);
        platform::Registry::reload();
        platform::Devices::installDefaults();
        ready_ = CPLMgr::getInstance()->load() == 1 && SPLMgrC::getInstance()->init();
        // The transfer dialogs open with their layouts.
        std::ifstream in(std::filesystem::path(STATION_BUILD_DIR) / "english.lay", std::ios::binary);
        package_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ready_ = ready_ && !package_.empty();
        loadLanguageResources(package_.data(), static_cast<unsigned long>(package_.size()));
        for (const char* name : {"IN", "OUT"}) {
            FSJobC job;
            job.setName(name);
            ready_ = ready_ && job.setContentType(FSStorageManagerC::kFixedPoints) && job.store();
        }
    }
    ~BenchRoot()
    {
        loadLanguageResources(nullptr, 0);
        FSStorageManagerC::destroy();
        platform::Devices::removeAll();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    bool isReady() const { return ready_; }

private:
    std::filesystem::path path_;
    std::vector<char> package_;
    bool ready_ = false;
};

void storeSentPoints()
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    storage->transaction(StorageTransactionT::kBegin);
    for (int i = 0; i < kSentPoints; ++i) {
        FSFixedPointC point;
        point.setJobName("OUT");
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i);
        point.setPointId(id);
        point.setEast(1000.0 + i);
        point.setNorth(2000.0 + i);
        point.setHeight(100.0);
        point.store();
    }
    storage->transaction(StorageTransactionT::kCommit);
}

// Runs the command's program until it asks to end, feeding it the PC's lines.
bool runProgram(PtyServices& services, const char* command)
{
    std::unique_ptr<ApplicationC> program(executeTransferCommand(command, nullptr));
    if (program == nullptr || !program->start()) {
        return false;
    }
    std::string line;
    while (services.nextLine(line)) {
        SerialIOEvtC event(line.c_str());
        CommandC* result = nullptr;
        program->handleEvent(&event, &result);
        const bool ends = result != nullptr && result->getType() == CommandC::Appl;
        delete result;
        if (ends) {
            program->stop();
            program.reset();
            return true;
        }
    }
    return false;
}

// The raw transfer: the same lines each way through a pseudo-terminal, the other side answering each.
double rawSeconds(const std::vector<std::string>& lines, const std::string& answer)
{
    PtyT pty;
    std::thread echo([&] {
        std::string pending;
        std::string line;
        for (std::size_t i = 0; i < lines.size() && readLine(pty.instrument, pending, line); ++i) {
            writeLine(pty.instrument, answer);
        }
    });
    std::string pending;
    std::string reply;
    const Clock::time_point start = Clock::now();
    for (const std::string& line : lines) {
        if (!writeLine(pty.pc, line) || !readLine(pty.pc, pending, reply)) {
            break;
        }
    }
    const double seconds = secondsSince(start);
    echo.join();
    return seconds;
}

// The PC's side of one transfer, given the pseudo-terminal end it talks through.
using PeerT = void (*)(int fd, const std::vector<std::string>& lines);

void sendingPc(int fd, const std::vector<std::string>& lines)
{
    std::string pending;
    std::string reply;
    readLine(fd, pending, reply); // the job's info line
    for (const std::string& line : lines) {
        if (!writeLine(fd, line) || !readLine(fd, pending, reply)) {
            return;
        }
    }
    writeLine(fd, std::string(1, kEndOfTransfer));
    readLine(fd, pending, reply);
}

void requestingPc(int fd, const std::vector<std::string>&)
{
    std::string pending;
    std::string line;
    readLine(fd, pending, line); // the job's info line
    do {
        if (!writeLine(fd, "?") || !readLine(fd, pending, line)) {
            return;
        }
    } while (line != std::string(1, kEndOfTransfer));
}

// Each iteration runs the command's program against the PC, then the raw transfer of the same lines.
void measureTransfer(benchmark::State& state, const char* command, int points, PeerT peer)
{
    std::vector<std::string> lines;
    for (int i = 0; i < points; ++i) {
        lines.push_back(pointLine(i));
    }
    double programSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        PtyT pty;
        PtyServices services(pty.instrument);
        TeskServicesC::install(&services);
        std::thread pc(peer, pty.pc, std::cref(lines));
        const Clock::time_point start = Clock::now();
        const bool done = runProgram(services, command);
        const double seconds = secondsSince(start);
        pc.join();
        TeskServicesC::install(nullptr);
        if (!done) {
            state.SkipWithError("the transfer did not end");
            return;
        }
        programSeconds += seconds;
        plainSeconds += rawSeconds(lines, "?");
        state.SetIterationTime(seconds);
    }
    state.counters["points/s"] = points * static_cast<double>(state.iterations()) / programSeconds;
    state.counters["program/raw"] = plainSeconds > 0.0 ? programSeconds / plainSeconds : 0.0;
}

void receiveCoordinates(benchmark::State& state)
{
    BenchRoot root;
    if (!root.isReady()) {
        state.SkipWithError("no root");
        return;
    }
    measureTransfer(state, "JOB/SND/COORD/1", kReceivedPoints, sendingPc);
}
BENCHMARK(receiveCoordinates)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void sendCoordinates(benchmark::State& state)
{
    BenchRoot root;
    if (!root.isReady()) {
        state.SkipWithError("no root");
        return;
    }
    storeSentPoints();
    measureTransfer(state, "JOB/RCV/COORD/2", kSentPoints, requestingPc);
}
BENCHMARK(sendCoordinates)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
