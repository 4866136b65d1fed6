// The peak memory of the LandXML file import on files made here: an attribute
// of 100 MB, 2 000 000 elements never closed (both refused) and plain files of
// 100 000 and 1 000 000 points (read, and every point stored into a job as the
// import page stores them: a commit after every 500), each beside the peak of
// reading the same file whole into memory, the plain way of reading it. The
// peaks are the growth of the resident set's high-water mark over the resident
// set of the idle services with the job database open, read from
// /proc/self/status after the mark was reset. Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/landxml/XMLImportC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/ServicesRoot.h"

namespace {

using bench::check;

constexpr char kJob[] = "IMPORT";
// Points stored between two commits, as the import page commits.
constexpr std::uint32_t kCommitInterval = 500;

struct FileT {
    const wchar_t* name;
    std::string start;
    // The piece written count times; "%d" in it becomes the piece's number.
    std::string piece;
    std::size_t count;
    std::string end;
    int result;
};

const std::string kHead = "<?xml version=\"1.0\"?><LandXML><CgPoints>";
const std::string kTail = "</CgPoints></LandXML>";
const std::string kPoint = "<CgPoint name=\"P%d\">1000.5 2000.25 100</CgPoint>\n";

const FileT kFiles[] = {
    {L"attribute.xml", kHead + "<CgPoint name=\"", std::string(1024, 'x'), 100 * 1024, "\">1 2 3</CgPoint>" + kTail,
     XMLImportC::kBeyondLimits},
    {L"unclosed.xml", kHead, "<CgPoint>", 2000000, "", XMLImportC::kBeyondLimits},
    {L"points100k.xml", kHead, kPoint, 100000, kTail, 0},
    {L"points1m.xml", kHead, kPoint, 1000000, kTail, 0},
};

std::wstring instrumentPath(const FileT& file) { return std::wstring(L"\\Internal Memory\\") + file.name; }

void prepare()
{
    static const bool done = [] {
        bench::prepareServicesRoot(bench::rootFor("import-memory"));
        for (const FileT& file : kFiles) {
            const auto host = platform::FileSystem::toHostPath(instrumentPath(file));
            check(host.has_value(), "file path mapped");
            std::FILE* out = std::fopen(host->c_str(), "wb");
            check(out != nullptr, "file made");
            std::fwrite(file.start.data(), 1, file.start.size(), out);
            const std::size_t mark = file.piece.find("%d");
            for (std::size_t i = 0; i < file.count; ++i) {
                const std::string piece = mark == std::string::npos
                                              ? file.piece
                                              : file.piece.substr(0, mark) + std::to_string(i) + file.piece.substr(mark + 2);
                std::fwrite(piece.data(), 1, piece.size(), out);
            }
            std::fwrite(file.end.data(), 1, file.end.size(), out);
            std::fclose(out);
        }
        FSJobC job;
        job.setName(kJob);
        check(job.store(), "job stored");
        return true;
    }();
    (void)done;
}

// The import as the page runs it: the file read, then every point stored, a commit after every 500.
void import(const FileT& file)
{
    XMLImportUSBDev reader;
    check(reader.parseFile(instrumentPath(file)) == file.result, "the import's answer");
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    std::uint32_t stored = 0;
    for (std::uint32_t i = 0; i < reader.getNumOfPoints(); ++i) {
        if (i % kCommitInterval == 0) {
            check(storage->transaction(StorageTransactionT::kBegin), "transaction begun");
        }
        stored += reader.storePoint(kJob, i) == XMLImportC::kStored ? 1 : 0;
        if (i % kCommitInterval == kCommitInterval - 1 || i + 1 == reader.getNumOfPoints()) {
            check(storage->transaction(StorageTransactionT::kCommit), "transaction committed");
        }
    }
    check(stored == (file.result == 0 ? file.count : 0), "every point stored");
}

void BM_LandXmlImportPeak(benchmark::State& state)
{
    prepare();
    const FileT& file = kFiles[state.range(0)];
    long importKb = 0;
    long wholeKb = 0;
    for (auto _ : state) {
        importKb = bench::peakGrowthKb([&] { import(file); });
        state.PauseTiming();
        FSJobC::deleteFixedPointsByName(kJob);
        state.ResumeTiming();
        wholeKb = bench::peakGrowthKb([&] {
            const auto bytes = platform::FileSystem::readFile(instrumentPath(file));
            check(bytes.has_value(), "file read whole");
            benchmark::DoNotOptimize(bytes->data());
        });
    }
    state.SetLabel(std::string(file.name, file.name + std::wcslen(file.name)));
    state.counters["import_peak_kB"] = static_cast<double>(importKb);
    state.counters["whole_read_peak_kB"] = static_cast<double>(wholeKb);
    state.counters["ratio"] = wholeKb > 0 ? static_cast<double>(importKb) / static_cast<double>(wholeKb) : 0.0;
}

BENCHMARK(BM_LandXmlImportPeak)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The files made here are some 150 MB.
    FSStorageManagerC::destroy();
    std::error_code ignored;
    std::filesystem::remove_all(bench::rootFor("import-memory"), ignored);
    return 0;
}
