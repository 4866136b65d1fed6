// The chainage and offset of 10 000 points beside a road element: on a
// spiral, where every point is placed by an alignment of lead lines around a
// clothoid (Romberg integrations in each projection step), against a straight
// line, placed in closed form. Reports the time per point of each and their
// ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "programs/road/RoadStoDataC.h"
#include "RateReporter.h"

namespace {

constexpr int kPoints = 10000;
const double kParameter = 100.0 / std::sqrt(M_PI);
constexpr double kLength = 90.0;

struct Point {
    double east, north;
};

// Points along the first 90 m north of the origin, up to 5 m either side.
std::vector<Point> pointsBeside()
{
    std::vector<Point> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        points.push_back({(i % 21 - 10) * 0.5, kLength * (i + 0.5) / kPoints});
    }
    return points;
}

void placeAll(benchmark::State& state, RoadStoDataC& data)
{
    const std::vector<Point> points = pointsBeside();
    for (auto _ : state) {
        for (const Point& point : points) {
            data.pointEast = point.east;
            data.pointNorth = point.north;
            data.computeStation();
            benchmark::DoNotOptimize(data.currentChainage);
        }
    }
    state.counters["points/s"] = benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StationOnSpiral(benchmark::State& state)
{
    // The clothoid of the published table, from the origin heading North and turning right.
    RoadStoDataC data;
    data.elementType = RoadStoDataC::kSpiral;
    data.direction = 1;
    data.spiralType = 0;
    data.radius = kParameter * kParameter / kLength;
    data.spiralParameter = kParameter;
    data.elementLength = kLength;
    data.startEast = 0.0;
    data.startNorth = 0.0;
    data.endEast = 33.97763;
    data.endNorth = 76.48230;
    placeAll(state, data);
}

void BM_StationOnLine(benchmark::State& state)
{
    RoadStoDataC data;
    data.elementType = RoadStoDataC::kLine;
    data.startEast = 0.0;
    data.startNorth = 0.0;
    data.endEast = 0.0;
    data.endNorth = kLength;
    data.computeElementLength();
    placeAll(state, data);
}

BENCHMARK(BM_StationOnSpiral)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StationOnLine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double spiral = reporter.rateOf("BM_StationOnSpiral");
    const double line = reporter.rateOf("BM_StationOnLine");
    if (spiral > 0.0 && line > 0.0) {
        std::printf("station on a spiral: %.2f us a point, on a line: %.3f us a point; the spiral takes %.0f times "
                    "as long\n",
                    1e6 / spiral, 1e6 / line, line / spiral);
    }
    return 0;
}
