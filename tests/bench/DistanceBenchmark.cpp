// The time from a distance request to its result in the pools, over the
// simulated instrument with no answer delay: the request through the queue,
// the meter's command and answer on its serial line, the board's next angle
// line, the calculation and the writes into the system pool. The driver's own
// pauses after a single measurement are part of what the surveyor waits for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "sim/Instrument.h"
#include "tests/bench/BenchSupport.h"

namespace {

// Brings up the measuring services against a simulated instrument in a scratch folder, then times
// single distance measurements through them. Chain owns the whole set-up: start builds it from the
// pools up to the controllers, and its destructor takes it down again. The benchmark goes on only
// if start succeeded, and each iteration requests a distance and reads the result back from the
// system pool.
std::filesystem::path benchRoot() { return bench::rootFor("distance"); }

// The prism differs from the station by 100 in the second coordinate, and its third, 101.5, equals
// 100.0 plus the instrument height of 1.5. The sight is therefore level and 100 long.
sim::Scene scene()
{
    sim::Scene world;
    world.station = {1000.0, 2000.0, 100.0};
    world.instrumentHeightM = 1.5;
    sim::Target prism;
    prism.name = "P1";
    prism.position = {1000.0, 2100.0, 101.5};
    world.targets.push_back(prism);
    return world;
}

class Chain {
public:
    bool start()
    {
        const auto root = benchRoot();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Windows");
        std::filesystem::create_directories(root / "Internal Memory" / "System");
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            std::error_code failed;
            std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                       root / "Windows" / name, failed);
        }
        platform::FileSystem::setRoot(root);
        platform::Registry::reload();
        platform::Devices::installDefaults();
        // The calls run left to right and stop at the first failure. Success is 1 for CPLMgr and
        // KLVMgrC, but plain true for the other two.
        if (CPLMgr::getInstance()->load() != 1 || !SPLMgrC::getInstance()->init() ||
            !EventMgrC::getInstance()->init() || KLVMgrC::getInstance()->init() != 1) {
            return false;
        }
        instrument = std::make_unique<sim::Instrument>(scene());
        if (!instrument->start() || !instrument->pointAt("P1")) {
            return false;
        }
        // The instrument is already running and aimed at P1 when the controllers open, and each is
        // opened before its thread starts.
        if (!SMMCtrlC::getInstance()->open() || !SMMCtrlC::getInstance()->startReader() ||
            !EDMCtrlC::getInstance()->open() || !EDMCtrlC::getInstance()->startThread()) {
            return false;
        }
        // Polls every 10 ms for at most 20 s, so that no measurement is timed before the meter's
        // version is known, and a silent meter ends in a failed start instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!EDMCtrlC::getInstance()->versionKnown()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Takes things down in the reverse order of start, the controllers before the instrument they
    // talk to. It also runs after a failed start, when instrument may still be null. The error
    // code keeps remove_all from throwing out of the destructor.
    ~Chain()
    {
        EDMCtrlC::destroyInstance();
        SMMCtrlC::destroyInstance();
        instrument.reset();
        KLVMgrC::destroyInstance();
        EventMgrC::destroyInstance();
        SPLMgrC::destroyInstance();
        CPLMgr::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(benchRoot(), ignored);
    }

    std::unique_ptr<sim::Instrument> instrument;
};

void BM_DistanceRequestToPools(benchmark::State& state)
{
    Chain chain;
    if (!chain.start()) {
        state.SkipWithError("the services did not start against the simulated instrument");
        return;
    }
    chain.instrument->setAnswerDelayMs(0);
    for (auto _ : state) {
        // Zero means success. After SkipWithError the loop must be left explicitly, hence the
        // break.
        const std::int16_t result = KLVMgrC::getInstance()->measDist(14, true);
        if (result != 0) {
            state.SkipWithError("a distance measurement failed");
            break;
        }
        double display = 0.0;
        double slopeM = 0.0;
        SPLMgrC::getInstance()->getSysValue(31, kRelationLastDistance, display, slopeM, kSplCallInternal);
        benchmark::DoNotOptimize(slopeM);
    }
}
// Real time is used because much of the wait passes outside this thread's CPU time. The count is
// fixed at ten measurements, since each takes long.
BENCHMARK(BM_DistanceRequestToPools)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
