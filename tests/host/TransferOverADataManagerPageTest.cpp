// A PC program on the transfer port while the surveyor works in the data
// manager: the running station with COM4: bound to a pseudo-terminal, the test
// as the PC; the screen shows why the page closed, and the job database read
// back afterwards shows the ids of the points recorded by key.
#include <optional>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "host/PcProgram.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

bool jobExists(const char* name)
{
    FSRecordKeyT key;
    return FSJobC::findKeyByName(name, key);
}

// The surveyor types a new job's name in the data manager when the PC names the job that is being measured: the
// page says that the transfer closed it, and the next point recorded by key goes on after the job's last id (with
// the double-point check off, as on a fresh instrument, a repeated id would be stored as it is).
TEST(TransferOverADataManagerPage, AJobSetFromThePcClosesThePageWithANoticeAndKeepsTheRunningId)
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
    // With the quick screen up the channel is open: one request is answered, and no other is on its way.
    ASSERT_EQ(pc.ask("APP/CONF/LIST", 30000), std::optional<std::string>("?")) << station.errors();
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
