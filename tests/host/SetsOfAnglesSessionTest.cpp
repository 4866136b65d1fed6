// The sets-of-angles and traverse adjustment programs in the running station,
// reached from the programs menu by keys. Sets of angles: measuring refused
// until limits, station and targets are set, the limits stored, station S
// with the targets P1 and P3, two sets measured in both faces by aiming at the
// prisms of the scene and turning the telescope over, the records read back,
// and each kind of record exported to the stick (read back line by line) and
// over COM4: to a peer that answers after "Download Finish"; switched off from
// the boxes of the measuring dialog, the run ends cleanly. Traverse
// adjustment: a job holding the averaged results of a traverse, its first and
// last station stepped through, the closure and the adjusted points shown, the
// points read back as fixed points and the report on the stick and on COM4:.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSSoaIterators.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/StatusIds.h"

namespace {

using namespace hosttest;

constexpr int kSessionTimeoutMs = 300000;

// The records a started cursor stands on, in its order.
template <class Record, class Cursor>
std::vector<Record> loadAll(Cursor& cursor, bool started)
{
    std::vector<Record> records;
    const std::int32_t count = started ? cursor.getNumOfEntries() : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

template <class Cursor, class Record>
std::vector<Record> recordsOf(const char* job)
{
    Cursor cursor;
    cursor.setWrapAround(false);
    const bool started = cursor.firstOfJob(job, false);
    return loadAll<Record>(cursor, started);
}

// The job's records of the item type in whichever of its databases they are.
template <class Record>
std::vector<Record> recordsOfTypeIn(const char* job)
{
    FSItemIteratorC cursor;
    cursor.setWrapAround(false);
    cursor.queryBuilder().setJobName(job);
    cursor.setFlagFilter(1);
    cursor.addItemType(Record::kItemType);
    const bool started = cursor.first(false);
    return loadAll<Record>(cursor, started);
}

// The lines of a text file with CR LF ends; an empty list when it is missing.
std::vector<std::string> linesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    const std::string text = readFile(file);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("no CR LF: " + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Point ids typed into the focused field: F4 switches the editor between
// digits and letters, and the editor starts each time in the mode it was
// left in; a letter key is tapped once and its tap period waited out.
class IdTyper {
public:
    std::string type(const std::string& id)
    {
        std::string script = "key enter\n";
        for (char c : id) {
            const bool letter = c >= 'A' && c <= 'Z';
            if (letter != letters_) {
                script += "key f4\n";
                letters_ = letter;
            }
            if (letter) {
                // The keypad's first letters: 1 STU, 6 PQR.
                script += c == 'S' ? "key 1\n" : "key 6\n";
                // The tap period has to pass before the letter is taken.
                script += "wait 1000\n";
            } else {
                script += std::string("key ") + c + "\n";
            }
        }
        return script + "key enter\n";
    }

private:
    bool letters_ = false;
};

// Digits typed into the focused field start its editor.
std::string typeNumber(const std::string& digits)
{
    std::string script;
    for (char c : digits) {
        script += c == '.' ? std::string("key point\n") : std::string("key ") + c + "\n";
    }
    return script + "key enter\n";
}

// Two readings of the prism with the measure-and-record key. Each distance is
// awaited to its end: a key pressed while it runs would end it.
std::string pointAt(const char* prism)
{
    const std::string reading = "key f1\nwait-distance\n";
    return std::string("aim ") + prism + "\n" + reading + reading;
}

// One set: face I to P1 and P3, over to face II, P3 and P1, the set check closed with its key.
std::string measureSet()
{
    return pointAt("P1") + pointAt("P3") +
           "wait-dialog 31660 5000\n"
           "face\n"
           "wait-dialog 31624 10000\n" +
           pointAt("P3") + pointAt("P1") +
           "wait-dialog 31661 10000\n"
           "key f1\n";
}

TEST(SetsOfAnglesSession, MeasuresTwoSetsFromTheMenuAndExportsEveryKind)
{
    TempFolder folder;
    IdTyper ids;
    fs::create_directories(folder.path() / "stick");
    const fs::path soaFolder = folder.path() / "root" / "Hard Disk" / "Soa";
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("soa_") + name); };
    // The export of one kind: the data list stepped to the kind, the destination to the stick or the serial line.
    const auto exportKind = [&](int kindSteps, bool toFile, const std::string& lastLine) {
        std::string script = "key down\n";
        script += toFile ? "key left\n" : "";
        script += "key down\n";
        for (int i = 0; i < kindSteps; ++i) {
            script += "key right\n";
        }
        script += "key f1\n";
        if (!toFile) {
            script += "expect COM4: ^" + lastLine + "$ 10000\nexpect COM4: ^Download Finish$ 10000\nsend COM4: OK\n";
        }
        script += "wait-dialog 31299 10000\nkey f1\nwait-dialog 31692 5000\n";
        // Back to the first field for the next kind, the lists as they were.
        for (int i = 0; i < kindSteps; ++i) {
            script += "key left\n";
        }
        script += "key up\n";
        script += toFile ? "key right\n" : "";
        return script + "key up\n";
    };
    // The ids typed in the order their keys reach the editor: the typer carries the editor's mode from one
    // id to the next, and the operands of one chain of + are evaluated in no fixed order.
    const std::string typeStation = ids.type("S");
    const std::string typeFirstTarget = ids.type("P1");
    const std::string typeSecondTarget = ids.type("P3");
    const std::string script =
        std::string(kBootToQuickScreen) +
        "usb plug " + (folder.path() / "stick").string() + "\n"
        "key menu\n"
        "wait-dialog 800 5000\n"
        "key 1\n"
        "wait-dialog 2500 5000\n"
        // Sets of angles is the third program of the third page.
        "key down\nkey down\nkey f3\n"
        "wait-dialog 31600 5000\n" +
        screen("panel") +
        "key f4\n"
        "wait-dialog 31679 5000\n" +
        screen("menu") +
        // Measuring before the limits, the station and the targets: a box for each.
        "key 3\nwait-dialog 31689 5000\nwait-dialog 31679 5000\n"
        "key 1\nwait-dialog 31601 5000\n" +
        screen("limits") +
        "key f2\nwait-dialog 31679 5000\n"
        "key 3\nwait-dialog 31690 5000\nwait-dialog 31679 5000\n"
        "key 2\nwait-dialog 31614 5000\n" +
        typeStation + typeNumber("1.55") + typeNumber("2") + "key down\n" + typeNumber("2") +
        screen("station") +
        "key f3\nwait-dialog 31642 5000\n"
        "key esc\nwait-dialog 31614 5000\nkey esc\nwait-dialog 31679 5000\n"
        "key 3\nwait-dialog 31691 5000\nwait-dialog 31679 5000\n"
        "key 2\nwait-dialog 31614 5000\nkey f2\nwait-dialog 31642 5000\n"
        "key down\n" +
        typeFirstTarget + typeNumber("0") + "key f2\n" + typeSecondTarget + typeNumber("0") + screen("targets") +
        "key f1\nwait-dialog 31679 5000\n"
        "key 3\nwait-dialog 31624 5000\n"
        "aim P1\n" +
        screen("measuring") + measureSet() +
        "wait-dialog 31660 10000\n"
        "face\n"
        "wait-dialog 31624 10000\n" +
        measureSet() +
        "wait-dialog 31679 10000\n"
        // The export: the serial peer makes itself known first.
        "send COM4: c\nexpect COM4: ^\\?$ 3000\n"
        "key 4\nwait-dialog 31692 5000\n" +
        screen("export") + exportKind(0, true, "") + exportKind(1, true, "") + exportKind(2, true, "") +
        exportKind(3, true, "") + exportKind(0, false, "S,1\\.550,2,2,1, *\\d+") +
        exportKind(1, false, "S,P3,0\\.000,2") + exportKind(2, false, "S,P1,2,1,0,.*") +
        exportKind(3, false, "S,P3,.*") +
        "key esc\nwait-dialog 31679 5000\n"
        "quit\n";
    writeFile(folder.path() / "run.script", script);
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    const int status = station.wait(kSessionTimeoutMs);
    ASSERT_EQ(status, 0) << station.errors();
    updatePictures(folder, {"soa_panel", "soa_menu", "soa_limits", "soa_station", "soa_targets", "soa_measuring",
                            "soa_export"});

    const std::vector<std::string> stations = linesOf(soaFolder / "Total Station.Stn");
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_TRUE(std::regex_match(stations[0], std::regex(R"(S,1\.550,2,2,1, *\d+)"))) << stations[0];
    EXPECT_EQ(linesOf(soaFolder / "Total Station.Tgt"), (std::vector<std::string>{"S,P1,0.000,1", "S,P3,0.000,2"}));
    const std::vector<std::string> pointings = linesOf(soaFolder / "Total Station.Meas");
    ASSERT_EQ(pointings.size(), 8u);
    // P3 lies 90 degrees right of P1, 50 m away and 1.95 m below the telescope, seen (1 - 0.142) 50^2 / 2R =
    // 0.17 mm lower on the curved earth: zenith 92 14 00.9; face II reads 180 degrees on.
    EXPECT_TRUE(std::regex_search(
        pointings[1],
        std::regex(R"(^S,P3,1,0,0,90\.0000,90\.0000,92\.1401,92\.1401,50\.0380\d{3},50\.0380\d{3},\d+/\d+/\d+,\d+:\d+:\d+$)")))
        << pointings[1];
    EXPECT_TRUE(std::regex_search(pointings[3], std::regex(R"(^S,P1,1,1,0,180\.0000,180\.0000,2\d\d\.)"))) << pointings[3];
    const std::vector<std::string> results = linesOf(soaFolder / "Total Station.AvgRes");
    ASSERT_EQ(results.size(), 2u);
    // P1 0.75 m below the telescope: -0 51 34; P3's right angle may show its seconds as 60, as the format rounds.
    EXPECT_TRUE(std::regex_match(results[0], std::regex(R"(S,P1,0\.0000,-0\.5134,50\.0056\d{3},1\.550,0\.000)")))
        << results[0];
    EXPECT_TRUE(
        std::regex_match(results[1], std::regex(R"(S,P3,(90\.0000|89\.5960),-2\.1401,50\.0380\d{3},1\.550,0\.000)")))
        << results[1];

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        EXPECT_EQ((recordsOf<FSSoaStnInfoIteratorC, FSSoaStnInfoC>(job).size()), 1u);
        EXPECT_EQ((recordsOf<FSSoaTgInfoIteratorC, FSSoaTgInfoC>(job).size()), 2u);
        EXPECT_EQ((recordsOf<FSSoaMeasIteratorC, FSSoaMeasC>(job).size()), 8u);
        EXPECT_TRUE((recordsOf<FSSoaResultForCycleIteratorC, FSSoaResultForCycleC>(job).empty()));
        const auto averaged = recordsOf<FSSoaResultIteratorC, FSSoaResultC>(job);
        ASSERT_EQ(averaged.size(), 2u);
        EXPECT_NEAR(averaged[1].getValue3(), M_PI / 2, 1e-4);
        EXPECT_NEAR(averaged[1].getValue5(), std::hypot(50.0, 1.95), 0.01);
    }
    FSStorageManagerC::destroy();
}

// Switching off while a box of the measuring dialog is up: the change of face after the face I readings and
// the set check after face II. The dialog opens the change-face box whenever it comes on top in the wrong
// face, which it does again as the shutdown ends the box: the run ends at once after the shutdown notice,
// and the EDM target switched at the start is in the saved status pool.
TEST(SetsOfAnglesSession, SwitchingOffFromTheBoxesOfTheMeasuringDialogEndsTheRun)
{
    constexpr int kShutdownLimitMs = 5000;
    constexpr std::int16_t kReflectorlessMode = 7;
    const std::string faceOne = pointAt("P1") + pointAt("P3") + "wait-dialog 31660 5000\n";
    const std::pair<const char*, std::string> cases[] = {
        {"change of face", faceOne},
        {"set check", faceOne + "face\nwait-dialog 31624 10000\n" + pointAt("P3") + pointAt("P1") +
                          "wait-dialog 31661 10000\n"},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        IdTyper ids;
        const std::string typeStation = ids.type("S");
        const std::string typeFirstTarget = ids.type("P1");
        const std::string typeSecondTarget = ids.type("P3");
        const fs::path reached = folder.path() / "reached.pbm";
        const std::string script =
            std::string(kBootToQuickScreen) +
            "key fnc\nwait-dialog 4000 5000\nkey f1\nwait-dialog 5930 5000\nwait-dialog 2700 5000\n"
            "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n"
            "key down\nkey down\nkey f3\nwait-dialog 31600 5000\nkey f4\nwait-dialog 31679 5000\n"
            "key 1\nwait-dialog 31601 5000\nkey f2\nwait-dialog 31679 5000\n"
            "key 2\nwait-dialog 31614 5000\n" +
            typeStation + typeNumber("1.55") + typeNumber("2") + "key down\n" + typeNumber("2") +
            "key f3\nwait-dialog 31642 5000\n"
            "key esc\nwait-dialog 31614 5000\nkey esc\nwait-dialog 31679 5000\n"
            "key 2\nwait-dialog 31614 5000\nkey f2\nwait-dialog 31642 5000\nkey down\n" +
            typeFirstTarget + typeNumber("0") + "key f2\n" + typeSecondTarget + typeNumber("0") +
            "key f1\nwait-dialog 31679 5000\nkey 3\nwait-dialog 31624 5000\n" + steps + "screenshot " +
            reached.string() + "\nquit\n";
        writeFile(folder.path() / "run.script", script);
        StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
        ASSERT_TRUE(station.waitForFile(reached, kSessionTimeoutMs)) << station.errors();
        const auto asked = Clock::now();
        const int status = station.wait(kRunTimeoutMs);
        const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
        EXPECT_EQ(status, 0) << station.errors();
        EXPECT_LT(tookMs, scaledMs(kShutdownLimitMs));

        const fs::path root = folder.path() / "root";
        const std::string log = readFile(root / "debug.log");
        // The boxes that the dialog still builds afterwards do not open; their lines follow the notice's.
        EXPECT_NE(log.find("-> Dialog: 6250"), std::string::npos) << "the notice over the box";
        platform::FileSystem::setRoot(root);
        CPLMgr::destroyInstance();
        ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
        std::int16_t mode = -1;
        EXPECT_EQ(CPLMgr::getInstance()->getStatus(status::edmMode, mode), 0);
        EXPECT_EQ(mode, kReflectorlessMode) << "the switched EDM target, read back from the saved status pool";
        CPLMgr::destroyInstance();
    }
}

// A job of that name under the instrument root, left open.
void createJob(const fs::path& root, const char* job)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSJobC record;
    record.setName(job);
    ASSERT_TRUE(record.setContentType(FSStorageManagerC::kMeasurementData) && record.store());
}

void storeControlPoint(const char* job, const char* id, double north, double east, double height)
{
    FSFixedPointC point;
    point.setJobName(job);
    point.setPointId(id);
    point.setNorth(north);
    point.setEast(east);
    point.setHeight(height);
    point.setCode("CTRL");
    point.setPointClass(0);
    ASSERT_TRUE(point.store()) << id;
}

// The averaged results of a traverse from A (backsight R1) to D (closing
// point R2) with a side shot at A and at C, as the sets-of-angles program
// stores them, and the four known points; written before the station starts.
void buildTraverseJob(const fs::path& root, const char* job)
{
    struct ResultT {
        const char* station;
        const char* target;
        double direction;
        double vertical;
        double distance;
        double ih;
    };
    const ResultT results[] = {
        {"A", "R1", 0.000000000000000, -0.008586290021084, 223.615041, 1.52},
        {"A", "B", 3.857820080733017, 0.005584491447601, 211.300553, 1.52},
        {"A", "S1", 1.892546881191539, 0.008202254715832, 70.713057, 1.52},
        {"B", "A", 0.000000000000000, -0.004637982432111, 211.299531, 1.48},
        {"B", "C", 3.892734390823750, -0.007896395576912, 197.560545, 1.48},
        {"C", "B", 0.000000000000000, 0.008858088486338, 197.562136, 1.55},
        {"C", "D", 2.246387298177673, 0.019633929287462, 185.914621, 1.55},
        {"C", "S2", 4.038115325544745, -0.021088412025245, 64.020945, 1.55},
        {"D", "C", 0.000000000000000, -0.018827250224088, 185.911736, 1.50},
        {"D", "R2", 2.404694705287662, 0.005408657135187, 203.378646, 1.50},
    };
    struct KnownT {
        const char* id;
        double north;
        double east;
        double height;
    };
    const KnownT known[] = {
        {"A", 1200.0, 1100.0, 52.0}, {"R1", 1000.0, 1000.0, 50.0}, {"D", 1305.640, 1640.118, 55.0},
        {"R2", 1500.0, 1700.0, 50.0}};
    createJob(root, job);
    for (const ResultT& r : results) {
        FSSoaResultC result;
        result.setJobName(job);
        result.setText2(r.station);
        result.setText1(r.target);
        result.setValue3(r.direction);
        result.setValue4(r.vertical);
        result.setValue5(r.distance);
        result.setValue2(r.ih);
        result.setValue1(1.60);
        ASSERT_TRUE(result.store()) << r.station << " " << r.target;
    }
    for (const KnownT& k : known) {
        storeControlPoint(job, k.id, k.north, k.east, k.height);
    }
    FSStorageManagerC::destroy();
}

TEST(TraverseAdjustmentSession, AdjustsAStoredTraverseAndReportsIt)
{
    TempFolder folder;
    const char* job = "Total Station";
    fs::create_directories(folder.path() / "stick");
    buildTraverseJob(folder.path() / "root", job);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("trv_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) +
        "usb plug " + (folder.path() / "stick").string() + "\n"
        "key menu\n"
        "wait-dialog 800 5000\n"
        "key 1\n"
        "wait-dialog 2500 5000\n"
        // Traverse adjustment is the fourth program of the third page.
        "key down\nkey down\nkey f4\n"
        "wait-dialog 31000 5000\n" +
        screen("menu") +
        "key 1\nwait-dialog 31006 5000\n" +
        screen("first") +
        // The station field steps to the next station and back.
        "key down\nkey right\n" + screen("first_stepped") +
        "key left\n"
        "key f2\nwait-dialog 31014 5000\n" +
        screen("last") +
        "key f2\nwait-dialog 31022 10000\n" +
        screen("result") +
        "key f1\nwait-dialog 31034 5000\n"
        "key right\nkey right\n" +
        screen("point") +
        "key f2\nwait-dialog 31000 5000\n"
        "key 2\nwait-dialog 31047 5000\n" +
        screen("export") +
        // To the stick, then over COM4: to a peer that answers.
        "key down\nkey left\nkey f1\n"
        // The box of the end closes by itself.
        "wait-dialog 31470 10000\nwait-dialog 31047 5000\n"
        "send COM4: c\nexpect COM4: ^\\?$ 3000\n"
        "key left\nkey f1\n"
        "expect COM4: ^Adjust Point: A,1$ 10000\n"
        "expect COM4: ^Adjust Close: 0\\.0163,0\\.0185,0\\.0280,0\\.00090$ 10000\n"
        "send COM4: OK\n"
        "wait-dialog 31470 15000\nwait-dialog 31047 5000\n"
        "key esc\nwait-dialog 31000 5000\n"
        "quit\n";
    writeFile(folder.path() / "run.script", script);
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    const int status = station.wait(kSessionTimeoutMs);
    ASSERT_EQ(status, 0) << station.errors();
    updatePictures(folder, {"trv_menu", "trv_first", "trv_first_stepped", "trv_last", "trv_result", "trv_point",
                            "trv_export"});

    const std::vector<std::string> report =
        linesOf(folder.path() / "root" / "Hard Disk" / "Traverse" / "Total Station_Adjustment.txt");
    ASSERT_EQ(report.size(), 6u * 3u + 4u + 2u);
    EXPECT_EQ(report[0], "Adjust Point: A,1");
    EXPECT_EQ(report[6], "Adjust Point: B,2");
    // The job holds no corrections record, so the sights are reduced with the instrument's own (scale 1,
    // refraction 0.142): each leg's height difference rises by (1 - k) HD^2 / 2R over the plane one the
    // results were written with, 3.0 mm on the leg A - B, 8.0 mm on the three.
    EXPECT_EQ(report[7], "Adjust Coordinate: 1280.5091,1295.3492,53.0931");
    EXPECT_EQ(report[18], "First Station: A,1200.0000,1100.0000,52.0000");
    EXPECT_EQ(report[22], "Adjust Result: 1,594.7304,4");

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto adjusted = recordsOfTypeIn<FSTrvAdjustmentC>(job);
        ASSERT_EQ(adjusted.size(), 6u);
        EXPECT_STREQ(adjusted[3].getText1(), "C");
        std::vector<std::string> coded;
        for (const FSFixedPointC& point : recordsOfTypeIn<FSFixedPointC>(job)) {
            if (std::string(point.getCode()) == "TraversAdjust") {
                coded.emplace_back(point.getPointId());
            }
        }
        std::sort(coded.begin(), coded.end());
        EXPECT_EQ(coded, (std::vector<std::string>{"A", "B", "C", "D", "S1", "S2"}));
    }
    FSStorageManagerC::destroy();
}

// A loop of 1.3 km legs measured with sets of angles under a grid scale, with the standing axis leaning
// 60" towards North: stations 1 over A (oriented on 9 over R), 2 over B, 3 over C and 4 over D, back to
// 1; from 2 the side shot 7 to S. One set in both faces per station; the job holds 1 and 9 as control
// points in the grid about A, A + k (P - A) (gridOf in HostTestSupport.h), with the scene's heights. The loop closes
// in that grid, and every point the adjustment places is the scene's point there: the instrument
// reduces each sight on the curved earth and scales its ground distance.
const char* const kLoopScene = "station 1000.000 2000.000 100.000\n"
                               "instrument-height 1.550\n"
                               "tilt 60 0\n"
                               "prism R 900.000 700.000 90.000\n"
                               "prism A 1000.000 2000.000 100.000\n"
                               "prism B 2250.000 2350.000 112.000\n"
                               "prism C 2000.000 3600.000 95.000\n"
                               "prism D 750.000 3300.000 108.000\n"
                               "prism S 3100.000 3300.000 130.000\n";
const ScenePointT kLoopA{1000.0, 2000.0, 100.0}, kLoopR{900.0, 700.0, 90.0}, kLoopB{2250.0, 2350.0, 112.0},
    kLoopC{2000.0, 3600.0, 95.0}, kLoopD{750.0, 3300.0, 108.0}, kLoopS{3100.0, 3300.0, 130.0};

struct LoopStationT {
    const char* id;
    ScenePointT mark;
    // Ids and prisms in the order of the set.
    std::vector<std::pair<const char*, const char*>> targets;
};

// One station from the sub menu: its set-up, its targets with height 0, one set measured in both faces
// and stored, back in the sub menu. The measuring dialog asks for face I when the telescope is in face II.
std::string measureLoopStation(const LoopStationT& station, bool inFaceTwo)
{
    IdTyper ids;
    std::string script = "sim station " + keyedCoordinate(station.mark.east) + " " +
                         keyedCoordinate(station.mark.north) + " " + keyedCoordinate(station.mark.height) +
                         "\nkey 2\nwait-dialog 31614 5000\n" + ids.type(station.id) + typeNumber("1.55") +
                         typeNumber(std::to_string(station.targets.size())) +
                         // No closing pointing, which the dialog proposes from three targets on.
                         (station.targets.size() >= 3 ? "key right\n" : "") + "key down\n" + typeNumber("1") +
                         "key f3\nwait-dialog 31642 5000\nkey down\n";
    for (std::size_t i = 0; i < station.targets.size(); ++i) {
        script += (i > 0 ? "key f2\n" : "") + ids.type(station.targets[i].first) + typeNumber("0");
    }
    script += "key f1\nwait-dialog 31679 5000\nkey 3\n";
    script += inFaceTwo ? "wait-dialog 31660 5000\nface\nwait-dialog 31624 10000\n" : "wait-dialog 31624 5000\n";
    for (const auto& target : station.targets) {
        script += pointAt(target.second);
    }
    script += "wait-dialog 31660 5000\nface\nwait-dialog 31624 10000\n";
    for (auto target = station.targets.rbegin(); target != station.targets.rend(); ++target) {
        script += pointAt(target->second);
    }
    return script + "wait-dialog 31661 10000\nkey f1\nwait-dialog 31679 10000\n";
}

void runGridLoop(double scale, const std::string& pictures)
{
    TempFolder folder;
    const char* job = "Total Station";
    const fs::path root = folder.path() / "root";
    createJob(root, job);
    // As a job made on the instrument, it starts with the corrections it was made under: scale 1 and the
    // refraction 0.142, dated before the session; the scale set for the session comes after them.
    FSCorrectionsC made;
    made.setJobName(job);
    made.setDateTime(DateTimeC(2024, 1, 8, 7, 30, 0));
    made.setProjectionPpm(0.0);
    made.setHeightReductionPpm(0.0);
    made.setRefractionCoefficient(0.142);
    ASSERT_TRUE(made.store());
    const ScenePointT r = gridOf(scale, kLoopA, kLoopR);
    storeControlPoint(job, "1", kLoopA.north, kLoopA.east, kLoopA.height);
    storeControlPoint(job, "9", r.north, r.east, r.height);
    FSStorageManagerC::destroy();
    const auto screen = [&](const std::string& name) { return awaitScreen(folder, pictures + name); };
    const LoopStationT stations[] = {
        {"1", kLoopA, {{"9", "R"}, {"2", "B"}, {"4", "D"}}},
        {"2", kLoopB, {{"1", "A"}, {"3", "C"}, {"7", "S"}}},
        {"3", kLoopC, {{"2", "B"}, {"4", "D"}}},
        {"4", kLoopD, {{"3", "C"}, {"1", "A"}}},
    };
    // The adjustment from the programs menu: first station 1 on 9 as proposed; the last station stepped
    // back from 4 to 1, and its closing point from 1 back over the ten results to 9, the first; the
    // results, the traverse point 2 and the side shot 7; back to the programs menu.
    const auto adjustment = [&](const std::string& units) {
        std::string keys = "key down\nkey down\nkey f4\nwait-dialog 31000 5000\nkey 1\nwait-dialog 31006 5000\n"
                           "key f2\nwait-dialog 31014 5000\nkey left\nkey left\nkey left\nkey down\n";
        for (int i = 0; i < 9; ++i) {
            keys += "key left\n";
        }
        return keys + "key f2\nwait-dialog 31022 10000\n" + screen(units + "result") +
               "key f1\nwait-dialog 31034 5000\nkey right\n" + screen(units + "point") + "key right\n" +
               screen(units + "side_shot") +
               "key f2\nwait-dialog 31000 5000\nkey esc\nwait-dialog 6520 5000\nkey f1\nwait-dialog 2500 5000\n";
    };
    std::string script = std::string(kBootToQuickScreen) + gridScaleKeys(keyedCoordinate(scale)) +
                         "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n"
                         "key down\nkey down\nkey f3\nwait-dialog 31600 5000\nkey f4\nwait-dialog 31679 5000\n"
                         "key 1\nwait-dialog 31601 5000\nkey f2\nwait-dialog 31679 5000\n";
    for (std::size_t i = 0; i < std::size(stations); ++i) {
        script += measureLoopStation(stations[i], i > 0);
    }
    // Adjusted in metres and gon; then, with the instrument set to the other scale, again in US survey feet
    // and degrees, minutes and seconds: the results keep the corrections they were measured under.
    script += "key esc\nwait-dialog 31600 5000\nkey esc\nwait-dialog 2500 5000\n" + adjustment("") +
              "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n" +
              gridScaleKeys(scale == 1.0 ? "0.9996" : "1") +
              "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f1\nwait-dialog 22420 5000\n"
              "key left\nkey down\nkey down\nkey right\n" +
              screen("units") +
              "key f2\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n" +
              adjustment("us_") + "quit\n";
    const RunResult result = runOnScene(folder, kLoopScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    std::vector<std::string> names;
    for (const char* units : {"", "us_"}) {
        for (const char* name : {"result", "point", "side_shot"}) {
            names.push_back(pictures + units + name);
        }
    }
    names.push_back(pictures + "units");
    updatePictures(folder, names);

    // The meter reads to 0.1 mm and the circles to whole encoder steps, a few millimetres at 1.3 km.
    constexpr double kAtLongSightM = 0.004;
    platform::FileSystem::setRoot(root);
    {
        const auto summaries = recordsOfTypeIn<FSTrvResultC>(job);
        ASSERT_EQ(summaries.size(), 1u);
        const FSTrvResultC& summary = summaries[0];
        EXPECT_EQ(summary.getNumber1(), 2) << "a closed loop";
        EXPECT_EQ(summary.getNumber2(), 5);
        EXPECT_NEAR(summary.getValue1(), 0.0, kAtLongSightM) << "misclosure North";
        EXPECT_NEAR(summary.getValue2(), 0.0, kAtLongSightM) << "misclosure East";
        EXPECT_NEAR(summary.getValue3(), 0.0, kAtLongSightM) << "misclosure Height";
        // k times the four legs 1298.0755, 1274.7549, 1285.4960 and 1323.8202 m.
        EXPECT_NEAR(summary.getValue5(),
                    scale * (std::hypot(1250.0, 350.0) + std::hypot(250.0, 1250.0) + std::hypot(1250.0, 300.0) +
                             std::hypot(250.0, 1300.0)),
                    0.003)
            << "the traverse's length in the grid";

        // Every adjusted point the scene's point in the grid, as stored and as the fixed point coded with it.
        const struct {
            const char* id;
            ScenePointT point;
        } expected[] = {{"1", kLoopA}, {"2", kLoopB}, {"7", kLoopS}, {"3", kLoopC}, {"4", kLoopD}, {"1", kLoopA}};
        const auto adjusted = recordsOfTypeIn<FSTrvAdjustmentC>(job);
        ASSERT_EQ(adjusted.size(), std::size(expected));
        for (std::size_t i = 0; i < adjusted.size(); ++i) {
            SCOPED_TRACE(expected[i].id);
            const ScenePointT grid = gridOf(scale, kLoopA, expected[i].point);
            EXPECT_STREQ(adjusted[i].getText1(), expected[i].id);
            EXPECT_NEAR(adjusted[i].getValue1(), grid.north, kAtLongSightM);
            EXPECT_NEAR(adjusted[i].getValue2(), grid.east, kAtLongSightM);
            EXPECT_NEAR(adjusted[i].getValue3(), grid.height, kAtLongSightM);
        }
        int coded = 0;
        for (const FSFixedPointC& point : recordsOfTypeIn<FSFixedPointC>(job)) {
            if (std::string(point.getCode()) != "TraversAdjust") {
                continue;
            }
            ++coded;
            SCOPED_TRACE(point.getPointId());
            const auto found = std::find_if(std::begin(expected), std::end(expected), [&](const auto& e) {
                return std::string(e.id) == point.getPointId();
            });
            ASSERT_NE(found, std::end(expected));
            const ScenePointT grid = gridOf(scale, kLoopA, found->point);
            EXPECT_NEAR(point.getNorth(), grid.north, kAtLongSightM);
            EXPECT_NEAR(point.getEast(), grid.east, kAtLongSightM);
            EXPECT_NEAR(point.getHeight(), grid.height, kAtLongSightM);
        }
        EXPECT_EQ(coded, 5) << "1, 2, 3, 4 and 7";
    }
    FSStorageManagerC::destroy();
}

// The hand values with k = 0.9996, North / East / height: 2 at 2349.86 / 2249.5 / 112, 3 at 3599.36 /
// 1999.6 / 95, 4 at 3299.48 / 750.1 / 108, the side shot 7 at 3299.48 / 3099.16 / 130; length 5180.074 m;
// in US survey feet (1200 / 3937 m) 2 at 7709.499 / 7380.235 and 7 at 10825.044 / 10167.827.
TEST(TraverseAdjustmentSession, ALoopOfLongLegsUnderAGridScaleClosesInTheGrid) { runGridLoop(0.9996, "trv_grid_"); }

// With scale 1 the grid is the scene: 2 at 2350 / 2250, 7 at 3300 / 3100; length 5182.147 m.
TEST(TraverseAdjustmentSession, ALoopOfLongLegsWithScaleOneGivesTheScenesPoints)
{
    runGridLoop(1.0, "trv_unit_scale_");
}

} // namespace
