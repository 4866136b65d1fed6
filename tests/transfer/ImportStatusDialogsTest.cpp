// The import status pages of the point files (ASCII, VSF, DXF, LandXML) over
// the data manager: the points they store, the job they leave behind when they
// fail, the boxes they show and where they leave to.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ImportStatusTestSupport.h"
#include "datamgr/DamMessageBoxes.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DAMImpDxfStsDlgC.h"
#include "transfer/DAMImpJobStsDlgC.h"
#include "transfer/DAMImpXmlStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/FileContentCheck.h"
#include "transfer/FileManagerApplC.h"

using namespace transfertest;

namespace {

// "P<n>,<east>,<north>,<height>" lines with the line end given.
std::string asciiLines(int count, const char* lineEnd, int first = 1)
{
    std::ostringstream text;
    for (int n = first; n < first + count; ++n) {
        text << "P" << n << "," << 1000 + n << ".5," << 2000 + n << ".25," << n << lineEnd;
    }
    return text.str();
}

std::string vsfLine(int number, double east, double north, double height)
{
    char line[160];
    std::snprintf(line, sizeof line, "*11....+%016d 81...0+%016lld 82...0+%016lld 83...0+%016lld \r\n", number,
                  static_cast<long long>(east * 1000), static_cast<long long>(north * 1000),
                  static_cast<long long>(height * 1000));
    return line;
}

class AsciiImportTest : public ImportStatusTest {
protected:
    void SetUp() override
    {
        ImportStatusTest::SetUp();
        // Comma, no lines before the data, point id, East, North, Height.
        for (const auto& [id, value] : std::vector<std::pair<unsigned short, short>>{
                 {326, 0}, {327, 0}, {328, 1}, {329, 2}, {330, 3}, {331, 4}, {338, 44}}) {
            fake.statuses[id] = value;
        }
    }
};

// A file of 120 lines, with CR LF and with LF alone, is read in three batches into the new job: every point
// read back, the count in the done box, the job named for the clean-up only while the import ran.
TEST_F(AsciiImportTest, EveryLineBecomesAFixedPointOfTheNewJob)
{
    for (const char* lineEnd : {"\r\n", "\n"}) {
        pick(L"Points.txt", asciiLines(120, lineEnd));
        boxes.shown.clear();
        boxes.answers = {0};
        run(new DAMImpAsciStsDlgC("SITE", false));
        EXPECT_EQ(state, 0);
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(storedCount, 120);
        EXPECT_FLOAT_EQ(progress, 1.0f);
        EXPECT_EQ(pendingDuringRun, "SITE");
        EXPECT_EQ(fake.sysTexts[1011], "");
        EXPECT_EQ(fake.sysTexts[913], "SITE");
        const std::vector<StoredPointT> stored = points("SITE");
        ASSERT_EQ(stored.size(), 120u);
        EXPECT_EQ(stored.front(), (StoredPointT{"P1", 1001.5, 2001.25, 1.0}));
        EXPECT_EQ(stored.back(), (StoredPointT{"P120", 1120.5, 2120.25, 120.0}));
        ASSERT_EQ(boxes.shown, std::vector<int>{kDoneBox});
        EXPECT_EQ(boxes.texts.front(), UIStringC("Points.txt"));
        // Answer 0: out of the data manager.
        EXPECT_EQ(root().topApplication(), host);
        restart();
        FSJobC::deleteJobByName("SITE");
    }
}

// The definition's lines before the data, its delimiter and column order, and lines that give no point.
TEST_F(AsciiImportTest, TheDefinitionDecidesWhatIsRead)
{
    fake.statuses[326] = 2;
    fake.statuses[327] = 4;
    fake.statuses[338] = '|';
    fake.statuses[328] = 4;
    fake.statuses[329] = 1;
    fake.statuses[330] = 0;
    fake.statuses[331] = 0;
    pick(L"Heights.csv", "Title\r\nH|ID\r\n12.5|A\r\nno number|B\r\n\r\n" + std::string(1500, 'x') + "\r\n7|C\r\n");
    boxes.answers = {1};
    run(new DAMImpAsciStsDlgC("LEVELS", false));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(points("LEVELS"),
              (std::vector<StoredPointT>{{"A", HUGE_VAL, HUGE_VAL, 12.5}, {"C", HUGE_VAL, HUGE_VAL, 7.0}}));
    // Answer 1: the file manager for the next file.
    EXPECT_NE(dynamic_cast<FileManagerApplC*>(root().topApplication()), nullptr);
}

// A UTF-8 signature before the first line is dropped, so the first id is P1; a line of NUL bytes, and one
// with a NUL byte amid its text, is no text: each is counted among the refused lines of the done box.
TEST_F(AsciiImportTest, ASignatureIsDroppedAndLinesOfNulBytesAreRefused)
{
    UIStringC note;
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([&note](const SurveyMsgBoxC& box) {
        if (const auto* done = dynamic_cast<const DamTransferDoneDlgC*>(&box)) {
            note = done->getPassedOverText();
        }
        return 0;
    });
    pick(L"Points.txt", "\xEF\xBB\xBFP1,1,2,3\r\n" + std::string(12, '\0') + "\r\nP2,4,5,6\r\n" +
                            std::string("P3,7\0,8,9\r\n", 11) + "P4,10,11,12\r\n");
    run(new DAMImpAsciStsDlgC("SITE", false));
    setSurveyBoxPresenter(previous);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(points("SITE"), (std::vector<StoredPointT>{{"P1", 1.0, 2.0, 3.0}, {"P2", 4.0, 5.0, 6.0},
                                                        {"P4", 10.0, 11.0, 12.0}}));
    EXPECT_EQ(note, UIStringC("2 lines refused"));
}

// A file that grows while it is read is not the file that was measured: the import is rolled back and
// the fail box says the file changed (the export's state of that number says the writer did not start).
TEST_F(AsciiImportTest, AFileThatGrowsWhileItIsReadIsRolledBackAndSaidToHaveChanged)
{
    UIStringC reason;
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([&reason](const SurveyMsgBoxC& box) {
        if (dynamic_cast<const DamTransferFailDlgC*>(&box) != nullptr) {
            reason = box.getFieldText();
        }
        return 0;
    });
    pick(L"Points.txt", asciiLines(60, "\r\n"));
    // The stick is checked at the opening and after each batch of 50 lines: the file grows after the first.
    int checks = 0;
    fake.onStickCheck = [&checks] {
        if (++checks == 2) {
            std::ofstream(stick() / "Points.txt", std::ios::app) << asciiLines(400, "\r\n", 61);
        }
    };
    run(new DAMImpAsciStsDlgC("SITE", false));
    fake.onStickCheck = nullptr;
    setSurveyBoxPresenter(previous);
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kBadPosition);
    // The job asked for stays, empty.
    EXPECT_TRUE(points("SITE").empty());
    EXPECT_EQ(reason, UIStringC(14901));
    EXPECT_EQ(reason, UIStringC("File changed during import"));
}

// Nothing read: into a new job the import fails with "nothing imported" and leaves the job empty; into an
// existing job it ends with the done box and keeps the job as it was.
TEST_F(AsciiImportTest, AnEmptyFileReportsNothingImportedUnlessAppending)
{
    pick(L"Empty.txt", "");
    boxes.answers = {1};
    run(new DAMImpAsciStsDlgC("NEW", false));
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
    EXPECT_TRUE(jobExists("NEW"));
    EXPECT_TRUE(points("NEW").empty());

    FSFixedPointC kept;
    kept.setJobName("OLD");
    kept.setPointId("K1");
    FSJobC job;
    job.setName("OLD");
    ASSERT_TRUE(job.store());
    ASSERT_TRUE(kept.store());
    restart();
    pick(L"Empty.txt", "");
    boxes.shown.clear();
    boxes.answers = {0};
    run(new DAMImpAsciStsDlgC("OLD", true));
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(points("OLD").size(), 1u);
}

// Appending to a job that holds P2 and P3: the box asks with the id, and the surveyor's choice decides the
// line and, for the "all" answers, the lines that follow.
TEST_F(AsciiImportTest, AnExistingPointIdIsAskedAbout)
{
    const struct {
        int answer;
        int questions;
        std::vector<std::string> ids;
        double p2East;
    } cases[] = {
        {2, 2, {"P1", "P2", "P3"}, 1002.5},             // overwrite this one; asked again for P3
        {5, 1, {"P1", "P2", "P3"}, 1002.5},             // overwrite all
        {3, 2, {"P1", "P2", "P3"}, 9.0},                // skip this one
        {6, 1, {"P1", "P2", "P3"}, 9.0},                // skip all
        {7, 1, {"P1", "P2", "P2_1", "P3", "P3_1"}, 9.0}, // rename all
    };
    for (const auto& c : cases) {
        FSJobC::deleteJobByName("OLD");
        FSJobC job;
        job.setName("OLD");
        ASSERT_TRUE(job.store());
        for (const char* id : {"P2", "P3"}) {
            FSFixedPointC point;
            point.setJobName("OLD");
            point.setPointId(id);
            point.setEast(9.0);
            point.setNorth(9.0);
            ASSERT_TRUE(point.store());
        }
        pick(L"More.txt", asciiLines(3, "\r\n"));
        boxes.shown.clear();
        boxes.texts.clear();
        boxes.answers = std::vector<int>(static_cast<std::size_t>(c.questions), c.answer);
        boxes.answers.push_back(0);
        run(new DAMImpAsciStsDlgC("OLD", true));
        EXPECT_EQ(boxes.count(kPointIdExistBox), c.questions) << c.answer;
        EXPECT_EQ(boxes.texts.front(), UIStringC("P2"));
        std::vector<std::string> ids;
        double p2East = 0.0;
        for (const StoredPointT& point : points("OLD")) {
            ids.push_back(point.id);
            if (point.id == "P2") {
                p2East = point.east;
            }
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << c.answer;
        EXPECT_EQ(p2East, c.p2East) << c.answer;
        restart();
    }
}

// The stick pulled after the first batch, and the abort key read between two batches: what the first
// batch committed goes with the new job, the page reports, and leaves to the import page or the file
// manager.
TEST_F(AsciiImportTest, APulledStickOrTheAbortKeyEndsTheRunBetweenBatches)
{
    pick(L"Points.txt", asciiLines(120, "\r\n"));
    fake.stickChecksBeforePull = 1;
    boxes.answers = {1};
    run(new DAMImpAsciStsDlgC("PULLED", false));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kStickMissing);
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    EXPECT_TRUE(points("PULLED").empty());
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);

    fake.stickChecksBeforePull = -1;
    pick(L"Points.txt", asciiLines(120, "\r\n"));
    boxes.shown.clear();
    fake.keys = {8};
    run(new DAMImpAsciStsDlgC("ABORTED", false));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kAborted);
    EXPECT_EQ(storedCount, 50);
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
    EXPECT_TRUE(points("ABORTED").empty());
    EXPECT_NE(dynamic_cast<FileManagerApplC*>(root().topApplication()), nullptr);
}

// No stick, or no file: nothing is made, and the page reports.
TEST_F(AsciiImportTest, NoStickOrNoFileStopsBeforeTheFirstLine)
{
    fake.extMemFolderResult = 1;
    pick(L"Points.txt", asciiLines(3, "\r\n"));
    run(new DAMImpAsciStsDlgC("NONE", false));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kStickMissing);
    EXPECT_FALSE(jobExists("NONE"));

    fake.extMemFolderResult = 0;
    restart();
    FileLocationC::getInstance(0)->setPath(L"\\USB");
    FileLocationC::getInstance(0)->setChosenName(L"Missing.txt");
    boxes.shown.clear();
    run(new DAMImpAsciStsDlgC("NOFILE", false));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kFileAccess);
    EXPECT_EQ(boxes.shown, std::vector<int>{6610});
    EXPECT_TRUE(points("NOFILE").empty());
}

// VSF point lines into a new job, LF alone as well as CR LF, with a line that gives no point between them;
// a file without any point leaves no job.
TEST_F(ImportStatusTest, VsfPointLinesAreStoredAndAFileWithoutPointsLeavesNoJob)
{
    std::string lf = vsfLine(12, 1000.5, 2000.25, 100.125);
    lf.erase(lf.size() - 2, 1);
    pick(L"Fixed.vsf", lf + "not a point line\r\n" + vsfLine(13, 1, 2, 3));
    boxes.answers = {0};
    run(new DAMImpJobStsDlgC("FIXED"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(points("FIXED"), (std::vector<StoredPointT>{{"12", 1000.5, 2000.25, 100.125}, {"13", 1, 2, 3}}));
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});

    restart();
    boxes.shown.clear();
    pick(L"Nothing.vsf", "no point\r\nnone either\r\n");
    run(new DAMImpJobStsDlgC("NOTHING"));
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
    EXPECT_FALSE(jobExists("NOTHING"));
}

// 1200 point lines: the whole file is stored, with the commits between the batches.
TEST_F(ImportStatusTest, ALongVsfFileIsStoredWhole)
{
    std::string text;
    for (int n = 1; n <= 1200; ++n) {
        text += vsfLine(n, n, n, n);
    }
    pick(L"Long.vsf", text);
    run(new DAMImpJobStsDlgC("LONG"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(storedCount, 1200);
    EXPECT_EQ(points("LONG").size(), 1200u);
}

// A DXF drawing's points through the reader with the options record; one without points leaves no job.
TEST_F(ImportStatusTest, DxfPointsAreStoredByTheOptions)
{
    pick(L"Plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1.5\n20\n2.5\n30\n3.5\n"
                      "0\nPOINT\n8\n0\n10\n4\n20\n5\n30\n-9999.999\n0\nENDSEC\n0\nEOF\n");
    DxfImportSettingsT options;
    options.jobName = "PLAN";
    options.prefix = "D";
    options.missingHeight = -9999.999;
    boxes.answers = {0};
    run(new DAMImpDxfStsDlgC(options));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(points("PLAN"), (std::vector<StoredPointT>{{"D1", 1.5, 2.5, 3.5}, {"D2", 4, 5, HUGE_VAL}}));

    restart();
    boxes.shown.clear();
    pick(L"Empty.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    options.jobName = "EMPTY";
    run(new DAMImpDxfStsDlgC(options));
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
    EXPECT_FALSE(jobExists("EMPTY"));
}

// Drawings of a CAD library (the DXF fixtures of the format tests) with LF, with CR LF as CAD programs on
// Windows write them, and without the last line end: each passes the file choice's content check and
// comes in with the points of its chosen layers.
TEST_F(ImportStatusTest, CadDrawingsOfEitherLineEndPassTheContentCheckAndComeInByLayer)
{
    const auto read = [](const char* name) {
        std::ifstream in(std::string(TEST_DATA_DIR) + "/../../formats/data/dxf/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto withCrLf = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return out;
    };
    std::string cut = read("r2000_crlf.dxf");
    ASSERT_EQ(cut.substr(cut.size() - 2), "\r\n");
    cut.resize(cut.size() - 2);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"R12, LF", read("r12.dxf")},
        {"R12, CR LF", withCrLf(read("r12.dxf"))},
        {"R2018, CR LF", withCrLf(read("r2018.dxf"))},
        {"R2000, CR LF without the last line end", cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.text.size(), filecheck::kCheckedBytes);
        const char* type = nullptr;
        EXPECT_TRUE(filecheck::contentMatches(L"Plan.dxf", reinterpret_cast<const unsigned char*>(c.text.data()),
                                              filecheck::kCheckedBytes, &type));
        pick(L"Plan.dxf", c.text);
        DxfImportSettingsT options;
        options.jobName = "PLAN";
        options.prefix = "D";
        options.importInserts = true;
        options.importLines = true;
        std::FILE* file = std::fopen((stick() / "Plan.dxf").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(DxfImportC::scanLayersAndTags(file, options.layers, options.tags), 0);
        std::fclose(file);
        std::vector<std::string> layers;
        for (DxfImportC::EntryT& layer : options.layers) {
            layers.push_back(layer.name);
            layer.selected = layer.name != "Hidden";
        }
        EXPECT_NE(std::find(layers.begin(), layers.end(), "Survey"), layers.end());
        EXPECT_NE(std::find(layers.begin(), layers.end(), "Hidden"), layers.end());
        for (DxfImportC::EntryT& tag : options.tags) {
            tag.selected = tag.name == "PTNO";
        }
        boxes.answers = {0};
        run(new DAMImpDxfStsDlgC(options));
        EXPECT_EQ(state, 0);
        EXPECT_EQ(points("PLAN"), (std::vector<StoredPointT>{{"D1", 100.5, 200.25, 10.0},
                                                             {"A", 10.0, 20.0, 30.0},
                                                             {"D2", 0.0, 0.0, 0.0},
                                                             {"D3", 1.0, 0.0, 0.0},
                                                             {"D4", 1.0, 1.0, 0.0}}));
        restart();
        FSJobC::deleteJobByName("PLAN");
    }
}

// LandXML: the points of a document; a document that is not well formed, or holds no point, leaves no job.
TEST_F(ImportStatusTest, LandXmlPointsAreStoredAndABrokenDocumentLeavesNoJob)
{
    const struct {
        std::string text;
        std::int32_t state;
        std::size_t points;
    } cases[] = {
        {"<?xml version=\"1.0\"?><LandXML><CgPoints><CgPoint name=\"P1\">2000.25 1000.5 100</CgPoint>"
         "<CgPoint name=\"P2\">1 2</CgPoint></CgPoints></LandXML>",
         0, 2},
        {"<?xml version=\"1.0\"?><LandXML><CgPoints><CgPoint name=\"P1\">", DAMImpBaseStsDlgC::kUnexpected, 0},
        {"<?xml version=\"1.0\"?><LandXML><CgPoints/></LandXML>", 0, 0},
        // An attribute longer than the reader takes: the fail box, with the reason of its own.
        {"<?xml version=\"1.0\"?><LandXML><CgPoints><CgPoint name=\"" + std::string(70000, 'n') +
             "\">1 2</CgPoint></CgPoints></LandXML>",
         DAMImpBaseStsDlgC::kUnexpected, 0},
    };
    for (const auto& c : cases) {
        pick(L"Site.xml", c.text);
        boxes.shown.clear();
        boxes.answers = {1};
        run(new DAMImpXmlStsDlgC("XML"));
        const std::string what = c.text.substr(0, 80);
        EXPECT_EQ(state, c.state) << what;
        EXPECT_EQ(points("XML").size(), c.points) << what;
        EXPECT_EQ(jobExists("XML"), c.points != 0) << what;
        EXPECT_EQ(boxes.shown, std::vector<int>{c.points != 0 ? kDoneBox : kFailBox}) << what;
        FSJobC::deleteJobByName("XML");
        restart();
    }
}

// A document of more points than 16 bits count: every one of them stored, in order.
TEST_F(ImportStatusTest, ALandXmlFileOfMoreThan65535PointsIsStoredWhole)
{
    constexpr int kPoints = 70000;
    std::string text = "<?xml version=\"1.0\"?><LandXML><CgPoints>\n";
    for (int n = 1; n <= kPoints; ++n) {
        text += "<CgPoint name=\"P" + std::to_string(n) + "\">" + std::to_string(2000 + n) + ".25 " +
                std::to_string(1000 + n) + ".5 " + std::to_string(n) + "</CgPoint>\n";
    }
    pick(L"Many.xml", text + "</CgPoints></LandXML>\n");
    // The instrument of the large job storage, which such a job fits.
    fake.properties.insert(4);
    boxes.answers = {0};
    run(new DAMImpXmlStsDlgC("MANY"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(storedCount, kPoints);
    const std::vector<StoredPointT> stored = points("MANY");
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPoints));
    EXPECT_EQ(stored.front(), (StoredPointT{"P1", 1001.5, 2001.25, 1.0}));
    EXPECT_EQ(stored[65535], (StoredPointT{"P65536", 66536.5, 67536.25, 65536.0}));
    EXPECT_EQ(stored.back(), (StoredPointT{"P70000", 71000.5, 72000.25, 70000.0}));
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
}

// The points are read from the file again as they are stored: a file changed on the stick meanwhile
// fails the import with the access box, and the job made for it goes again.
TEST_F(ImportStatusTest, ALandXmlFileChangedWhileItsPointsAreStoredLeavesNoJob)
{
    // Some 190 kB: the second reading takes it in several blocks.
    std::string text = "<?xml version=\"1.0\"?><LandXML><CgPoints>\n";
    for (int n = 1; n <= 4000; ++n) {
        text += "<CgPoint name=\"P" + std::to_string(100000 + n) + "\">2000.25 1000.5 100</CgPoint>\n";
    }
    text += "</CgPoints></LandXML>\n";
    pick(L"Site.xml", text);
    std::string changed = text;
    changed.replace(changed.rfind("2000.25"), 7, "2000.26");
    int checks = 0;
    // The first check opens the page; the next ones come between the batches that store the points.
    fake.onStickCheck = [&] {
        if (++checks == 2) {
            std::ofstream(stick() / "Site.xml", std::ios::binary) << changed;
        }
    };
    boxes.answers = {1};
    run(new DAMImpXmlStsDlgC("XML"));
    fake.onStickCheck = nullptr;
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kFileAccess);
    EXPECT_GT(checks, 2);
    EXPECT_FALSE(jobExists("XML"));
    EXPECT_EQ(boxes.shown, std::vector<int>{6610}) << "the access box";
}

} // namespace

namespace {

const std::vector<StoredPointT> kKeptPoints = {{"K1", 1.0, 2.0, 3.0}, {"K2", 4.0, 5.0, 6.0}};

void storeJobWithPoints(const char* name)
{
    FSJobC job;
    job.setName(name);
    ASSERT_TRUE(job.store());
    for (const StoredPointT& kept : kKeptPoints) {
        FSFixedPointC point;
        point.setJobName(name);
        point.setPointId(kept.id.c_str());
        point.setEast(kept.east);
        point.setNorth(kept.north);
        point.setHeight(kept.height);
        ASSERT_TRUE(point.store());
    }
}

} // namespace

// The stick pulled during an import ends the run at its next poll; the stick's message then reaches the
// data manager while the page waits for its tick, and the data manager takes away what the import left: a
// job the import made, and nothing else. A job that was there before, appended to or imported into again,
// keeps every point it held, and so does USED, which a power loss during an earlier import left named for
// deletion and which the surveyor has worked in since; a stick pulled on a page of the import before its
// status page does not take it away either.
TEST_F(AsciiImportTest, APulledStickTakesAwayOnlyAJobTheOpenImportMade)
{
    storeJobWithPoints("USED");
    fake.sysTexts[1011] = "USED";
    FileLocationC::getInstance(0)->setFileKind(2);
    boxes.answers = {1};
    pass(HarlEvtC(18, 0));
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);
    EXPECT_EQ(points("USED"), kKeptPoints);
    FileLocationC::getInstance(0)->setFileKind(0);

    std::string vsf;
    for (int n = 1; n <= 600; ++n) {
        vsf += vsfLine(n, n, n, n);
    }
    // Each stick is pulled just after a commit, so that the clean-up meets no write of the import pending.
    const struct {
        const char* what;
        bool existing;
        bool append;
        const wchar_t* file;
        std::string text;
        int checksBeforePull;
    } cases[] = {
        {"ASCII appended to a job", true, true, L"Points.txt", asciiLines(120, "\r\n"), 1},
        {"VSF into a job of the name", true, false, L"Points.vsf", vsf, 11},
        {"ASCII into a new job", false, false, L"Points.txt", asciiLines(120, "\r\n"), 1},
        {"VSF into a new job", false, false, L"Points.vsf", vsf, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        FSJobC::deleteJobByName("SITE");
        if (c.existing) {
            storeJobWithPoints("SITE");
        }
        fake.sysTexts[1011] = "USED";
        pick(c.file, c.text);
        fake.stickChecksBeforePull = c.checksBeforePull;
        boxes.shown.clear();
        boxes.answers = {1};
        DAMImpBaseStsDlgC* page = c.file == std::wstring(L"Points.vsf")
                                      ? static_cast<DAMImpBaseStsDlgC*>(new DAMImpJobStsDlgC("SITE"))
                                      : new DAMImpAsciStsDlgC("SITE", c.append);
        ASSERT_TRUE(dataManager->pushDialog(page));
        EXPECT_EQ(page->getState(), DAMImpBaseStsDlgC::kStickMissing);
        EXPECT_EQ(fake.sysTexts[1011], c.existing ? "" : "SITE");
        pass(HarlEvtC(18, 0));
        EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
        EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);
        EXPECT_EQ(fake.sysTexts[1011], "");
        if (c.existing) {
            // Nothing of the file is kept in a job that was there: it is as it was.
            EXPECT_EQ(points("SITE"), kKeptPoints);
        } else {
            EXPECT_FALSE(jobExists("SITE"));
        }
        EXPECT_EQ(points("USED"), kKeptPoints);
        fake.stickChecksBeforePull = -1;
    }
}

namespace {

// A job of the name is replaced by the import in its one transaction: the whole file takes the job's place,
// and an import cut off half way, after many batches, gives the job back as it was. A job the import makes
// is named for the clean-up of the next start and the pools saved before it is made, and the name is saved
// away again before the done box shows; a job it replaces is never named.
TEST_F(ImportStatusTest, AJobOfTheNameIsReplacedWholeOrLeftAsItWas)
{
    FileLocationC::getInstance(0)->setFileKind(0);
    std::string vsf;
    std::vector<StoredPointT> imported;
    for (int n = 1; n <= 600; ++n) {
        vsf += vsfLine(n, n, n, n);
        imported.push_back({std::to_string(n), static_cast<double>(n), static_cast<double>(n), static_cast<double>(n)});
    }
    const struct {
        const char* what;
        bool existing;
        int checksBeforePull;
        const std::vector<StoredPointT>& after;
        std::vector<std::string> pendingAtSaves;
    } cases[] = {
        {"a job of the name, cut off", true, 11, kKeptPoints, {}},
        {"a job of the name, whole", true, -1, imported, {}},
        {"a new job, whole", false, -1, imported, {"SITE", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        FSJobC::deleteJobByName("SITE");
        if (c.existing) {
            storeJobWithPoints("SITE");
        }
        pick(L"Points.vsf", vsf);
        fake.stickChecksBeforePull = c.checksBeforePull;
        fake.pendingAtSaves.clear();
        std::vector<bool> jobAtSaves;
        fake.onPoolSave = [&] { jobAtSaves.push_back(jobExists("SITE")); };
        boxes.shown.clear();
        boxes.answers = {0};
        run(new DAMImpJobStsDlgC("SITE"));
        if (c.checksBeforePull < 0) {
            EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
        }
        EXPECT_EQ(points("SITE"), c.after);
        EXPECT_EQ(fake.pendingAtSaves, c.pendingAtSaves);
        if (!c.existing) {
            EXPECT_EQ(jobAtSaves, (std::vector<bool>{false, true})) << "the name first, then the job";
        }
        fake.onPoolSave = nullptr;
        fake.stickChecksBeforePull = -1;
        // Pulled, the page waits for the data manager's message: it leaves the import page behind.
        if (c.checksBeforePull >= 0) {
            pass(HarlEvtC(18, 0));
        }
    }
}

} // namespace
