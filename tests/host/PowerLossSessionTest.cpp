// Power losses while recording on the quick screen: the station killed a moment
// after its last record, before the pools' next save (every 10 s) could hold
// the running point id, and started again in the same root. The station killed
// the moment a notice tells the surveyor that a setting, the job, the station
// or a code is kept: the pools' files hold it then. A calibration killed before,
// at and after its SET and its box, and an import into a new and into an
// existing job killed before, while and after it runs, each started again: the
// files hold the old state or the whole new one, and the new one once the box
// told it.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSItemIteratorC.h"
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

// A kill after a record is stored and before the pools' next save holds the running id after it: the pool
// file still names an id the job holds. The station is held (SIGSTOP) the moment the job database holds the
// round's record, so that the pool file read then is what the kill leaves. A round whose periodic save came
// before the hold leaves the id after the record in the file, and the next round records again.
TEST(PowerLossSession, ARestartAfterAKillWhileRecordingProposesTheIdAfterTheLastStored)
{
    TempFolder folder;
    // The job made with its first record, so that the rounds read a database the station only adds to.
    const RunResult first = runScript(folder, std::string(kBootToQuickScreen) + "key f3\nwait-dialog 2700 5000\nquit\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(storedIds(folder).size(), 1u);

    const fs::path recorded = folder.path() / "recorded.pbm";
    writeFile(folder.path() / "killed.script",
              std::string(kBootToQuickScreen) + "key f3\nscreenshot " + recorded.string() + "\nwait 600000\n");
    bool fellBack = false;
    for (int round = 0; round < 5 && !fellBack; ++round) {
        const std::size_t before = storedIds(folder).size();
        fs::remove(recorded);
        StationProcess station(headlessArguments(folder, folder.path() / "killed.script"));
        std::vector<std::string> ids;
        const auto recordStored = [&] {
            ids = storedIds(folder);
            return ids.size() > before;
        };
        const bool stored = station.waitForFile(recorded, kRunTimeoutMs) && station.waitUntil(recordStored, kRunTimeoutMs);
        station.signal(SIGSTOP);
        const std::optional<std::string> saved = savedSystemText(folder, 11);
        station.signal(SIGKILL);
        station.wait(kRunTimeoutMs);
        ASSERT_TRUE(stored) << "the round's record never reached the job\n" << station.errors();
        ASSERT_TRUE(saved.has_value());
        fellBack = std::find(ids.begin(), ids.end(), *saved) != ids.end();
    }
    ASSERT_TRUE(fellBack) << "in every round the pools were saved before the station was held";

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

// The records of the item type in the code-list database.
int codeListRecords(int itemType)
{
    FSItemIteratorC records;
    records.queryBuilder().setJobName(kFSCodeListJobName);
    records.queryBuilder().setContentType(FSStorageManagerC::kCodeLists);
    records.addItemType(itemType);
    records.setWrapAround(false);
    int count = 0;
    for (bool on = records.first(false); on && records.getKey().isValid(); records.next()) {
        ++count;
        if (records.isLast()) {
            break;
        }
    }
    return count;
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
    // From the quick screen to the notice opened.
    std::string keys;
    // The notice as drawn, which the kill waits for: a notice opens before the save that it tells of and shows
    // after it. None where the keys end on the screen the program comes back to once the save is done. Most
    // notices close by themselves within the moment that the pictures' update waits, so these are kept by hand.
    const char* picture;
    // The pools' files as the kill left them.
    std::function<void(const TempFolder&)> check;
};

void PrintTo(const KeptCase& kept, std::ostream* out) { *out << kept.name; }

const std::string kSettingsMenu = "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n";

const KeptCase kKeptCases[] = {
    // The units page: gon to degrees, saved ("Settings saved").
    {"UnitsPage", kSettingsMenu + "key f1\nwait-dialog 22420 5000\nkey right\nkey f2\nwait-dialog 1500 5000\n",
     "kept_units_saved", [](const TempFolder& folder) { EXPECT_EQ(savedStatus(folder, 40), 1) << "the angle unit"; }},
    // The EDM settings: reflectorless long (mode 7), saved on leaving ("Settings saved").
    {"EdmSettings", kSettingsMenu + "key f3\nwait-dialog 1800 5000\nkey right 3\nkey f3\nwait-dialog 22006 5000\n",
     nullptr, [](const TempFolder& folder) { EXPECT_EQ(savedStatus(folder, 161), 7) << "the EDM mode"; }},
    // The stake-out's job search: the next job, SITE, set ("Job set").
    {"JobSet",
     "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 3\nwait-dialog 2400 5000\n"
     "key 1\nwait-dialog 2900 5000\nkey right\nkey f2\nwait-dialog 2980 5000\n",
     "kept_job_set", [](const TempFolder& folder) { EXPECT_EQ(savedSystemText(folder, 913), "SITE") << "the current job"; }},
    // Set station from a begin panel: the fixed point 900, instrument height 1.55 ("Station is set").
    {"StationSet",
     "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\nkey f2\nwait-dialog 3000 5000\n" +
         typed("900") + "key f4\nwait-dialog 3020 5000\n" + typed("1.55") + "key f2\nwait-dialog 3090 5000\n",
     "kept_station_set", [](const TempFolder& folder) {
         EXPECT_EQ(savedSystemText(folder, 912), "900") << "the station";
         EXPECT_EQ(savedSystemValue(folder, 84), 1000.0) << "its East";
         EXPECT_EQ(savedSystemValue(folder, 88), 1.55) << "the instrument height";
     }},
    // Set orientation on the station 900 by the coordinates of 901, 100 m east and 100 m north of it
    // ("Orientation is set"): the circle reads the bearing, 50 gon.
    {"OrientationSet",
     "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\nkey f2\nwait-dialog 3000 5000\n" +
         typed("900") + "key f4\nwait-dialog 3020 5000\n" + typed("1.55") +
         "key f2\nwait-dialog 3090 5000\nwait-dialog 2400 5000\nkey f3\nwait-dialog 2205 5000\n"
         "key f1\nwait-dialog 2100 5000\n" + typed("901") + "key f1\nwait-dialog 2130 5000\nkey f1\nwait-dialog 2170 10000\n",
     "kept_orientation_set", [](const TempFolder& folder) {
         EXPECT_NEAR(savedSystemValue(folder, 426), 3.14159265358979 / 4.0, 1e-6) << "the orientation";
     }},
    // The FNC target switch from the prism to reflectorless long ("EDM set to reflectorless").
    {"EdmTargetSwitched", "key fnc\nwait-dialog 4000 5000\nkey f1\nwait-dialog 5930 5000\n",
     "session_target_switched", [](const TempFolder& folder) {
         EXPECT_EQ(savedStatus(folder, 161), 7) << "the EDM mode";
         EXPECT_EQ(savedStatus(folder, 201), 0) << "the prism mode to go back to";
     }},
    // The horizontal circle set to read 123 gon ("Hz is set"): its reading in radians.
    {"HzSet", "key f4\nkey f2\nwait-dialog 2790 5000\n" + enteredValue("123") + "key f1\nwait-dialog 2799 5000\n",
     "kept_hz_set", [](const TempFolder& folder) {
         EXPECT_NEAR(savedSystemValue(folder, 426), 123.0 * 3.14159265358979 / 200.0, 1e-6) << "the orientation";
     }},
    // The circle set to 123 gon, then to 0 ("Hz set to 0").
    {"HzSetToZero",
     "key f4\nkey f2\nwait-dialog 2790 5000\n" + enteredValue("123") +
         "key f1\nwait-dialog 2700 5000\nkey f1\nwait-dialog 6500 5000\nkey f1\nwait-dialog 6505 5000\n",
     "kept_hz_set_to_zero", [](const TempFolder& folder) { EXPECT_EQ(savedSystemValue(folder, 426), 0.0) << "the orientation"; }},
    // The first code of the data manager's code list, which makes the list ("Data saved"): its number,
    // and the list's name and code, stored together.
    {"FirstCodeSaved",
     "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\nkey 4\nwait-dialog 7600 5000\n"
     "key f1\nwait-dialog 7630 5000\n" + enteredValue("10") + "key f1\nwait-dialog 7050 5000\n",
     "kept_first_code_saved", [](const TempFolder& folder) {
         EXPECT_EQ(savedSystemValue(folder, 427), 1000.0) << "the code list's number";
         platform::FileSystem::setRoot(folder.path() / "root");
         EXPECT_EQ(codeListRecords(FSCodelistNameC::kItemType), 1) << "the list's name";
         EXPECT_EQ(codeListRecords(FSCodelistC::kItemType), 1) << "its code";
         FSStorageManagerC::destroy();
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
    jobdbtest::storeFixedPoint("ALPHA", "901", 1100.0);
    jobdbtest::storeFixedPoint("SITE", "1", 2000.0);
    FSStorageManagerC::destroy();
    std::string errors;
    const char* picture = GetParam().picture;
    ASSERT_TRUE(runAndKillAtEnd(folder, kBootToQuickScreen + GetParam().keys + (picture ? awaitScreen(folder, picture) : ""),
                                errors))
        << errors;
    GetParam().check(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryNotice, KeptAtANotice, ::testing::ValuesIn(kKeptCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The calibration values and dates on the flash: errors 934, 935, 946, the compensator indexes 963 and 964,
// and the dates 1002 to 1004, each as its pool file holds it (nothing when it holds no record).
using CalibrationState = std::vector<std::optional<std::string>>;

CalibrationState calibrationState(const TempFolder& folder)
{
    CalibrationState state;
    for (const int id : {934, 935, 946, 963, 964, 1002, 1003, 1004}) {
        state.push_back(savedSystemText(folder, id));
    }
    return state;
}

std::string shown(const CalibrationState& state)
{
    std::string text;
    for (const std::optional<std::string>& entry : state) {
        text += (entry ? *entry : std::string("-")) + " ";
    }
    return text;
}

struct CalibrationKind {
    const char* name;
    // From the quick screen to the result of one set, SET waiting on its soft key.
    std::string keys;
};

void PrintTo(const CalibrationKind& kind, std::ostream* out) { *out << kind.name; }

// One set measured in both faces: the far prism for the kinds that want the telescope level, a steep sight
// for the tilting axis.
std::string calibrationKeys(const char* number, const char* faceOne)
{
    return kToolsMenuKeys + "key enter\nwait-dialog 8000 5000\nkey " + number + "\nwait-dialog 8040 5000\n" + faceOne +
           "key f1\nwait-dialog 8060 5000\nface\nwait-dialog 8080 5000\nkey f1\nwait-dialog 8100 5000\n";
}

const CalibrationKind kCalibrationKinds[] = {
    {"Collimation", calibrationKeys("1", "aim P9\n")},
    {"VerticalIndex", calibrationKeys("2", "aim P9\n")},
    {"TiltingAxis", calibrationKeys("3", "turn 100 50\n")},
    {"CompensatorIndex", calibrationKeys("4", "aim P9\n")},
};

class CalibrationKilled : public ::testing::TestWithParam<CalibrationKind> {};

// SET stores the result and its dates, and the box (8120) tells they are stored. Killed while the result
// waits for SET, the flash holds the values of before; killed the moment SET is pressed, those of before or
// all of the new ones; killed as the box shows or after it closed, the new ones, as a run that ends normally
// leaves them.
TEST_P(CalibrationKilled, TheFlashHoldsTheOldOrTheWholeNewResultAndTheNewOneOnceTheBoxShows)
{
    // A root whose pool files hold the instrument's values of before; every run starts on a copy of it.
    TempFolder prepared;
    const RunResult first = runScript(prepared, std::string(kBootToQuickScreen) + "quit\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    const CalibrationState before = calibrationState(prepared);
    const auto copyPrepared = [&](const TempFolder& folder) {
        fs::copy(prepared.path() / "root", folder.path() / "root", fs::copy_options::recursive);
    };
    const std::string toResult = std::string(kBootToQuickScreen) + GetParam().keys;

    TempFolder ended;
    copyPrepared(ended);
    const RunResult normal = runScript(ended, toResult + "key f1\nwait-dialog 8120 5000\nwait-dialog 8000 5000\nquit\n");
    ASSERT_EQ(normal.status, 0) << normal.errors;
    const CalibrationState after = calibrationState(ended);
    ASSERT_NE(after, before) << "the run stored nothing: " << shown(after);

    const struct {
        const char* point;
        std::string keys;
        bool oldAllowed;
        bool newAllowed;
    } points[] = {
        {"before SET", "", true, false},
        {"at SET", "key f1\n", true, true},
        {"as the box shows", "key f1\nwait-dialog 8120 5000\n", false, true},
        {"after the box", "key f1\nwait-dialog 8120 5000\nwait-dialog 8000 5000\n", false, true},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.point);
        TempFolder folder;
        copyPrepared(folder);
        std::string errors;
        ASSERT_TRUE(runAndKillAtEnd(folder, toResult + point.keys, errors)) << errors;
        const CalibrationState state = calibrationState(folder);
        EXPECT_TRUE((point.oldAllowed && state == before) || (point.newAllowed && state == after))
            << "on the flash: " << shown(state) << "\nbefore:      " << shown(before) << "\nafter:       " << shown(after);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CalibrationKilled, ::testing::ValuesIn(kCalibrationKinds),
                         [](const ::testing::TestParamInfo<CalibrationKind>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An ASCII file of the stick imported into the job IMP by keys: the file picked, the job's name taken from it,
// the definition set (the first data line 2, the semicolon), the import started. An IMP the job database holds
// already is replaced, as the surveyor answers yes.
std::string importKeys(const fs::path& stick, bool replaces)
{
    return "usb plug " + stick.string() + "\n" + kBootToQuickScreen +
           "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\nkey 9\nwait-dialog 14500 5000\n"
           "key 2\nwait-dialog 14510 5000\nkey f2\nwait-dialog 14050 5000\nkey down\nkey f4\nkey f2\n"
           "wait-dialog 14520 5000\nkey f2\n" +
           (replaces ? "wait-dialog 14870 5000\nkey f1\n" : "") +
           "wait-dialog 15300 5000\nkey 2\nkey enter\nkey right\nkey right\nkey right\n";
}

constexpr int kImportedPoints = 4000;

std::string importFile()
{
    std::string text = "Id;E;N;H\r\n";
    char line[96];
    for (int n = 1; n <= kImportedPoints; ++n) {
        std::snprintf(line, sizeof line, "P%d;%.3f;%.3f;%.3f\r\n", n, 1000.0 + n * 0.25, 2000.0 + n * 0.5, 100.0 + n % 7);
        text += line;
    }
    return text;
}

// The database files of the job IMP below the database folder by name, with their bytes. A journal the engine
// left beside one is not among them: it holds what the engine puts back the moment it next opens the file.
std::map<std::string, std::string> jobFiles(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    const fs::path databases = folder.path() / "root" / "Internal Memory" / "DB";
    std::error_code error;
    for (fs::recursive_directory_iterator it(databases, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.rfind("job-imp-", 0) == 0 && it->path().extension() == ".db") {
            files[fs::relative(it->path(), databases).string()] = readFile(it->path());
        }
    }
    return files;
}

std::vector<std::string> importedIds()
{
    std::vector<std::string> ids;
    for (int n = 1; n <= kImportedPoints; ++n) {
        ids.push_back("P" + std::to_string(n));
    }
    return ids;
}

std::vector<std::string> idsOfImp(const TempFolder& folder)
{
    platform::FileSystem::setRoot(folder.path() / "root");
    std::vector<std::string> ids = jobdbtest::fixedPointIds("IMP");
    FSStorageManagerC::destroy();
    return ids;
}

// Runs the script, kills the station (SIGKILL) once the condition holds after its last line ran, and starts
// it again on the same root to its quick screen, as the next power-on would; false when the script did not
// come to its end or the restart failed.
bool killWhenAndRestart(const TempFolder& folder, const std::string& script,
                        const std::function<bool()>& condition, std::string& errors)
{
    const fs::path reached = folder.path() / "killed-here.pbm";
    std::error_code ignored;
    fs::remove(reached, ignored);
    writeFile(folder.path() / "killed.script", script + "screenshot " + reached.string() + "\nwait 600000\n");
    {
        StationProcess station(headlessArguments(folder, folder.path() / "killed.script"));
        const bool reachedEnd = station.waitForFile(reached, kRunTimeoutMs) && station.waitUntil(condition, kRunTimeoutMs);
        station.signal(SIGKILL);
        station.wait(kRunTimeoutMs);
        if (!reachedEnd) {
            errors = station.errors();
            return false;
        }
    }
    const RunResult again = runScript(folder, std::string(kBootToQuickScreen) + "quit\n");
    errors = again.errors;
    return again.status == 0;
}

struct ImportTarget {
    const char* name;
    bool existing;
};

void PrintTo(const ImportTarget& target, std::ostream* out) { *out << target.name; }

class ImportKilled : public ::testing::TestWithParam<ImportTarget> {};

// An import of 4000 points into IMP killed before it starts, at points while it runs (its first part kept,
// later on), as its done box shows and after the box closed, and started again: a job IMP that the import
// made is gone or holds the whole file, and one that was there before is byte for byte as it was or holds the
// whole file; never a part of it. The done box means the whole file.
TEST_P(ImportKilled, TheJobIsAsItWasOrHoldsTheWholeFile)
{
    const bool existing = GetParam().existing;
    TempFolder stickFolder;
    const fs::path stick = stickFolder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    writeFile(stick / "Jobs" / "IMP.txt", importFile());
    const std::string toDefinition = importKeys(stick, existing);

    // The root every run starts on: IMP with two points of its own, or no IMP at all.
    TempFolder prepared;
    {
        const RunResult first = runScript(prepared, std::string(kBootToQuickScreen) + "quit\n");
        ASSERT_EQ(first.status, 0) << first.errors;
        if (existing) {
            platform::FileSystem::setRoot(prepared.path() / "root");
            jobdbtest::storeFixedPoint("IMP", "OLD1", 10.0);
            jobdbtest::storeFixedPoint("IMP", "OLD2", 20.0);
            FSStorageManagerC::destroy();
        }
    }
    const std::map<std::string, std::string> filesBefore = jobFiles(prepared);
    const std::vector<std::string> idsBefore = idsOfImp(prepared);
    ASSERT_EQ(filesBefore.empty(), !existing);

    const fs::path points = fs::path("root") / "Internal Memory" / "DB" / "job-imp-02.db";
    const struct {
        const char* point;
        std::string keys;
        // Polled after the last key: the kill comes the moment it holds.
        std::function<bool(const TempFolder&)> when;
        bool oldAllowed;
    } kills[] = {
        {"before the import", "", [](const TempFolder&) { return true; }, true},
        {"as its first points are in the file", "key f3\n",
         [&](const TempFolder& folder) {
             std::error_code error;
             return fs::exists(folder.path() / points, error) &&
                    fs::exists(folder.path() / (points.string() + "-journal"), error);
         },
         true},
        // A job the import made grows as it goes; one it replaces may hold its part in memory to the end.
        {"later on", "key f3\n",
         [&, since = std::optional<Clock::time_point>()](const TempFolder& folder) mutable {
             since = since.value_or(Clock::now());
             std::error_code error;
             const std::uintmax_t size = fs::file_size(folder.path() / points, error);
             return (!error && size > 96 * 1024) || Clock::now() - *since > std::chrono::milliseconds(600);
         },
         true},
        {"as the done box shows", "key f3\nwait-dialog 14935 60000\n", [](const TempFolder&) { return true; }, false},
        {"after the done box", "key f3\nwait-dialog 14935 60000\nkey f2\nwait-dialog 800 5000\n",
         [](const TempFolder&) { return true; }, false},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.point);
        TempFolder folder;
        fs::copy(prepared.path() / "root", folder.path() / "root", fs::copy_options::recursive);
        std::string errors;
        ASSERT_TRUE(killWhenAndRestart(folder, toDefinition + kill.keys, [&] { return kill.when(folder); }, errors))
            << errors;
        const std::map<std::string, std::string> files = jobFiles(folder);
        const std::vector<std::string> ids = idsOfImp(folder);
        const bool whole = ids == importedIds();
        const bool asItWas = ids == idsBefore && files == filesBefore;
        std::string names;
        for (const auto& [name, bytes] : files) {
            names += " " + name + (filesBefore.count(name) == 0 ? " (new)" : filesBefore.at(name) == bytes ? "" : " (changed)");
        }
        EXPECT_TRUE(whole || (kill.oldAllowed && asItWas)) << ids.size() << " points in IMP; its files:" << names;
    }
}

INSTANTIATE_TEST_SUITE_P(IntoANewOrAnExistingJob, ImportKilled,
                         ::testing::Values(ImportTarget{"NewJob", false}, ImportTarget{"ExistingJob", true}),
                         [](const ::testing::TestParamInfo<ImportTarget>& info) { return std::string(info.param.name); });

} // namespace
