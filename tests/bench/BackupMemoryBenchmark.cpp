// The peak memory of a backup's copies: the job files of the internal memory
// copied onto the stick as the backup copies them (the job database closed,
// every "job-*-??.db" of "\Internal Memory\DB" through the services' file copy
// into "\Hard Disk\Backup.new\DB"), with a job of 20 000 fixed points and again
// once the job holds 150 000. Each peak is the growth of the resident set's
// high-water mark over the resident set before the copies, read from
// /proc/self/status after the mark was reset; beside it, in the same run, the
// peak of reading the same files whole into memory (the plain way of copying
// them), their ratio, and the resident set of the idle services with the job
// database open. A copy that streams keeps its peak as the job grows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/ServicesRoot.h"

namespace {

using bench::check;

constexpr char kJob[] = "BACKUP";
constexpr int kBatch = 1000; // stored points per transaction while the job is made
constexpr const wchar_t* kDatabaseFolder = L"\\Internal Memory\\DB";
constexpr const wchar_t* kBackupFolder = L"\\Hard Disk\\Backup.new\\DB";

std::filesystem::path benchRoot() { return bench::rootFor("backup-memory"); }

int storedPoints = 0;

// The job grown to the number of points.
void growJob(int points)
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (int i = storedPoints; i < points; ++i) {
        if (i % kBatch == 0) {
            storage->transaction(StorageTransactionT::kBegin);
        }
        char id[17];
        std::snprintf(id, sizeof id, "P%d", i);
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(id);
        point.setEast(600000.0 + 0.001 * i);
        point.setNorth(5200000.0 + 0.002 * i);
        point.setHeight(100.0 + 0.0001 * i);
        check(point.store(), "point stored");
        if (i % kBatch == kBatch - 1 || i + 1 == points) {
            storage->transaction(StorageTransactionT::kCommit);
        }
    }
    storedPoints = points;
}

std::vector<platform::FindEntry> jobFiles()
{
    return platform::FileSystem::find(platform::joinPath(kDatabaseFolder, L"job-*-??.db"));
}

// The copies as the backup makes them, with the job database closed meanwhile.
void backUpJobFiles()
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    storage->setClosed(true);
    storage->close();
    for (const platform::FindEntry& entry : jobFiles()) {
        const std::wstring from = platform::joinPath(kDatabaseFolder, entry.name);
        const std::wstring to = platform::joinPath(kBackupFolder, entry.name);
        check(teskCopyFile(from.c_str(), to.c_str(), false) == 0, "job file copied");
    }
    storage->setClosed(false);
    check(storage->open(), "job database opened again");
}

// The same files read whole, one after the other.
void readJobFilesWhole()
{
    for (const platform::FindEntry& entry : jobFiles()) {
        const auto bytes = platform::FileSystem::readFile(platform::joinPath(kDatabaseFolder, entry.name));
        check(bytes.has_value(), "job file read whole");
        benchmark::DoNotOptimize(bytes->data());
    }
}

void BM_BackupPeak(benchmark::State& state)
{
    growJob(static_cast<int>(state.range(0)));
    std::uint64_t bytes = 0;
    for (const platform::FindEntry& entry : jobFiles()) {
        bytes += entry.sizeBytes;
    }
    malloc_trim(0);
    const long idleKb = bench::statusKb("VmRSS:");
    long backupKb = 0;
    long wholeKb = 0;
    for (auto _ : state) {
        backupKb = bench::peakGrowthKb(backUpJobFiles);
        wholeKb = bench::peakGrowthKb(readJobFilesWhole);
    }
    state.counters["job_files_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["idle_rss_kB"] = static_cast<double>(idleKb);
    state.counters["backup_peak_kB"] = static_cast<double>(backupKb);
    state.counters["whole_read_peak_kB"] = static_cast<double>(wholeKb);
    state.counters["ratio"] = wholeKb > 0 ? static_cast<double>(backupKb) / static_cast<double>(wholeKb) : 0.0;
}

BENCHMARK(BM_BackupPeak)->Arg(20000)->Arg(150000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::prepareServicesRoot(benchRoot());
    platform::FileSystem::setRemovablePresent(true);
    check(platform::FileSystem::createDirectory(L"\\Hard Disk\\Backup.new") &&
              platform::FileSystem::createDirectory(kBackupFolder),
          "backup folder made");
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job stored");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    std::error_code ignored;
    std::filesystem::remove_all(benchRoot(), ignored);
    return 0;
}
