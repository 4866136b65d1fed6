// The point files on the real services and job database with a job of
// 100 000 fixed points: the LandXML and ASCII exports into a file, each beside
// writing the same bytes plainly (an fwrite loop over the same lines); and the
// LandXML, DXF and ASCII imports of 100 000 points into a job, each beside
// reading the same bytes plainly (an fread loop). Prints the rates and their
// ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/ascii/AsciiExportC.h"
#include "formats/ascii/AsciiImportC.h"
#include "formats/dxf/DxfImportC.h"
#include "formats/landxml/XMLExportC.h"
#include "formats/landxml/XMLImportC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/bench/ServicesRoot.h"

namespace {

using bench::check;

constexpr int kPoints = 100000;
constexpr int kBatch = 1000; // stored points per transaction
constexpr char kPointJob[] = "POINTS";
constexpr char kReceivingJob[] = "RECEIVE";
constexpr wchar_t kXmlFile[] = L"\\Internal Memory\\points.xml";
constexpr wchar_t kAsciiFile[] = L"\\Internal Memory\\points.txt";
constexpr wchar_t kDxfFile[] = L"\\Internal Memory\\points.dxf";
constexpr wchar_t kPlainFile[] = L"\\Internal Memory\\plain.txt";

std::filesystem::path benchRoot() { return bench::rootFor("pointfile"); }

std::string hostPath(const wchar_t* path) { return platform::FileSystem::toHostPath(path)->string(); }

std::string readBytes(const wchar_t* path)
{
    std::ifstream in(hostPath(path), std::ios::binary);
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

// The LandXML document of the job of points.
void exportXml()
{
    XMLExportUSBC writer(kXmlFile, L"POINTS", true);
    int result = 0;
    while ((result = writer.writeNextChunk()) == 0) {
    }
    check(result == xml_export_result::kDocumentDone, "LandXML document written");
}

// The ASCII file of the job of points: point id, East, North and Height.
void exportAscii()
{
    ACI::AsciiExportC writer(kAsciiFile, L"POINTS", 1);
    int result = 0;
    while ((result = writer.exportStep()) == 0) {
    }
    check(result == ACI::AsciiExportC::kFinished, "ASCII file written");
}

// A DXF drawing of the same points as POINT entities on one layer.
void writeDxf()
{
    std::ofstream out(hostPath(kDxfFile), std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kPoints; ++i) {
        out << "0\nPOINT\n8\nPOINTS\n10\n" << 1000.0 + 0.001 * i << "\n20\n" << 2000.0 + 0.002 * i << "\n30\n"
            << 100.0 + 0.0001 * i << "\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
}

// The services on a fresh root with the default pools and the column definition, two jobs, the points
// of the first, and the three files.
void prepare()
{
    static const bool done = [] {
        const auto root = benchRoot();
        bench::prepareServicesRoot(root);
        for (const char* name : {kPointJob, kReceivingJob}) {
            FSJobC job;
            job.setName(name);
            check(job.store(), "job stored");
        }
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        for (int i = 0; i < kPoints; ++i) {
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
            if (i % kBatch == kBatch - 1) {
                storage->transaction(StorageTransactionT::kCommit);
            }
        }
        exportXml();
        exportAscii();
        writeDxf();
        return true;
    }();
    (void)done;
}

void setRate(benchmark::State& state, std::size_t bytes)
{
    benchmark::DoNotOptimize(bytes);
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

void BM_LandXmlExport(benchmark::State& state)
{
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        exportXml();
        bytes += std::filesystem::file_size(hostPath(kXmlFile));
    }
    setRate(state, bytes);
}

void BM_AsciiExport(benchmark::State& state)
{
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        exportAscii();
        bytes += std::filesystem::file_size(hostPath(kAsciiFile));
    }
    setRate(state, bytes);
}

// The lines of the file written with fwrite, one call a line.
void writePlainly(benchmark::State& state, const wchar_t* written)
{
    prepare();
    const std::vector<std::string> lines = linesOf(readBytes(written));
    const std::string path = hostPath(kPlainFile);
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

void BM_FwriteLandXmlLines(benchmark::State& state) { writePlainly(state, kXmlFile); }
void BM_FwriteAsciiLines(benchmark::State& state) { writePlainly(state, kAsciiFile); }

// The receiving job emptied outside the timing.
void emptyReceivingJob(benchmark::State& state)
{
    state.PauseTiming();
    FSJobC::deleteFixedPointsByName(kReceivingJob);
    state.ResumeTiming();
}

void BM_LandXmlImport(benchmark::State& state)
{
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        emptyReceivingJob(state);
        XMLImportUSBDev reader;
        check(reader.parseFile(kXmlFile) == 0, "LandXML document read");
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        int stored = 0;
        for (std::uint32_t i = 0; i < reader.getNumOfPoints(); ++i) {
            if (i % kBatch == 0) {
                storage->transaction(StorageTransactionT::kBegin);
            }
            stored += reader.storePoint(kReceivingJob, i) == 0 ? 1 : 0;
            if (i % kBatch == kBatch - 1 || i + 1 == reader.getNumOfPoints()) {
                storage->transaction(StorageTransactionT::kCommit);
            }
        }
        check(stored == kPoints, "every LandXML point stored");
        bytes += reader.getNumOfPoints();
    }
    setRate(state, bytes);
}

void BM_DxfImport(benchmark::State& state)
{
    prepare();
    std::size_t bytes = 0;
    for (auto _ : state) {
        emptyReceivingJob(state);
        DxfImportC options;
        std::FILE* file = std::fopen(hostPath(kDxfFile).c_str(), "rb");
        check(file != nullptr, "DXF file opened");
        DxfImportC::scanLayersAndTags(file, options.layers, options.tags);
        std::rewind(file);
        options.jobName = kReceivingJob;
        DxfImportC reader(options, false);
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        int stored = 0;
        int result = 0;
        storage->transaction(StorageTransactionT::kBegin);
        while ((result = reader.readNextGroup(file)) != DxfImportC::kEndOfFile && result != DxfImportC::kReadError) {
            if (result == DxfImportC::kStored && ++stored % kBatch == 0) {
                storage->transaction(StorageTransactionT::kCommit);
                storage->transaction(StorageTransactionT::kBegin);
            }
        }
        storage->transaction(StorageTransactionT::kCommit);
        std::fclose(file);
        check(stored == kPoints, "every DXF point stored");
        bytes += static_cast<std::size_t>(stored);
    }
    setRate(state, bytes);
}

void BM_AsciiImport(benchmark::State& state)
{
    prepare();
    const std::vector<std::string> lines = linesOf(readBytes(kAsciiFile));
    std::vector<std::wstring> wide;
    for (const std::string& line : lines) {
        wide.emplace_back(line.begin(), line.end());
    }
    ACI::AsciiImportDefC definition;
    definition.jobName = kReceivingJob;
    definition.columns = {1, 2, 3, 4};
    std::size_t bytes = 0;
    for (auto _ : state) {
        emptyReceivingJob(state);
        std::unique_ptr<ACI::AsciiImportC> reader(ACI::AsciiImportC::create(definition));
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        std::int32_t mode = ACI::kNoCheck;
        int stored = 0;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            if (i % kBatch == 0) {
                storage->transaction(StorageTransactionT::kBegin);
            }
            stored += reader->importLine(wide[i], mode, nullptr) == ACI::kAsciiStored ? 1 : 0;
            if (i % kBatch == kBatch - 1 || i + 1 == wide.size()) {
                storage->transaction(StorageTransactionT::kCommit);
            }
            bytes += wide[i].size();
        }
        check(stored == kPoints, "every ASCII line stored");
    }
    setRate(state, bytes);
}

// The bytes of the file read back with fread, in pieces of the file's lines.
void readPlainly(benchmark::State& state, const wchar_t* path)
{
    prepare();
    const std::vector<std::string> lines = linesOf(readBytes(path));
    std::size_t bytes = 0;
    char buffer[4096];
    for (auto _ : state) {
        std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
        check(file != nullptr, "plain file opened");
        for (const std::string& line : lines) {
            bytes += std::fread(buffer, 1, std::min(line.size(), sizeof buffer), file);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(buffer);
    }
    setRate(state, bytes);
}

void BM_FreadLandXml(benchmark::State& state) { readPlainly(state, kXmlFile); }
void BM_FreadDxf(benchmark::State& state) { readPlainly(state, kDxfFile); }
void BM_FreadAscii(benchmark::State& state) { readPlainly(state, kAsciiFile); }

BENCHMARK(BM_LandXmlExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteLandXmlLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteAsciiLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandXmlImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadLandXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadAscii)->Unit(benchmark::kMillisecond);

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
    } pairs[] = {{"LandXML export", "BM_LandXmlExport", "BM_FwriteLandXmlLines"},
                 {"ASCII export", "BM_AsciiExport", "BM_FwriteAsciiLines"},
                 {"LandXML import", "BM_LandXmlImport", "BM_FreadLandXml"},
                 {"DXF import", "BM_DxfImport", "BM_FreadDxf"},
                 {"ASCII import", "BM_AsciiImport", "BM_FreadAscii"}};
    for (const auto& pair : pairs) {
        const double measured = reporter.rateOf(pair.measured);
        const double plain = reporter.rateOf(pair.plain);
        if (measured > 0 && plain > 0) {
            std::printf("%s: %.0f points/s, plainly %.0f points/s: %.1f times as long\n", pair.what, measured,
                        plain, plain / measured);
        }
    }
    std::filesystem::remove_all(benchRoot());
    return 0;
}
