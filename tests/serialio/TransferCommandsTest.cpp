// The transfer command language: lines to actions, and the replies of the
// commands against the job database, the code list, the format table and
// the language list.
#include "serialio/TransferCommands.h"

#include <memory>

#include "SerialioTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/HandleRS232C.h"
#include "serialio/SerialIOApplicationC.h"
#include "serialio/TransferJobs.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TimerC.h"
#include "services/CTeskInterface.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"

namespace serialiotest {
namespace {

// Checks the transfer commands in two stages: parseTransferCommand turns a line into an action
// number and leaves its tokens behind for the getters, and executeTransferCommand carries the line
// out and answers the peer double. A line that needs a longer exchange gives back a program; the
// fixture separates those lines from the ones answered at once. Later tests go past the command
// line and drive the remote events, the tolerance store, the mode guard and the program's timer
// directly. Tokens, status values, system texts and the job database are shared state, so the
// order of the lines inside a test is part of what it checks.
TEST(TransferCommandLines, ReadToTheirActions)
{
    // In JOB/SET the names after the number choose the action: JOB/SET/A/1 is 288, one more name
    // 289, two 290, three 291, and further names stay at 291. A keyword or a five-digit word can
    // stand as the name (LIST, 12345), but five digits are refused where a number is needed.
    // Trailing slashes are accepted after JOB/CONF and refused after JOB/SET/5.
    const struct {
        const char* line;
        // -1 marks a line that no rule takes.
        int action;
    } cases[] = {
        {"APP/CONF/LIST", 256},      {"APPL/CONF/LIST", 256},     {"SETOUT", 257},
        {"APP/SETOUT", 257},         {"ERASE/CODE", 258},         {"ERASE/CODES", 258},
        {"RCV/CODE", 259},           {"SND/CODE", 260},           {"CODE/CONF", 261},
        {"CODE/CONF/", 261},         {"CODE/CONF/LIST", 262},     {"CODE/ERASE/1", 263},
        {"CODE/RCV/1", 264},         {"CODE/SET/MYLIST/1", 265},  {"CODE/SET/12345/1", 265},
        {"CODE/SET/12/1", 265},      {"CODE/SND/1", 266},         {"CONF/FORM/3", 267},
        {"SND/FORM/5", 268},         {"FORM/CONF/LIST", 269},     {"FORM/ERASE/5", 270},
        {"FORM/SET/4", 271},         {"FORM/SET/4/", 271},        {"FORM/SET/4//", 271},
        {"FORM/SET/4/5", 272},       {"FORM/SND/5", 273},         {"SND/COORD", 274},
        {"SND/COORDS", 274},         {"JOB/SND/COORD/3", 275},    {"job/snd/coord/3", 275},
        {"RCV/COORD", 276},          {"RCV/OBSERV", 277},         {"JOB/RCV/COORD/2", 278},
        {"JOB/RCV/OBSERV/2", 279},   {"ERASE/COORD", 280},        {"ERASE/OBSERV", 281},
        {"JOB/CONF", 282},           {"JOB/CONF/", 282},          {"JOB/CONF//", 282},
        {"JOB/CONF/LIST", 283},      {"JOB/ERASE/COORD/1", 284},  {"JOB/ERASE/1", 285},
        {"JOB/ERASE/OBSERV/1", 286}, {"JOB/SET/5", 287},          {"JOB/SET/MyJob/2", 288},
        {"JOB/SET/MyJob/2/", 288},   {"JOB/SET/LIST/5", 288},     {"JOB/SET/12345/1", 288},
        {"JOB/SET/A/1/B", 289},      {"JOB/SET/A/1/B/C", 290},    {"JOB/SET/A/1/B/C/D", 291},
        {"JOB/SET/A/1/B/C/D/E/F/G/H/I/J", 291},                   {"JOB/CONF/ERASE", 292},
        {"FORM/CONF/ERASE", 293},    {"A,12,x,", 294},            {"A,00,,", 294},
        {"ROAD/SND", 295},           {"ROAD/RCV/AX1", 296},       {"ROAD/RCV/a-b", 296},
        {"ROAD/LIST", 297},          {"ROAD/ERASE/AX1", 298},     {"LANG/CONF", 299},
        {"LANG/CONF/LIST", 300},     {"LANG/SET/1", 301},         {"FORM/RCV/5", 302},
        // Refused forms.
        {"JOB/SET/5/", -1},          {"CODE/ERASE/12345", -1},    {"JOB/ERASE/12345", -1},
        {"A,1,x,", -1},              {"A,12,x", -1},              {"APP/1", -1},
        {"CODE/SET/MYLIST", -1},     {"JOB", -1},                 {"", -1},
        {"JOB/SET/ABCDEFGHIJKLMNOPQ/3", -1}, {"LANG/SET/10000", -1}, {"job/set/a/b/c", -1},
        {"ROAD/RCV", -1},            {"JOB/SET/A/1/B/x-y", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseTransferCommand(c.line), c.action) << c.line;
    }
}

// The argument getters count from the end of the line and skip the keywords: of
// job/set/MyJob/2/Op/n1, name 1 is n1, name 3 is MyJob and name 4 is null.
TEST(TransferCommandLines, TokensKeepTheirTextAndNumbers)
{
    ASSERT_EQ(parseTransferCommand("job/set/MyJob/2/Op/n1"), 290);
    // Six words and a closing empty token, which is checked at index 6 below.
    ASSERT_EQ(getTransferTokenCount(), 7);
    EXPECT_STREQ(getTransferToken(2)->text, "MyJob"); // the case as received
    EXPECT_EQ(getTransferToken(3)->tokenClass, token_class::kSlashNumber);
    EXPECT_EQ(getNumberArg(1), 2);
    EXPECT_STREQ(getNameArg(1), "n1");
    EXPECT_STREQ(getNameArg(3), "MyJob");
    EXPECT_EQ(getNameArg(4), nullptr);
    EXPECT_STREQ(getSlashNumberArg(1), "2");
    EXPECT_EQ(getTransferToken(6)->tokenClass, token_class::kEmpty);

    ASSERT_EQ(parseTransferCommand("FORM/SET/4/5"), 272);
    EXPECT_EQ(getNumberArg(1), 5);
    EXPECT_EQ(getNumberArg(2), 4);
    // Past the last number the getter gives -1, where the name getters give a null pointer.
    EXPECT_EQ(getNumberArg(3), -1);

    // A seventeen-character name is a sixteen-character word and a one-character word.
    EXPECT_EQ(parseTransferCommand("JOB/SET/ABCDEFGHIJKLMNOPQ/3"), -1);
    // The tokens stay readable after a refused line, which shows where the long name was split.
    EXPECT_STREQ(getTransferToken(2)->text, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(getTransferToken(3)->text, "Q");
    ASSERT_EQ(parseTransferCommand("CODE/SET/12345/1"), 265);
    // Five digits are too long for a number, so the word is filed as invalid, yet getNameWordAt
    // still takes it as a name. That getter goes by position from the front: index 2 is 12345, and
    // index 3 is the number 1, hence null.
    EXPECT_STREQ(getInvalidArg(1), "12345");
    EXPECT_STREQ(getNameWordAt(2), "12345");
    EXPECT_EQ(getNameWordAt(3), nullptr);

    // A space and a single dot are allowed in a name; two dots in a row, either slash, a colon and
    // a tab are not.
    EXPECT_TRUE(isPlainTransferName("AX 1.2"));
    for (const char* unsafe : {"A..B", "A\\B", "A/B", "C:X", "A\tB"}) {
        EXPECT_FALSE(isPlainTransferName(unsafe)) << unsafe;
    }
}

// Runs one line at a time through the executor and hands back what the peer received, so that a
// test reads as a dialogue.
class TransferCommandsTest : public SerialioTest {
protected:
    // For lines that are finished when the executor returns. The caller owns a returned program,
    // so the pointer is held at once and an unexpected program is still deleted.
    std::vector<std::string> run(const char* line)
    {
        std::unique_ptr<ApplicationC> program(executeTransferCommand(line, nullptr));
        EXPECT_EQ(program, nullptr) << line << " started a program";
        return peer.take();
    }
    // The program the line starts, not started: what the command answered itself.
    std::vector<std::string> runProgram(const char* line)
    {
        std::unique_ptr<ApplicationC> program(executeTransferCommand(line, nullptr));
        EXPECT_NE(program, nullptr) << line;
        // The answer is collected before the local pointer deletes the program, so the result
        // holds what was sent up to here and nothing that the deletion might send.
        return peer.take();
    }
    static std::string currentJob()
    {
        // Zeroed first, so that the name reads as empty if the call writes nothing.
        char name[32] = {};
        teskGetSysAscii(systemText::currentJob, name);
        return name;
    }
    static bool jobExists(const char* name)
    {
        FSRecordKeyT key;
        return FSJobC::findKeyByName(name, key);
    }
    static void storeCode(const char* code)
    {
        FSCodelistC entry;
        entry.setCode(code);
        // A fatal assertion needs a void function and leaves just this helper: after a failed
        // store the calling test goes on.
        ASSERT_TRUE(entry.store());
    }
    using Lines = std::vector<std::string>;
};

TEST_F(TransferCommandsTest, EveryLineGetsItsPlainReply)
{
    EXPECT_EQ(run("?"), Lines{}); // the peer's late request: no reply
    EXPECT_EQ(run(""), Lines{});
    EXPECT_EQ(run("\x1A"), Lines{"?"});
    EXPECT_EQ(run("BOGUS"), Lines{"@W127"});
    // Chosen on purpose before the next command: its bare "?" shows that the executor has gone
    // back to the protocol without checksums.
    selectCommaChecksumProtocol();
    EXPECT_EQ(run("APP/CONF/LIST"), Lines{"?"}); // each command starts plain
    EXPECT_EQ(getLastTransferAction(), 256);
    EXPECT_EQ(run("SETOUT"), Lines{"?"});
    // SETOUT leaves both status values set after it returns.
    EXPECT_EQ(statusOf(status::remoteMode), 1);
    EXPECT_EQ(statusOf(status::interfaceOwned), 1);
    // Must be set before the command, because making the program takes the time-out over from this
    // status.
    ASSERT_EQ(teskSetStatus(status::transferTimeout, 30), 0);
    EXPECT_EQ(runProgram("ROAD/SND"), Lines{});
    EXPECT_EQ(getTransferTimeoutSeconds(), 30);
    // The timer was started when the program was made, not by start(), and it is still running
    // although the program has been deleted. It is stopped here so that it does not run on into
    // another test.
    EXPECT_TRUE(getTransferTimer().isRunning());
    getTransferTimer().stop();
}

// The answered line holds the name, the list number and two record counts. The last count includes
// the job's own record where that lies in the measurement data, so a fresh job A gives 1, while
// job C, made by the command, gives 0.
TEST_F(TransferCommandsTest, JobCommandsAnswerWithTheJobsInfoLine)
{
    storeJob("A");
    storeJob("B");
    EXPECT_EQ(run("JOB/CONF"), Lines{"A,1,0,1"}); // the first job becomes current
    EXPECT_EQ(currentJob(), "A");
    EXPECT_EQ(run("JOB/SET/2"), Lines{"B,2,0,1"});
    EXPECT_EQ(currentJob(), "B");
    // Two jobs are stored, so 3 is the number of the closing entry. Without a name it is refused;
    // with one, as in the next line, it makes a job.
    EXPECT_EQ(run("JOB/SET/3"), Lines{"@W127"}); // the closing entry names no job
    EXPECT_EQ(run("JOB/SET/C/3/Ann/n1/n2"), Lines{"C,3,0,0"});
    EXPECT_EQ(currentJob(), "C");
    std::unique_ptr<FSJobC> created = FSJobC::loadByName("C");
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->getOperator(), "Ann");
    // Notes count from 0: n1 is note 0 and n2 is note 1.
    EXPECT_STREQ(created->getNote(1), "n2");
    char pointId[32] = {};
    teskGetSysAscii(systemText::pointId, pointId);
    // Making a job sets the running point id back to 1.
    EXPECT_STREQ(pointId, "1");
    // C exists: any other number than its own is refused with "@E174".
    EXPECT_EQ(run("JOB/SET/C/1"), Lines{"@E174"});
    // At its own number C is selected again, so that the line answered is its own.
    EXPECT_EQ(run("JOB/SET/1"), Lines{"A,1,0,1"});
    EXPECT_EQ(run("JOB/SET/C/3"), Lines{"C,3,0,0"});
    EXPECT_EQ(currentJob(), "C");
    // Number 1 belonged to another job and gave "@E174"; 9 is beyond the closing entry and gives
    // "@W127".
    EXPECT_EQ(run("JOB/SET/C/9"), Lines{"@W127"});
    // With three jobs, 4 is the closing entry and would be a valid number, so it is the name that
    // causes the refusal.
    EXPECT_EQ(run("JOB/SET/A..B/4"), Lines{"@W127"});
    EXPECT_FALSE(jobExists("A..B"));

    // Erasing job 1 moves B to number 1.
    EXPECT_EQ(run("JOB/ERASE/1"), Lines{"B,1,0,1"});
    // The answer to an erasure describes the job that now holds the erased number, so the erased
    // job has to be looked up in the database.
    EXPECT_FALSE(jobExists("A"));
    EXPECT_EQ(run("JOB/ERASE/9"), Lines{"@W127"});
    // B's record lived in its measurement data: it is stored again and stays current.
    EXPECT_EQ(run("JOB/SET/1"), Lines{"B,1,0,1"});
    EXPECT_EQ(run("ERASE/OBSERV"), Lines{"?"});
    EXPECT_TRUE(jobExists("B"));
    EXPECT_EQ(currentJob(), "B");
    EXPECT_EQ(run("JOB/ERASE/COORD/2"), Lines{"C,2,0,0"}); // the fixed-point job keeps its record
    // Removes measurement jobs and fixed-point jobs alike, and leaves JOB/CONF with no job to
    // select.
    EXPECT_EQ(run("JOB/CONF/ERASE"), Lines{"?"});
    EXPECT_FALSE(jobExists("B"));
    EXPECT_FALSE(jobExists("C"));
    EXPECT_EQ(run("JOB/CONF"), Lines{"@W127"});
    // Without jobs the programs that need the first job are refused at once.
    EXPECT_EQ(run("SND/COORD"), Lines{"@W127"});
    EXPECT_EQ(run("RCV/OBSERV"), Lines{"@W127"});
}

// The PC names the job that is being measured: its running id goes on after the last point, as at a start,
// so that the next points do not take the ids 1 to 4 again; a job the command makes begins at 1.
TEST_F(TransferCommandsTest, JobSetOfAJobWithPointsLeavesTheRunningIdAfterTheLast)
{
    storeJob("SITE");
    for (const char* id : {"1", "2", "3", "4"}) {
        FSMeasurementC measurement;
        measurement.setJobName("SITE");
        measurement.setPointId(id);
        ASSERT_TRUE(measurement.store()) << id;
    }
    // Sets the state of a survey in progress: SITE is current and the next point will be 5.
    ASSERT_EQ(teskSetSysAscii(systemText::currentJob, "SITE"), 0);
    ASSERT_EQ(teskSetSysAscii(systemText::pointId, "5"), 0);
    // Reads the system text afresh on each call, so the two checks below see the effect of the
    // command before them.
    const auto runningId = [] {
        char id[32] = {};
        teskGetSysAscii(systemText::pointId, id);
        return std::string(id);
    };
    // The 5 in the answer is a record count, the job's own record and its four points; the running
    // id checked next happens to be 5 as well.
    EXPECT_EQ(run("JOB/SET/SITE/1"), Lines{"SITE,1,0,5"});
    EXPECT_EQ(runningId(), "5");
    // The PC sends 2, the closing entry, but the answer says 1: the number is looked up again
    // after the job has been stored and the list has a new order.
    EXPECT_EQ(run("JOB/SET/NEW/2"), Lines{"NEW,1,0,0"}); // before SITE in the list
    EXPECT_EQ(runningId(), "1");
}

TEST_F(TransferCommandsTest, JobProgramsSelectTheirJobFirst)
{
    storeJob("A");
    storeJob("B");
    // The program is not started here, so the job and the direction flag must already have been
    // set while the command was carried out.
    EXPECT_EQ(runProgram("JOB/RCV/OBSERV/2"), Lines{});
    EXPECT_EQ(currentJob(), "B");
    EXPECT_TRUE(getTransferDirectionFlag());
    // Without a number the first job is taken, even though B is the current one. The flag set by
    // the observation command is cleared again.
    EXPECT_EQ(runProgram("RCV/COORD"), Lines{});
    EXPECT_EQ(currentJob(), "A");
    EXPECT_FALSE(getTransferDirectionFlag());
    EXPECT_EQ(run("JOB/SND/COORD/5"), Lines{"@W127"});
    // The guard puts status 188 back.
    EXPECT_EQ(statusOf(status::interfaceOwned), 0);
}

// The name stands for its database (ALNROAD1 for ALN_ROAD1): that one is deleted, checked and named in
// the answer; a name without an alignment is answered all the same.
TEST_F(TransferCommandsTest, RoadErasureAnswersTheDatabaseOnceNoElementIsLeft)
{
    // Two records per database, a header and a line, so that the count of ALN_ROAD2 shows whether
    // erasing ALN_ROAD1 touched its neighbour.
    for (const char* name : {"ALN_ROAD1", "ALN_ROAD2"}) {
        FSR3dAlignmentC header;
        header.setJobName(name);
        header.setAttribute(FSR3dAlignmentC::kHorizontal);
        ASSERT_TRUE(header.store());
        FSR3dLineC line;
        line.setJobName(name);
        ASSERT_TRUE(line.store());
    }
    EXPECT_EQ(run("ROAD/ERASE/ALNROAD1"), Lines{"ALN_ROAD1,0"});
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ROAD1"), 0);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ROAD2"), 2);
    EXPECT_EQ(run("ROAD/ERASE/ALN_ROAD2"), Lines{"ALN_ROAD2,0"});
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ROAD2"), 0);
    // The underscore belongs after the third character: ALNROAD1 becomes ALN_ROAD1, ALN_ROAD2
    // stays as it is, and AX1, with nothing after its third character, becomes AX1_.
    EXPECT_EQ(run("ROAD/ERASE/AX1"), Lines{"AX1_,0"});
    EXPECT_EQ(run("ROAD/ERASE/a:b"), Lines{"@W127"}); // not a plain name
}

// The answer holds the list's name, its number and the count of codes. There is a single list,
// number 1, so the commands that name list 2 are refused.
TEST_F(TransferCommandsTest, CodeListCommands)
{
    storeCode("TREE");
    storeCode("WALL");
    EXPECT_EQ(run("CODE/CONF"), Lines{",1,2"});
    EXPECT_EQ(run("CODE/SET/MYLIST/1"), Lines{"MYLIST,1,2"});
    EXPECT_EQ(run("CODE/SET/OTHER/1"), Lines{"OTHER,1,2"});
    EXPECT_EQ(run("CODE/CONF"), Lines{"OTHER,1,2"}); // the former name record is gone
    EXPECT_EQ(run("CODE/SET/MYLIST/2"), Lines{"@W127"});
    EXPECT_EQ(run("CODE/ERASE/2"), Lines{"@W127"});
    EXPECT_EQ(runProgram("CODE/RCV/1"), Lines{});
    EXPECT_EQ(run("CODE/RCV/2"), Lines{"@W127"});
    EXPECT_EQ(run("ERASE/CODE"), Lines{"?"});
    // Erasing the codes takes the list's name with it: OTHER is gone from the answer as well.
    EXPECT_EQ(run("CODE/CONF"), Lines{",1,0"});
    storeCode("FENCE");
    EXPECT_EQ(run("CODE/ERASE/1"), Lines{",1,0"});
    // Remote-transfer mode only while the code-list state lived.
    EXPECT_EQ(statusOf(status::interfaceOwned), 0);
    EXPECT_EQ(statusOf(status::compensatorOn), 1);
}

TEST_F(TransferCommandsTest, FormatCommands)
{
    // The leading 05 of the file name puts the format into slot 5.
    writeHostFile(L"\\Internal Memory\\Formats\\05-Site.frt", "%N Site\n$ M \"%s\"011\n");
    EXPECT_EQ(run("FORM/SET/5"), Lines{"Site,5,2,1"});
    EXPECT_EQ(statusOf(status::outputFormatIndex), 5);
    EXPECT_EQ(run("FORM/SET/4"), Lines{"@W127"}); // a placeholder
    EXPECT_EQ(run("CONF/FORM/5"), Lines{"Site"});
    // An empty slot is answered with an empty name and not with a refusal, unlike FORM/SET on a
    // placeholder.
    EXPECT_EQ(run("CONF/FORM/9"), Lines{""});
    // The second number shows up as the third field of the answer; 1 is accepted and 3 refused.
    EXPECT_EQ(run("FORM/SET/5/1"), Lines{"Site,5,1,1"});
    EXPECT_EQ(run("FORM/SET/5/3"), Lines{"@W127"});
    EXPECT_EQ(runProgram("SND/FORM/6"), Lines{}); // a free slot may be received into
    EXPECT_EQ(run("SND/FORM/3"), Lines{"@W127"});         // the ASCII format is protected
    EXPECT_EQ(run("FORM/RCV/2"), Lines{"@W127"});
    // The formats folder itself is never removed.
    EXPECT_EQ(run("FORM/CONF/ERASE"), Lines{"@W127"});
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\05-Site.frt"));
    EXPECT_EQ(run("FORM/ERASE/3"), Lines{"@W127"});
    // The answer still describes the erased format, although its file is gone and the current
    // format has fallen back to index 0.
    EXPECT_EQ(run("FORM/ERASE/5"), Lines{"Site,5,2,1"});
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\05-Site.frt"));
    EXPECT_EQ(statusOf(status::outputFormatIndex), 0);
}

TEST_F(TransferCommandsTest, LanguageCommands)
{
    const std::string package = readHostFile(L"\\Internal Memory\\System\\english.lay");
    // Opened as binary so that no line-end conversion changes the bytes of the language file.
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    ASSERT_TRUE(platform::FileSystem::writeFile(
        L"\\Internal Memory\\System\\english.lay",
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    // Drops the manager so that the next command builds a new one, which finds the file just
    // written.
    LanguageManagerC::destroyInstance();
    EXPECT_EQ(run("LANG/CONF"), Lines{"English,1"});
    EXPECT_EQ(run("LANG/SET/1"), Lines{"English,1"});
    EXPECT_EQ(run("LANG/SET/2"), Lines{"@W127"});
    EXPECT_EQ(runProgram("LANG/CONF/LIST"), Lines{});
    // Keeps the manager made in this test from being carried into the next one.
    LanguageManagerC::destroyInstance();
}

TEST_F(TransferCommandsTest, ALanguageFileCutShortIsRefusedAndTheLanguageInUseStays)
{
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string english((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string; stopping here keeps the cut copies
    // below from being made of nothing.
    ASSERT_GT(english.size(), 1000u);
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Internal Memory\\System\\english.lay", english));
    // Without their information item both list before English, as entries 1 and 2.
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Internal Memory\\System\\cut.lay", english.substr(0, 64)));
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Internal Memory\\System\\half.lay",
                                                english.substr(0, english.size() / 2)));
    LanguageManagerC::destroyInstance();
    EXPECT_EQ(run("LANG/SET/3"), Lines{"English,3"});
    // The address is kept and not the text: if it is the same after a refusal, the loaded
    // resources were not replaced in between.
    const void* text = LanguageResourcesC::getInstance().getText(1);
    ASSERT_NE(text, nullptr);
    const std::string before = readHostFile(L"\\Internal Memory\\System\\english.lay");
    for (const char* line : {"LANG/SET/1", "LANG/SET/2"}) {
        EXPECT_EQ(run(line), Lines{"@W127"}) << line;
        EXPECT_EQ(run("LANG/CONF"), Lines{"English,3"}) << line;
        EXPECT_EQ(LanguageResourcesC::getInstance().getText(1), text) << line;
        char remembered[261] = {};
        // The remembered file name must also survive, since a refused choice stored here could be
        // picked up at the next start.
        ASSERT_EQ(CTeskInterface::GetInstance()->GetSystemLanguage(remembered), 0);
        EXPECT_STREQ(remembered, "english.lay") << line;
    }
    EXPECT_EQ(readHostFile(L"\\Internal Memory\\System\\english.lay"), before);
    // The next start shows English again.
    LanguageManagerC::destroyInstance();
    ASSERT_TRUE(LanguageManagerC::getInstance()->loadTargetLanguage());
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "English");
    LanguageManagerC::destroyInstance();
}

TEST_F(TransferCommandsTest, RemoteEventsOfTheUpload)
{
    storeJob("A");
    ASSERT_EQ(teskSetStatus(status::remoteMode, 2), 0);
    // Event 12 leaves the mode at 2 and sends nothing, whereas events 11 and 5 below both set it
    // to 0. A null result means that no program is to be started.
    EXPECT_EQ(handleTransferRemoteEvent(12, nullptr), nullptr);
    EXPECT_EQ(statusOf(status::remoteMode), 2);
    EXPECT_TRUE(peer.take().empty());
    // This instrument does not take uploaded tolerance sets: "@W127".
    EXPECT_EQ(handleTransferRemoteEvent(11, nullptr), nullptr);
    EXPECT_EQ(peer.take(), Lines{"@W127"});
    EXPECT_EQ(statusOf(status::remoteMode), 0);
    // Set again because event 11 has just cleared it; otherwise the check after event 5 would
    // prove nothing.
    ASSERT_EQ(teskSetStatus(status::remoteMode, 2), 0);
    handleTransferRemoteEvent(5, nullptr);
    EXPECT_EQ(statusOf(status::remoteMode), 0);
    EXPECT_TRUE(peer.take().empty());
}

TEST_F(TransferCommandsTest, AnUploadedToleranceSetIsStoredInTheCurrentJob)
{
    storeJob("A");
    // Turns the peer double into an instrument that accepts tolerance sets; the same event 11 is
    // then answered "?" and not "@W127".
    peer.takesTolerances = true;
    const auto upload = [](const char* sequence, bool withFirstCount) {
        // Clears the five pool entries first, so that no value of an earlier upload passes for one
        // of this upload.
        for (unsigned short id = 200; id <= 204; ++id) {
            ASSERT_EQ(teskSetTempPoolData(id, "", 0.0, SPL_UNIT_TEXT, -1, false), 0);
        }
        ASSERT_EQ(teskSetTempPoolData(200, "", 0.001, static_cast<SPL_UNIT>(4), -1, false), 0);
        ASSERT_EQ(teskSetTempPoolData(201, "", 0.02, static_cast<SPL_UNIT>(4), -1, false), 0);
        ASSERT_EQ(teskSetTempPoolData(202, "", 0.03, static_cast<SPL_UNIT>(4), -1, false), 0);
        if (withFirstCount) {
            // A count arrives as a floating-point value. 4.7 is chosen because cutting it off
            // gives 4 and rounding would give 5; the stored set must hold 4.
            ASSERT_EQ(teskSetTempPoolData(203, "", 4.7, static_cast<SPL_UNIT>(4), -1, false), 0);
        }
        ASSERT_EQ(teskSetTempPoolData(204, sequence, 0.0, SPL_UNIT_TEXT, -1, false), 0);
    };
    upload("BFBF", true);
    EXPECT_TRUE(storeUploadedTolerances());
    // Reads the set back through the database, which proves that it was stored in job A and not
    // just accepted.
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSTolTraverseC::kItemType);
    ASSERT_TRUE(cursor.firstInJob("A", false));
    FSTolTraverseC stored;
    ASSERT_TRUE(stored.load(cursor.getKey()));
    EXPECT_STREQ(stored.getName(), "Uploaded");
    EXPECT_EQ(stored.getFirstCount(), 4);
    EXPECT_EQ(stored.getSecondCount(), 2);
    EXPECT_DOUBLE_EQ(stored.getDistanceTolerance(), 0.02);
    EXPECT_EQ(stored.getApplicationId(), 100);

    upload("BFXX", true);
    EXPECT_FALSE(storeUploadedTolerances()); // a sequence the instrument does not know
    upload("BBFF", true);
    EXPECT_EQ(handleTransferRemoteEvent(11, nullptr), nullptr);
    EXPECT_EQ(peer.take(), Lines{"?"});
}

TEST_F(TransferCommandsTest, TransferModeIsPutBackOnEveryWayOut)
{
    // The starting values are the opposite of those the block below sets, so that a value not put
    // back would show.
    ASSERT_EQ(teskSetStatus(status::interfaceOwned, 0), 0);
    ASSERT_EQ(teskSetStatus(status::compensatorOn, 1), 0);
    ASSERT_EQ(teskSetStatus(status::hzCounterClockwise, 1), 0);
    {
        // The guard remembers the status values and restores them in its destructor, so leaving
        // the scope by any path is enough.
        HandleRS232C mode;
        mode.setTransferMode(1);
        EXPECT_EQ(statusOf(status::interfaceOwned), 1);
        EXPECT_EQ(statusOf(status::compensatorOn), 0);
        // Changed by other code while the guard lives, and not by setTransferMode; it has to come
        // back all the same.
        ASSERT_EQ(teskSetStatus(status::hzCounterClockwise, 0), 0);
    }
    EXPECT_EQ(statusOf(status::interfaceOwned), 0);
    EXPECT_EQ(statusOf(status::compensatorOn), 1);
    EXPECT_EQ(statusOf(status::hzCounterClockwise), 1);
}

TEST_F(TransferCommandsTest, TheTransferTimerEndsASilentProgram)
{
    // The seconds must be set before the restart, which uses them. The timer events below are made
    // by hand, so the test does not wait five seconds.
    setTransferTimeoutSeconds(5);
    restartTransferTimer();
    TimerC& timer = getTransferTimer();
    ASSERT_TRUE(timer.isRunning());
    SerialIOApplicationC program;

    CommandC* command = nullptr;
    // An id one higher than the transfer timer's stands for a foreign timer; the program has to
    // compare ids before it ends.
    TimerEvtC other(static_cast<std::uint16_t>(timer.getId() + 1));
    program.handleEvent(&other, &command);
    EXPECT_EQ(command, nullptr); // another timer's event
    EXPECT_TRUE(peer.take().empty());

    SerialIOEvtC line("anything");
    program.handleEvent(&line, &command);
    EXPECT_EQ(command, nullptr);
    EXPECT_TRUE(timer.isRunning()); // each line starts the time-out afresh

    TimerEvtC expired(timer.getId());
    program.handleEvent(&expired, &command);
    // The cast gives null both for a missing command and for one of another type, so the next
    // assertion covers both.
    auto* end = dynamic_cast<ApplCmdC*>(command);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getOperation(), static_cast<std::uint32_t>(ApplCmdC::Return));
    // The command names this very program as the one to end. The handler does not delete the
    // command, which is why the test does.
    EXPECT_EQ(end->getTarget(), &program);
    EXPECT_EQ(peer.take(), Lines{"@W127"});
    delete command;

    // A time-out of 0 leaves the timer stopped.
    setTransferTimeoutSeconds(0);
    // The restart has to stop a timer that may still be running from before, not merely skip
    // starting it.
    restartTransferTimer();
    EXPECT_FALSE(timer.isRunning());
}

} // namespace
} // namespace serialiotest
