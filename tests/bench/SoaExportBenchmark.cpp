// 10 000 sets-of-angles measurement records of a job exported to the stick
// as "\Soa\JOB1.Meas" by the export dialog (records read from the job,
// formatted, written with their line ends) against a plain loop that writes
// the same lines from memory with snprintf and fputs. Prints both rates and
// their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/traverse/SoaExportDlgC.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

// Records in the job and in g_measurements. BM_ExportDialog also compares the written count with
// it, so buildJob must save exactly this many.
constexpr int kRecords = 10000;
constexpr const char* kJob = "JOB1";

// One record as the plain loop prints it. The six values stand in the order in which
// saveSoaMeasRecord receives them.
struct MeasurementT {
    std::string target;
    int pointing;
    double values[6];
};

std::filesystem::path g_root;
shelltest::FakeTeskServices* g_services = nullptr;
std::vector<MeasurementT> g_measurements;

void buildJob()
{
    g_root = std::filesystem::temp_directory_path() / ("bench-soa-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_root / "Internal Memory" / "DB");
    std::filesystem::create_directories(g_root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(g_root);
    const auto stick = platform::FileSystem::toHostPath(L"\\USB");
    // The stick's folder is created here because both benchmarks write their files into it.
    std::filesystem::create_directories(*stick);
    g_services = new shelltest::FakeTeskServices();
    g_services->sysTexts[913] = kJob;
    setSurveyBoxPresenter([](const SurveyMsgBoxC&) { return 0; });
    FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    job.store();
    for (int i = 0; i < kRecords; ++i) {
        // Targets run through P1 to P8 and pointings through 1 to 16. Record 17 is target P2 (17 %
        // 8 + 1) with pointing 2 (17 % 16 + 1).
        MeasurementT m{"P" + std::to_string(i % 8 + 1), i % 16 + 1, {}};
        const double base = 0.001 * i;
        // For record 17 these are 0.017, 0.01701, 1.500017, 1.499983, 50.017 and 50.
        const double values[6] = {base, base + 1e-5, 1.5 + 1e-6 * i, 1.5 - 1e-6 * i, 50.0 + 0.001 * i, 50.0};
        // Copied one by one, since a built-in array can't be assigned; the local array also goes
        // to the save call below.
        for (int v = 0; v < 6; ++v) {
            m.values[v] = values[v];
        }
        FSRecordKeyT key;
        saveSoaMeasRecord(key, UIStringC(kJob), UIStringC("S1"), UIStringC(m.target.c_str()), m.pointing, 0, 0,
                          values);
        g_measurements.push_back(m);
    }
}

void BM_ExportDialog(benchmark::State& state)
{
    SoaExportDlgC dialog(nullptr);
    // The choice is made once, before the timed loop, so an iteration measures just startExport
    // and the check of its count.
    dialog.choose(SoaExportDlgC::kMeasurements, true, false);
    for (auto _ : state) {
        dialog.startExport();
        // Compared with the records of a single export, so each startExport has to report its own
        // count and not a running total.
        if (dialog.getWrittenCount() != kRecords) {
            state.SkipWithError("not every record was written");
            return;
        }
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

void BM_PlainLoop(benchmark::State& state)
{
    const auto stick = platform::FileSystem::toHostPath(L"\\USB");
    const std::filesystem::path file = *stick / "plain.Meas";
    char line[256];
    for (auto _ : state) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        for (const MeasurementT& m : g_measurements) {
            // Four decimals for the first four values, seven for the last two. Record 17 prints
            // 0.0170 for both 0.017 and 0.01701, and 50.0170000 for the fifth. Station, zeros,
            // date and time are constants, so the loop reads no clock.
            std::snprintf(line, sizeof line, "%s,%s,%d,%d,%d,%.4lf,%.4lf,%.4lf,%.4lf,%.7lf,%.7lf,%d/%d/%d,%d:%d:%d\r\n",
                          "S1", m.target.c_str(), m.pointing, 0, 0, m.values[0], m.values[1], m.values[2],
                          m.values[3], m.values[4], m.values[5], 21, 12, 2026, 10, 20, 30);
            std::fputs(line, out);
        }
        std::fclose(out);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ExportDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Has to come before the benchmarks run: the dialog exports the job stored here, and the plain
    // loop walks g_measurements.
    buildJob();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double exported = reporter.rateOf("BM_ExportDialog");
    const double plain = reporter.rateOf("BM_PlainLoop");
    // Both rates must be positive, so a benchmark without a rate prints no ratio.
    if (exported > 0.0 && plain > 0.0) {
        std::printf("export dialog / plain loop: %.3f (%.0f against %.0f records/s)\n", exported / plain, exported,
                    plain);
    }
    FSStorageManagerC::destroy();
    delete g_services;
    std::error_code ignored;
    // With the error code passed in, a folder that can't be removed neither throws nor changes the
    // exit code.
    std::filesystem::remove_all(g_root, ignored);
    return 0;
}
