// The export status pages of format files, the code list, the configuration and
// the backup, run over the data manager on the scripted instrument with a stick
// folder of their own: the files they leave on the stick, the questions they
// ask, and what a failure leaves behind.
#include "ExportStatusTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "serialio/CodeListTransferC.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamExpBkupStsDlgC.h"
#include "transfer/DamExpCfgStsDlgC.h"
#include "transfer/DamExpCodelStsDlgC.h"
#include "transfer/DamExpFrtStsDlgC.h"

using namespace transfertest;

namespace {

// Every format file to the stick, with two of them there already: each answer sequence of the
// questions leaves its own set of files. Answer 2 replaces every later file unasked, 3 skips one, 0 stops.
TEST_F(ExportStatusTest, EveryFormatFileGoesToTheStickAfterTheQuestionsOfTheFilesThere)
{
    const struct {
        std::vector<int> answers;
        int questions;
        std::int32_t result;
        const char* a;
        const char* b;
        bool cCopied;
    } cases[] = {
        {{2}, 1, 0, "new A", "new B", true},
        {{3, 1}, 2, 0, "old A", "new B", true},
        {{1, 0}, 2, DamExpStsFrameC::kCancelled, "new A", "old B", false},
    };
    for (const auto& c : cases) {
        write(formats() / "A.FRT", "new A");
        write(formats() / "B.FRT", "new B");
        write(formats() / "C.FRT", "new C");
        write(stick() / "A.FRT", "old A");
        write(stick() / "B.FRT", "old B");
        fs::remove(stick() / "C.FRT");
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        boxes.shown.clear();
        boxes.answers = c.answers;
        boxes.answers.push_back(1); // the done or the fail box: back to the export page
        run(new DamExpFrtStsDlgC(true, "FRT", ""));
        EXPECT_EQ(boxes.count(kFileInFolderBox), c.questions) << c.answers.size();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(read(stick() / "A.FRT"), c.a);
        EXPECT_EQ(read(stick() / "B.FRT"), c.b);
        EXPECT_EQ(fs::exists(stick() / "C.FRT"), c.cCopied);
        EXPECT_EQ(boxes.count(c.result == 0 ? kDoneBox : kFailBox), 1);
        for (const std::string& name : names(stick())) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        }
    }
}

// The code list under the typed name in the Ulma code-list form: a line per code in its CODES block; the
// file ends with the block's closers (the closing line of the byte 0x1A makes the output helper close the
// file) and nothing else is left on the stick.
TEST_F(ExportStatusTest, TheCodeListIsWrittenUnderItsName)
{
    for (const char* code : {"TREE", "WALL"}) {
        FSCodelistC entry;
        entry.setCode(code);
        ASSERT_TRUE(entry.store());
    }
    boxes.answers = {1};
    run(new DamExpCodelStsDlgC("CLS", "SITE"));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(done);
    const std::string text = read(stick() / "SITE.CLS");
    EXPECT_EQ(text.rfind("HEADER\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\r\n"
                        "\t\t  \"TREE\",\t\"\",\tTIME,\t1,\t;\r\n"
                        "\t\t  \"WALL\",\t\"\",\tTIME,\t1,\t;\r\n"
                        "\t\tEND CODES\r\n"),
              std::string::npos)
        << text;
    const std::string end = "\tEND CODELIST\r\nEND DEFINITIONS\r\n";
    EXPECT_EQ(text.compare(text.size() - std::min(text.size(), end.size()), end.size(), end), 0) << text;
    EXPECT_EQ(names(stick()), std::vector<std::string>{"SITE.CLS"});
    EXPECT_EQ(boxes.count(kDoneBox), 1);
}

// The configuration under the instrument's name with its quote turned into an apostrophe; the
// compensator settings are the surveyor's while it is written and held off again afterwards.
TEST_F(ExportStatusTest, TheConfigurationFileIsNamedWithoutQuotesAndHoldsTheSurveyorsSettings)
{
    // MORE: a new export page, so that the data manager holds the compensator off again.
    boxes.answers = {1};
    auto* page = new DamExpCfgStsDlgC("TS\"16");
    EXPECT_EQ(page->getFileName(), L"TS'16.CFG");
    run(page);
    EXPECT_EQ(result, 0);
    const std::string text = read(stick() / "TS'16.CFG");
    EXPECT_EQ(text.rfind("@t:CONFIG\r\n@i:TS\"16\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("SET/173/1\r\n"), std::string::npos) << text;
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    EXPECT_EQ(fake.statuses[173], 0);
    EXPECT_EQ(names(stick()), std::vector<std::string>{"TS'16.CFG"});
    EXPECT_EQ(boxes.count(kDoneBox), 1);
}

// A stick pulled during the copy of a format file: the removed-stick box, and no file under its name.
TEST_F(ExportStatusTest, APulledStickLeavesNoFileUnderItsNameAndShowsItsBox)
{
    write(formats() / "A.FRT", "new A");
    fake.copiesBeforePull = 0;
    run(new DamExpFrtStsDlgC(true, "FRT", ""));
    EXPECT_EQ(result, DamExpStsFrameC::kMediumMissing);
    EXPECT_TRUE(names(stick()).empty());
    EXPECT_EQ(boxes.count(kRemovedBox), 1);
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
}

class BackupTest : public ExportStatusTest {
protected:
    void SetUp() override
    {
        ExportStatusTest::SetUp();
        for (const char* name : {"ALPHA", "BETA"}) {
            FSJobC job;
            job.setName(name);
            ASSERT_TRUE(job.store()) << name;
        }
        write(formats() / "01-Out.FRT", "format");
        write(formats() / "Old.CFG", "not copied");
        write(hostPath(L"\\Internal Memory\\System") / "german.lay", "language");
        write(stick() / "Backup" / "stale.txt", "from the older backup");
    }
    // The job databases of the internal memory, by name.
    static std::vector<std::string> jobFiles()
    {
        std::vector<std::string> found;
        for (const std::string& name : names(hostPath(L"\\Internal Memory\\DB"))) {
            if (name.rfind("job-", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }
};

// A whole backup by the system: the job databases byte-equal in DB, the configuration under the
// instrument's name, the format file and the language package beside it, the parameter files named by
// the instrument number; the older backup is replaced as a whole and the main database is open again.
TEST_F(BackupTest, TheBackupLaysDownItsFolderAndReplacesTheOlderOne)
{
    const std::vector<std::string> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 2u);
    run(new DamExpBkupStsDlgC(1));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(progress, 1.0f);
    const fs::path backup = stick() / "Backup";
    EXPECT_EQ(names(backup / "DB"), jobs);
    for (const std::string& job : jobs) {
        EXPECT_EQ(read(backup / "DB" / job), read(hostPath(L"\\Internal Memory\\DB") / job)) << job;
    }
    EXPECT_EQ(names(backup), (std::vector<std::string>{"01-Out.FRT", "C_001234.cal", "C_001234.conf", "DB",
                                                       "TS'16.CFG", "german.lay"}));
    EXPECT_EQ(read(backup / "C_001234.conf"), "parameters");
    EXPECT_EQ(read(backup / "C_001234.cal"), "calibration");
    EXPECT_EQ(read(backup / "TS'16.CFG").rfind("@t:CONFIG", 0), 0u);
    EXPECT_EQ(names(stick()), std::vector<std::string>{"Backup"});
    EXPECT_FALSE(FSStorageManagerC::getInstance()->isClosed());
    EXPECT_EQ(fake.harlEventsProcessed, 1);
    EXPECT_EQ(boxes.count(kDoneBox), 0) << "a backup by the system ends without the done box";
}

// A backup that fails half-way (a pulled stick, a refused parameter export) removes its own folder and
// leaves the older backup whole; the main database is open again.
TEST_F(BackupTest, AFailedBackupLeavesTheOlderOneWhole)
{
    const struct {
        int copiesBeforePull;
        short parametersResult;
        std::int32_t result;
        int box;
    } cases[] = {
        {1, 0, DamExpStsFrameC::kMediumMissing, kRemovedBox},
        {-1, 5, DamExpStsFrameC::kParametersFailed, kFailBox},
    };
    for (const auto& c : cases) {
        fake.extMemFolderResult = 0;
        fake.copiesBeforePull = c.copiesBeforePull;
        fake.exportParametersResult = c.parametersResult;
        boxes.shown.clear();
        run(new DamExpBkupStsDlgC(0));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(names(stick()), std::vector<std::string>{"Backup"});
        EXPECT_EQ(names(stick() / "Backup"), std::vector<std::string>{"stale.txt"});
        EXPECT_EQ(boxes.count(c.box), 1);
        EXPECT_FALSE(FSStorageManagerC::getInstance()->isClosed());
        EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    }
}

// A backup asked for by the system without a stick: nothing written, the removed-stick box, the system
// told that its message is handled, and the data manager left with its main database open.
TEST_F(BackupTest, ABackupByTheSystemWithoutAStickReportsAndLeaves)
{
    fake.extMemFolderResult = 1;
    run(new DamExpBkupStsDlgC(1));
    EXPECT_EQ(result, DamExpStsFrameC::kMediumMissing);
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    EXPECT_EQ(fake.harlEventsProcessed, 1);
    EXPECT_EQ(root().topApplication(), SystemTest::host);
    EXPECT_FALSE(FSStorageManagerC::getInstance()->isClosed());
    EXPECT_EQ(names(stick()), std::vector<std::string>{"Backup"});
    EXPECT_EQ(names(stick() / "Backup"), std::vector<std::string>{"stale.txt"});
}

TEST(BackupNames, TheConfigurationAndParameterFilesAreNamedAsTheRestoreLooksForThem)
{
    EXPECT_EQ(DamExpBkupStsDlgC::configurationFileName(""), "OrvTorvex.CFG");
    EXPECT_EQ(DamExpBkupStsDlgC::configurationFileName("A\"B\""), "A'B'.CFG");
    // The name is read into 18 bytes: at most 17 characters.
    EXPECT_EQ(DamExpBkupStsDlgC::configurationFileName("ABCDEFGHIJKLMNOPQRSTU"), "ABCDEFGHIJKLMNOPQ.CFG");
    EXPECT_EQ(DamExpBkupStsDlgC::parameterFileName(1234, "conf"), "C_001234.conf");
    EXPECT_EQ(DamExpBkupStsDlgC::parameterFileName(1234, "cal"), "C_001234.cal");
}

} // namespace
