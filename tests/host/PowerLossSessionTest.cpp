// Power losses while recording on the quick screen: the station killed a moment
// after its last record, before the pools' next save (every 10 s) could hold
// the running point id, and started again in the same root.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";

// The ids of the job's measurements, oldest first, read in a root of the test's own; the orientation
// measurement that the first recording stores (sub id 103) carries the backsight's id.
std::vector<std::string> storedIds(const TempFolder& folder)
{
    platform::FileSystem::setRoot(folder.path() / "root");
    std::vector<std::string> ids;
    for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>(kJob)) {
        if (measurement.getApplicationSubId() != 103) {
            ids.push_back(measurement.getPointId());
        }
    }
    FSStorageManagerC::destroy();
    return ids;
}

// The running id counts Qz, Qz1, Qz2 and so on.
std::string nthId(std::size_t n) { return n == 0 ? "Qz" : "Qz" + std::to_string(n); }

TEST(PowerLossSession, ARestartAfterAKillWhileRecordingProposesTheIdAfterTheLastStored)
{
    TempFolder folder;
    const fs::path recorded = folder.path() / "recorded.pbm";
    writeFile(folder.path() / "killed.script", std::string(kBootToQuickScreen) + "key f3\nkey f3\nkey f3\nscreenshot " +
                                                   recorded.string() + "\nwait 600000\n");
    // A round whose kill came after a save of the latest id shows nothing; the next one does.
    bool fellBack = false;
    for (int round = 0; round < 3 && !fellBack; ++round) {
        fs::remove(recorded);
        StationProcess station(headlessArguments(folder, folder.path() / "killed.script"));
        ASSERT_TRUE(station.waitForFile(recorded, kRunTimeoutMs)) << station.errors();
        station.signal(SIGKILL);
        station.wait(kRunTimeoutMs);
        const std::vector<std::string> ids = storedIds(folder);
        const std::optional<std::string> saved = savedSystemText(folder, 11);
        ASSERT_TRUE(saved.has_value());
        fellBack = std::find(ids.begin(), ids.end(), *saved) != ids.end();
    }
    ASSERT_TRUE(fellBack) << "every kill came after a save of the running id";

    const std::size_t before = storedIds(folder).size();
    const RunResult result = runScript(folder, std::string(kBootToQuickScreen) + "key f3\nwait-dialog 2700 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> ids = storedIds(folder);
    ASSERT_EQ(ids.size(), before + 1);
    // Nothing was lost and nothing stored twice: every record holds the id that its place in the run gives.
    for (std::size_t n = 0; n < ids.size(); ++n) {
        EXPECT_EQ(ids[n], nthId(n));
    }
}

} // namespace
