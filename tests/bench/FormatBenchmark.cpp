// 100 000 measurement records printed through a user format (a point id, two
// angles in gon and a distance, as "Apa CAD points" writes them) against
// snprintf of the same fields with the same conversions, over an in-memory
// temporary pool. Prints both rates and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/RateReporter.h"

namespace {

constexpr int kRecords = 100000;
// Equal to 200 / pi, so an angle of 1.5 rad becomes 95.4930 gon. The engine's path and the
// snprintf baseline both convert with this factor.
constexpr double kGonPerRadian = 63.661977236758204;
constexpr SPL_UNIT kSystemNumber = static_cast<SPL_UNIT>(4);

// The words of the record being printed: 11 point id, 21 Hz, 22 V, 31 slope distance.
struct PoolT {
    char pointId[18] = "P1";
    double hz = 0.0;
    double v = 0.0;
    double distance = 0.0;
};

class PoolServices : public TeskServicesC {
public:
    PoolT pool;

    // The text comes back as a pointer into the pool, not as a copy, so it shows whatever
    // setRecord wrote last and is valid only as long as this object lives.
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        flag = 0;
        unit = kSystemNumber;
        text = pool.pointId;
        switch (id) {
        case 11: unit = SPL_UNIT_TEXT; system = 0.0; break;
        case 21: system = pool.hz; break;
        case 22: system = pool.v; break;
        // Id 31 lands here, and so would an id that the pool does not know: it gets the distance,
        // not an error.
        default: system = pool.distance; break;
        }
        display = system;
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    // The category alone decides: angles come out in gon whichever unit is asked for, other values
    // pass through unchanged.
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT category, short, double& out) override
    {
        out = category == SPL_UNIT_ANGLE ? value * kGonPerRadian : value;
        return 0;
    }
};

void setRecord(PoolT& pool, int index)
{
    std::snprintf(pool.pointId, sizeof pool.pointId, "P%d", index);
    // The angles are not reduced to a full circle. Index 99999 gives hz = 9.9999 rad, printed as
    // 636.6134 gon, v = 2.49999 rad, printed as 159.1543, and a distance of 109.999.
    pool.hz = 0.0001 * index;
    pool.v = 1.5 + 0.00001 * index;
    pool.distance = 10.0 + 0.001 * index;
}

FormatEntryT* measurementEntry(CFormat& format)
{
    format.setUnitLetter(1, 'G');
    format.setUnitLetter(2, 'M');
    FormatEntryT* entry = nullptr;
    format.addEntry(entry, FormatKeyT{1, 1, 10, 0});
    // The doubled percent signs survive this snprintf as single ones, so the entry holds "M %s
    // %.4f %.4f %.3f", the same string that BM_Snprintf uses.
    std::snprintf(entry->text, sizeof entry->text, "M %%s %%.4f %%.4f %%.3f");
    const struct {
        std::uint16_t id;
        std::int8_t kind;
    } fields[] = {{11, 0}, {21, 1}, {22, 1}, {31, 2}};
    // The fields are added in the order of the conversions in the text: 11 for %s, 21 and 22 for
    // the two %.4f, 31 for %.3f.
    for (const auto& field : fields) {
        FormatFieldT made;
        made.valueId = field.id;
        made.kind = field.kind;
        entry->addField(made);
    }
    return entry;
}

void BM_UserFormat(benchmark::State& state)
{
    PoolServices services;
    TeskServicesC::install(&services);
    auto format = std::make_unique<CFormat>();
    FormatEntryT* entry = measurementEntry(*format);
    CPSEngineOrv12& engine = CPSEngineOrv12::getInstance();
    engine.setOutputFormat(format.get());
    char line[2048];
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            setRecord(services.pool, i);
            engine.printEntry(entry, line, sizeof line);
            // The length is read back from the line, so this scan counts in the timed work; the
            // baseline takes its length from snprintf's return value.
            bytes += std::strlen(line);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    // The services object is a local of this function, so the installed pointer is withdrawn
    // before it goes out of scope.
    TeskServicesC::install(nullptr);
}

void BM_Snprintf(benchmark::State& state)
{
    // Serves here only as the holder of the pool and is not installed. setRecord runs inside the
    // timed loop in both benchmarks, so its cost weighs on both rates.
    PoolServices services;
    char line[2048];
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            setRecord(services.pool, i);
            const PoolT& pool = services.pool;
            bytes += static_cast<std::size_t>(std::snprintf(line, sizeof line, "M %s %.4f %.4f %.3f", pool.pointId,
                                                            pool.hz * kGonPerRadian, pool.v * kGonPerRadian,
                                                            pool.distance));
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_UserFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snprintf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names must match the functions registered above.
    const double engine = reporter.rateOf("BM_UserFormat");
    const double baseline = reporter.rateOf("BM_Snprintf");
    // Both rates must be positive, which also keeps the division below from a zero divisor.
    if (engine > 0 && baseline > 0) {
        // Time per record is the inverse of the rate, hence baseline over engine: 1 000 000
        // records/s against 4 000 000 prints 4.00.
        std::printf("user format %.0f records/s, snprintf %.0f records/s: the format takes %.2f times as long\n",
                    engine, baseline, baseline / engine);
    }
    return 0;
}
