// The job export and the fixed-point transfer on the real services and job
// database: 100 000 fixed points and 100 000 measurements exported as VSF
// lines into a file, and 100 000 VSF point lines received into a job, each
// beside writing or reading the same bytes plainly (an fwrite or fread loop
// over the same lines); and the job of points exported to the USB stick as the
// export page does it (through the stick's temporary file, copied into place)
// beside fprintf of the same lines into a file of the stick. Prints the rates
// and their ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/vsf/ExportSteps.h"
#include "formats/vsf/FixC.h"
#include "formats/vsf/JobMeasC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/bench/ServicesRoot.h"
#include "transfer/ExportRunSupport.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
constexpr int kBatch = 1000; // stored records per transaction while the jobs are made
constexpr char kPointJob[] = "POINTS";
constexpr char kMeasurementJob[] = "MEASURE";
constexpr char kReceivingJob[] = "RECEIVE";
constexpr wchar_t kExportFile[] = L"\\Internal Memory\\export.txt";
constexpr double kGon = 3.14159265358979323846 / 200.0;

std::filesystem::path benchRoot() { return bench::rootFor("export"); }

std::string hostPath(const wchar_t* path) { return platform::FileSystem::toHostPath(path)->string(); }

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(at, next - at));
        at = next;
    }
    return lines;
}

void storeJob(const char* name)
{
    FSJobC job;
    job.setName(name);
    check(job.store(), "job stored");
}

// The services on a fresh root with the default pools, three jobs, and the
// points and measurements of the first two.
void prepare()
{
    static const bool done = [] {
        const auto root = benchRoot();
        bench::prepareServicesRoot(root);
        for (const char* name : {kPointJob, kMeasurementJob, kReceivingJob}) {
            storeJob(name);
        }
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
            point.setEast(1000.0 + 0.001 * i);
            point.setNorth(2000.0 + 0.002 * i);
            point.setHeight(100.0 + 0.0001 * i);
            check(point.store(), "point stored");
            FSMeasurementC measurement;
            measurement.setJobName(kMeasurementJob);
            measurement.setApplicationId(100);
            measurement.setPointId(id);
            measurement.setHz(0.0001 * i);
            measurement.setV(100.0 * kGon + 0.00001 * i);
            measurement.setSlopeDistance(10.0 + 0.001 * i);
            measurement.setTargetHeight(1.5);
            check(measurement.store(), "measurement stored");
            if (i % kBatch == kBatch - 1) {
                storage->transaction(StorageTransactionT::kCommit);
            }
        }
        return true;
    }();
    (void)done;
}

// One whole export of the job of points or of measurements into the export
// file; the size of the file.
std::uintmax_t exportJob(bool points)
{
    const std::string file = hostPath(kExportFile);
    std::filesystem::remove(file);
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(2);
    output->SetFileName(kExportFile);
    if (points) {
        FixC writer(kPointJob, 0, 1);
        while (writer.sendNextStep() != export_result::kFinished) {
        }
    } else {
        JobMeasC writer(kMeasurementJob, 0, 1, 1);
        while (writer.exportNextStep() != export_result::kFinished) {
        }
    }
    output->CloseFile();
    return std::filesystem::file_size(file);
}

// The rate of records (or lines); the bytes are kept from being optimised away.
void setRate(benchmark::State& state, std::size_t bytes)
{
    benchmark::DoNotOptimize(bytes);
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

void exportRepeatedly(benchmark::State& state, bool points)
{
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += exportJob(points);
    }
    setRate(state, bytes);
}

void BM_ExportFixedPoints(benchmark::State& state) { exportRepeatedly(state, true); }

// The stick's temporary file and the file the export leaves beside it.
constexpr wchar_t kStickTemp[] = L"\\Hard Disk\\data.tmp";
constexpr wchar_t kStickFile[] = L"\\Hard Disk\\POINTS.VSF";

void prepareStick()
{
    prepare();
    std::filesystem::create_directories(benchRoot() / "Hard Disk");
    platform::FileSystem::setRemovablePresent(true);
}

// The job of points to the stick: the writer into the temporary file, which is then copied into place.
void BM_ExportFixedPointsToStick(benchmark::State& state)
{
    prepareStick();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove(hostPath(kStickTemp));
        VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
        output->SetOutputDevice(2);
        output->SetFileName(kStickTemp);
        FixC writer(kPointJob, 0, 1);
        while (writer.sendNextStep() != export_result::kFinished) {
        }
        output->CloseFile();
        check(exportrun::copyIntoPlace(kStickTemp, kStickFile) == 0, "the file copied into place");
        bytes += std::filesystem::file_size(hostPath(kStickFile));
    }
    setRate(state, bytes);
}
void BM_ExportMeasurements(benchmark::State& state) { exportRepeatedly(state, false); }

// The lines an export wrote, kept for the plain loops.
const std::vector<std::string>& exportedLines(bool points)
{
    static std::vector<std::string> lines[2];
    std::vector<std::string>& kept = lines[points ? 1 : 0];
    if (kept.empty()) {
        prepare();
        exportJob(points);
        kept = linesOf(readBytes(hostPath(kExportFile)));
        check(kept.size() == kRecords, "one line a record");
    }
    return kept;
}

// The same lines written with fwrite, one call a line, into a file of the same folder.
void writePlainly(benchmark::State& state, bool points)
{
    const std::vector<std::string>& lines = exportedLines(points);
    const std::string path = hostPath(L"\\Internal Memory\\plain.txt");
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        check(file != nullptr, "plain file opened");
        for (const std::string& line : lines) {
            bytes += std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fclose(file);
    }
    setRate(state, bytes);
}

void BM_FwritePointLines(benchmark::State& state) { writePlainly(state, true); }

// The same lines with fprintf, one call a line, into a file of the stick.
void BM_FprintfPointLinesToStick(benchmark::State& state)
{
    const std::vector<std::string>& lines = exportedLines(true);
    prepareStick();
    const std::string path = hostPath(L"\\Hard Disk\\plain.txt");
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        check(file != nullptr, "plain file opened");
        for (const std::string& line : lines) {
            bytes += static_cast<std::size_t>(std::fprintf(file, "%s", line.c_str()));
        }
        std::fclose(file);
    }
    setRate(state, bytes);
}
void BM_FwriteMeasurementLines(benchmark::State& state) { writePlainly(state, false); }

void BM_ReceivePointLines(benchmark::State& state)
{
    const std::vector<std::string>& lines = exportedLines(true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FSJobC::deleteFixedPointsByName(kReceivingJob);
        state.ResumeTiming();
        FixC receiver(kReceivingJob, 0, 1);
        receiver.checkInputFormat();
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        int stored = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i % kBatch == 0) {
                storage->transaction(StorageTransactionT::kBegin);
            }
            stored += receiver.parseReceivedLine(lines[i].c_str()) && receiver.storeReceivedPoint() ? 1 : 0;
            if (i % kBatch == kBatch - 1 || i + 1 == lines.size()) {
                storage->transaction(StorageTransactionT::kCommit);
            }
            bytes += lines[i].size();
        }
        check(stored == kRecords, "every line stored");
    }
    setRate(state, bytes);
}

// The same bytes read back with fread, one line at a time, from the exported file.
void BM_FreadPointLines(benchmark::State& state)
{
    const std::vector<std::string>& lines = exportedLines(true);
    const std::string path = hostPath(L"\\Internal Memory\\plain.txt");
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines) {
            out << line;
        }
    }
    std::size_t bytes = 0;
    char buffer[2048];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        check(file != nullptr, "plain file opened");
        for (const std::string& line : lines) {
            bytes += std::fread(buffer, 1, line.size(), file);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(buffer);
    }
    setRate(state, bytes);
}

BENCHMARK(BM_ExportFixedPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwritePointLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFixedPointsToStick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FprintfPointLinesToStick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMeasurements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteMeasurementLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivePointLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadPointLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const struct {
        const char* what;
        const char* measured;
        const char* plain;
    } pairs[] = {{"fixed points exported", "BM_ExportFixedPoints", "BM_FwritePointLines"},
                 {"fixed points exported to the stick", "BM_ExportFixedPointsToStick", "BM_FprintfPointLinesToStick"},
                 {"measurements exported", "BM_ExportMeasurements", "BM_FwriteMeasurementLines"},
                 {"point lines received", "BM_ReceivePointLines", "BM_FreadPointLines"}};
    for (const auto& pair : pairs) {
        const double measured = reporter.rateOf(pair.measured);
        const double plain = reporter.rateOf(pair.plain);
        if (measured > 0 && plain > 0) {
            std::printf("%s: %.0f records/s, plainly %.0f records/s: %.1f times as long\n", pair.what, measured,
                        plain, plain / measured);
        }
    }
    std::filesystem::remove_all(benchRoot());
    return 0;
}
