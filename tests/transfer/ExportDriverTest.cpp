// The job export page run over the data manager on the scripted instrument:
// every job's files of each kind, the file-exists questions, an abort and a
// pulled stick that leave nothing under a final name, and the folder shortened
// for its line.
#include <deque>

#include "ExportStatusTestSupport.h"
#include "jobdb/FSFixedPointC.h"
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

// The abort key (F1) during the run and a stick pulled during a copy: their boxes, the export page again,
// and no file under a final name, no temporary file beside it.
TEST_F(ExportDriverTest, AnAbortOrAPulledStickLeavesNoFileUnderItsName)
{
    const struct {
        std::deque<unsigned short> keys;
        int copiesBeforePull;
        std::int32_t state;
        int box;
    } cases[] = {
        {{8}, -1, DamExpStatusDlgC::kAborted, kFailBox},
        {{}, 0, DamExpStatusDlgC::kStickMissing, kRemovedBox},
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
        fake.copiesBeforePull = c.copiesBeforePull;
        boxes.shown.clear();
        EXPECT_EQ(runExport(DamExpStatusDlgC::kFixedPoints, false), c.state);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box});
        EXPECT_TRUE(names(stick()).empty());
        EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    }
}

// The LandXML and ASCII formats: each kind's file as its writer makes it, the ASCII file with the columns
// of the export definition and one CR LF per line, the LandXML document with its byte-order mark and
// the points as CgPoint elements; every job with both kinds gives its M_ and F_ files.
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

    for (const std::int16_t format : {2, 3}) {
        fake.statuses[136] = format;
        boxes.answers = {1};
        fake.copies.clear();
        const char* extension = format == 2 ? "XML" : "TXT";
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
