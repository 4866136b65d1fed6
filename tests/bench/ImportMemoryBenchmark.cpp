// The peak memory of the LandXML file import on files made here: an attribute
// of 100 MB, 2 000 000 elements never closed (both refused) and a plain file
// of 100 000 points (read), each beside the peak of reading the same file
// whole into memory, the plain way of reading it. The peaks are the growth of
// the resident set's high-water mark over the resident set before, read from
// /proc/self/status after the mark was reset. Prints both and their ratio.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "formats/landxml/XMLImportC.h"
#include "platform/FileSystem.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench::check;

struct FileT {
    const wchar_t* name;
    std::string start, piece;
    std::size_t count;
    std::string end;
    int result;
};

const std::string kHead = "<?xml version=\"1.0\"?><LandXML><CgPoints>";
const std::string kTail = "</CgPoints></LandXML>";

const FileT kFiles[] = {
    {L"attribute.xml", kHead + "<CgPoint name=\"", std::string(1024, 'x'), 100 * 1024, "\">1 2 3</CgPoint>" + kTail,
     XMLImportC::kBeyondLimits},
    {L"unclosed.xml", kHead, "<CgPoint>", 2000000, "", XMLImportC::kBeyondLimits},
    {L"points.xml", kHead, "<CgPoint name=\"P\">1000.5 2000.25 100</CgPoint>\n", 100000, kTail, 0},
};

std::wstring instrumentPath(const FileT& file) { return std::wstring(L"\\") + file.name; }

void prepare()
{
    static const bool done = [] {
        const auto root = bench::rootFor("import-memory");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::FileSystem::setRoot(root);
        for (const FileT& file : kFiles) {
            const auto host = platform::FileSystem::toHostPath(instrumentPath(file));
            check(host.has_value(), "file path mapped");
            std::FILE* out = std::fopen(host->c_str(), "wb");
            check(out != nullptr, "file made");
            std::fwrite(file.start.data(), 1, file.start.size(), out);
            for (std::size_t i = 0; i < file.count; ++i) {
                std::fwrite(file.piece.data(), 1, file.piece.size(), out);
            }
            std::fwrite(file.end.data(), 1, file.end.size(), out);
            std::fclose(out);
        }
        return true;
    }();
    (void)done;
}

// How far the resident set's high-water mark rose above the resident set while the work ran.
long peakGrowthKb(const std::function<void()>& work)
{
    // Memory freed before goes back to the system, so that the work cannot reuse it unseen.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = bench::statusKb("VmRSS:");
    work();
    return bench::statusKb("VmHWM:") - before;
}

void BM_LandXmlImportPeak(benchmark::State& state)
{
    prepare();
    const FileT& file = kFiles[state.range(0)];
    long importKb = 0;
    long wholeKb = 0;
    for (auto _ : state) {
        importKb = peakGrowthKb([&] {
            XMLImportUSBDev reader;
            check(reader.parseFile(instrumentPath(file)) == file.result, "the import's answer");
        });
        wholeKb = peakGrowthKb([&] {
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

BENCHMARK(BM_LandXmlImportPeak)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
