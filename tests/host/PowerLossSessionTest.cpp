// Power losses while recording on the quick screen: the station killed a moment
// after its last record, before the pools' next save (every 10 s) could hold
// the running point id, and started again in the same root. And the station
// killed the moment a notice tells the surveyor that a setting, the job or the
// station is kept: the pools' files hold it then.
#include <algorithm>
#include <functional>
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

// The digits typed into the focused field and confirmed.
std::string typed(const std::string& digits)
{
    std::string keys;
    for (const char c : digits) {
        keys += c == '.' ? "key point\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

struct KeptCase {
    const char* name;
    // From the quick screen to the notice on the screen.
    std::string keys;
    // The pools' files as the kill left them.
    std::function<void(const TempFolder&)> check;
};

void PrintTo(const KeptCase& kept, std::ostream* out) { *out << kept.name; }

const std::string kSettingsMenu = "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n";

const KeptCase kKeptCases[] = {
    // The units page: gon to degrees, saved ("Settings saved").
    {"UnitsPage", kSettingsMenu + "key f1\nwait-dialog 22420 5000\nkey right\nkey f2\nwait-dialog 1500 5000\n",
     [](const TempFolder& folder) { EXPECT_EQ(savedStatus(folder, 40), 1) << "the angle unit"; }},
    // The EDM settings: reflectorless long (mode 7), saved on leaving ("Settings saved").
    {"EdmSettings", kSettingsMenu + "key f3\nwait-dialog 1800 5000\nkey right 3\nkey f3\nwait-dialog 22006 5000\n",
     [](const TempFolder& folder) { EXPECT_EQ(savedStatus(folder, 161), 7) << "the EDM mode"; }},
    // The stake-out's job search: the next job, SITE, set ("Job set").
    {"JobSet",
     "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 3\nwait-dialog 2400 5000\n"
     "key 1\nwait-dialog 2900 5000\nkey right\nkey f2\nwait-dialog 2980 5000\n",
     [](const TempFolder& folder) { EXPECT_EQ(savedSystemText(folder, 913), "SITE") << "the current job"; }},
    // Set station from a begin panel: the fixed point 900, instrument height 1.55 ("Station is set").
    {"StationSet",
     "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\nkey f2\nwait-dialog 3000 5000\n" +
         typed("900") + "key f4\nwait-dialog 3020 5000\n" + typed("1.55") + "key f2\nwait-dialog 3090 5000\n",
     [](const TempFolder& folder) {
         EXPECT_EQ(savedSystemText(folder, 912), "900") << "the station";
         EXPECT_EQ(savedSystemValue(folder, 84), 1000.0) << "its East";
         EXPECT_EQ(savedSystemValue(folder, 88), 1.55) << "the instrument height";
     }},
};

class KeptAtANotice : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptAtANotice, AKillAsItShowsLeavesWhatItToldOnTheFlash)
{
    TempFolder folder;
    // Two jobs for the job search, the first current at the start and holding the station's point.
    platform::FileSystem::setRoot(folder.path() / "root");
    platform::FileSystem::createDirectory(L"\\Internal Memory");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
    jobdbtest::storeFixedPoint("ALPHA", "900", 1000.0);
    jobdbtest::storeFixedPoint("SITE", "1", 2000.0);
    FSStorageManagerC::destroy();
    std::string errors;
    ASSERT_TRUE(runAndKillAtEnd(folder, kBootToQuickScreen + GetParam().keys, errors)) << errors;
    GetParam().check(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryNotice, KeptAtANotice, ::testing::ValuesIn(kKeptCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

} // namespace
