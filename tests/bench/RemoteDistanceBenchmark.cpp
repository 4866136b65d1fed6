// Distances asked for by PC programs on the remote-control ports: the host runs
// in this process, headless, with COM4: and STM1: on TCP ports of the loopback,
// the telescope on prism P3 of the default scene and the simulated meter
// answering at once. Measured one after the other in the same run:
// - the plain baseline: GET/EDM_MODE round trips on COM4:, answered without the
//   meter;
// - one peer alone on COM4: looping MEAS/DISTANCE_S: the round trip of each
//   distance and the distances a second;
// - both peers at once, each looping MEAS/DISTANCE_S for the same time: the
//   distances each got, the refusals, and their sum against one peer alone.
// The program prints the medians and rates and their ratios.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HostRunSupport.h"
#include "host/HostOptions.h"
#include "host/InstrumentHost.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGetTrips = 40;
// The lone peer and the pair loop for the same time, so their counts can be compared directly.
constexpr double kLoopSeconds = 10.0;
// P3 lies 50.0380 m away.
constexpr double kP3Metres = 50.038;

// The address is zeroed, so bind is asked for port 0 and the kernel picks an unused one, which
// getsockname then reads back. The probe is closed so that the host can bind the number itself.
std::uint16_t freePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A PC program on a TCP port of the host: lines out with CR LF, reply lines in without them.
class Peer {
public:
    // Tries for up to 60 seconds, since the host may not be listening yet. Each attempt takes a
    // new socket, because the state of a socket after a failed connect is not specified. When time
    // runs out fd_ is -1 and connected() tells the caller.
    explicit Peer(std::uint16_t port)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < deadline) {
            fd_ = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                return;
            }
            close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~Peer()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    bool connected() const { return fd_ >= 0; }

    // Sends one command and returns the next reply line, or nothing on a failed write, a closed
    // connection or a time-out. Replies are matched to commands by order alone, so a caller should
    // not go on asking after a missing reply.
    std::optional<std::string> ask(const std::string& command, int timeoutMs = 30000)
    {
        const std::string text = command + "\r\n";
        if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return std::nullopt;
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // The buffer is searched before the socket is read, because an earlier read may have
            // brought more than one line.
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                // For "@E139" with CR LF the LF is at 6 and the CR at 5, so 5 characters are
                // returned and 7 erased. The test end > 0 keeps an empty line from looking before
                // the start of the buffer.
                std::string line = pending_.substr(0, end > 0 && pending_[end - 1] == '\r' ? end - 1 : end);
                pending_.erase(0, end + 1);
                return line;
            }
            // The time left is worked out anew for each wait, so a reply that trickles in cannot
            // stretch the total beyond timeoutMs.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd waiting{fd_, POLLIN, 0};
            if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0) {
                return std::nullopt;
            }
            char buffer[1024];
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                return std::nullopt;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int fd_ = -1;
    std::string pending_;
};

// Takes a copy, so the caller's order of trips stays as it was. With an even count the upper of
// the two middle values is returned: for 40 values, index 20. An empty list gives 0.0.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What one peer's loop of distances got.
struct LoopT {
    int distances = 0;
    int refusals = 0;
    // Counts missing replies as well as replies that are neither the refusal nor the distance to
    // P3.
    int other = 0;
    // Holds a time for each accepted distance, so quick refusals do not pull the median down.
    std::vector<double> tripsMs;
};

LoopT measureFor(Peer& peer, double seconds)
{
    LoopT loop;
    const auto start = Clock::now();
    // The time is checked between requests, so the last one may run past the end, at worst by the
    // time-out of ask.
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto sent = Clock::now();
        const std::optional<std::string> reply = peer.ask("MEAS/DISTANCE_S");
        // The loop ends here because a late reply would otherwise be taken as the answer to the
        // next command.
        if (!reply) {
            ++loop.other;
            break;
        }
        // The refusal is compared as a whole line. Other text goes through atof, which gives 0
        // when there is no number, and so falls outside the millimetre around P3: 50.0384 is
        // accepted, 50.0400 is not.
        if (*reply == "@E139") {
            ++loop.refusals;
        } else if (std::abs(std::atof(reply->c_str()) - kP3Metres) < 0.001) {
            ++loop.distances;
            loop.tripsMs.push_back(millisecondsSince(sent));
        } else {
            ++loop.other;
        }
    }
    return loop;
}

struct ResultsT {
    double getMs = 0.0;
    LoopT alone;
    LoopT serial;
    LoopT usb;
};

// The benchmarks leave their results here for the report that main prints after the run.
ResultsT results;

void BM_GetRoundTrip(benchmark::State& state, Peer* peer)
{
    std::vector<double> trips;
    for (auto _ : state) {
        const auto sent = Clock::now();
        const std::optional<std::string> reply = peer->ask("GET/EDM_MODE");
        // Returning here leaves results.getMs at 0, and main then leaves out the line that divides
        // by it.
        if (!reply) {
            state.SkipWithError("no answer to GET/EDM_MODE");
            return;
        }
        trips.push_back(millisecondsSince(sent));
    }
    results.getMs = median(trips);
    state.counters["median ms"] = results.getMs;
}

void BM_OnePeerAlone(benchmark::State& state, Peer* peer)
{
    for (auto _ : state) {
        results.alone = measureFor(*peer, kLoopSeconds);
    }
    state.counters["distances"] = results.alone.distances;
    state.counters["refusals"] = results.alone.refusals;
    state.counters["median ms"] = median(results.alone.tripsMs);
}

void BM_TwoPeersAtOnce(benchmark::State& state, Peer* serial, Peer* usb)
{
    for (auto _ : state) {
        // The USB peer loops on a thread of its own and the serial peer on this one. They write
        // different members of results, and the join comes before the counters read them.
        std::thread other([&] { results.usb = measureFor(*usb, kLoopSeconds); });
        results.serial = measureFor(*serial, kLoopSeconds);
        other.join();
    }
    state.counters["distances"] = results.serial.distances + results.usb.distances;
    state.counters["refusals"] = results.serial.refusals + results.usb.refusals;
}

} // namespace

int main(int argc, char** argv)
{
    // mkdtemp replaces the six X in place, so the string has to be writable.
    std::string pattern = "/tmp/station-peers-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path script = folder / "peers.script";
    const std::filesystem::path ready = folder / "ready.pbm";
    // The screenshot comes after the aim and the meter setting, so its file serves as the sign
    // that the script got that far; the long wait follows it. The temporary stream closes at the
    // end of this statement, before the host starts.
    std::ofstream(script) << bench::kFreshRootToQuickScreen << "aim P3\nsim delay 0\nscreenshot " << ready.string()
                          << "\nwait 3600000\n";
    host::HostOptions options = bench::headlessRun(folder, script);
    const std::uint16_t serialPort = freePort();
    std::uint16_t usbPort = freePort();
    // The first probe is closed already, so the kernel may hand out the same number again.
    while (usbPort == serialPort) {
        usbPort = freePort();
    }
    options.bindings.push_back({L"COM4:", host::EndpointKind::Tcp, serialPort});
    options.bindings.push_back({L"STM1:", host::EndpointKind::Tcp, usbPort});
    // The same lock goes with requestShutdown to the hook, which is set up before the host starts,
    // and to endHostRun, which ends it.
    std::mutex lock;
    std::function<void()> requestShutdown;
    host::HostHooks hooks;
    hooks.running = bench::keepShutdownRequest(lock, requestShutdown);
    clockid_t uiClock{};
    int status = 0;
    std::thread hostThread = bench::startHostThread(options, hooks, lock, uiClock, status);
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(ready) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Peer serial(serialPort);
    Peer usb(usbPort);
    // The run is ended on this path too: destroying a std::thread that is still joinable would
    // terminate the process.
    if (!std::filesystem::exists(ready) || !serial.connected() || !usb.connected()) {
        std::fprintf(stderr, "the host did not come up with both ports\n");
        bench::endHostRun(lock, requestShutdown, hostThread, folder);
        return 1;
    }
    // The benchmarks are registered at run time because they need the connected peers. Real time
    // is used since the work is done on other threads while this one waits, which its CPU time
    // would not show.
    benchmark::RegisterBenchmark("BM_GetRoundTrip", BM_GetRoundTrip, &serial)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kGetTrips);
    benchmark::RegisterBenchmark("BM_OnePeerAlone", BM_OnePeerAlone, &serial)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    // A single iteration, as one pass already lasts kLoopSeconds and a further one would overwrite
    // the results.
    benchmark::RegisterBenchmark("BM_TwoPeersAtOnce", BM_TwoPeersAtOnce, &serial, &usb)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::endHostRun(lock, requestShutdown, hostThread, folder);

    const double aloneMs = median(results.alone.tripsMs);
    std::printf("baseline: GET/EDM_MODE round trip %.1f ms (median of %d)\n", results.getMs, kGetTrips);
    // Guards the ratio when no GET was measured. A distance of 300 ms against a GET of 15 ms
    // prints as 20.0 times.
    if (results.getMs > 0.0) {
        std::printf("one peer alone: %d distances in %.0f s, %d refused; a distance %.1f ms (median), %.1f times the "
                    "GET round trip\n",
                    results.alone.distances, kLoopSeconds, results.alone.refusals, aloneMs, aloneMs / results.getMs);
    }
    // The percentage printed sets the sum of both peers against the lone peer: 60 and 50 distances
    // against 100 give 110 %, and 0 is printed if the lone peer got none.
    const int together = results.serial.distances + results.usb.distances;
    std::printf("two peers at once: COM4: %d distances, %d refused; STM1: %d distances, %d refused; together %d, "
                "%.0f %% of one peer alone\n",
                results.serial.distances, results.serial.refusals, results.usb.distances, results.usb.refusals,
                together, results.alone.distances > 0 ? 100.0 * together / results.alone.distances : 0.0);
    return status;
}
