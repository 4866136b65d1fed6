// A PC program on the transfer port: the running station with COM4: bound to
// a pseudo-terminal, the test as the PC sending the transfer commands with
// CR LF, as a terminal program does, and reading each reply line; afterwards
// the job database and the code list read back show what the commands did.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "host/PcProgram.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/JobDbTestSupport.h"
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

// The surveyor types a new job's name in the data manager when the PC names the job that is being measured: the
// page says that the transfer closed it, and the next point recorded by key goes on after the job's last id (with
// the double-point check off, as on a fresh instrument, a repeated id would be stored as it is).
TEST(TransferSession, AJobSetFromThePcClosesADataManagerPageWithANoticeAndKeepsTheRunningId)
{
    TempFolder folder;
    platform::FileSystem::setRoot(folder.path() / "root");
    platform::FileSystem::createDirectory(L"\\Internal Memory");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
    for (const char* id : {"1", "2", "3", "4"}) {
        jobdbtest::storeMeasurement("SITE", id);
    }
    FSStorageManagerC::destroy();

    const fs::path ready = folder.path() / "ready.pbm";
    const fs::path go = folder.path() / "go";
    const fs::path typed = folder.path() / "typed.pbm";
    const fs::path replied = folder.path() / "replied";
    const fs::path recorded = folder.path() / "recorded.pbm";
    writeFile(folder.path() / "run.script",
              std::string(kBootToQuickScreen) + "screenshot " + ready.string() + "\nwait-file " + go.string() +
                  " 20000\n"
                  // The data manager's job dialog, a new job, two digits of its name typed.
                  "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\nkey 1\nwait-dialog 7100 5000\n"
                  "key f1\nwait-dialog 7120 5000\nkey 2\nkey 0\nscreenshot " +
                  typed.string() + "\nwait-dialog 7046 20000\n" + awaitScreen(folder, "transfer_closed_page") +
                  // Once the PC has its answer, the quick screen shown anew from the main menu, and a point
                  // recorded.
                  "wait-dialog 2700 10000\nwait-file " +
                  replied.string() +
                  " 20000\nkey menu\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\nkey f3\n"
                  "wait-dialog 2700 5000\nscreenshot " +
                  recorded.string() + "\nwait 600000\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--headless",
                            "--script", (folder.path() / "run.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->rfind("COM4: pty /dev/", 0), 0u) << *announced;
    PcProgram pc(announced->substr(std::string("COM4: pty ").size()));
    ASSERT_TRUE(pc.isOpen());
    ASSERT_TRUE(station.waitForFile(ready, kRunTimeoutMs)) << station.errors();
    // The PC asks until the instrument answers, while the quick screen is up.
    std::optional<std::string> answer;
    for (int tries = 0; tries < 30 && answer != std::optional<std::string>("?"); ++tries) {
        answer = pc.ask("APP/CONF/LIST", 1000);
    }
    ASSERT_EQ(answer, std::optional<std::string>("?")) << station.errors();
    pc.drain(2000);
    writeFile(go, "");

    ASSERT_TRUE(station.waitForFile(typed, kRunTimeoutMs)) << station.errors();
    const std::optional<std::string> reply = pc.ask("JOB/SET/SITE/1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->rfind("SITE,", 0), 0u) << *reply;
    writeFile(replied, "");
    ASSERT_TRUE(station.waitForFile(recorded, kRunTimeoutMs)) << station.errors();
    updatePictures(folder, {"transfer_closed_page"});
    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();

    platform::FileSystem::setRoot(folder.path() / "root");
    std::vector<std::string> ids;
    for (const FSMeasurementC& measurement : jobdbtest::recordsOf<FSMeasurementC>("SITE")) {
        // The orientation measurement that the first recording stores carries the backsight's id.
        if (measurement.getApplicationSubId() != 103) {
            ids.push_back(measurement.getPointId());
        }
    }
    FSStorageManagerC::destroy();
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(jobExists("20")) << "the typed job was dropped";
}

} // namespace
