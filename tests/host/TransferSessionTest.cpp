// A PC program on the transfer port: the running station with COM4: bound to
// a pseudo-terminal, the test as the PC sending the transfer commands with
// CR LF, as a terminal program does, and reading each reply line; afterwards
// the job database and the code list read back show what the commands did.
#include <optional>
#include <regex>
#include <string>

#include "host/HostTestSupport.h"
#include "host/PcProgram.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

int countCodes()
{
    FSCodelistIteratorC codes;
    return codes.first(false) ? codes.getCount() : 0;
}

bool jobExists(const char* name)
{
    FSRecordKeyT key;
    return FSJobC::findKeyByName(name, key);
}

TEST(TransferSession, APcProgramSetsJobsCodesFormatsAndTheLanguage)
{
    TempFolder folder;
    // The code list the instrument holds before the PC connects.
    platform::FileSystem::setRoot(folder.path() / "root");
    platform::FileSystem::createDirectory(L"\\Internal Memory");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
    for (const char* code : {"TREE", "WALL"}) {
        FSCodelistC entry;
        entry.setCode(code);
        ASSERT_TRUE(entry.store());
    }
    // And the road alignment ALN_ROAD1: its header and a line.
    {
        FSR3dAlignmentC header;
        header.setJobName("ALN_ROAD1");
        header.setAttribute(FSR3dAlignmentC::kHorizontal);
        ASSERT_TRUE(header.store());
        FSR3dLineC line;
        line.setJobName("ALN_ROAD1");
        ASSERT_TRUE(line.store());
    }
    FSStorageManagerC::destroy();

    // The script holds the instrument up while the PC program works; the end of the test ends it.
    const fs::path up = folder.path() / "up.pbm";
    writeFile(folder.path() / "idle.script", std::string(kBootToQuickScreen) + "screenshot " + up.string() +
                                                 "\nwait 120000\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--headless",
                            "--script", (folder.path() / "idle.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->rfind("COM4: pty /dev/", 0), 0u) << *announced;
    PcProgram pc(announced->substr(std::string("COM4: pty ").size()));
    ASSERT_TRUE(pc.isOpen());

    const auto expectReply = [&](const std::string& command, const std::string& pattern) -> std::string {
        const std::optional<std::string> reply = pc.ask(command);
        EXPECT_TRUE(reply) << command << ": no reply";
        if (!reply) {
            return "";
        }
        EXPECT_TRUE(std::regex_match(*reply, std::regex(pattern))) << command << " answered " << *reply;
        return *reply;
    };
    // The channel opens (and empties its port) as the services start: with the quick screen up it is open, so
    // one request is answered, and no other is on its way.
    ASSERT_TRUE(station.waitForFile(up, kRunTimeoutMs)) << station.errors();
    ASSERT_EQ(pc.ask("APP/CONF/LIST", 30000), std::optional<std::string>("?")) << station.errors();

    // Entry 1 is always a valid number: a job that does not exist is created.
    const std::string site1 = expectReply("JOB/SET/SITE1/1/Ann", "SITE1,[0-9]+,0,0");
    const std::string site2 = expectReply("JOB/SET/SITE2/1", "SITE2,[0-9]+,0,0");
    ASSERT_GT(site2.size(), 6u);
    const std::string number2 = site2.substr(6, site2.find(',', 6) - 6);
    expectReply("JOB/SET/SITE1/" + number2, "@E174"); // SITE1 is not that entry
    expectReply("JOB/ERASE/" + number2, "[^,]*," + number2 + ",[0-9]+,[0-9]+");
    expectReply("JOB/SET/../1", "@W127");

    expectReply("CODE/CONF", ",1,2");
    expectReply("CODE/SET/SURVEY/1", "SURVEY,1,2");
    expectReply("CODE/SET/SURVEY/2", "@W127");
    expectReply("CODE/ERASE/2", "@W127");
    expectReply("ERASE/CODE", "\\?");
    expectReply("CODE/CONF", ",1,0");

    // The name the database has is the one answered.
    expectReply("ROAD/ERASE/ALNROAD1", "ALN_ROAD1,0");
    expectReply("FORM/SET/0", "VSF,0,1,3");
    expectReply("FORM/SET/9", "@W127");
    expectReply("LANG/CONF", "English,1");
    expectReply("lang/set/1", "English,1");
    expectReply("LANG/SET/2", "@W127");
    expectReply("JOB/RCV/OBSERV/1", "SITE1,[0-9]+,[0-9]+,[0-9]+");

    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();

    platform::FileSystem::setRoot(folder.path() / "root");
    EXPECT_TRUE(jobExists("SITE1"));
    EXPECT_FALSE(jobExists("SITE2"));
    std::unique_ptr<FSJobC> job = FSJobC::loadByName("SITE1");
    ASSERT_NE(job, nullptr);
    EXPECT_STREQ(job->getOperator(), "Ann");
    EXPECT_EQ(countCodes(), 0);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ROAD1"), 0);
    FSStorageManagerC::destroy();
    EXPECT_FALSE(site1.empty());
}

// The PC that sends a command while a listing still waits for its next "?"
// has the command carried out by the command's own rule, as it would be
// alone: the listing ends, and the job or the code list is set and answered
// with its line. A line that no rule takes is refused, never answered as done;
// a job named with its own number becomes the current one again.
TEST(TransferSession, ACommandDuringAListingIsCarriedOutByItsOwnRule)
{
    TempFolder folder;
    const RunResult result = runScript(folder, std::string(kBootToQuickScreen) +
                                                   "send COM4: JOB/SET/X/1\nexpect COM4: ^X,1,0,0$\n"
                                                   "send COM4: JOB/CONF/LIST\nexpect COM4: ^X,1,0,0$\n"
                                                   "send COM4: JOB/SET/%_/1\nexpect COM4: ^%_,1,0,0$\n"
                                                   "send COM4: JOB/CONF/LIST\nexpect COM4: ^%_,1,0,0$\n"
                                                   "send COM4: JOB/SET/A%/1\nexpect COM4: ^A%,2,0,0$\n"
                                                   "send COM4: JOB/CONF\nexpect COM4: ^A%,2,0,0$\n"
                                                   "send COM4: JOB/SET/%_/1\nexpect COM4: ^%_,1,0,0$\n"
                                                   "send COM4: JOB/CONF\nexpect COM4: ^%_,1,0,0$\n"
                                                   "send COM4: CODE/CONF/LIST\nexpect COM4: ^,1,0$\n"
                                                   "send COM4: CODE/SET/%_/1\nexpect COM4: ^%_,1,0$\n"
                                                   "send COM4: CODE/CONF\nexpect COM4: ^%_,1,0$\n"
                                                   "send COM4: FORM/CONF/LIST\nexpect COM4: ^VSF,0,1,3$\n"
                                                   "send COM4: NO/SUCH/COMMAND\nexpect COM4: ^@W127$\n"
                                                   "send COM4: JOB/CONF\nexpect COM4: ^%_,1,0,0$\n"
                                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
}

} // namespace
