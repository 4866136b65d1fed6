// The road design program's road files and stake-out in the running station,
// from the programs menu. The instrument stands where a fresh one calls its
// station 0 / 0 / 0, oriented to North without an instrument height, so prism
// P3 of the default scene measures at East 50, North 0, height -1.95. From a
// stick, "Road.HLN" in intersection-point form is received; from a second
// stick the element form replaces it (the question answered) with "Road.FPT";
// a third stick's corrupt "Road.HLN" fails and leaves the road as it was. The
// road runs North along East 48 from chainage 0 at North -100, two straights
// of 100 m, level at -1.95 (two vertical points keyed in). P3 is staked out
// at chainage 100 and offset +2, measured and recorded, recorded again after
// the question; the result list is searched; the road point list is searched
// for chainage 100 and its point on P3 staked out. The road points, the
// results and the alignment are sent to the third stick. The records and the
// files are read back.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

constexpr const char* kJob = "Total Station";

// A value typed into the focused field and confirmed; ENTER moves on to the next field.
std::string type(const std::string& value)
{
    std::string keys;
    for (const char c : value) {
        keys += c == '.' ? "key point\n" : c == '-' ? "key minus\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

std::string fill(const std::vector<std::string>& values)
{
    std::string keys;
    for (const std::string& value : values) {
        keys += value.empty() ? "key down\n" : type(value);
    }
    return keys;
}

std::string expectDialog(int id) { return "wait-dialog " + std::to_string(id) + " 10000\n"; }

// The notice of a stored result closes itself after 500 ms: too short a time to be sure to see it on top, so
// its end is awaited.
const std::string kSaved = "wait-closed 31279\n" + expectDialog(22340);

// The road design program is the ninth of the programs menu; its begin panel's start opens the main menu.
const std::string kStartRoadDesign = "key menu\n" + expectDialog(800) + "key 1\n" + expectDialog(2500) + "key 9\n" +
                                     expectDialog(2400) + "key f4\n" + expectDialog(22090);
// The main menu's second level: the file transfer.
const std::string kToTransfer = "key f4\nkey f2\n" + expectDialog(31142);
// From the main menu into the transfer, the direction turned to receive, the content list's item by its
// place, and START.
std::string receive(int item)
{
    std::string keys = kToTransfer + "key left\nkey down\nkey down\n";
    for (int i = 0; i < item; ++i) {
        keys += "key right\n";
    }
    return keys + "key f1\n";
}
// The outcome box closed, and back to the main menu.
std::string closeOutcome(int box)
{
    return expectDialog(box) + "key f1\n" + expectDialog(31142) + "key esc\n" + expectDialog(22090);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from) + " (no CR LF)");
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string sentFile(const fs::path& folder, const std::string& extension)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension && entry.path().stem() != "Road") {
            return readFile(entry.path());
        }
    }
    return "(no " + extension + " file)";
}

template <class Record, class Iterator> std::vector<Record> jobRecords()
{
    std::vector<Record> records;
    Iterator cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJobByTextId(kJob, "*")) {
        return records;
    }
    for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

const char* const kElementForm = "0,0.000,-100.000,48.000,0.00000\r\n1,100.000\r\n1,100.000\r\n";
const char* const kRoadPoints = "0.000,-100.000,48.000,-1.950\r\n50.000,-50.000,48.000,-1.950\r\n"
                                "100.000,0.000,48.000,-1.950\r\n100.000,0.000,50.000,-1.950\r\n"
                                "150.000,50.000,48.000,-1.950\r\n200.000,100.000,48.000,-1.950\r\n";

TEST(RoadDesignStakeoutSession, RoadFilesReceivedStakedOutRecordedAndSent)
{
    TempFolder folder;
    const fs::path sticks[] = {folder.path() / "stick1", folder.path() / "stick2", folder.path() / "stick3"};
    for (const fs::path& stick : sticks) {
        fs::create_directories(stick / "Road");
    }
    writeFile(sticks[0] / "Road" / "Road.HLN", "0,-100,48\n0,48,1,0,0\n100,48,1,0,0\n");
    writeFile(sticks[1] / "Road" / "Road.HLN", kElementForm);
    writeFile(sticks[1] / "Road" / "Road.FPT", kRoadPoints);
    writeFile(sticks[2] / "Road" / "Road.HLN", "0,0,0,0,0\n1,50\n2,0,30\n");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("roadstakeout_") + name); };
    const std::string plug = "usb plug ";
    // A stick pulled while the instrument runs brings up the box of a stick removed without warning.
    const std::string unplug = "usb unplug\n" + expectDialog(6710) + "key f1\n" + expectDialog(22090);
    const std::string files =
        plug + sticks[0].string() + "\n" + kStartRoadDesign + kToTransfer + screen("transfer") + "key esc\n" +
        expectDialog(22090) +
        // The intersection-point form into a job without a road: no question.
        receive(2) + closeOutcome(31299) +
        // The element form in its place, after the question, and the road points.
        unplug + plug + sticks[1].string() + "\n" + receive(1) + expectDialog(31272) +
        screen("overwrite") + "key f2\n" + closeOutcome(31299) + receive(0) + closeOutcome(31299) +
        // A corrupt alignment fails and changes nothing.
        unplug + plug + sticks[2].string() + "\n" + receive(1) + expectDialog(31272) + "key f2\n" +
        expectDialog(31296) + screen("failed") + closeOutcome(31296).substr(expectDialog(31296).size());
    // The road level at -1.95: V DEF with two points.
    const std::string levels = "key f1\n" + expectDialog(22100) + "key f3\n" + expectDialog(22270) +
                               fill({"0", "-1.95", "0"}) + "key f2\n" + fill({"200", "-1.95", "0"}) + "key f2\n" +
                               "key esc\n" + expectDialog(22100) + "key esc\n" + expectDialog(22090);
    const std::string byChainage =
        // Stake-out, by chainage and offset: chainage 100, interval 10, offset +2 and no height difference.
        "key f2\n" + expectDialog(22440) + "key f2\n" + expectDialog(23010) + fill({"100", "10", ""}) +
        screen("parameters") + "key f2\n" + expectDialog(22360) + fill({"2", "0"}) + "key f2\n" +
        expectDialog(22340) + screen("staking") +
        // P3 measured and recorded; measured and recorded again: asked, and overwritten.
        "aim P3\nkey f1\nwait-distance\n" + screen("measured") + "key f2\n" + kSaved +
        "key f1\nwait-distance\nkey f2\n" + expectDialog(31272) + "key f2\n" + kSaved +
        // The result list, searched for chainage 100.
        "key f3\n" + expectDialog(22540) + screen("results") + "key f1\n" + type("100") + "key f1\n" +
        screen("results_found") + "key esc\n" + expectDialog(22340) + "key esc\n" + expectDialog(22440);
    const std::string byRoadPoint =
        // The road points paged down to the sixth, then FIND 100, the second point found (on P3) chosen and
        // staked out.
        "key f1\n" + expectDialog(22500) + screen("road_points") + "key down 5\n" + screen("road_points_paged") +
        "key f1\n" + type("100") + "key f1\n" +
        "key down\n" + screen("road_points_found") + "key f3\n" + expectDialog(22340) + "key f1\n" +
        screen("road_point_measured") + "wait-idle\nkey esc\n" + expectDialog(22440) + "key esc\n" +
        expectDialog(22090);
    const std::string send =
        // Each kind sent to the third stick: road points, results, alignment.
        kToTransfer + "key f1\n" + expectDialog(31299) + "key f1\n" + expectDialog(31142) +
        "key down\nkey down\nkey right\nkey f1\n" + expectDialog(31299) + "key f1\n" + expectDialog(31142) +
        "key right\nkey f1\n" + expectDialog(31299) + "key f1\n" + expectDialog(31142) + "key esc\n" +
        expectDialog(22090) + "key esc\n" + expectDialog(2400) + "key esc\n" + expectDialog(2500) + "quit\n";
    const RunResult result =
        runScript(folder, std::string(kBootToQuickScreen) + files + levels + byChainage + byRoadPoint + send);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roadstakeout_transfer", "roadstakeout_overwrite", "roadstakeout_failed",
                            "roadstakeout_parameters", "roadstakeout_staking", "roadstakeout_measured",
                            "roadstakeout_results", "roadstakeout_results_found", "roadstakeout_road_points", "roadstakeout_road_points_paged",
                            "roadstakeout_road_points_found", "roadstakeout_road_point_measured"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // The element form as received: the corrupt file changed nothing, the intersection points are gone.
        const auto elements = jobRecords<FSRoadDefC, FSRoadDefIteratorC>();
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_STREQ(elements[2].getStartChainageText(), "100.000");
        EXPECT_EQ(elements[2].getLength(), 100.0);
        EXPECT_NEAR(elements[2].getStartNorth(), 0.0, 1e-9);
        EXPECT_TRUE((jobRecords<FSRoadCrossDefC, FSRoadCrossDefIteratorC>().empty()));
        EXPECT_EQ((jobRecords<FSRoadResC, FSRoadResIteratorC>().size()), 6u);

        // One result at chainage 100 and offset 2: P3 within the scene's noise, with its measured height.
        const auto results = jobRecords<FSStoResultC, FSStoResultIteratorC>();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_STREQ(results[0].getPointId(), "100.000");
        EXPECT_STREQ(results[0].getText2(), "2.000");
        EXPECT_NEAR(results[0].getValue1(), 0.0, 0.01) << "North";
        EXPECT_NEAR(results[0].getValue2(), 50.0, 0.01) << "East";
        EXPECT_NEAR(results[0].getValue3(), -1.95, 0.01) << "height";

        // The files sent, line by line, on the stick (below the root).
        const fs::path road = folder.path() / "root" / "Hard Disk" / "Road";
        EXPECT_EQ(linesOf(sentFile(road, ".FPT")), linesOf(kRoadPoints));
        EXPECT_EQ(linesOf(sentFile(road, ".HLN")), linesOf(kElementForm));
        char line[128] = {};
        std::snprintf(line, sizeof line, "100.000,%.3lf,%.3lf,%.3lf,2.000", results[0].getValue1(),
                      results[0].getValue2(), results[0].getValue3());
        EXPECT_EQ(linesOf(sentFile(road, ".STR")), std::vector<std::string>{line});
    }
    FSStorageManagerC::destroy();
}

// A road without a vertical design 1.2 km north: North along East 48 from chainage 0 at North 1200. Its point at
// chainage 100 and offset +2 lies at East 50, North 1300 in the grid; the prism S stands there, at the ground
// position k times shorter about the station for the scale k (50 / 0.9996 = 50.0200, 1300 / 0.9996 = 1300.5202),
// at height 101 (0.55 m below the telescope). Measured, the grid differences are 0 and, with no design height,
// the height difference is blank, not the prism's height below 0.
void stakeOutWithoutVerticalDesign(double scale, const std::string& scaleKeys, const std::string& picture)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Road");
    writeFile(stick / "Road" / "Road.HLN", "0,0.000,1200.000,48.000,0.00000\r\n1,100.000\r\n1,100.000\r\n");
    char prism[96];
    std::snprintf(prism, sizeof prism, "prism S %.6f %.6f 101.000\n", 1000.0 + 50.0 / scale, 2000.0 + 1300.0 / scale);
    const std::string scene = std::string("station 1000.000 2000.000 100.000\ninstrument-height 1.550\n"
                                          "orientation 0\ntilt 60 0\n") +
                              prism;
    const std::string script =
        std::string(kBootToQuickScreen) + scaleKeys + "usb plug " + stick.string() + "\n" + kStartRoadDesign +
        receive(1) + closeOutcome(31299) + "key f2\n" + expectDialog(22440) + "key f2\n" + expectDialog(23010) +
        fill({"100", "10", ""}) + "key f2\n" + expectDialog(22360) + fill({"2", "0"}) + "key f2\n" +
        expectDialog(22340) + "aim S\nkey f1\n" + awaitScreen(folder, picture) + "wait-idle\nkey f2\n" + kSaved +
        "key esc\n" + expectDialog(22440) + "key esc\n" + expectDialog(22090) + "quit\n";
    const RunResult result = runOnScene(folder, scene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {picture});

    FSStorageManagerC::destroy();
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto results = jobRecords<FSStoResultC, FSStoResultIteratorC>();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].getValue1(), 1300.0, 0.0015) << "North";
        EXPECT_NEAR(results[0].getValue2(), 50.0, 0.0015) << "East";
        EXPECT_NEAR(results[0].getValue3(), -0.55, 0.0015) << "height";
    }
    FSStorageManagerC::destroy();
}

TEST(RoadDesignStakeoutSession, WithoutAVerticalDesignTheHeightDifferenceIsBlank)
{
    stakeOutWithoutVerticalDesign(0.9996, gridScaleKeys("0.9996"), "roadstakeout_no_vertical");
    stakeOutWithoutVerticalDesign(1.0, "", "roadstakeout_no_vertical_scale1");
}

} // namespace
