// The Ulma format on the real services and job database: 100 000 fixed
// points exported as an Ulma file, a survey of 10 000 and 100 000
// measurements (a station, its corrections and 1 000 measurements each)
// exported as a job, and a file of 100 000 POINTS lines imported into a job,
// each beside writing or reading the same bytes plainly (an fwrite loop over
// the same lines, an fgets loop over the same file). Prints the rates and
// their ratios; a job export that is linear keeps its rate as the job grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ulma/UlmaImport.h"
#include "formats/ulma/UlmaWriter.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/bench/ServicesRoot.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
// The record counts, here and in the surveys, have to be multiples of this, as the commit comes
// only at the end of a full batch.
constexpr int kBatch = 1000;
constexpr char kPointJob[] = "POINTS";
constexpr char kReceivingJob[] = "RECEIVE";
constexpr wchar_t kExportFile[] = L"\\Internal Memory\\export.txt";
// Equal to kBatch, so a station, its corrections and its measurements fall into one transaction.
constexpr int kMeasurementsPerStation = 1000;

std::filesystem::path benchRoot() { return bench::rootFor("ulma"); }

// The converted path is dereferenced without a test, so pass only paths that have a place on the
// host.
std::string hostPath(const wchar_t* path) { return platform::FileSystem::toHostPath(path)->string(); }

void prepare()
{
    // The initialiser of a local static runs once, on the first call, and later calls return at
    // once. Each benchmark can thus ask for the job itself, and a run filtered to one of them
    // still finds it built.
    static const bool done = [] {
        const auto root = benchRoot();
        // Comes before the first store, as the job database lies under this root.
        bench::prepareServicesRoot(root);
        FSJobC job;
        job.setName(kPointJob);
        check(job.store(), "job stored");
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        for (int i = 0; i < kRecords; ++i) {
            if (i % kBatch == 0) {
                storage->transaction(StorageTransactionT::kBegin);
            }
            char id[17];
            std::snprintf(id, sizeof id, "P%d", i);
            FSFixedPointC point;
            point.setJobName(kPointJob);
            point.setPointId(id);
            // Steps of a millimetre or less keep the coordinates different from point to point:
            // the last one has east 600099.999, north 5200199.998 and height 109.9999.
            point.setEast(600000.0 + 0.001 * i);
            point.setNorth(5200000.0 + 0.002 * i);
            point.setHeight(100.0 + 0.0001 * i);
            check(point.store(), "point stored");
            if (i % kBatch == kBatch - 1) {
                storage->transaction(StorageTransactionT::kCommit);
            }
        }
        return true;
    }();
    (void)done;
}

// One whole export of the job in the mode into the export file; the size of the file.
std::uintmax_t exportUlma(const char* job, std::int32_t mode)
{
    const std::string file = hostPath(kExportFile);
    // Removes the last export, so that the size returned below is of this one alone; a file that
    // is not there is no error.
    std::filesystem::remove(file);
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    // The device and the file name are set before the writer exists, so that its first output
    // already has a place to go.
    output->SetOutputDevice(2);
    output->SetFileName(kExportFile);
    {
        // The block ends the writer's life before CloseFile, so whatever its destructor still does
        // happens while the output is open.
        UlmaExportC writer(job, mode);
        // The export goes on step by step until a step returns something other than kUlmaStepDone.
        // That last result is dropped, so the caller learns of the outcome only through the file's
        // size.
        while (writer.exportNextStep() == kUlmaStepDone) {
        }
    }
    output->CloseFile();
    // Read only after the close, when no output is waiting in a buffer.
    return std::filesystem::file_size(file);
}

std::uintmax_t exportPoints() { return exportUlma(kPointJob, ulma_mode::kFixedPoints); }

std::string surveyJob(int measurements) { return "SURVEY" + std::to_string(measurements); }

// The survey of the size, made once: each station followed by its corrections and its measurements.
void prepareSurvey(int measurements)
{
    // The services root has to be in place before the survey's job can be stored.
    prepare();
    // The library may call a benchmark function several times, and two benchmarks use each survey;
    // the sizes already made are kept here so that no job is filled twice.
    static std::vector<int> made;
    if (std::find(made.begin(), made.end(), measurements) != made.end()) {
        return;
    }
    made.push_back(measurements);
    const std::string name = surveyJob(measurements);
    FSJobC job;
    job.setName(name.c_str());
    check(job.setContentType(FSStorageManagerC::kMeasurementData), "measurement job");
    check(job.store(), "job stored");
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (int i = 0; i < measurements; ++i) {
        // Opens before the station is stored, so that the station belongs to the same transaction
        // as its measurements.
        if (i % kBatch == 0) {
            storage->transaction(StorageTransactionT::kBegin);
        }
        // True at 0, 1000, 2000 and so on, ahead of the measurement with that index: 10000
        // measurements get 10 stations, S0 to S9, and 100000 get 100.
        if (i % kMeasurementsPerStation == 0) {
            FSStationC station;
            station.setStationNr(("S" + std::to_string(i / kMeasurementsPerStation)).c_str());
            station.setEast(600000.0 + i);
            station.setNorth(5200000.0);
            station.setHeight(100.0);
            station.setInstrumentHeight(1.55);
            station.setApplicationId(100);
            check(station.setJobName(name.c_str()) && station.store(), "station stored");
            FSCorrectionsC corrections;
            corrections.setAtmosphericPpm(12.5);
            corrections.setDryTemperature(20.0);
            corrections.setAirPressure(1013.25);
            corrections.setApplicationId(100);
            check(corrections.setJobName(name.c_str()) && corrections.store(), "corrections stored");
        }
        FSMeasurementC measurement;
        measurement.setPointId(("M" + std::to_string(i)).c_str());
        // The three values repeat after 6000, 1000 and 5000 measurements and so keep to fixed
        // ranges however large the survey is: 0 to 5.999, 1.5 to 1.5999 and 10 to 59.99.
        measurement.setHz(0.001 * (i % 6000));
        measurement.setV(1.5 + 0.0001 * (i % 1000));
        measurement.setSlopeDistance(10.0 + 0.01 * (i % 5000));
        measurement.setDistanceFlag(true);
        measurement.setTargetHeight(1.3);
        measurement.setApplicationId(100);
        check(measurement.setJobName(name.c_str()) && measurement.store(), "measurement stored");
        if (i % kBatch == kBatch - 1) {
            storage->transaction(StorageTransactionT::kCommit);
        }
    }
}

std::uintmax_t exportSurvey(int measurements)
{
    return exportUlma(surveyJob(measurements).c_str(), ulma_mode::kJob);
}

// Turns the iterations into records per second: 5 iterations of 100000 records in 2 s give 250000.
// The bytes do not enter the rate; they are only kept from being optimised away.
void setRate(benchmark::State& state, std::size_t bytes, int records = kRecords)
{
    benchmark::DoNotOptimize(bytes);
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * records, benchmark::Counter::kIsRate);
}

std::vector<std::string> linesOfExport()
{
    std::vector<std::string> lines;
    // Opened as binary so that the plain writer gets the bytes of the export; getline takes off
    // just the newline, which is put back below.
    std::ifstream in(hostPath(kExportFile), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line + "\n");
    }
    return lines;
}

const std::vector<std::string>& exportedLines()
{
    static std::vector<std::string> lines;
    if (lines.empty()) {
        prepare();
        exportPoints();
        lines = linesOfExport();
        // More lines than points are asked for, so at least one line beyond the points has to be
        // there.
        check(lines.size() > kRecords, "one line a point");
    }
    return lines;
}

void fwriteLines(benchmark::State& state, const std::vector<std::string>& lines, int records)
{
    // A file of its own, so that plain writing leaves the export as it is.
    const std::string path = hostPath(L"\\Internal Memory\\plain.txt");
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += bench::writeLinesPlainly(path, lines);
    }
    setRate(state, bytes, records);
}

void BM_ExportFixedPoints(benchmark::State& state)
{
    // Builds the job ahead of the loop, where its cost is not timed.
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += exportPoints();
    }
    setRate(state, bytes);
}

// The lines are made while the arguments are evaluated, before fwriteLines enters its timed loop.
void BM_FwriteUlmaLines(benchmark::State& state) { fwriteLines(state, exportedLines(), kRecords); }

void BM_ExportSurvey(benchmark::State& state)
{
    // The argument given at registration, 10000 or 100000, is the number of measurements.
    const auto measurements = static_cast<int>(state.range(0));
    prepareSurvey(measurements);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += exportSurvey(measurements);
    }
    setRate(state, bytes, measurements);
}

void BM_FwriteSurveyLines(benchmark::State& state)
{
    const auto measurements = static_cast<int>(state.range(0));
    prepareSurvey(measurements);
    // All exports share one file, so the survey is written again here, untimed, right before its
    // lines are read.
    exportSurvey(measurements);
    const std::vector<std::string> lines = linesOfExport();
    check(lines.size() > static_cast<std::size_t>(measurements), "a line a measurement at least");
    fwriteLines(state, lines, measurements);
}

void BM_ImportPointLines(benchmark::State& state)
{
    exportedLines();
    const std::string path = hostPath(kExportFile);
    check(teskSetSysAscii(systemText::currentJob, kReceivingJob) == 0, "current job set");
    for (auto _ : state) {
        // Deleting the job of the previous iteration is left out of the timing, so that each
        // import makes its job anew and only the import counts.
        state.PauseTiming();
        FSJobC::deleteJobByName(kReceivingJob);
        state.ResumeTiming();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        check(file != nullptr, "export opened");
        {
            // The transfer works on the open file and is gone before fclose, so it never holds a
            // closed one.
            UlmaTransferBaseC transfer(file, true);
            int stepState = 0;
            // Each call takes the import one step on and keeps its place in stepState, which
            // therefore starts at 0 for each file; a result other than 0 ends the loop.
            while (importUlmaFromFile(transfer, stepState, ulma_import::kMakeJob | ulma_import::kFixedPoints) == 0) {
            }
        }
        std::fclose(file);
    }
    check(FSJobC::getNumOfRecordsByName(kReceivingJob, FSStorageManagerC::kFixedPoints, 0) >= kRecords,
          "every point stored");
    setRate(state, 0);
}

void BM_FgetsUlmaLines(benchmark::State& state)
{
    exportedLines();
    const std::string path = hostPath(kExportFile);
    // A line longer than the buffer comes back in several pieces, and the sum of their lengths
    // still counts each byte once.
    char buffer[2048];
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        check(file != nullptr, "export opened");
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            bytes += std::strlen(buffer);
        }
        std::fclose(file);
    }
    setRate(state, bytes);
}

BENCHMARK(BM_ExportFixedPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteUlmaLines)->Unit(benchmark::kMillisecond);
// A fixed iteration count adds "/iterations:1" to the reported name, which is why main looks these
// two up with a slash after the size.
BENCHMARK(BM_ExportSurvey)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->Iterations(1);
BENCHMARK(BM_FwriteSurveyLines)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ImportPointLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FgetsUlmaLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // No data is built here: the benchmarks that run prepare what they need, so a filtered run
    // skips the rest.
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Each row pairs an Ulma benchmark with the plain one handling the same number of records; the
    // names have to follow the registrations above.
    const struct {
        const char* what;
        const char* measured;
        const char* plain;
    } pairs[] = {{"fixed points exported as Ulma", "BM_ExportFixedPoints", "BM_FwriteUlmaLines"},
                 {"survey of 10 000 measurements exported as Ulma", "BM_ExportSurvey/10000/",
                  "BM_FwriteSurveyLines/10000"},
                 {"survey of 100 000 measurements exported as Ulma", "BM_ExportSurvey/100000/",
                  "BM_FwriteSurveyLines/100000"},
                 {"Ulma point lines imported", "BM_ImportPointLines", "BM_FgetsUlmaLines"}};
    for (const auto& pair : pairs) {
        const double measured = reporter.rateOf(pair.measured);
        const double plain = reporter.rateOf(pair.plain);
        // A pair with a rate of zero is passed over, so a missing result leaves out its line and
        // never divides by zero.
        if (measured > 0 && plain > 0) {
            // The plain rate is divided by the measured one to compare times: 1000000 against
            // 200000 records/s prints 5.0.
            std::printf("%s: %.0f records/s, plainly %.0f records/s: %.1f times as long\n", pair.what, measured,
                        plain, plain / measured);
        }
    }
    std::filesystem::remove_all(benchRoot());
    return 0;
}
