// Units that go out of the running station and come back, everything by
// keys: a job's fixed points in US survey feet with four decimals, exported to
// the stick as VSF and ASCII files and the VSF file imported again, each value
// against the hand conversion of the job's metres; a DXF drawing of several
// layers and long point ids imported, its layers in their order and the ids it
// had to cut told; a negative length keyed in feet, inches and sixteenths
// stored and shown with its own sixteenths.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

struct PointT {
    std::string id;
    double east, north, height;
};

std::vector<PointT> pointsOf(const fs::path& root, const char* job)
{
    platform::FileSystem::setRoot(root);
    std::vector<PointT> found;
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    for (bool on = cursor.firstOfJob(job); on && cursor.getKey().isValid(); cursor.next()) {
        FSFixedPointC point;
        if (point.load(cursor.getKey())) {
            found.push_back({point.getPointId(), point.getEast(), point.getNorth(), point.getHeight()});
        }
        if (cursor.isLast()) {
            break;
        }
    }
    FSStorageManagerC::destroy();
    return found;
}

// The job SITE with P1 at 609600 / 1000000 / 105 m and P3 at 105 / 200 / 9.96 m.
const std::vector<PointT> kSite = {{"P1", 609600.0, 1000000.0, 105.0}, {"P3", 105.0, 200.0, 9.96}};

fs::path buildSite(const TempFolder& folder)
{
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    EXPECT_TRUE(job.store());
    for (const PointT& p : kSite) {
        FSFixedPointC point;
        point.setJobName("SITE");
        point.setPointId(p.id.c_str());
        point.setEast(p.east);
        point.setNorth(p.north);
        point.setHeight(p.height);
        EXPECT_TRUE(point.store()) << p.id;
    }
    FSStorageManagerC::destroy();
    fs::create_directories(folder.path() / "stick");
    return root;
}

// From the main menu: the data manager's export page set to the fixed points of SITE (the page keeps its
// choices for the next time), the file manager's folder, the save page with the format the steps to the
// right of the last one choose, the done box, the main menu.
std::string exportSiteKeys(int formatSteps, bool chooseData)
{
    std::string keys = "key 2\nwait-dialog 7880 5000\nkey 9\nwait-dialog 14500 5000\n"
                       "key 1\nwait-dialog 14530 5000\n";
    if (chooseData) {
        keys += "key down\nkey right\nkey down\nkey down\nkey right\n";
    }
    keys += "key f3\nwait-dialog 14050 5000\n"
                       "key f4\nkey f2\nwait-dialog 14575 5000\n"
                       "key down\nkey down\n";
    for (int i = 0; i < formatSteps; ++i) {
        keys += "key right\n";
    }
    keys += "key f2\n";
    // The ASCII file (three on from VSF) goes by its column definition: CONT takes the stored one.
    if (formatSteps == 3) {
        keys += "wait-dialog 15370 5000\nkey f2\n";
    }
    return keys + "wait-dialog 14935 10000\nkey f2\nwait-dialog 800 5000\n";
}

// The words of a VSF line by their ids: the unit digit and the signed digits.
std::map<int, std::pair<char, long long>> lengthWords(const std::string& line)
{
    std::map<int, std::pair<char, long long>> words;
    std::istringstream in(line.substr(line.find('*') + 1));
    std::string word;
    while (in >> word) {
        if (word.size() == 23 && word.compare(2, 3, "...") == 0) {
            words[std::stoi(word.substr(0, 2))] = {word[5], std::stoll(word.substr(6))};
        }
    }
    return words;
}

// The unit setting US ft with four decimals, chosen on the units page by keys; the viewer shows P1 in US
// survey feet. The VSF words count ten-thousandths of the international foot that their unit digit 7
// names, the ASCII columns are US survey feet: 609600 m are 2000000 ft and 1999996 US ft, 1000000 m
// 3280839.8950 ft and 3280833.3333 US ft. The VSF file read back gives the job's metres to within half
// its last digit.
TEST(RoundTripSession, UsSurveyFeetWithFourDecimalsGoOutAndComeBack)
{
    TempFolder folder;
    const fs::path root = buildSite(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("roundtrip_") + name); };
    const std::string plug = "usb plug " + (folder.path() / "stick").string() + "\n";
    RunResult result = runScript(folder, plug + kBootToQuickScreen +
                                             "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n"
                                             "key f1\nwait-dialog 22420 5000\n"
                                             "key down\nkey down\nkey right\nkey down\nkey right\n" +
                                             screen("units") +
                                             "key f2\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\n"
                                             // The viewer opens on the only job; down twice reaches P1.
                                             "key 2\nwait-dialog 7880 5000\nkey 2\nwait-dialog 7135 5000\n"
                                             "key down 2\n" +
                                             screen("viewer") +
                                             "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\n" +
                                             exportSiteKeys(0, true) + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roundtrip_units", "roundtrip_viewer"});
    const std::string vsf = readFile(root / "Hard Disk" / "Jobs" / "SITE.VSF");

    // The stick stays in, with what the first run wrote on it; ASCII is three formats on from VSF.
    result = runScript(folder, std::string(kBootToQuickScreen) + "key menu\nwait-dialog 800 5000\n" + exportSiteKeys(3, false) +
                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(readFile(root / "Hard Disk" / "Jobs" / "SITE.TXT"),
              "P1,1999996.0000,3280833.3333,344.4875\r\nP3,344.4875,656.1667,32.6771\r\n");

    // Ten-thousandths of the international foot: the metres over 0.0003048, rounded.
    const long long counts[][3] = {{20000000000LL, 32808398950LL, 3444882LL}, {3444882LL, 6561680LL, 326772LL}};
    std::istringstream lines(vsf);
    std::string line;
    std::size_t point = 0;
    while (std::getline(lines, line)) {
        const auto words = lengthWords(line);
        if (words.empty()) {
            continue;
        }
        ASSERT_LT(point, kSite.size()) << vsf;
        for (int n = 0; n < 3; ++n) {
            ASSERT_EQ(words.count(81 + n), 1u) << line;
            EXPECT_EQ(words.at(81 + n).first, '7') << line;
            EXPECT_EQ(words.at(81 + n).second, counts[point][n]) << line;
        }
        ++point;
    }
    EXPECT_EQ(point, kSite.size()) << vsf;

    // The VSF file under a name of its own on the stick, first in the file manager's list.
    writeFile(root / "Hard Disk" / "Jobs" / "BACK.vsf", vsf);
    result = runScript(folder, std::string(kBootToQuickScreen) +
                                   "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                   "key 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
                                   "key f2\nwait-dialog 14050 5000\nkey down\nkey f4\nkey f2\n"
                                   "wait-dialog 14520 5000\nkey f2\nwait-dialog 14935 10000\n"
                                   "key f2\nwait-dialog 800 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<PointT> back = pointsOf(root, "BACK");
    ASSERT_EQ(back.size(), kSite.size());
    const double halfDigit = 0.00003048 / 2.0;
    for (std::size_t n = 0; n < kSite.size(); ++n) {
        EXPECT_EQ(back[n].id, kSite[n].id);
        EXPECT_NEAR(back[n].east, kSite[n].east, halfDigit) << kSite[n].id;
        EXPECT_NEAR(back[n].north, kSite[n].north, halfDigit) << kSite[n].id;
        EXPECT_NEAR(back[n].height, kSite[n].height, halfDigit) << kSite[n].id;
    }
    EXPECT_EQ(back[0].east, 609600.0);
}

// A drawing whose layers are named b, _x, a and A (and 0, the layer of its block) and whose inserts carry
// point ids of 19 characters that differ only in the last: the layer page lists _x, 0, a, A, b; the
// import tells that two ids were cut, and stores them told apart, with the point of its own id.
TEST(RoundTripSession, ADrawingsLayersComeInOrderAndItsCutIdsAreTold)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    const auto groups = [](const std::vector<std::pair<int, std::string>>& pairs) {
        std::string text;
        for (const auto& [code, value] : pairs) {
            text += std::to_string(code) + "\r\n" + value + "\r\n";
        }
        return text;
    };
    writeFile(stick / "Jobs" / "Plan.dxf",
              groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "b"},
                      {0, "LAYER"}, {2, "_x"}, {0, "LAYER"}, {2, "a"}, {0, "LAYER"}, {2, "A"}, {0, "ENDTAB"},
                      {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "MARK"},
                      {0, "ATTDEF"}, {8, "0"}, {1, ""}, {2, "PTNO"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                      {0, "SECTION"}, {2, "ENTITIES"},
                      {0, "INSERT"}, {8, "b"}, {2, "MARK"}, {10, "1"}, {20, "2"}, {30, "3"},
                      {0, "ATTRIB"}, {8, "b"}, {1, "LONGPOINTNAME_0001X"}, {2, "PTNO"}, {0, "SEQEND"},
                      {0, "INSERT"}, {8, "A"}, {2, "MARK"}, {10, "4"}, {20, "5"}, {30, "6"},
                      {0, "ATTRIB"}, {8, "A"}, {1, "LONGPOINTNAME_0001Y"}, {2, "PTNO"}, {0, "SEQEND"},
                      {0, "INSERT"}, {8, "_x"}, {2, "MARK"}, {10, "7"}, {20, "8"}, {30, "9"},
                      {0, "ATTRIB"}, {8, "_x"}, {1, "K7"}, {2, "PTNO"}, {0, "SEQEND"},
                      {0, "ENDSEC"}, {0, "EOF"}}));
    // The DXF format of the application data, without which a DXF file is read as a job file.
    fs::create_directories(folder.path() / "root" / "Application Data");
    writeFile(folder.path() / "root" / "Application Data" / "DXF.FRT", "@t:FRT\r\n");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("roundtrip_") + name); };
    const RunResult result =
        runScript(folder, "usb plug " + stick.string() + "\n" + kBootToQuickScreen +
                              "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                              "key 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
                              "key f2\nwait-dialog 14050 5000\nkey down\nkey f4\nkey f2\n"
                              "wait-dialog 14520 5000\nkey f2\nwait-dialog 14760 5000\n"
                              "key f2\nwait-dialog 14780 5000\n" +
                              screen("dxf_layers") + "key f2\nwait-dialog 14800 10000\n" + screen("dxf_cut_ids") +
                              "key f1\nwait-dialog 14935 10000\nkey f2\nwait-dialog 800 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roundtrip_dxf_layers", "roundtrip_dxf_cut_ids"});
    const std::vector<PointT> points = pointsOf(folder.path() / "root", "Plan");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].id, "LONGPOINTNAME_00");
    EXPECT_EQ(points[0].east, 1.0);
    EXPECT_EQ(points[1].id, "LONGPOINTNAME(1)");
    EXPECT_EQ(points[1].height, 6.0);
    EXPECT_EQ(points[2].id, "K7");
    EXPECT_EQ(points[2].north, 8.0);
}

// With the unit ft-in, a new fixed point keyed East -10 05 04 (its sign after the digits) is stored as
// -(10 x 0.3048 + (5 x 16 + 4) x 0.0015875) = -3.18135 m and shown again as -10 05 04.
TEST(RoundTripSession, ANegativeLengthInFeetAndInchesKeepsItsSixteenths)
{
    TempFolder folder;
    const fs::path root = buildSite(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("roundtrip_") + name); };
    const RunResult result = runScript(
        folder, std::string(kBootToQuickScreen) +
                    "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n"
                    "key f1\nwait-dialog 22420 5000\nkey down\nkey down\nkey right\nkey right\nkey right\n"
                    "key f2\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\n"
                    // A new point 3 in SITE: the point key steps to the inches and to the sixteenths.
                    "key 2\nwait-dialog 7880 5000\nkey 2\nwait-dialog 7135 5000\n"
                    "key f4\nkey f1\nwait-dialog 7160 5000\nkey 3\nkey enter\n"
                    "key 1\nkey 0\nkey point\nkey 0\nkey 5\nkey point\nkey 0\nkey 4\nkey minus\nkey enter\n"
                    "key 3\nkey enter\n"
                    "key f2\nwait-dialog 7050 5000\nwait-dialog 7135 5000\n" +
                    screen("feet_inches_viewer") + "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roundtrip_feet_inches_viewer"});
    const std::vector<PointT> points = pointsOf(root, "SITE");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].id, "3");
    EXPECT_NEAR(points[2].east, -(10 * 0.3048 + (5 * 16 + 4) * 0.0015875), 1e-12);
    EXPECT_NEAR(points[2].east, -3.18135, 1e-12);
    EXPECT_NEAR(points[2].north, 3 * 0.3048, 1e-12);
}

} // namespace
