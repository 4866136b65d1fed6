// The job export page run over the data manager on the scripted instrument:
// every job's files of each kind, the file-exists questions, an abort and a
// pulled stick that leave nothing under a final name, the Ulma files of a job
// compared line by line, and the folder shortened for its line.
#include <deque>
#include <map>

#include "ExportStatusTestSupport.h"
#include "appsvc/RememberedValues.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamExpStatusDlgC.h"

using namespace transfertest;

namespace {

class ExportDriverTest : public ExportStatusTest {
protected:
    void SetUp() override
    {
        ExportStatusTest::SetUp();
        for (const char* job : {"ALPHA", "BETA"}) {
            FSJobC record;
            record.setName(job);
            ASSERT_TRUE(record.store()) << job;
            FSFixedPointC point;
            point.setJobName(job);
            point.setPointId("P1");
            ASSERT_TRUE(point.store()) << job;
            FSMeasurementC measurement;
            measurement.setJobName(job);
            measurement.setPointId("M1");
            ASSERT_TRUE(measurement.store()) << job;
        }
    }
    // The page for every job or for ALPHA, run in its first opening and left by its first tick; its state
    // before the tick.
    std::int32_t runExport(std::int16_t kind, bool allJobs, const char* extension = "VSF")
    {
        fake.statuses[306] = kind;
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        FileLocationC::getInstance(0)->setDataName(allJobs ? L"" : L"ALPHA", 0);
        auto* page = new DamExpStatusDlgC(allJobs, extension, "ALPHA");
        EXPECT_TRUE(dataManager->pushDialog(page));
        const std::int32_t state = page->getState();
        pass(TimerEvtC(0));
        return state;
    }
    // The names of the files copied into the stick's folder, in their order, without the temporary ending.
    std::vector<std::string> copiedNames() const
    {
        std::vector<std::string> found;
        for (const std::wstring& path : fake.copies) {
            std::string name = fs::path(path.substr(path.rfind(L'\\') + 1)).string();
            const std::size_t part = name.rfind(".part");
            found.push_back(part == std::string::npos ? name : name.substr(0, part));
        }
        return found;
    }
};

// Both kinds of every job: the measurement files of all jobs go first, then the fixed-point files.
TEST_F(ExportDriverTest, BothKindsOfEveryJobGiveTheMeasurementFilesFirst)
{
    boxes.answers = {1};
    EXPECT_EQ(runExport(DamExpStatusDlgC::kBoth, true), 0);
    EXPECT_EQ(copiedNames(),
              (std::vector<std::string>{"M_ALPHA.VSF", "M_BETA.VSF", "F_ALPHA.VSF", "F_BETA.VSF"}));
    EXPECT_EQ(names(stick()), (std::vector<std::string>{"F_ALPHA.VSF", "F_BETA.VSF", "M_ALPHA.VSF", "M_BETA.VSF"}));
    EXPECT_EQ(boxes.count(kDoneBox), 1);
}

// Files of the names there already: answer 2 replaces this and every later one unasked, 3 skips one, 0
// cancels the export and writes nothing more.
TEST_F(ExportDriverTest, TheFileExistsAnswersReplaceSkipOrCancel)
{
    const struct {
        std::vector<int> answers;
        int questions;
        std::int32_t state;
        const char* alpha;
        const char* beta;
    } cases[] = {
        {{2}, 1, 0, "new", "new"},
        {{3, 1}, 2, 0, "old", "new"},
        {{0}, 1, DamExpStatusDlgC::kCancelled, "old", "old"},
    };
    for (const auto& c : cases) {
        write(stick() / "ALPHA.VSF", "old");
        write(stick() / "BETA.VSF", "old");
        boxes.shown.clear();
        boxes.answers = c.answers;
        boxes.answers.push_back(1);
        EXPECT_EQ(runExport(DamExpStatusDlgC::kFixedPoints, true), c.state) << c.answers.size();
        EXPECT_EQ(boxes.count(kFileInFolderBox), c.questions) << c.answers.size();
        EXPECT_EQ(read(stick() / "ALPHA.VSF") == "old" ? "old" : "new", std::string(c.alpha));
        EXPECT_EQ(read(stick() / "BETA.VSF") == "old" ? "old" : "new", std::string(c.beta));
        EXPECT_EQ(names(stick()), (std::vector<std::string>{"ALPHA.VSF", "BETA.VSF"}));
    }
}

// The abort key (F1) during the run, a stick pulled while the file is written or copied and a temporary
// file that cannot be written: their boxes, the export page again, and no file under a final name, no
// temporary file beside it.
TEST_F(ExportDriverTest, AnAbortOrAPulledStickLeavesNoFileUnderItsName)
{
    // The stick's system message stands for a stick pulled while the file is written.
    constexpr EVENT_TYPE kStickRemovedMessage = 18;
    const struct {
        std::int16_t format;
        std::deque<unsigned short> keys;
        std::deque<EVENT_TYPE> messages;
        int copiesBeforePull;
        bool unwritable; // a folder stands where the temporary file goes
        std::int32_t state;
        int box;
    } cases[] = {
        {0, {8}, {}, -1, false, DamExpStatusDlgC::kAborted, kFailBox},
        {0, {}, {}, 0, false, DamExpStatusDlgC::kStickMissing, kRemovedBox},
        {1, {8}, {}, -1, false, DamExpStatusDlgC::kAborted, kFailBox},
        {1, {}, {kStickRemovedMessage}, -1, false, DamExpStatusDlgC::kStickMissing, kRemovedBox},
        {1, {}, {}, 0, false, DamExpStatusDlgC::kStickMissing, kRemovedBox},
        {1, {}, {}, -1, true, DamExpStatusDlgC::kOutputFailed, kFailBox},
    };
    // More points than one pass of the run writes, so that the key is read before the file is whole.
    for (int i = 2; i <= 40; ++i) {
        FSFixedPointC point;
        point.setJobName("ALPHA");
        point.setPointId(("P" + std::to_string(i)).c_str());
        ASSERT_TRUE(point.store());
    }
    for (const auto& c : cases) {
        fake.extMemFolderResult = 0;
        fake.keys = c.keys;
        fake.systemMessages = c.messages;
        fake.copiesBeforePull = c.copiesBeforePull;
        fake.statuses[136] = c.format;
        fake.copies.clear();
        boxes.shown.clear();
        if (c.unwritable) {
            write(stick() / "data.tmp" / "keep", "");
        }
        EXPECT_EQ(runExport(DamExpStatusDlgC::kFixedPoints, false, c.format == 0 ? "VSF" : "UMX"), c.state)
            << c.format;
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.format;
        EXPECT_TRUE(fake.copies.empty()) << c.format;
        if (c.unwritable) {
            fs::remove_all(stick() / "data.tmp");
        }
        EXPECT_TRUE(names(stick()).empty()) << c.format;
        EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    }
}

// The LandXML and ASCII formats: each kind's file as its writer makes it, the ASCII file with the columns
// of the export definition and one CR LF per line, the LandXML document with its byte-order mark and
// the points as CgPoint elements; every job with both kinds gives its M_ and F_ files, in Ulma too.
TEST_F(ExportDriverTest, TheLandXmlAndAsciiFormatsWriteTheirFilesThroughTheTemporaryFile)
{
    FSFixedPointC point;
    point.setJobName("ALPHA");
    point.setPointId("P7");
    point.setEast(100.0);
    point.setNorth(200.0);
    point.setHeight(10.0);
    ASSERT_TRUE(point.store());
    // Point id, East, North and Height, with the header line.
    for (std::uint16_t column = 0; column < 8; ++column) {
        fake.statuses[static_cast<std::uint16_t>(328 + column)] = column < 4 ? static_cast<std::int16_t>(column + 1) : 0;
    }
    fake.statuses[327] = 3;
    fake.statuses[336] = 1;
    fake.statuses[136] = 3;
    boxes.answers = {1};
    EXPECT_EQ(runExport(DamExpStatusDlgC::kFixedPoints, false, "TXT"), 0);
    // P1 of the set-up has no coordinates: its number fields stay empty.
    EXPECT_EQ(read(stick() / "ALPHA.TXT"), "PtID;East;North;Height\r\nP1;;;\r\nP7;100.0000;200.0000;10.0000\r\n");

    fake.statuses[136] = 2;
    boxes.shown.clear();
    boxes.answers = {1};
    EXPECT_EQ(runExport(DamExpStatusDlgC::kFixedPoints, false, "XML"), 0);
    const std::string document = read(stick() / "ALPHA.XML");
    EXPECT_EQ(document.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML ", 0), 0u);
    EXPECT_NE(document.find("<CgPoint name=\"P7\""), std::string::npos) << document;
    EXPECT_NE(document.find("200.000000 100.000000 10.000000</CgPoint>"), std::string::npos) << document;
    EXPECT_EQ(document.substr(document.size() - 11), "</LandXML>\n");
    EXPECT_EQ(boxes.count(kDoneBox), 1);

    for (const std::int16_t format : {1, 2, 3}) {
        fake.statuses[136] = format;
        boxes.answers = {1};
        fake.copies.clear();
        const char* extension = format == 1 ? "UMX" : format == 2 ? "XML" : "TXT";
        EXPECT_EQ(runExport(DamExpStatusDlgC::kBoth, true, extension), 0);
        std::vector<std::string> expected;
        for (const char* prefix : {"M_", "F_"}) {
            for (const char* job : {"ALPHA", "BETA"}) {
                expected.push_back(std::string(prefix) + job + "." + extension);
            }
        }
        EXPECT_EQ(copiedNames(), expected);
    }
    EXPECT_FALSE(fs::exists(stick() / "data.tmp"));
}

// An Ulma export of both kinds of one job: the measurement file with the job's header, its measured point,
// its station, the station's weather, the instrument, the configuration and the set-up with its slope
// line; the fixed-point file with the header, the point and the instrument. Every line worked out from
// the records: the station at 1000/2000/100 with instrument height 1.55, oriented to Hz 0, sees P1 at
// Hz 50 gon, V 100 gon
// and 10 m, so East and North grow by 10 sin(50 gon) = 7.071068 and the height by 1.55 - 1.3 plus the
// earth's curvature with refraction 0.13 over 10 m (0.87 * 100 / (2 * 6378000) = 0.000007).
TEST_F(ExportDriverTest, AnUlmaExportWritesTheLinesOfTheJobsRecords)
{
    const auto stamp = [](int minute) {
        DateTimeC date;
        date.set(2009, 3, 5, 14, minute, 9);
        return date;
    };
    FSJobC job;
    job.setName("SURVEY");
    job.setOperator("bo");
    job.setCreationDate(stamp(1));
    ASSERT_TRUE(job.store());
    const auto store = [&stamp](auto& record, int minute) {
        record.setDateTime(stamp(minute));
        ASSERT_TRUE(record.setJobName("SURVEY"));
        ASSERT_TRUE(record.store());
    };
    FSStationC station;
    station.setStationNr("S1");
    station.setEast(1000.0);
    station.setNorth(2000.0);
    station.setHeight(100.0);
    station.setInstrumentHeight(1.55);
    store(station, 2);
    // Oriented to Hz 0.
    FSOrientationResultC orientation;
    orientation.setPointId("BS1");
    orientation.setOrientation(0.0);
    store(orientation, 2);
    FSCorrectionsC corrections;
    corrections.setAtmosphericPpm(12.5);
    corrections.setDryTemperature(20.0);
    corrections.setAirPressure(1013.25);
    corrections.setRefractionCoefficient(0.13);
    store(corrections, 3);
    constexpr double kGon = 3.14159265358979323846 / 200.0;
    FSMeasurementC measurement;
    measurement.setPointId("P1");
    measurement.setHz(50.0 * kGon);
    measurement.setV(100.0 * kGon);
    measurement.setSlopeDistance(10.0);
    measurement.setDistanceFlag(true);
    measurement.setTargetHeight(1.3);
    measurement.setPrismConstant(-0.0344);
    measurement.setCompensatorFlag(true);
    measurement.setApplicationId(100);
    store(measurement, 4);
    FSFixedPointC point;
    point.setPointId("F1");
    point.setEast(500.0);
    point.setNorth(600.0);
    point.setHeight(7.5);
    ASSERT_TRUE(point.setJobName("SURVEY"));
    ASSERT_TRUE(point.store());

    const std::string header = "HEADER\r\n\tVERSION 1.20\t\r\n\tSYSTEM\t\"TS\\\"16\"\r\n"
                               "\tUNITS\r\n\t\tANGULAR GRADS\r\n\t\tLINEAR  METRE\r\n\t\tTEMP    CELSIUS\r\n"
                               "\t\tPRESS   HPA\r\n\t\tTIME    DMY\r\n\tEND UNITS\r\n"
                               "\tPROJECT\r\n\t\tNAME\t\"SURVEY\"\r\n\t\tOPERATOR\t\"bo\"\r\n"
                               "\t\tCREATION_DATE\t05-03-2009/14:01:09.0\r\n\tEND PROJECT\r\nEND HEADER\r\n";
    const std::string instrument = "THEODOLITE\r\n\tINSTRUMENTS (Name, TheoNo, EDMNo, V_TYPE)\r\n"
                                   "\t\t\"TS\\\"16\",\t1234,\t0,\tZENITH;\r\n\tEND INSTRUMENTS\r\n";
    const std::string s1 = std::to_string(station.getKey().word);
    const std::string p1 = std::to_string(measurement.getKey().word);
    const std::string measurements =
        header + "DATABASE\r\n\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\r\n" +
        "\t\t" + p1 + ",\t\"P1\",\t1007.071068,\t2007.071068,\t100.250007,\t\"\",\t05-03-2009/14:04:09.0\t,\tMEAS;\r\n" +
        "\t\t" + s1 + ",\t\"S1\",\t1000.000000,\t2000.000000,\t100.000000,\t\"\",\t05-03-2009/14:02:09.0\t,\tFIX;\r\n" +
        "\t\tTHEMINFO (PointNo, PointID, Attribute, Value)\r\n\t\tEND THEMINFO\r\n"
        "\t\tANNOTATIONS (PointNo, PointID, Annotation)\r\n\t\tEND ANNOTATIONS\r\n\tEND POINTS\r\nEND DATABASE\r\n"
        "METEO\r\n\tELEMENTS (StnNo, StnID, Date, DryTemp, AtmPress, RefCoeff)\r\n" +
        "\t\t" + s1 + ",\t\"S1\",\t05-03-2009/14:03:09.0,\t20.000000,\t1013.250000,\t0.130000;\r\n" +
        "\tEND ELEMENTS\r\nEND METEO\r\n" + instrument +
        "\tCONFIGS (CfgNo, InstrName, Date, AddConst)\r\n"
        "\t\t1,\t\"TS\\\"16\",\t05-03-2009/14:04:09.0,\t-0.034400;\r\n\tEND CONFIGS\r\n"
        "\tSETUP\r\n\t\tSTN_NO\t" + s1 + "\r\n\t\tSTN_ID\t\"S1\"\r\n\t\tINST_HT\t1.550000;\r\n\tEND SETUP\r\n"
        "\tSLOPE (TgtNo, TgtID, CfgNo, Hz, Vz, SDist, RefHt, Date, Ppm, ApplType, Flags)\r\n" +
        "\t\t" + p1 + ",\t\"P1\",\t1,\t50.000000,\t100.000000,\t10.000000,\t1.300000,\t05-03-2009/14:04:09.0,"
        "\t12.500000,\t100,\t00001010;\r\n\tEND SLOPE\r\nEND THEODOLITE\r\n";
    const std::string fixedPoints =
        header + "DATABASE\r\n\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\r\n" +
        "\t\t" + std::to_string(point.getKey().word) +
        ",\t\"F1\",\t500.000000,\t600.000000,\t7.500000,\t\"\",\t\t,\tFIX;\r\n" +
        "\tEND POINTS\r\nEND DATABASE\r\n" + instrument + "END THEODOLITE\r\n";

    fake.statuses[136] = 1;
    fake.statuses[306] = DamExpStatusDlgC::kBoth;
    FileLocationC::getInstance(0)->setDataName(L"SURVEY", 0);
    auto* page = new DamExpStatusDlgC(false, "UMX", "SITE");
    boxes.answers = {1};
    ASSERT_TRUE(dataManager->pushDialog(page));
    EXPECT_EQ(page->getState(), 0);
    // The page as the run left it: the fixed-point file of SURVEY into the stick's folder, the bar full.
    EXPECT_FLOAT_EQ(page->getProgress(), 1.0f);
    expectPicture("export_status_ulma.txt");
    pass(TimerEvtC(0));
    EXPECT_EQ(read(stick() / "M_SITE.UMX"), measurements);
    EXPECT_EQ(read(stick() / "F_SITE.UMX"), fixedPoints);
    EXPECT_EQ(names(stick()), (std::vector<std::string>{"F_SITE.UMX", "M_SITE.UMX"}));
    // The done box names both kinds; its first answer goes back to the export page.
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
}

// A power loss at any poll of a run, in each format: the pools as they stood then (the services save them
// every 10 s) give the next start the surveyor's clockwise horizontal direction back, though the VSF writer
// had turned it for records measured counter-clockwise, and keep BETA the current job, as the export of
// ALPHA never makes ALPHA current.
TEST_F(ExportDriverTest, APowerLossDuringTheExportLeavesTheNextStartTheSurveyorsSettings)
{
    // The pairs that keep overridden statuses over a power loss, all free.
    for (unsigned short id = 820; id <= 851; ++id) {
        fake.statuses[id] = 0;
    }
    // More records than one pass writes, so that the run polls while the file is written.
    for (int i = 2; i <= 100; ++i) {
        FSMeasurementC measurement;
        measurement.setJobName("ALPHA");
        measurement.setPointId(("M" + std::to_string(i)).c_str());
        measurement.setHzRightFlag(false);
        ASSERT_TRUE(measurement.store());
    }
    fake.sysTexts[913] = "BETA";
    fake.statuses[171] = 0;
    struct PoolsT {
        std::map<unsigned short, short> statuses;
        std::string currentJob;
    };
    const struct {
        std::int16_t format;
        const char* extension;
    } cases[] = {{0, "VSF"}, {1, "UMX"}, {2, "XML"}, {3, "TXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        fake.statuses[136] = c.format;
        std::vector<PoolsT> atPolls;
        fake.atStickCheck = [this, &atPolls] { atPolls.push_back({fake.statuses, fake.sysTexts[913]}); };
        boxes.answers = {1};
        EXPECT_EQ(runExport(DamExpStatusDlgC::kMeasurements, false, c.extension), 0);
        fake.atStickCheck = nullptr;
        for (unsigned short id = 820; id <= 850; id += 2) {
            EXPECT_EQ(fake.statuses[id], 0) << "a pair still held after the export: " << id;
        }
        ASSERT_GT(atPolls.size(), 2u);
        bool turned = false;
        for (const PoolsT& pools : atPolls) {
            EXPECT_EQ(pools.currentJob, "BETA");
            turned = turned || pools.statuses.at(171) == 1;
            fake.statuses = pools.statuses;
            restoreValuesHeldAtPowerLoss();
            EXPECT_EQ(fake.statuses[171], 0);
        }
        EXPECT_EQ(turned, c.format == 0);
    }
}

TEST(ExportFolderLine, APathOfMoreThan32CharactersLosesItsLeadingFolders)
{
    const struct {
        const wchar_t* path;
        const char* shown;
    } cases[] = {
        {L"\\Hard Disk", "\\Hard Disk"},
        {L"\\Hard Disk\\Surveys\\2026\\Site", "\\Hard Disk\\Surveys\\2026\\Site"},
        // 40 characters: the first folder goes.
        {L"\\Hard Disk\\Surveys 2026\\North\\Section 4", "...\\Surveys 2026\\North\\Section 4"},
        {L"\\Hard Disk\\A very long folder name\\Section", "...\\Section"},
        // No separator left: the last 29 characters.
        {L"\\Hard Disk\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "...HIJKLMNOPQRSTUVWXYZ0123456789"},
    };
    for (const auto& c : cases) {
        char shown[64] = {};
        DamExpStatusDlgC::shortenPath(c.path).toAscii(shown, sizeof shown);
        EXPECT_STREQ(shown, c.shown);
        EXPECT_LE(std::string(shown).size(), 32u);
    }
}

} // namespace
