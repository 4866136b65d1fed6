// Listing a folder of 100, 10 000 and 20 000 files on the stick into the file
// manager's list (sorted, and the two entries of its first page as the dialog
// shows them after a listing) against a plain directory walk over the same folder that
// only collects names, sizes and times. Prints both rates and their ratio at
// each size, and the memory that a listing takes at its peak, beside the
// plain walk's: the bytes allocated at the peak above what was allocated
// before it (operator new counted by this program), and the peak resident
// set above the resident set before the listing.
//
// Under valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_filemanager
// in a folder where callgrind may write its files: each listing and each walk
// is counted on its own (the counts zeroed before and dumped after), and the
// program prints the instructions of each, their ratio, and how much a listed
// file costs at each size against the smallest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/RateReporter.h"
#include "transfer/FileManagerMainDlgC.h"

// --- Allocated bytes, counted through operator new --------------------------

namespace {
std::atomic<long long> allocatedBytes{0};
std::atomic<long long> peakBytes{0};

void* allocate(std::size_t size)
{
    // The size is kept before the block, so that delete knows what it frees.
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const long long now = allocatedBytes += static_cast<long long>(size);
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* pointer)
{
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    allocatedBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }

namespace {

using bench::check;

constexpr int kSizes[] = {100, 10000, 20000};

// The stick's root and the date order; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    wchar_t* getRemovableMemoryPath() override
    {
        static wchar_t path[] = L"\\Hard Disk";
        return path;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
};

// The browse dialog listing a folder without being opened, and the entries of its first page.
class ListingDialog : public FileManagerExploreDlgC {
public:
    void list(const wchar_t* folder)
    {
        setSearchPattern(folder);
        readFolder();
        FolderEntryT row;
        for (std::uint16_t index = 0; index < 2; ++index) {
            check(location()->getEntry(index, row), "the first page's entries");
            benchmark::DoNotOptimize(row.date);
        }
    }
};

std::filesystem::path benchRoot() { return bench::rootFor("filemanager"); }
std::string folderName(int size) { return "F" + std::to_string(size); }
std::filesystem::path listedFolder(int size) { return benchRoot() / "Hard Disk" / folderName(size); }
std::wstring instrumentFolder(int size)
{
    const std::string name = folderName(size);
    return L"\\Hard Disk\\" + std::wstring(name.begin(), name.end());
}

void fillFolders()
{
    std::filesystem::remove_all(benchRoot());
    for (const int size : kSizes) {
        std::filesystem::create_directories(listedFolder(size));
        for (int index = 0; index < size; ++index) {
            char name[32];
            // Not in name order, so that the sort has work to do.
            std::snprintf(name, sizeof name, "J%05d.VSF", (index * 7919) % size);
            std::ofstream(listedFolder(size) / name) << "*110001+000" << index << "\r\n";
        }
    }
}

struct PlainEntry {
    std::string name;
    std::uintmax_t size;
    std::filesystem::file_time_type written;
};

std::size_t plainWalk(int size)
{
    std::vector<PlainEntry> entries;
    for (const auto& found : std::filesystem::directory_iterator(listedFolder(size))) {
        entries.push_back({found.path().filename().string(), found.file_size(), found.last_write_time()});
    }
    benchmark::DoNotOptimize(entries.data());
    return entries.size();
}

// The parent entry and every file.
void listFolder(ListingDialog& dialog, int size)
{
    dialog.list(instrumentFolder(size).c_str());
    check(FileLocationC::getInstance(1)->getEntryCount() == size + 1, "file manager listing");
}

long long residentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atoll(line.c_str() + std::char_traits<char>::length(field));
        }
    }
    return -1;
}

struct MemoryT {
    long long peakAllocated = 0; // bytes above those allocated before
    long long peakResident = -1; // kilobytes above the resident set before; -1 when it cannot be read
};

// The peak of a run, the memory of an earlier listing given back first.
template <class Run>
MemoryT measureMemory(Run run)
{
    FileLocationC::getInstance(1)->clearEntries();
    // Lets the peak resident set start again from the present one.
    const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
    const long long residentBefore = residentKilobytes("VmRSS:");
    const long long before = allocatedBytes.load();
    peakBytes = before;
    run();
    MemoryT memory;
    memory.peakAllocated = peakBytes.load() - before;
    const long long peakResident = residentKilobytes("VmHWM:");
    if (reset && residentBefore >= 0 && peakResident >= 0) {
        memory.peakResident = peakResident - residentBefore;
    }
    return memory;
}

void reportMemory()
{
    ListingDialog dialog;
    for (const int size : kSizes) {
        const MemoryT walk = measureMemory([size] { plainWalk(size); });
        const MemoryT listing = measureMemory([&dialog, size] { listFolder(dialog, size); });
        std::printf("%6d files: listing peak %.2f MB allocated, %.2f MB resident; plain walk %.2f MB allocated, "
                    "%.2f MB resident\n",
                    size, static_cast<double>(listing.peakAllocated) / 1e6,
                    static_cast<double>(listing.peakResident) / 1e3, static_cast<double>(walk.peakAllocated) / 1e6,
                    static_cast<double>(walk.peakResident) / 1e3);
    }
}

void registerBenchmarks()
{
    for (const int size : kSizes) {
        benchmark::RegisterBenchmark(("BM_PlainDirectoryWalk/" + std::to_string(size)).c_str(),
                                     [size](benchmark::State& state) {
                                         for (auto _ : state) {
                                             check(plainWalk(size) == static_cast<std::size_t>(size), "plain walk");
                                         }
                                         state.counters["listings/s"] = benchmark::Counter(
                                             1, benchmark::Counter::kIsIterationInvariantRate);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(size > 1000 ? 5 : 200)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FileManagerListing/" + std::to_string(size)).c_str(),
                                     [size](benchmark::State& state) {
                                         ListingDialog dialog;
                                         for (auto _ : state) {
                                             listFolder(dialog, size);
                                         }
                                         state.counters["listings/s"] = benchmark::Counter(
                                             1, benchmark::Counter::kIsIterationInvariantRate);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(size > 1000 ? 5 : 200)
            ->UseRealTime();
    }
}

void reportTimes(const RateReporter& reporter)
{
    for (const int size : kSizes) {
        const double manager = reporter.rateOf("BM_FileManagerListing/" + std::to_string(size) + "/");
        const double plain = reporter.rateOf("BM_PlainDirectoryWalk/" + std::to_string(size) + "/");
        if (manager > 0.0 && plain > 0.0) {
            std::printf("%6d files: file manager %.1f listings/s, plain directory walk %.1f listings/s, the listing %.2f "
                        "times the walk\n",
                        size, manager, plain, plain / manager);
        }
    }
}

int countUnderCallgrind()
{
    bench::CallgrindDumps dumps;
    CALLGRIND_START_INSTRUMENTATION;
    ListingDialog dialog;
    double smallestPerFile = 0.0;
    for (const int size : kSizes) {
        // Once uncounted, so that the folder's entries are in the kernel's caches for both.
        plainWalk(size);
        listFolder(dialog, size);
        CALLGRIND_ZERO_STATS;
        plainWalk(size);
        const std::string name = std::to_string(size) + " files: ";
        const double plain = static_cast<double>(dumps.dump((name + "plain walk").c_str()));
        // Reading the dump back is not counted in the listing.
        CALLGRIND_ZERO_STATS;
        listFolder(dialog, size);
        const double listing = static_cast<double>(dumps.dump((name + "listing").c_str()));
        if (plain <= 0.0 || listing <= 0.0) {
            std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
            return 1;
        }
        const double perFile = listing / size;
        if (smallestPerFile == 0.0) {
            smallestPerFile = perFile;
        }
        std::printf("%6d files: listing %11.0f instructions, plain walk %11.0f, ratio %.2f; %.0f a file, %.2f times "
                    "a file at %d\n",
                    size, listing, plain, listing / plain, perFile, perFile / smallestPerFile, kSizes[0]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    fillFolders();
    platform::FileSystem::setRoot(benchRoot());
    int status = 0;
    if (RUNNING_ON_VALGRIND) {
        status = countUnderCallgrind();
    } else {
        reportMemory();
        registerBenchmarks();
        benchmark::Initialize(&argc, argv);
        RateReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reportTimes(reporter);
    }
    FileLocationC::destroyInstance(1);
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    return status;
}
