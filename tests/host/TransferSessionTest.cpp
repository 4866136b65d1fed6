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
    FSStorageManagerC::destroy();

    // The script holds the instrument up while the PC program works; the end of the test ends it.
    writeFile(folder.path() / "idle.script", "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\nwait 120000\n");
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
    // The channel opens (and empties its port) as the services start: the PC
    // asks until the instrument answers.
    std::optional<std::string> ready;
    for (int tries = 0; tries < 30 && ready != std::optional<std::string>("?"); ++tries) {
        ready = pc.ask("APP/CONF/LIST", 1000);
    }
    ASSERT_EQ(ready, std::optional<std::string>("?")) << station.errors();
    pc.drain(2000); // the answers to the tries that waited for the application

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

    expectReply("ROAD/ERASE/AX1", "AX1,0");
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
    FSStorageManagerC::destroy();
    EXPECT_FALSE(site1.empty());
}

} // namespace
