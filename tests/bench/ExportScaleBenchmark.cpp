// The four exports of a job of fixed points (LandXML, ASCII, VSF and Ulma) on
// the real services and job database, at 10 000 and 100 000 points (and
// 1 000 000 with --million), each beside two baselines measured in the same
// run: the same bytes written plainly (one fwrite a line), and a raw scan of
// the same records through the engine's C API on the job's file followed by
// the same fwrite loop. Prints for each export and size the time a point and
// both ratios; an export that is linear keeps its time a point as the job grows.
//
// Under valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_export_scale [size...] [format...]
// in a folder where callgrind may write its files: each export (after one
// export of the same job that fills the caches) and both baselines are
// counted on their own (their counts zeroed before and dumped after), and the
// program prints the instructions of each and the export's ratio to both.
// Numbers given on the command line replace the sizes, names ("ASCII",
// "VSF", ...) choose the formats.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ascii/AsciiExportC.h"
#include "formats/landxml/XMLExportC.h"
#include "formats/ulma/UlmaWriter.h"
#include "formats/vsf/ExportSteps.h"
#include "formats/vsf/FixC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/bench/ServicesRoot.h"

namespace {

using bench::check;

constexpr int kBatch = 1000; // stored points per transaction while the jobs are made
constexpr int kFixedPointType = 18;
constexpr wchar_t kExportFile[] = L"\\Internal Memory\\export.txt";
constexpr wchar_t kPlainFile[] = L"\\Internal Memory\\plain.txt";

std::filesystem::path benchRoot() { return bench::rootFor("export-scale"); }

std::string hostPath(const wchar_t* path) { return platform::FileSystem::toHostPath(path)->string(); }

std::string jobName(int points) { return "P" + std::to_string(points); }

std::wstring wideJobName(int points)
{
    const std::string name = jobName(points);
    return std::wstring(name.begin(), name.end());
}

// The job of the size, made once.
void prepareJob(int points)
{
    static std::map<int, bool> made;
    if (made[points]) {
        return;
    }
    made[points] = true;
    const std::string name = jobName(points);
    FSJobC job;
    job.setName(name.c_str());
    check(job.store(), "job stored");
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (int i = 0; i < points; ++i) {
        if (i % kBatch == 0) {
            storage->transaction(StorageTransactionT::kBegin);
        }
        char id[17];
        std::snprintf(id, sizeof id, "P%d", i);
        FSFixedPointC point;
        point.setJobName(name.c_str());
        point.setPointId(id);
        point.setEast(600000.0 + 0.001 * i);
        point.setNorth(5200000.0 + 0.002 * i);
        point.setHeight(100.0 + 0.0001 * i);
        check(point.store(), "point stored");
        if (i % kBatch == kBatch - 1 || i + 1 == points) {
            storage->transaction(StorageTransactionT::kCommit);
        }
    }
}

// The exports as the export page runs them, into the export file.
void exportLandXml(int points)
{
    XMLExportUSBC writer(kExportFile, wideJobName(points).c_str(), true);
    int result = 0;
    while ((result = writer.writeNextChunk()) == 0) {
    }
    check(result == xml_export_result::kDocumentDone, "LandXML document written");
}

void exportAscii(int points)
{
    ACI::AsciiExportC writer(kExportFile, wideJobName(points).c_str(), 1);
    int result = 0;
    while ((result = writer.exportStep()) == 0) {
    }
    check(result == ACI::AsciiExportC::kFinished, "ASCII file written");
}

// The VSF and Ulma writers print through the services' output helper.
void throughOutputHelper(const std::function<void()>& write)
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(2);
    output->SetFileName(kExportFile);
    write();
    output->CloseFile();
}

void exportVsf(int points)
{
    throughOutputHelper([points] {
        FixC writer(jobName(points).c_str(), 0, 1);
        while (writer.sendNextStep() != export_result::kFinished) {
        }
    });
}

void exportUlma(int points)
{
    throughOutputHelper([points] {
        UlmaExportC writer(jobName(points).c_str(), ulma_mode::kFixedPoints);
        while (writer.exportNextStep() == kUlmaStepDone) {
        }
    });
}

struct FormatT {
    const char* name;
    void (*write)(int points);
};

constexpr FormatT kFormats[] = {
    {"LandXML", exportLandXml}, {"ASCII", exportAscii}, {"VSF", exportVsf}, {"Ulma", exportUlma}};

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

// The lines of one export, made once for the baselines.
const std::vector<std::string>& exportedLines(const FormatT& format, int points)
{
    static std::map<std::pair<std::string, int>, std::vector<std::string>> kept;
    std::vector<std::string>& lines = kept[{format.name, points}];
    if (lines.empty()) {
        prepareJob(points);
        format.write(points);
        lines = linesOf(hostPath(kExportFile));
        check(lines.size() >= static_cast<std::size_t>(points), "a line a point at least");
    }
    return lines;
}

void setRate(benchmark::State& state, int points, std::size_t bytes)
{
    benchmark::DoNotOptimize(bytes);
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * points, benchmark::Counter::kIsRate);
}

void runExport(benchmark::State& state, const FormatT& format, int points)
{
    prepareJob(points);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove(hostPath(kExportFile));
        format.write(points);
        bytes += std::filesystem::file_size(hostPath(kExportFile));
    }
    setRate(state, points, bytes);
}

// The same lines, one fwrite a line; with a scan, each line after the next
// record read by the engine, the rest after the last record. The bytes written and read.
std::size_t writeLines(const FormatT& format, int points, bool scan)
{
    const std::vector<std::string>& lines = exportedLines(format, points);
    const std::string jobFile =
        hostPath(L"\\Internal Memory\\DB") + "/" + FSStorageManagerC::jobFileName(jobName(points).c_str(), 2);
    const std::string path = hostPath(kPlainFile);
    std::size_t bytes = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "plain file opened");
    std::size_t line = 0;
    if (scan) {
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(jobFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "job file");
        sqlite3_stmt* rows = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "SELECT fs_recid, fs_itemtype, fs_textid, fs_flag1, fs_object FROM fs_main "
                                 "WHERE fs_itemtype=? ORDER BY fs_recid ASC",
                                 -1, &rows, nullptr) == SQLITE_OK,
              "scan prepared");
        sqlite3_bind_int(rows, 1, kFixedPointType);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(rows, 4)) +
                     std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
            benchmark::DoNotOptimize(sqlite3_column_blob(rows, 4));
            if (line < lines.size()) {
                bytes += std::fwrite(lines[line].data(), 1, lines[line].size(), file);
                ++line;
            }
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
    }
    for (; line < lines.size(); ++line) {
        bytes += std::fwrite(lines[line].data(), 1, lines[line].size(), file);
    }
    std::fclose(file);
    return bytes;
}

void runPlain(benchmark::State& state, const FormatT& format, int points, bool scan)
{
    exportedLines(format, points);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += writeLines(format, points, scan);
    }
    setRate(state, points, bytes);
}

std::string runName(const char* what, const FormatT& format, int points)
{
    return std::string(what) + "/" + format.name + "/" + std::to_string(points);
}

// The instructions of one export and of its two baselines, each counted on its own.
void countInstructions(const std::vector<int>& sizes, const std::vector<const FormatT*>& formats)
{
    bench::CallgrindDumps dumps;
    for (const FormatT* format : formats) {
        for (const int points : sizes) {
            // The lines for the baselines come from a first export, which also fills the caches.
            exportedLines(*format, points);
            const auto count = [&](const char* what, const std::function<void()>& run) {
                CALLGRIND_START_INSTRUMENTATION;
                CALLGRIND_ZERO_STATS;
                run();
                return static_cast<double>(dumps.dump(runName(what, *format, points).c_str()));
            };
            const double exported = count("Export", [&] {
                std::filesystem::remove(hostPath(kExportFile));
                format->write(points);
            });
            const double plain = count("Fwrite", [&] { writeLines(*format, points, false); });
            const double scanned = count("ScanFwrite", [&] { writeLines(*format, points, true); });
            std::printf("%s export of %d points: %.1f M instructions, %.0f a point; plain I/O %.1f M (%.2f times), "
                        "raw SQLite scan plus the same I/O %.1f M (%.2f times)\n",
                        format->name, points, exported / 1e6, exported / points, plain / 1e6, exported / plain,
                        scanned / 1e6, exported / scanned);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes = {10000, 100000};
    std::vector<char*> arguments;
    std::vector<int> givenSizes;
    std::vector<const FormatT*> givenFormats;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--million") == 0) {
            sizes.push_back(1000000);
        } else if (i > 0 && RUNNING_ON_VALGRIND && std::atoi(argv[i]) > 0) {
            givenSizes.push_back(std::atoi(argv[i]));
        } else if (i > 0 && RUNNING_ON_VALGRIND) {
            for (const FormatT& format : kFormats) {
                if (std::strcmp(argv[i], format.name) == 0) {
                    givenFormats.push_back(&format);
                }
            }
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    bench::prepareServicesRoot(benchRoot());
    if (RUNNING_ON_VALGRIND) {
        if (givenFormats.empty()) {
            for (const FormatT& format : kFormats) {
                givenFormats.push_back(&format);
            }
        }
        countInstructions(givenSizes.empty() ? sizes : givenSizes, givenFormats);
        FSStorageManagerC::destroy();
        std::filesystem::remove_all(benchRoot());
        return 0;
    }
    for (const FormatT& format : kFormats) {
        for (const int points : sizes) {
            // Each set of three right after each other, so that they see the same load.
            const int iterations = points <= 10000 ? 5 : points <= 100000 ? 2 : 1;
            benchmark::RegisterBenchmark(runName("Export", format, points).c_str(),
                                         [&format, points](benchmark::State& state) {
                                             runExport(state, format, points);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
            benchmark::RegisterBenchmark(runName("Fwrite", format, points).c_str(),
                                         [&format, points](benchmark::State& state) {
                                             runPlain(state, format, points, false);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
            benchmark::RegisterBenchmark(runName("ScanFwrite", format, points).c_str(),
                                         [&format, points](benchmark::State& state) {
                                             runPlain(state, format, points, true);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
        }
    }
    benchmark::Initialize(&count, arguments.data());
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const FormatT& format : kFormats) {
        for (const int points : sizes) {
            // A run's name goes on with its iterations after a slash.
            const double exported = reporter.rateOf(runName("Export", format, points) + "/");
            const double plain = reporter.rateOf(runName("Fwrite", format, points) + "/");
            const double scanned = reporter.rateOf(runName("ScanFwrite", format, points) + "/");
            if (exported > 0 && plain > 0 && scanned > 0) {
                std::printf("%s export of %d points: %.2f us a point; %.1f times plain I/O, %.2f times a raw "
                            "SQLite scan plus the same I/O\n",
                            format.name, points, 1e6 / exported, plain / exported, scanned / exported);
            }
        }
    }
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());
    return 0;
}
