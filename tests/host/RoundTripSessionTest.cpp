// What goes out comes back, in the running station by keys: a job's fixed
// points exported to the stick in the formats of the save page and imported
// again by the import page (the LandXML document checked against the
// published schema with xmllint on its way), each value compared with the
// job; a user format's lines compared with the job; a backup restored with the
// target height it held, read over the remote port.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

struct PointT {
    std::string id;
    std::string code;
    double east, north, height;
};

std::string shown(double value)
{
    if (value == HUGE_VAL) {
        return "-";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A point as a line to compare: id, code and the three coordinates to a tenth of a millimetre, "-" for none.
std::string lineOf(const PointT& point)
{
    return point.id + "|" + point.code + "|" + shown(point.east) + " " + shown(point.north) + " " + shown(point.height);
}

std::vector<std::string> linesOf(const std::vector<PointT>& points)
{
    std::vector<std::string> lines;
    for (const PointT& point : points) {
        lines.push_back(lineOf(point));
    }
    return lines;
}

// The fixed points of the job in the internal memory of the root, in their order.
std::vector<std::string> storedPoints(const fs::path& root, const char* job)
{
    platform::FileSystem::setRoot(root);
    std::vector<PointT> found;
    {
        FSFixedPointIteratorC cursor;
        cursor.setWrapAround(false);
        for (bool on = cursor.firstOfJob(job); on && cursor.getKey().isValid(); cursor.next()) {
            FSFixedPointC point;
            if (point.load(cursor.getKey())) {
                found.push_back({point.getPointId(), point.getCode(), point.getEast(), point.getNorth(),
                                 point.getHeight()});
            }
            if (cursor.isLast()) {
                break;
            }
        }
    }
    FSStorageManagerC::destroy();
    return linesOf(found);
}

// A root with the job SITE of the points, made on 5 March 2009, on the instrument TS16.
fs::path buildRoot(const TempFolder& folder, const std::vector<PointT>& points)
{
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    fs::create_directories(root / "Internal Memory" / "Formats");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    DateTimeC created;
    created.set(2009, 3, 5, 14, 1, 9);
    job.setCreationDate(created);
    EXPECT_TRUE(job.store());
    for (const PointT& p : points) {
        FSFixedPointC point;
        point.setJobName("SITE");
        point.setPointId(p.id.c_str());
        point.setCode(p.code.c_str());
        point.setEast(p.east);
        point.setNorth(p.north);
        point.setHeight(p.height);
        EXPECT_TRUE(point.store()) << p.id;
    }
    FSStorageManagerC::destroy();
    writeInstrumentName(root, "TS16");
    fs::create_directories(folder.path() / "stick");
    return root;
}

// From the start to the export page of the data manager's data-transfer menu.
const std::string kToExportPage = std::string(kBootToQuickScreen) +
                                  "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                  "key 9\nwait-dialog 14500 5000\nkey 1\nwait-dialog 14530 5000\n";
// From the start through the import page into the file manager over the stick's job folder.
const std::string kToImportFiles = std::string(kBootToQuickScreen) +
                                   "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                   "key 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
                                   "key f2\nwait-dialog 14050 5000\n";
// The format list of the save page: VSF, then Ulma, LandXML, ASCII and the user formats.
constexpr int kUlma = 1;
constexpr int kLandXml = 2;
constexpr int kAscii = 3;
constexpr int kUserFormat = 4;

std::string repeated(const char* key, int count)
{
    std::string keys;
    for (int n = 0; n < count; ++n) {
        keys += std::string("key ") + key + "\n";
    }
    return keys;
}

// The export of SITE's fixed points in the format, by keys, into the stick's job folder; the done box as
// the picture when one is named. The page keeps its data kind over a restart: after an export of fixed
// points it stands on them.
std::string exportFixedPoints(const TempFolder& folder, int formatSteps, const std::string& donePicture = "",
                              bool kindKept = false)
{
    return "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
           (kindKept ? "key down\n" : "key down\nkey right\n") + "key down\nkey down\nkey right\n"
           "key f3\nwait-dialog 14050 5000\nkey f4\nkey f2\nwait-dialog 14575 5000\n"
           "key down\nkey down\n" +
           repeated("right", formatSteps) + "key f2\n" +
           // The ASCII file goes by its column definition: CONT takes the stored one.
           (formatSteps == kAscii ? "wait-dialog 15370 5000\nkey f2\n" : "") + "wait-dialog 14935 10000\n" +
           (donePicture.empty() ? "" : awaitScreen(folder, donePicture)) + "key f2\nwait-dialog 800 5000\nquit\n";
}

// The files of the folder picked one after the other in the import page's file manager, each the entry
// so many below the parent folder, with the keys of its own pages after the target name; the done box of
// the last one as the picture when one is named.
struct ImportT {
    int entry;
    std::string keys;
};
std::string importFiles(const fs::path& stick, const std::vector<ImportT>& files, const TempFolder& folder,
                        const std::string& donePicture = "")
{
    std::string script = "usb plug " + stick.string() + "\n" + kToImportFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            // NEXT opens the file manager again, its list where it was left.
            script += "key f1\nwait-dialog 14050 5000\n" + repeated("up", 8);
        }
        script += repeated("down", files[i].entry) + "key f4\nkey f2\nwait-dialog 14520 5000\nkey f2\n" +
                  files[i].keys + "wait-dialog 14935 10000\n";
    }
    if (!donePicture.empty()) {
        script += awaitScreen(folder, donePicture);
    }
    return script + "key f2\nwait-dialog 800 5000\nquit\n";
}

// The stick's copy below the root taken out after a run, as a stick is pulled, so that the next run can
// plug one; the files named are kept first, under their new names, in the folder.
void pullStick(const fs::path& root, const std::vector<std::pair<std::string, std::string>>& keep,
               const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& [file, copy] : keep) {
        const fs::path written = root / "Hard Disk" / "Jobs" / file;
        if (!fs::exists(written)) {
            std::string listed;
            for (const auto& entry : fs::recursive_directory_iterator(root / "Hard Disk")) {
                listed += " " + entry.path().lexically_relative(root).string();
            }
            ADD_FAILURE() << written << " missing; the stick holds" << listed;
            continue;
        }
        fs::copy_file(written, folder / copy, fs::copy_options::overwrite_existing);
    }
    fs::remove_all(root / "Hard Disk");
}

// Whether the document passes the published LandXML 1.1 schema.
bool validLandXml(const fs::path& document)
{
    // The published schema, kept beside the project.
    const fs::path schema = "/work/shared/schemas/LandXML-1.1.xsd";
    EXPECT_TRUE(fs::exists(schema)) << schema;
    // The byte-order mark stays: xmllint reads it as the document's encoding sign.
    const std::string command =
        "xmllint --noout --schema " + schema.string() + " " + document.string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A benchmark without plan coordinates and a point without height go to the stick as VSF lines and as a
// LandXML document and come back by the imports as they were: nothing at the origin, no height of 0.
TEST(RoundTripSession, WhatAPointLacksStaysMissingThroughVsfAndLandXml)
{
    const std::vector<PointT> points = {{"P1", "", 1000.125, 2000.25, 100.5},
                                        {"N1", "", 9999999.999, -9999999.999, HUGE_VAL},
                                        {"H1", "", HUGE_VAL, HUGE_VAL, 99.875}};
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    // Each file taken from the stick's copy below the root before the next plug replaces it.
    const fs::path stick = folder.path() / "back";
    fs::create_directories(stick / "Jobs");
    const struct {
        int format;
        const char* file;
        const char* copy;
    } exports[] = {{0, "SITE.VSF", "BACKV.VSF"}, {kLandXml, "SITE.XML", "BACKX.XML"}};
    for (const auto& e : exports) {
        const RunResult result = runScript(folder, exportFixedPoints(folder, e.format, "", e.format != 0));
        ASSERT_EQ(result.status, 0) << e.file << ": " << result.errors;
        pullStick(root, {{e.file, e.copy}}, stick / "Jobs");
    }
    const std::string vsf = readFile(stick / "Jobs" / "BACKV.VSF");
    EXPECT_EQ(vsf.find(" 83...0+0000000000000000"), std::string::npos) << vsf;
    EXPECT_EQ(vsf.find(" 81...0+0000000000000000"), std::string::npos) << vsf;
    EXPECT_TRUE(validLandXml(stick / "Jobs" / "BACKX.XML")) << readFile(stick / "Jobs" / "BACKX.XML");

    const RunResult result = runScript(folder, importFiles(stick, {{1, ""}, {2, ""}}, folder));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(storedPoints(root, "BACKV"), linesOf(points));
    EXPECT_EQ(storedPoints(root, "BACKX"), linesOf(points));
}

// Ids and codes of 16 characters with blanks, separators, quotes, "@", a tab and Latin-1 letters, an id
// with "@" beside the id before it and two points of one id: the LandXML document passes the schema and
// its import gives every id and code back as it went out.
TEST(RoundTripSession, LandXmlBringsBackEveryIdAndCode)
{
    const std::vector<PointT> points = {
        {"A@7", "K1", 10.0, 20.0, 30.0},
        {"A", "", 11.0, 21.0, 31.0},
        {"P1", "TREE", 12.0, 22.0, 32.0},
        {"P1", "", 13.0, 23.0, HUGE_VAL},
        {"T\tB", "C\tD", 14.0, 24.0, 34.0},
        {"A, ;\"'@\xE9\xFF B&<x1", "Z,; \"'@\xE9 &<>KL9", -9999999.999, 9999999.999, -0.5},
    };
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    const RunResult exported = runScript(folder, exportFixedPoints(folder, kLandXml));
    ASSERT_EQ(exported.status, 0) << exported.errors;
    const fs::path stick = folder.path() / "back";
    pullStick(root, {{"SITE.XML", "BACK.XML"}}, stick / "Jobs");
    const fs::path document = stick / "Jobs" / "BACK.XML";
    EXPECT_TRUE(validLandXml(document)) << readFile(document);

    const RunResult imported = runScript(folder, importFiles(stick, {{1, ""}}, folder));
    ASSERT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(storedPoints(root, "BACK"), linesOf(points));
}

// An id holding the delimiter would come back as two fields, one holding a double quote as a quoted field
// of an RFC 4180 reader: the ASCII export leaves those points out and its done box says so; the import of
// the file, with a line more that it refuses, says how many it refused, and every point written comes back.
TEST(RoundTripSession, TheAsciiFileHoldsOnlyLinesThatReadBackAndItsImportCountsWhatItRefuses)
{
    const std::vector<PointT> points = {{"P1", "", 1000.125, 2000.25, 100.5},
                                        {"A,B", "", 1.0, 2.0, 3.0},
                                        {"N1", "", 9999999.999, -9999999.999, HUGE_VAL},
                                        {"A B;'@\xE9", "", 4.0, 5.0, 6.0},
                                        {"\"Q\"", "", 7.0, 8.0, 9.0}};
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    const RunResult exported = runScript(folder, exportFixedPoints(folder, kAscii, "roundtrip_ascii_export_done"));
    ASSERT_EQ(exported.status, 0) << exported.errors;
    updatePictures(folder, {"roundtrip_ascii_export_done"});
    fs::copy_file(root / "Hard Disk" / "Jobs" / "SITE.TXT", folder.path() / "SITE.TXT");
    const fs::path stick = folder.path() / "back";
    pullStick(root, {}, stick / "Jobs");
    const std::string file = readFile(folder.path() / "SITE.TXT");
    EXPECT_EQ(file, "P1,1000.1250,2000.2500,100.5000\r\nN1,9999999.9990,-9999999.9990,\r\n"
                    "A B;'@\xE9,4.0000,5.0000,6.0000\r\n");
    writeFile(stick / "Jobs" / "BACK.TXT", file + "Q,1\r\n");
    // The definition as stored: no header line, the comma, the four columns.
    const RunResult imported =
        runScript(folder, importFiles(stick, {{1, "wait-dialog 15300 5000\nkey f3\n"}}, folder, "roundtrip_ascii_import_done"));
    ASSERT_EQ(imported.status, 0) << imported.errors;
    updatePictures(folder, {"roundtrip_ascii_import_done"});
    EXPECT_EQ(storedPoints(root, "BACK"), linesOf({points[0], points[2], points[3]}));
}

// VSF lines write ids in their numeric form, which peers read: the done box says how many ids went out
// otherwise than stored, and leaves out the point whose id would be that of another (+5 as -5 is): the
// import of the file brings each point back under the id the line gave it, no two under one.
TEST(RoundTripSession, VsfWritesIdsInTheirNumericFormAndNeverTwoPointsUnderOne)
{
    const std::vector<PointT> points = {{"P1", "", 1.0, 2.0, 3.0},
                                        {"007", "", 4.0, 5.0, 6.0},
                                        {"-5", "", 7.0, 8.0, 9.0},
                                        {"+5", "", 10.0, 11.0, 12.0}};
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    const RunResult exported = runScript(folder, exportFixedPoints(folder, 0, "roundtrip_vsf_ids_done"));
    ASSERT_EQ(exported.status, 0) << exported.errors;
    updatePictures(folder, {"roundtrip_vsf_ids_done"});
    const fs::path stick = folder.path() / "back";
    pullStick(root, {{"SITE.VSF", "BACK.VSF"}}, stick / "Jobs");
    const RunResult imported = runScript(folder, importFiles(stick, {{1, ""}}, folder));
    ASSERT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(storedPoints(root, "BACK"), linesOf({{"P1", "", 1.0, 2.0, 3.0}, {"7", "", 4.0, 5.0, 6.0},
                                                   {"5", "", 7.0, 8.0, 9.0}}));
}

// The Ulma text of fixed points whose ids hold double quotes and backslashes: each quoted as the format
// quotes the instrument's name, so that its reader takes the line, and the Code column filled with the
// point's code.
TEST(RoundTripSession, UlmaQuotesTheIdsAndFillsTheCodeColumn)
{
    const std::vector<PointT> points = {{"Q\"1\"", "K\"1", 1.0, 2.0, 3.0}, {"B\\S", "TREE", 4.0, 5.0, HUGE_VAL}};
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    const RunResult result = runScript(folder, exportFixedPoints(folder, kUlma));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string file = readFile(root / "Hard Disk" / "Jobs" / "SITE.UMX");
    const std::size_t begin = file.find("CLASS)\r\n");
    const std::size_t end = file.find("\tEND POINTS");
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << file;
    std::string lines = file.substr(begin + 8, end - begin - 8);
    // The point numbers are the record keys; the rest of each line is compared.
    for (std::size_t at = lines.find("\t\t"); at != std::string::npos; at = lines.find("\t\t", at + 2)) {
        lines.erase(at + 2, lines.find(',', at) - at - 2);
    }
    EXPECT_EQ(lines, "\t\t,\t\"Q\\\"1\\\"\",\t1.000000,\t2.000000,\t3.000000,\t\"K\\\"1\",\t\t,\tFIX;\r\n"
                     "\t\t,\t\"B\\\\S\",\t4.000000,\t5.000000,\t,\t\"TREE\",\t\t,\tFIX;\r\n");
}

// A user format's lines of fixed points and measurements hold what each record has: an uncoded point
// after a coded one goes out without a code and its attribute, a missing height prints nothing.
TEST(RoundTripSession, AUserFormatLineHoldsOnlyWhatItsRecordHas)
{
    const std::vector<PointT> points = {{"F1", "TREE", 1.0, 2.0, 3.0},
                                        {"F2", "", 4.0, 5.0, 6.0},
                                        {"F3", "", 7.0, 8.0, HUGE_VAL}};
    TempFolder folder;
    const fs::path root = buildRoot(folder, points);
    platform::FileSystem::setRoot(root);
    {
        const auto coding = [](const char* pointId, const char* code, const char* attribute) {
            FSThematicCodingValueC record;
            record.setJobName("SITE");
            record.setApplicationId(100);
            record.setPointId(pointId);
            record.setCode(code);
            record.setAttributeValue(0, attribute);
            EXPECT_TRUE(record.store());
        };
        const auto measurement = [](const char* pointId) {
            FSMeasurementC record;
            record.setJobName("SITE");
            record.setApplicationId(100);
            record.setPointId(pointId);
            record.setHz(1.0);
            record.setV(1.5);
            record.setSlopeDistance(10.0);
            record.setTargetHeight(1.5);
            EXPECT_TRUE(record.store());
        };
        coding("M1", "KERB", "GRANITE");
        measurement("M1");
        measurement("M2");
    }
    FSStorageManagerC::destroy();
    writeFile(root / "Internal Memory" / "Formats" / "05-Lines.frt",
              "%N Lines\n$ F \"F|%s|%s|%.3f\"011620083\n$ M \"M|%s|%s|%s\"011041042\n");
    const std::string script = "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
                               // Measurements and fixed points of SITE.
                               "key down\nkey right\nkey right\nkey down\nkey down\nkey right\n"
                               "key f3\nwait-dialog 14050 5000\nkey f4\nkey f2\nwait-dialog 14575 5000\n"
                               "key down\nkey down\n" +
                               repeated("right", kUserFormat) + "key f2\nwait-dialog 14935 10000\n"
                               "key f2\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    const fs::path jobs = root / "Hard Disk" / "Jobs";
    EXPECT_EQ(readFile(jobs / "F_SITE.TXT"), "F|F1|TREE|3.000\r\nF|F2||6.000\r\nF|F3||\r\n");
    EXPECT_EQ(readFile(jobs / "M_SITE.TXT"), "M|M1|KERB|GRANITE\r\nM|M2||\r\n");
}

// The target height set to 1.234 over the remote port, the backup to the stick by keys, the height set to
// 2.75, the backup restored by keys: the done box names what came back, and the height is 1.234 again.
TEST(RoundTripSession, TheRestoreBringsBackTheTargetHeightOfTheBackup)
{
    TempFolder folder;
    buildRoot(folder, {{"P1", "", 1.0, 2.0, 3.0}});
    const std::string script =
        "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
        "send COM4: SET/TARGET_H/1.234\nexpect COM4: ^\\?$ 5000\n"
        // The data list: six on, from the measurements to the backup; its question, the battery's, the done box.
        "key down\n" + repeated("right", 6) +
        "key f3\nwait-dialog 14910 5000\nkey f1\nwait-dialog 6680 5000\nkey f1\nwait-dialog 14935 20000\n"
        "key f2\nwait-dialog 800 5000\n"
        "send COM4: SET/TARGET_H/2.75\nexpect COM4: ^\\?$ 5000\n"
        "send COM4: GET/TARGET_H\nexpect COM4: ^2\\.750000$ 5000\n"
        // The import page, the file manager up from the job folder into the backup folder, the configuration
        // file chosen and confirmed.
        "key 2\nwait-dialog 7880 5000\nkey 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
        "key f2\nwait-dialog 14050 5000\nkey f3\nkey f3\nkey enter\n" +
        awaitScreen(folder, "roundtrip_restore_root") + "key enter\n" + awaitScreen(folder, "roundtrip_restore_backup") +
        repeated("down", 5) + awaitScreen(folder, "roundtrip_restore_file") +
        "key f4\nkey f2\nwait-dialog 14895 5000\nkey f1\nwait-dialog 14935 20000\n" +
        awaitScreen(folder, "roundtrip_restore_done") +
        "send COM4: GET/TARGET_H\nexpect COM4: ^1\\.234000$ 5000\n"
        "key f2\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roundtrip_restore_root", "roundtrip_restore_backup", "roundtrip_restore_file",
                            "roundtrip_restore_done"});
}

} // namespace
