/*
 * Samples the threads of the running process with SIGPROF, or counts its platform calls, and
 * prints a report when the profile stops. KernelProfiler writes text commands into a FIFO;
 * ProfilerService reads them on a thread of its own and drives one Session at a time. In a
 * sampling session another thread signals the rest, onSample fills a cell of the shared ring, and
 * drain moves the cells into the session's counts. PlatformCall supplies the thread's wait site
 * and the family totals. The ring and the handler have to exist before a session starts, which
 * handle ensures through installHandler.
 */
#include "platform/Profiler.h"

#include <cxxabi.h>
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Debug.h"
#include "platform/EventLog.h"
#include "platform/FileSystem.h"

namespace platform {

namespace {

constexpr const char* kCategory = "Profiler";
constexpr const char* kControlName = "profiler.ctl";
// The sampler looks for new and ended threads this often.
constexpr std::uint64_t kThreadListRefreshNs = 50'000'000;
// How many functions the report lists.
constexpr std::size_t kReportedFunctions = 20;
// The ring is drained after each round, so it has to absorb only a backlog: with 100 threads
// sampled per round, 65536 cells last about 655 rounds.
constexpr std::size_t kRingCells = 1u << 16;
// A sampler asleep for a long interval looks for a stop this often.
constexpr std::uint64_t kStopCheckNs = 20'000'000;

// Indexed by the value of CallFamily, so the order must follow the enum: Serial is 2 and finds
// "serial".
const char* const kFamilyNames[kCallFamilies] = {"wait", "sleep", "serial", "file", "registry", "device"};

// For durations and due times: setting the wall clock does not disturb it.
std::uint64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// Wall-clock time for the stamp of a sample. The signal handler calls this, so it must stay free
// of locks and allocation.
std::uint64_t epochUs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

// ---- platform calls ----

std::atomic<bool> countingCalls{false};
// Threads add to both members without a lock. The two additions are separate, so a reader can
// catch one without the other.
struct FamilyTotal {
    std::atomic<std::uint64_t> calls{0};
    std::atomic<std::uint64_t> ns{0};
};
FamilyTotal familyTotals[kCallFamilies];

// Read by the signal handler of the same thread: static TLS, so that reaching
// it never allocates. The depth keeps nested platform calls from counting twice.
__thread const void* threadWaitSite __attribute__((tls_model("initial-exec"))) = nullptr;
__thread int threadCallDepth __attribute__((tls_model("initial-exec"))) = 0;

// ---- samples ----

// A bounded queue of many writers (the signal handlers) and one reader (the
// sampler): each cell's sequence says whether it is free or filled.
struct SampleCell {
    // For position p the cell is free when this is p and filled when it is p + 1; the reader then
    // sets p + 65536 for the next lap. Cell 3 thus goes 3, 4, 65539.
    std::atomic<std::uint64_t> sequence;
    std::uint64_t timeUs;
    std::uintptr_t address;
    std::uint32_t thread;
};

struct SampleRing {
    SampleRing()
    {
        for (std::size_t i = 0; i < kRingCells; ++i) {
            cells[i].sequence.store(i, std::memory_order_relaxed);
        }
    }
    SampleCell cells[kRingCells];
    std::atomic<std::uint64_t> head{0};
    // Not atomic, because one thread at a time drains: the sampler while it runs, otherwise the
    // thread that starts or stops the session.
    std::uint64_t tail = 0; // the sampler's
    std::atomic<std::uint64_t> dropped{0};
};

// An atomic built on a lock could deadlock if the signal hit a thread that was holding that lock.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the signal handler needs lock-free atomics");

// Set once, never freed: a handler may still run after a profile ended.
std::atomic<SampleRing*> sampleRing{nullptr};
std::atomic<bool> sampling{false};
std::atomic<bool> waitSamplesOnly{false};

// Takes the program counter from the register state saved by the signal. On an architecture
// without a branch here it gives 0, which describe reports as "?".
std::uintptr_t interruptedAddress(void* context)
{
    const auto* state = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(state->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(state->uc_mcontext.pc);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(state->uc_mcontext.gregs[REG_EIP]);
#else
    (void)state;
    return 0;
#endif
}

// Async-signal-safe: atomics, clock_gettime and gettid only.
void onSample(int, siginfo_t*, void* context)
{
    // The signal can land between a failed call and the code that reads its errno, so the value is
    // put back at the end.
    const int savedErrno = errno;
    SampleRing* ring = sampleRing.load(std::memory_order_acquire);
    // A signal sent just before the end of a profile may be delivered after it; it then finds
    // sampling off and records nothing.
    if (ring != nullptr && sampling.load(std::memory_order_relaxed)) {
        const void* site = threadWaitSite;
        // Keeps the compiler from moving the read of the wait site across this point. PlatformCall
        // has the matching fences around its writes in the same thread.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        const bool waitsOnly = waitSamplesOnly.load(std::memory_order_relaxed);
        // When only waits are wanted, a thread outside a marked wait leaves no sample at all.
        if (!waitsOnly || site != nullptr) {
            // A wait site is a return address: one byte back lies inside the call.
            const std::uintptr_t address =
                waitsOnly ? reinterpret_cast<std::uintptr_t>(site) - 1 : interruptedAddress(context);
            std::uint64_t position = ring->head.load(std::memory_order_relaxed);
            for (;;) {
                SampleCell& cell = ring->cells[position % kRingCells];
                const std::uint64_t sequence = cell.sequence.load(std::memory_order_acquire);
                if (sequence == position) {
                    // Winning the exchange reserves the cell for this handler. Losing it loads the
                    // current head into position, and the loop tries again with that.
                    if (ring->head.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                        cell.timeUs = epochUs();
                        cell.address = address;
                        cell.thread = static_cast<std::uint32_t>(::syscall(SYS_gettid));
                        // Stored last and with release order: once drain sees position + 1, the
                        // three fields above are complete.
                        cell.sequence.store(position + 1, std::memory_order_release);
                        break;
                    }
                } else if (sequence < position) {
                    // At position 65539, cell 3 still reads 4 until drain has freed it. The sample
                    // is given up and counted, because a handler must not wait for the sampler.
                    ring->dropped.fetch_add(1, std::memory_order_relaxed); // full
                    break;
                } else {
                    // Another handler has already taken this position, so the attempt restarts
                    // from the newer head.
                    position = ring->head.load(std::memory_order_relaxed);
                }
            }
        }
    }
    errno = savedErrno;
}

bool installHandler()
{
    // Both statics last for the whole process: later profiles reuse the handler and get the result
    // of the first attempt, even if it failed.
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        // The ring is published before the signal action is set, so the handler has somewhere to
        // write from its first run.
        if (sampleRing.load() == nullptr) {
            sampleRing.store(new SampleRing(), std::memory_order_release);
        }
        struct sigaction action {};
        action.sa_sigaction = onSample;
        // SA_SIGINFO passes the register context that interruptedAddress needs. SA_RESTART resumes
        // many interrupted system calls, but poll and the sleeps still return early, so the loops
        // here cope with that.
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGPROF, &action, nullptr) == 0;
    });
    return installed;
}

std::vector<pid_t> threadsOfThisProcess()
{
    std::vector<pid_t> threads;
    DIR* folder = ::opendir("/proc/self/task");
    if (folder == nullptr) {
        return threads;
    }
    while (dirent* entry = ::readdir(folder)) {
        // The entries "." and ".." convert to 0 and are skipped.
        const long id = std::strtol(entry->d_name, nullptr, 10);
        if (id > 0) {
            threads.push_back(static_cast<pid_t>(id));
        }
    }
    ::closedir(folder);
    return threads;
}

std::string demangled(const char* symbol)
{
    // A name that is not a mangled C++ one, such as a plain C function, gives a non-zero status
    // and is returned unchanged. The buffer comes from malloc, hence the free, which accepts null.
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : symbol;
    std::free(readable);
    return name;
}

// The functions of a module from its full symbol table: the libraries export
// only their facades, so the dynamic symbols name few of their functions.
struct FunctionSymbol {
    // Relative to the load address for a relocatable module, a plain address when
    // ModuleSymbols::absolute is set.
    std::uint64_t start;
    std::uint64_t size;
    std::string name;
};

struct ModuleSymbols {
    bool absolute = false; // a program not built to be relocated: its symbols hold addresses
    std::vector<FunctionSymbol> functions; // by start
};

// Maps the file, copies the function names out and unmaps it, so the result does not depend on the
// mapping. A file that cannot be read, or has no full symbol table, gives an empty list, and
// describe falls back to the dynamic symbols.
ModuleSymbols readModuleSymbols(const char* path)
{
    ModuleSymbols symbols;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // The size test comes before any access to the header, which would otherwise reach past the
    // end of a short file.
    if (fd < 0 || ::fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(sizeof(Elf64_Ehdr))) {
        if (fd >= 0) {
            ::close(fd);
        }
        return symbols;
    }
    const auto bytes = static_cast<std::size_t>(status.st_size);
    void* mapping = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED) {
        return symbols;
    }
    const auto* file = static_cast<const std::uint8_t*>(mapping);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file);
    // Every offset and count from the file is checked against its size before use.
    const auto inside = [bytes](std::uint64_t offset, std::uint64_t length) {
        // Written as a subtraction so that no sum can overflow. With 1000 bytes, offset 900 and
        // length 200 fail because 200 is more than the remaining 100.
        return offset <= bytes && length <= bytes - offset;
    };
    // The structures are laid straight over the file, so only the 64-bit ELF class with the
    // expected section header size is accepted.
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 && header->e_ident[EI_CLASS] == ELFCLASS64 &&
        header->e_shentsize == sizeof(Elf64_Shdr) &&
        inside(header->e_shoff, static_cast<std::uint64_t>(header->e_shnum) * sizeof(Elf64_Shdr))) {
        symbols.absolute = header->e_type == ET_EXEC;
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file + header->e_shoff);
        for (std::size_t i = 0; i < header->e_shnum; ++i) {
            const Elf64_Shdr& table = sections[i];
            // The sh_link of a symbol table is the index of the section that holds its names, so
            // it is checked before it is used as an index.
            if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum ||
                !inside(table.sh_offset, table.sh_size)) {
                continue;
            }
            const Elf64_Shdr& names = sections[table.sh_link];
            if (!inside(names.sh_offset, names.sh_size)) {
                continue;
            }
            const auto* entries = reinterpret_cast<const Elf64_Sym*>(file + table.sh_offset);
            const char* text = reinterpret_cast<const char*>(file + names.sh_offset);
            for (std::size_t j = 0; j < table.sh_size / sizeof(Elf64_Sym); ++j) {
                const Elf64_Sym& entry = entries[j];
                // Keeps functions defined in this module: an imported one has the value 0. The
                // name offset must also lie within the string table.
                if (ELF64_ST_TYPE(entry.st_info) != STT_FUNC || entry.st_value == 0 || entry.st_name >= names.sh_size) {
                    continue;
                }
                // The name may run to the end of the table without a terminator, so its length is
                // limited to what is left there.
                const char* name = text + entry.st_name;
                symbols.functions.push_back(
                    {entry.st_value, entry.st_size, std::string(name, strnlen(name, names.sh_size - entry.st_name))});
            }
        }
    }
    ::munmap(mapping, bytes);
    // findFunction searches by halves and relies on this order.
    std::sort(symbols.functions.begin(), symbols.functions.end(),
              [](const FunctionSymbol& a, const FunctionSymbol& b) { return a.start < b.start; });
    return symbols;
}

// The name of the function that holds the address, or none.
const FunctionSymbol* findFunction(const ModuleSymbols& symbols, std::uint64_t address)
{
    // Finds the first function that starts after the address; the one before it is the candidate.
    // With starts 0x100 and 0x200, address 0x180 yields the one at 0x100, but if its size is 0x40
    // it ends at 0x140 and the result is none.
    auto after = std::upper_bound(symbols.functions.begin(), symbols.functions.end(), address,
                                  [](std::uint64_t value, const FunctionSymbol& symbol) { return value < symbol.start; });
    if (after == symbols.functions.begin()) {
        return nullptr;
    }
    const FunctionSymbol& candidate = *(after - 1);
    // A symbol of size 0 counts as one byte long and so matches only its own start. The pointer
    // leads into symbols and is valid as long as that list is unchanged.
    return address < candidate.start + std::max<std::uint64_t>(candidate.size, 1) ? &candidate : nullptr;
}

// The module and the function of a code address (the report's, outside the signal handler).
std::pair<std::string, std::string> describe(std::uintptr_t address,
                                             std::map<std::string, ModuleSymbols>& symbolsByModule)
{
    Dl_info info{};
    // An address of 0, or one outside the loaded modules, is reported as unknown.
    if (address == 0 || ::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr) {
        return {"?", "?"};
    }
    // An empty file name is taken for the program itself, whose symbols are then read through its
    // /proc link.
    const std::string path = info.dli_fname[0] != '\0' ? info.dli_fname : "/proc/self/exe";
    std::string module = info.dli_fname[0] != '\0' ? path : std::string("(program)");
    const std::size_t slash = module.rfind('/');
    if (slash != std::string::npos) {
        module.erase(0, slash + 1);
    }
    // Each module file is read once per report. An empty result is kept as well, so a failed read
    // is not repeated for every address.
    auto known = symbolsByModule.find(path);
    if (known == symbolsByModule.end()) {
        known = symbolsByModule.emplace(path, readModuleSymbols(path.c_str())).first;
    }
    const std::uint64_t offset = address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The full symbol table is asked first, then the nearest dynamic symbol from dladdr; if both
    // have nothing, the name is the module and offset, such as "libx.so+0x1234".
    if (const FunctionSymbol* function = findFunction(known->second, known->second.absolute ? address : offset)) {
        return {module, demangled(function->name.c_str())};
    }
    if (info.dli_sname != nullptr) {
        return {module, demangled(info.dli_sname)};
    }
    char where[32];
    std::snprintf(where, sizeof where, "+0x%llx", static_cast<unsigned long long>(offset));
    return {module, module + where};
}

// One run of the profiler, from start to stop.
class Session {
public:
    Session(std::uint32_t intervalUs, std::uint32_t options) : intervalUs_(intervalUs), options_(options) {}

    void start()
    {
        startNs_ = monotonicNs();
        // Counting needs no sampler thread. The totals are cleared before the flag goes up, so
        // that calls counted from then on are not wiped out.
        if (options_ == KernelProfiler::kPlatformCalls) {
            for (FamilyTotal& total : familyTotals) {
                total.calls = 0;
                total.ns = 0;
            }
            countingCalls = true;
            return;
        }
        if (options_ == KernelProfiler::kEventLog) {
            eventLog_ = EventLog::open(true);
            // A missing event log does not end the profile: drain tests the pointer before each
            // append.
            if (!eventLog_) {
                Debug::print(kCategory, "the event log below the root cannot be opened; samples go to the report only");
            }
        }
        // Samples a late handler left behind after the last profile are not this one's.
        drain(false);
        sampleRing.load()->dropped = 0;
        // The mode is set before sampling is switched on and before the thread sends its first
        // signal, so no sample is taken under the mode of the last profile.
        waitSamplesOnly = options_ == KernelProfiler::kWaitSamples;
        sampling = true;
        stopping_ = false;
        thread_ = std::thread([this] { sample(); });
    }

    void stop()
    {
        // Taken before the join, so that waiting for the sampler does not lengthen the measured
        // time.
        const std::uint64_t endNs = monotonicNs();
        if (options_ == KernelProfiler::kPlatformCalls) {
            countingCalls = false;
            reportCalls(endNs);
            return;
        }
        // The order matters: the join leaves this thread as the only reader of the ring, and only
        // then may it drain. That last drain picks up samples whose handlers ran after the
        // sampler's own last drain.
        stopping_ = true;
        thread_.join();
        sampling = false;
        drain();
        reportSamples(endNs);
    }

private:
    void sample()
    {
        const pid_t process = ::getpid();
        const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
        const std::uint64_t intervalNs = static_cast<std::uint64_t>(intervalUs_) * 1000u;
        std::vector<pid_t> threads;
        // Starting from 0 makes the list look out of date, so the first round reads it.
        std::uint64_t listedAt = 0;
        std::uint64_t next = monotonicNs();
        while (!stopping_.load()) {
            // Due times advance by the interval rather than from the end of the work, so the cost
            // of a round does not add up as drift.
            next += intervalNs;
            if (!sleepUntil(next)) {
                break;
            }
            const std::uint64_t now = monotonicNs();
            // With a 1 ms interval and a round due at 10 ms, waking at 10.5 ms changes nothing;
            // waking at 13 ms moves the schedule, and the next round is due at 14 ms.
            if (now > next + intervalNs) {
                next = now; // behind: the real interval shows it, the rounds do not pile up
            }
            if (now - listedAt >= kThreadListRefreshNs) {
                threads = threadsOfThisProcess();
                listedAt = now;
                // The largest number seen at one time, less one for the sampler itself, which is
                // in the list too.
                threadsSeen_ = std::max(threadsSeen_, threads.empty() ? 0 : threads.size() - 1);
            }
            // A thread may have ended since it was listed; its signal then fails, and the result
            // is ignored. Passing the process id keeps a reused thread id in another process from
            // being hit.
            for (const pid_t thread : threads) {
                if (thread != self) {
                    ::syscall(SYS_tgkill, process, thread, SIGPROF);
                }
            }
            ++rounds_;
            drain();
        }
    }

    // Sleeps to the due time in slices, so that a long interval does not hold up stop; false when stopped.
    bool sleepUntil(std::uint64_t dueNs)
    {
        for (;;) {
            if (stopping_.load()) {
                return false;
            }
            const std::uint64_t now = monotonicNs();
            if (now >= dueNs) {
                return true;
            }
            // A due time 50 ms away gives sleeps of 20, 20 and 10 ms. The end is an absolute time,
            // so a sleep cut short by a signal just goes round the loop again.
            const std::uint64_t until = std::min(dueNs, now + kStopCheckNs);
            const timespec due{static_cast<time_t>(until / 1'000'000'000u), static_cast<long>(until % 1'000'000'000u)};
            ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        }
    }

    // Takes the samples out of the ring (the sampler thread, or start and stop
    // while it does not run); kept ones are counted and logged.
    void drain(bool keep = true)
    {
        // Not null here, because handle creates a session only after installHandler has succeeded.
        SampleRing* ring = sampleRing.load();
        for (;;) {
            SampleCell& cell = ring->cells[ring->tail % kRingCells];
            // Stops at an empty cell, but also at one that a handler has reserved and not yet
            // finished; that one is taken by a later drain.
            if (cell.sequence.load(std::memory_order_acquire) != ring->tail + 1) {
                return;
            }
            if (keep) {
                ++counts_[cell.address];
                ++samples_;
                if (eventLog_) {
                    eventLog_->append({cell.timeUs, cell.address, cell.thread, kProfileSample});
                }
            }
            // Frees the cell for the next lap, after its fields have been read: cell 3 at tail 3
            // gets 65539. Storing it earlier would let a handler overwrite a sample still being
            // read.
            cell.sequence.store(ring->tail + kRingCells, std::memory_order_release);
            ++ring->tail;
        }
    }

    void reportSamples(std::uint64_t endNs)
    {
        const double seconds = static_cast<double>(endNs - startNs_) / 1e9;
        // The interval achieved, from time over rounds: 2 s with 1900 rounds gives about 1053 us
        // against 1000 asked. With no round it is shown as 0.
        const double realIntervalUs =
            rounds_ > 0 ? static_cast<double>(endNs - startNs_) / 1000.0 / static_cast<double>(rounds_) : 0.0;
        Debug::print(kCategory, "report: %llu samples of %zu threads in %.3f s, interval %.0f us (asked %u us), options %u",
                     static_cast<unsigned long long>(samples_), threadsSeen_, seconds, realIntervalUs, intervalUs_,
                     options_);
        const std::uint64_t dropped = sampleRing.load()->dropped.load();
        if (dropped > 0) {
            Debug::print(kCategory, "  %llu samples dropped: the sampler fell behind",
                         static_cast<unsigned long long>(dropped));
        }
        // Many addresses fall into the same function, so their counts are added up under the pair
        // of module and function name.
        std::map<std::pair<std::string, std::string>, std::uint64_t> functions;
        std::map<std::string, ModuleSymbols> symbolsByModule;
        for (const auto& [address, count] : counts_) {
            functions[describe(address, symbolsByModule)] += count;
        }
        const auto share = [this](std::uint64_t count) {
            // The lower bound of 1 avoids dividing zero by zero in a profile without samples.
            return 100.0 * static_cast<double>(count) / static_cast<double>(std::max<std::uint64_t>(samples_, 1));
        };
        // Each module with its busiest function: the code of a library shows even
        // when threads waiting in the C library take most of the samples.
        struct Module {
            std::uint64_t samples = 0;
            std::uint64_t topSamples = 0;
            std::string topFunction;
        };
        std::map<std::string, Module> modules;
        for (const auto& [function, count] : functions) {
            Module& module = modules[function.first];
            module.samples += count;
            // On a tie the function that comes first by name stays, since the map is walked in
            // that order.
            if (count > module.topSamples) {
                module.topSamples = count;
                module.topFunction = function.second;
            }
        }
        // A map is ordered by its key, so it is copied into a vector to be sorted by count.
        std::vector<std::pair<std::string, Module>> byModule(modules.begin(), modules.end());
        std::sort(byModule.begin(), byModule.end(),
                  [](const auto& a, const auto& b) { return a.second.samples > b.second.samples; });
        Debug::print(kCategory, "  modules (share, samples, module, its busiest function and share):");
        for (const auto& [name, module] : byModule) {
            Debug::print(kCategory, "  %5.1f%% %8llu  %s  %s %.1f%%", share(module.samples),
                         static_cast<unsigned long long>(module.samples), name.c_str(), module.topFunction.c_str(),
                         share(module.topSamples));
        }
        std::vector<std::pair<std::uint64_t, std::pair<std::string, std::string>>> ranked;
        for (const auto& [function, count] : functions) {
            ranked.push_back({count, function});
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Cut only after sorting, so that the busiest functions are the ones that stay.
        if (ranked.size() > kReportedFunctions) {
            ranked.resize(kReportedFunctions);
        }
        Debug::print(kCategory, "  top functions (share, samples, module, function):");
        for (const auto& [count, function] : ranked) {
            Debug::print(kCategory, "  %5.1f%% %8llu  %s  %s", share(count), static_cast<unsigned long long>(count),
                         function.first.c_str(), function.second.c_str());
        }
        Debug::print(kCategory, "report end");
    }

    void reportCalls(std::uint64_t endNs)
    {
        Debug::print(kCategory, "report: platform calls in %.3f s, options %u",
                     static_cast<double>(endNs - startNs_) / 1e9, options_);
        for (std::size_t family = 0; family < kCallFamilies; ++family) {
            // PlatformCall adds its figures when the call ends, so a call still in progress at the
            // stop is not in these numbers.
            const std::uint64_t calls = familyTotals[family].calls.load();
            const std::uint64_t ns = familyTotals[family].ns.load();
            Debug::print(kCategory, "  %-8s %10llu calls %12.3f ms %10.1f us each", kFamilyNames[family],
                         static_cast<unsigned long long>(calls), static_cast<double>(ns) / 1e6,
                         calls > 0 ? static_cast<double>(ns) / 1e3 / static_cast<double>(calls) : 0.0);
        }
        Debug::print(kCategory, "report end");
    }

    const std::uint32_t intervalUs_;
    const std::uint32_t options_;
    std::uint64_t startNs_ = 0;
    // Set by the thread that stops the session and polled by the sampler, hence atomic.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::unique_ptr<EventLog> eventLog_;
    // The sampler's until it ended, then stop's.
    std::unordered_map<std::uintptr_t, std::uint64_t> counts_;
    // Equals the sum of counts_, and is the base for the shares in the report.
    std::uint64_t samples_ = 0;
    std::uint64_t rounds_ = 0;
    std::size_t threadsSeen_ = 0;
};

// Both sides build the path from the root, so a command reaches only a service with the same root.
std::filesystem::path controlPath() { return FileSystem::root() / kControlName; }

bool sendCommand(const std::string& command)
{
    const std::filesystem::path path = controlPath();
    // Without a reader the FIFO does not open for writing: no instrument of this root runs.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Debug::print(kCategory, "no instrument serves %s: nothing to %s", path.c_str(),
                     command.compare(0, 5, "start") == 0 ? "start" : "stop");
        return false;
    }
    // A command this short goes into the FIFO in one piece, so commands from two programs do not
    // mix.
    const bool sent = ::write(fd, command.data(), command.size()) == static_cast<ssize_t>(command.size());
    ::close(fd);
    return sent;
}

} // namespace

PlatformCall::PlatformCall(CallFamily family, const void* waitSite) noexcept : family_(family)
{
    // Only the outermost call of a thread goes on. A nested one leaves startNs_ at 0 and
    // marksWait_ false, so its destructor does no more than lower the depth.
    if (threadCallDepth++ != 0) {
        return;
    }
    if (waitSite != nullptr) {
        threadWaitSite = waitSite;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        marksWait_ = true;
    }
    // Decided once at the beginning: a call that began before counting was switched on stays
    // untimed to its end.
    if (countingCalls.load(std::memory_order_relaxed)) {
        startNs_ = monotonicNs();
    }
}

PlatformCall::~PlatformCall()
{
    // Lowered for nested calls too, to balance the constructor; otherwise later calls of the
    // thread would all look nested.
    --threadCallDepth;
    if (marksWait_) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        threadWaitSite = nullptr;
    }
    // Tests the start time and not countingCalls, so a call timed from its start is still added if
    // counting has stopped meanwhile.
    if (startNs_ != 0) {
        FamilyTotal& total = familyTotals[static_cast<std::size_t>(family_)];
        total.calls.fetch_add(1, std::memory_order_relaxed);
        total.ns.fetch_add(monotonicNs() - startNs_, std::memory_order_relaxed);
    }
}

bool KernelProfiler::start(std::uint32_t intervalUs, std::uint32_t options)
{
    // Gives for example "start 1000 4" and a line end, which serve needs to recognise a complete
    // command. True means that the command was written, not that a profile began; a refusal shows
    // only in the debug log of the instrument.
    return sendCommand("start " + std::to_string(intervalUs) + " " + std::to_string(options) + "\n");
}

bool KernelProfiler::stop() { return sendCommand("stop\n"); }

// The session belongs to the serving thread; the destructor of the service touches it only after
// joining that thread.
struct ProfilerService::State {
    int control = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::unique_ptr<Session> session;

    void serve()
    {
        std::string pending;
        for (;;) {
            // Waits without a time limit on the commands and on the wake pipe, whose only use is
            // to end this loop.
            pollfd waiting[2] = {{control, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(waiting, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            // Tested before the commands, so a shutdown does not first work through what is left
            // in the FIFO.
            if ((waiting[1].revents & POLLIN) != 0) {
                return;
            }
            char buffer[256];
            const ssize_t count = ::read(control, buffer, sizeof buffer);
            // The FIFO is non-blocking: a read that finds nothing returns at once, and the loop
            // goes back to poll.
            if (count <= 0) {
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            std::size_t end;
            // One read may bring several commands or part of one. "sto" stays in pending until "p"
            // and the line end arrive.
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string command = pending.substr(0, end);
                pending.erase(0, end + 1);
                handle(command);
            }
            if (pending.size() > sizeof buffer) {
                pending.clear(); // no command is that long
            }
        }
    }

    void handle(const std::string& command)
    {
        unsigned intervalUs = 0;
        unsigned options = 0;
        if (std::sscanf(command.c_str(), "start %u %u", &intervalUs, &options) == 2) {
            if (session) {
                Debug::print(kCategory, "already running: the start is ignored");
                return;
            }
            // An interval of 0 would leave the sampler no time to sleep between rounds. The test
            // holds for every option, so counting calls needs a non-zero interval as well.
            if (intervalUs == 0 || !installHandler()) {
                Debug::print(kCategory, "cannot sample at %u us", intervalUs);
                return;
            }
            session = std::make_unique<Session>(intervalUs, options);
            session->start();
            // Said once it runs, so that whoever waits for the line sees everything after it profiled.
            Debug::print(kCategory, "started: interval %u us, options %u", intervalUs, options);
        } else if (command == "stop") {
            finish();
        } else {
            Debug::print(kCategory, "unknown command on the control point");
        }
    }

    void finish()
    {
        if (!session) {
            Debug::print(kCategory, "not running: nothing to stop");
            return;
        }
        // The stop joins the sampler, which must happen before the session is destroyed:
        // destroying a thread object that is still joinable ends the program. The reset then lets
        // the next start through.
        session->stop();
        session.reset();
    }
};

ProfilerService::ProfilerService() : state_(std::make_unique<State>())
{
    const std::filesystem::path path = controlPath();
    struct stat status {};
    // Something other than a FIFO at this path is removed to make room. lstat looks at a symbolic
    // link itself, not at its target.
    if (::lstat(path.c_str(), &status) == 0 && !S_ISFIFO(status.st_mode)) {
        ::unlink(path.c_str());
    }
    // A FIFO left from an earlier run is used again. Mode 0600 limits a new one to its owner.
    if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
        Debug::print(kCategory, "cannot make the control point %s", path.c_str());
        return;
    }
    // Open for reading and writing, so that the FIFO never reads as ended between two programs.
    state_->control = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // On failure no thread is started, so serving returns false; the destructor closes whatever
    // was opened.
    if (state_->control < 0 || ::pipe2(state_->wake, O_CLOEXEC) != 0) {
        Debug::print(kCategory, "cannot open the control point %s", path.c_str());
        return;
    }
    // The thread holds a plain pointer to the state, valid because the destructor joins the thread
    // before state_ is released.
    state_->thread = std::thread([state = state_.get()] { state->serve(); });
}

ProfilerService::~ProfilerService()
{
    // The wake byte ends serve, and only after the join is the session touched from this thread. A
    // profile still running is stopped here and so prints its report.
    if (state_->thread.joinable()) {
        const char stop = 1;
        (void)::write(state_->wake[1], &stop, 1);
        state_->thread.join();
        if (state_->session) {
            state_->finish();
        }
    }
    // With the FIFO gone, a later sendCommand fails at its open and reports that no instrument
    // serves the path.
    if (state_->control >= 0) {
        ::close(state_->control);
        ::unlink(controlPath().c_str());
    }
    for (int fd : state_->wake) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// True once the constructor has started the serving thread.
bool ProfilerService::serving() const { return state_->thread.joinable(); }

} // namespace platform
