// A long session of random keys: the host runs in this process, headless, on a
// fresh root, while this program presses keys drawn from a fixed seed and the
// script aims the telescope at the scene's targets in turn. The resident set
// is read after the warm-up, every 5000 keys and at the end; a session whose
// memory is flat ends near where its warm-up did. The plain baseline is the
// resident set of the process before the host started.
//
// A key counts as pressed once the key thread took it. By default the next
// key follows 2 ms later, far faster than the application takes keys while a
// measurement holds it up (stopping the meter for FNC or a menu takes up to a
// few seconds), so keys typed ahead fill the key queue to its limit and the
// rest are dropped, as a keypad drops them. A longer interval gives a soak at
// a surveyor's rate (250 ms: four keys a second), where nearly every key is
// taken.
//
// The warm-up of 5000 keys is where the resident set stops rising steeply
// (about 3000 keys open the programs that the random keys reach first). After
// it the set rises only in steps, each time the keys reach a program for the
// first time: its code pages and its first allocations. Those steps are bounded
// by the code there is, so the last line splits the growth into heaps and
// stacks and pages of code and mapped files. Each report beside the resident
// set gives what the allocator has handed out and what it holds free, and the
// lines before the summary name the mappings whose anonymous pages grew most,
// so that a step is told apart as allocations, kept free memory or stacks.
//
// Arguments: the number of keys after the warm-up (default 60000), of the
// warm-up (default 5000), the interval between keys in ms (default 2) and the
// seed of the keys (default 64).
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "HostRunSupport.h"
#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "host/KeyMap.h"
#include "platform/Devices.h"

namespace {

constexpr int kQuickScreen = 2700;

struct Session {
    std::mutex mutex;
    std::condition_variable changed;
    bool mainScreen = false;
    int topDialog = 0;
    std::function<void()> requestShutdown;
};

Session session;

// The resident set of this process in kB.
long residentKb()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Presses one key, waits until the key thread took it and then the interval; false when the key
// thread did not take it within 2 s.
bool press(std::uint8_t rawKey, long intervalMs)
{
    platform::Keypad::press(rawKey);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (platform::Keypad::pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    return true;
}

// What the allocator holds in kB: handed out, and free inside its heaps (which the resident set still counts
// where the pages were touched).
struct HeapKb {
    long inUse;
    long free;
};

HeapKb heapKb()
{
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<long>((info.uordblks + info.hblkhd) / 1024), static_cast<long>(info.fordblks / 1024)};
}

// The anonymous kB of each mapping of this process, by its start address (a heap keeps its start as it grows).
std::map<std::string, long> anonymousKbByMapping()
{
    std::map<std::string, long> sizes;
    std::ifstream maps("/proc/self/smaps");
    std::string mapping;
    for (std::string line; std::getline(maps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find(':') > line.find(' ')) {
            mapping = line.substr(0, line.find('-')) + line.substr(line.find(' '));
        } else if (line.rfind("Anonymous:", 0) == 0) {
            sizes[mapping] = std::stol(line.substr(10));
        }
    }
    return sizes;
}

// The mappings whose anonymous pages grew most between the two readings.
void printAnonymousGrowth(const std::map<std::string, long>& before, const std::map<std::string, long>& after)
{
    std::vector<std::pair<long, std::string>> growth;
    for (const auto& [mapping, kb] : after) {
        const auto found = before.find(mapping);
        growth.emplace_back(kb - (found != before.end() ? found->second : 0), mapping);
    }
    std::sort(growth.rbegin(), growth.rend());
    for (std::size_t index = 0; index < growth.size() && index < 5 && growth[index].first > 0; ++index) {
        std::printf("soak: anonymous +%ld kB in %s\n", growth[index].first, growth[index].second.c_str());
    }
}

constexpr long kKeysBetweenReports = 5000;

// Presses count keys drawn from the generator, printing the resident set every 5000 keys of the
// session (counted from first); the number pressed.
long pressRandomKeys(long count, long first, long intervalMs, std::mt19937& generator,
                     const std::vector<std::uint8_t>& keys)
{
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    for (long pressed = 0; pressed < count; ++pressed) {
        if (!press(keys[pick(generator)], intervalMs)) {
            return pressed;
        }
        if ((first + pressed + 1) % kKeysBetweenReports == 0) {
            const HeapKb heap = heapKb();
            std::printf("soak: after %ld keys %ld kB (allocated %ld kB, free in the heaps %ld kB)\n",
                        first + pressed + 1, residentKb(), heap.inUse, heap.free);
            std::fflush(stdout);
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    const long keys = argc > 1 ? std::atol(argv[1]) : 60000;
    const long warmUpKeys = argc > 2 ? std::atol(argv[2]) : 5000;
    const long intervalMs = argc > 3 ? std::max(0L, std::atol(argv[3])) : 2;
    const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 64;
    char pattern[] = "/tmp/station-soak-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path script = folder / "aims.script";
    {
        // The aims go on while the keys are pressed, one target every half second. The script is held
        // in memory for the whole run, so it covers the keys at 10 ms each beyond their interval and
        // no more.
        const long rounds = std::max(100L, (keys + warmUpKeys) * (intervalMs + 10) / 500);
        std::ofstream out(script);
        out << bench::kFreshRootToQuickScreen;
        for (long round = 0; round < rounds; ++round) {
            out << "aim P" << 1 + round % 9 << "\nwait 500\n";
        }
    }
    const long baselineKb = residentKb();

    const host::HostOptions options = bench::headlessRun(folder, script);
    host::HostHooks hooks;
    hooks.frameFlushed = [](int topDialog) {
        {
            std::lock_guard<std::mutex> guard(session.mutex);
            session.topDialog = topDialog;
            session.mainScreen = session.mainScreen || topDialog == kQuickScreen;
        }
        session.changed.notify_all();
    };
    hooks.running = [](std::function<void()> requestShutdown) {
        std::lock_guard<std::mutex> guard(session.mutex);
        session.requestShutdown = std::move(requestShutdown);
    };
    std::thread hostThread([&] { host::runHost(options, hooks); });
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(session.mutex);
        started = session.changed.wait_for(lock, std::chrono::seconds(120), [] { return session.mainScreen; });
    }

    int status = 0;
    if (!started) {
        std::fprintf(stderr, "the main screen was never drawn\n");
        status = 1;
    } else {
        std::vector<std::uint8_t> rawKeys;
        for (const host::InstrumentKey& key : host::instrumentKeys()) {
            rawKeys.push_back(key.rawCode);
        }
        std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
        const auto begin = std::chrono::steady_clock::now();
        const long warmedUp = pressRandomKeys(warmUpKeys, 0, intervalMs, generator, rawKeys);
        const long warmUpKb = residentKb();
        const long warmUpAnonKb = bench::statusKb("RssAnon:");
        const long warmUpFileKb = bench::statusKb("RssFile:");
        const auto warmUpMappings = anonymousKbByMapping();
        const long pressed =
            warmedUp == warmUpKeys ? pressRandomKeys(keys, warmUpKeys, intervalMs, generator, rawKeys) : 0;
        const long endKb = residentKb();
        const long endAnonKb = bench::statusKb("RssAnon:");
        const long endFileKb = bench::statusKb("RssFile:");
        printAnonymousGrowth(warmUpMappings, anonymousKbByMapping());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (warmedUp != warmUpKeys || pressed != keys) {
            std::fprintf(stderr, "the key thread stopped taking keys after %ld keys\n", warmedUp + pressed);
            status = 1;
        }
        std::printf("soak: seed %lu\n", seed);
        std::printf("soak: %ld keys after %ld of warm-up, %ld ms apart, in %.0f s; resident set before the host "
                    "%ld kB, after the warm-up %ld kB, at the end %ld kB (%+ld kB, end/warm-up %.3f), peak %ld kB\n",
                    pressed, warmedUp, intervalMs, seconds, baselineKb, warmUpKb, endKb, endKb - warmUpKb,
                    static_cast<double>(endKb) / static_cast<double>(warmUpKb), bench::statusKb("VmHWM:"));
        std::printf("soak: heaps and stacks %ld kB after the warm-up, %ld kB at the end (%+ld kB); code and mapped "
                    "files %ld kB, %ld kB (%+ld kB)\n",
                    warmUpAnonKb, endAnonKb, endAnonKb - warmUpAnonKb, warmUpFileKb, endFileKb,
                    endFileKb - warmUpFileKb);
    }

    bench::endHostRun(session.mutex, session.requestShutdown, hostThread, folder);
    return status;
}
