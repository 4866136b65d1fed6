// The check of an entered PIN against its protected form, against a plain
// baseline of the same run: one SHA-256 digest of the PIN's digits, what a
// check would cost without the deliberate iterations. Prints the time of a
// check and the ratio of the two.
#include <benchmark/benchmark.h>

#include <nettle/sha2.h>

#include <cstdint>
#include <cstdio>

#include "services/SystemUtility/PinProtection.h"
#include "tests/bench/RateReporter.h"

namespace {

constexpr double kSerialNumber = 1234567.0;

void BM_ProtectedCheck(benchmark::State& state)
{
    const double stored = pin_protection::protect(4711, kSerialNumber);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pin_protection::match(stored, 4711, kSerialNumber));
    }
    state.counters["checks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainDigest(benchmark::State& state)
{
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    for (auto _ : state) {
        sha256_ctx hash;
        sha256_init(&hash);
        sha256_update(&hash, 4, reinterpret_cast<const std::uint8_t*>("4711"));
        sha256_digest(&hash, sizeof digest, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.counters["checks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ProtectedCheck)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainDigest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double check = reporter.rateOf("BM_ProtectedCheck");
    const double digest = reporter.rateOf("BM_PlainDigest");
    if (check > 0.0 && digest > 0.0) {
        std::printf("a PIN check takes %.3f ms (%u iterations), a plain digest %.3f us: the check takes %.0f times as "
                    "long\n",
                    1000.0 / check, pin_protection::kIterations, 1e6 / digest, digest / check);
    }
    return 0;
}
