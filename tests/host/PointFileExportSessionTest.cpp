// The fixed points of a job exported to the USB stick as an Ulma text, as a
// LandXML document and as an ASCII point file in the running station, reached
// from the main menu by keys: the export page set to the fixed points of SITE,
// the file manager's folder, the save page with the format chosen on its list,
// and the done box; the file read back from the stick.
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// The job SITE, made on 5 March 2009 at 14:01:09, with the fixed points P1 and P2, whose record keys go
// into keys, on the instrument named TS"16.
fs::path buildRoot(const TempFolder& folder, std::vector<std::int32_t>& keys)
{
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    DateTimeC created;
    created.set(2009, 3, 5, 14, 1, 9);
    job.setCreationDate(created);
    EXPECT_TRUE(job.store());
    const struct {
        const char* id;
        double east, north, height;
    } points[] = {{"P1", 1000.0, 2000.0, 100.5}, {"P2", 1012.345, 1987.654, 99.25}};
    for (const auto& p : points) {
        FSFixedPointC point;
        point.setJobName("SITE");
        point.setPointId(p.id);
        point.setEast(p.east);
        point.setNorth(p.north);
        point.setHeight(p.height);
        EXPECT_TRUE(point.store()) << p.id;
        keys.push_back(point.getKey().word);
    }
    FSStorageManagerC::destroy();
    writeInstrumentName(root, "TS\"16");
    fs::create_directories(folder.path() / "stick");
    return root;
}

// The Ulma text of SITE's fixed points: the header with the job, its points and the instrument.
std::string ulmaFile(const std::vector<std::int32_t>& keys)
{
    // The instrument's name, its quote written with a backslash.
    const std::string instrument = "\"TS\\\"16\"";
    return "HEADER\r\n\tVERSION 1.20\t\r\n\tSYSTEM\t" + instrument +
           "\r\n"
           "\tUNITS\r\n\t\tANGULAR GRADS\r\n\t\tLINEAR  METRE\r\n\t\tTEMP    CELSIUS\r\n\t\tPRESS   HPA\r\n"
           "\t\tTIME    DMY\r\n\tEND UNITS\r\n\tPROJECT\r\n\t\tNAME\t\"SITE\"\r\n\t\tOPERATOR\t\"\"\r\n"
           "\t\tCREATION_DATE\t05-03-2009/14:01:09.0\r\n\tEND PROJECT\r\nEND HEADER\r\n"
           "DATABASE\r\n\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\r\n"
           "\t\t" + std::to_string(keys.at(0)) + ",\t\"P1\",\t1000.000000,\t2000.000000,\t100.500000,\t\"\",\t\t,\tFIX;\r\n"
           "\t\t" + std::to_string(keys.at(1)) + ",\t\"P2\",\t1012.345000,\t1987.654000,\t99.250000,\t\"\",\t\t,\tFIX;\r\n"
           "\tEND POINTS\r\nEND DATABASE\r\n"
           "THEODOLITE\r\n\tINSTRUMENTS (Name, TheoNo, EDMNo, V_TYPE)\r\n\t\t" + instrument +
           ",\t0,\t0,\tZENITH;\r\n\tEND INSTRUMENTS\r\nEND THEODOLITE\r\n";
}

TEST(PointFileExportSession, TheFixedPointsGoToTheStickAsUlmaLandXmlAndAsciiFile)
{
    const struct {
        int formatSteps; // the format list's steps to the right of VSF
        const char* picture;
        const char* file;
        const char* content; // the whole file, or the part between the CgPoints tags
    } cases[] = {
        {1, "pointfile_save_ulma", "SITE.UMX", nullptr},
        {2, "pointfile_save_landxml", "SITE.XML",
         "<CgPoint name=\"P1\" oID=\"P1\" role=\"control point\">2000.000000 1000.000000 100.500000</CgPoint>\n"
         "<CgPoint name=\"P2\" oID=\"P2\" role=\"control point\">1987.654000 1012.345000 99.250000</CgPoint>\n"},
        // The columns of the stored definition: point id, East, North and Height.
        {3, "pointfile_save_ascii", "SITE.TXT", "P1,1000.0000,2000.0000,100.5000\r\nP2,1012.3450,1987.6540,99.2500\r\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::vector<std::int32_t> keys;
        const fs::path root = buildRoot(folder, keys);
        std::string toFormat = "key down\nkey down\n";
        for (int i = 0; i < c.formatSteps; ++i) {
            toFormat += "key right\n";
        }
        const std::string script = "usb plug " + (folder.path() / "stick").string() +
                                   "\n"
                                   "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                   "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                   "key 9\nwait-dialog 14500 5000\n"
                                   "key 1\nwait-dialog 14530 5000\n"
                                   // The fixed points of SITE.
                                   "key down\nkey right\nkey down\nkey down\nkey right\n"
                                   "key f3\nwait-dialog 14050 5000\n"
                                   "key f4\nkey f2\nwait-dialog 14575 5000\n" +
                                   toFormat + awaitScreen(folder, c.picture) +
                                   "key f2\n" +
                                   // The ASCII file goes by its column definition: CONT takes the stored one.
                                   (c.formatSteps == 3 ? "wait-dialog 15370 5000\nkey f2\n" : "") +
                                   "wait-dialog 14935 10000\n"
                                   "key f2\n"
                                   "wait-dialog 800 5000\n"
                                   "quit\n";
        const RunResult result = runScript(folder, script);
        ASSERT_EQ(result.status, 0) << c.file << ": " << result.errors;
        updatePictures(folder, {c.picture});
        const std::string written = readFile(root / "Hard Disk" / "Jobs" / c.file);
        if (c.formatSteps == 1) {
            EXPECT_EQ(written, ulmaFile(keys));
        } else if (c.formatSteps == 2) {
            EXPECT_EQ(written.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << written;
            const std::size_t begin = written.find("<CgPoints>\n");
            const std::size_t end = written.find("</CgPoints>\n");
            ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << written;
            EXPECT_EQ(written.substr(begin + 11, end - begin - 11), c.content);
            EXPECT_EQ(written.substr(end), "</CgPoints>\n</LandXML>\n");
        } else {
            EXPECT_EQ(written, c.content);
        }
        EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
    }
}

} // namespace
