// A road of 20 000 stations (60 000 road points: the centre and both edges)
// sent as a ".FPT" file to the stick and received back from "Road.FPT" by the
// road file transfer (records read from the job and formatted; the file read
// whole, checked and stored in place of the job's road points in one
// transaction), against a plain loop that writes the same lines from memory
// with snprintf and fputs and one that reads them back with fgets and strtod.
// Prints both rates of each direction and their ratios.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/road/RoadFileTransferC.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

// With kPoints, this fixes the work of one pass: three points a station, 3 * 20000 = 60000. The
// factor 3 has to match the number of offsets in buildJob, because countPoints takes kPoints as
// the work done.
constexpr int kStations = 20000;
constexpr int kPoints = 3 * kStations;
constexpr const char* kJob = "JOB1";
const std::wstring kFolder = L"\\USB\\Road";

// The values of one saved road point, kept in memory for the plain write loop. The chainage stays
// the text that was saved with the record, so that loop copies it with %s and formats only the
// three numbers.
struct PointT {
    std::string chainage;
    double north;
    double east;
    double height;
};

std::filesystem::path g_root;
std::filesystem::path g_folder;
shelltest::FakeTeskServices* g_services = nullptr;
std::vector<PointT> g_points;

void buildJob()
{
    // The process id in the name keeps two runs at the same time out of each other's folders.
    g_root = std::filesystem::temp_directory_path() / ("bench-road-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_root / "Internal Memory" / "DB");
    std::filesystem::create_directories(g_root / "Internal Memory" / "Temp");
    // The root is set before kFolder is mapped, and before the storage manager is first asked for.
    platform::FileSystem::setRoot(g_root);
    g_folder = *platform::FileSystem::toHostPath(kFolder);
    std::filesystem::create_directories(g_folder);
    g_services = new shelltest::FakeTeskServices();
    g_services->sysTexts[913] = kJob;
    // Each message box is answered with 0 at once, so a box raised during a transfer doesn't wait
    // for a key.
    setSurveyBoxPresenter([](const SurveyMsgBoxC&) { return 0; });
    FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    job.store();
    // One transaction spans all 60000 saves instead of one for each record; it is committed after
    // the last station.
    StorageTransactionC transaction;
    char text[32];
    for (int station = 0; station < kStations; ++station) {
        const double chainage = 5.0 * station;
        std::snprintf(text, sizeof text, "%.3lf", chainage);
        // The centre comes first, then the two edges. Station 2 has chainage text "10.000", north
        // 5010 and height 100.02, with east 3000, 2996.5 and 3003.5.
        for (const double offset : {0.0, -3.5, 3.5}) {
            const PointT point{text, 5000.0 + chainage, 3000.0 + offset, 100.0 + 0.01 * station};
            FSRecordKeyT key;
            saveRoadResultRecord(key, UIStringC(text), UIStringC(kJob), offset, point.north, point.east, point.height,
                                 0);
            g_points.push_back(point);
        }
    }
    transaction.commit();
}

void countPoints(benchmark::State& state)
{
    // Points of all iterations together; kIsRate divides them by the measured time. The four
    // benchmarks share this count, so their rates can be divided by each other.
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

void BM_SendRoadPoints(benchmark::State& state)
{
    // Built before the loop, so its construction isn't timed.
    RoadFileTransferC transfer{UIStringC(kJob)};
    for (auto _ : state) {
        if (!transfer.sendRoadPoints(kFolder, "Road.FPT")) {
            state.SkipWithError("the send failed");
            return;
        }
    }
    countPoints(state);
}

void BM_PlainWrite(benchmark::State& state)
{
    const std::filesystem::path file = g_folder / "plain.FPT";
    char line[128];
    for (auto _ : state) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        for (const PointT& point : g_points) {
            // The second station's centre becomes "5.000,5005.000,3000.000,100.010". The CR LF is
            // written out here, and the binary mode of the file leaves it as it is.
            std::snprintf(line, sizeof line, "%s,%.3lf,%.3lf,%.3lf\r\n", point.chainage.c_str(), point.north,
                          point.east, point.height);
            std::fputs(line, out);
        }
        std::fclose(out);
    }
    countPoints(state);
}

void BM_ReceiveRoadPoints(benchmark::State& state)
{
    RoadFileTransferC transfer{UIStringC(kJob)};
    for (auto _ : state) {
        if (!transfer.receiveRoadPoints(kFolder)) {
            state.SkipWithError("the receive failed");
            return;
        }
    }
    countPoints(state);
}

void BM_PlainRead(benchmark::State& state)
{
    const std::filesystem::path file = g_folder / "plain.FPT";
    char line[256];
    std::vector<PointT> points;
    // Reserved once, and clear() keeps the capacity, so a pass over 60000 lines doesn't time the
    // vector's growth.
    points.reserve(kPoints);
    for (auto _ : state) {
        points.clear();
        std::FILE* in = std::fopen(file.c_str(), "rb");
        while (std::fgets(line, sizeof line, in) != nullptr) {
            char* at = line;
            PointT point;
            char* comma = std::strchr(at, ',');
            // A line without a comma gives an empty chainage, and the numbers are then read from
            // the line's start.
            point.chainage.assign(at, comma != nullptr ? comma : at);
            at = comma != nullptr ? comma + 1 : at;
            // strtod moves at to the comma behind the number, so the next call starts at at + 1.
            // The last one stops at the CR.
            point.north = std::strtod(at, &at);
            point.east = std::strtod(at + 1, &at);
            point.height = std::strtod(at + 1, &at);
            points.push_back(point);
        }
        std::fclose(in);
        benchmark::DoNotOptimize(points.data());
    }
    countPoints(state);
}

// Benchmarks run in the order they are registered. Both receiving ones read a file that a sending
// one left in g_folder, so each writer has to stay ahead of its reader.
BENCHMARK(BM_SendRoadPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveRoadPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void printRatio(const char* what, double rate, double plain)
{
    // Without two positive rates nothing is printed, which also rules out a division by zero.
    if (rate > 0.0 && plain > 0.0) {
        std::printf("%s / plain loop: %.3f (%.0f against %.0f points/s)\n", what, rate / plain, rate, plain);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    buildJob();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio("send", reporter.rateOf("BM_SendRoadPoints"), reporter.rateOf("BM_PlainWrite"));
    printRatio("receive", reporter.rateOf("BM_ReceiveRoadPoints"), reporter.rateOf("BM_PlainRead"));
    // The storage manager goes first, before the services and the folder that holds its database.
    FSStorageManagerC::destroy();
    delete g_services;
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
    return 0;
}
