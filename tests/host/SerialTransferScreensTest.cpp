// The transfer dialogs as the surveyor sees them while a PC drives them: the
// page of a fixed-point reception, its abort by ESC (the PC's next line ends
// it and the points of the open transaction are dropped), and the box of a
// road alignment that reached its element limit.
#include <csignal>
#include <optional>
#include <string>

#include "host/HostTestSupport.h"
#include "host/PcProgram.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

TEST(SerialTransferScreens, ProgressPageEscAndTheAlignmentLimitBox)
{
    TempFolder folder;
    platform::FileSystem::setRoot(folder.path() / "root");
    platform::FileSystem::createDirectory(L"\\Internal Memory");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
    {
        FSJobC site;
        site.setName("SITE");
        ASSERT_TRUE(site.setContentType(FSStorageManagerC::kFixedPoints));
        ASSERT_TRUE(site.store());
    }
    FSStorageManagerC::destroy();

    const fs::path up = folder.path() / "up.pbm";
    const fs::path first = folder.path() / "first.pbm";
    const fs::path second = folder.path() / "second.pbm";
    // The script holds the instrument up while the PC program works; the end of the test ends it.
    writeFile(folder.path() / "screens.script",
              std::string(kBootToQuickScreen) + "screenshot " + up.string() + "\nwait-dialog 8460 30000\n" +
                  awaitScreen(folder, "serial-receive-points") +
                  "screenshot " + first.string() + "\nkey esc\nwait-dialog 2700 30000\nwait-dialog 8570 60000\n" +
                  awaitScreen(folder, "serial-alignment-limit") + "screenshot " + second.string() +
                  "\nwait 120000\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--headless",
                            "--script", (folder.path() / "screens.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    PcProgram pc(announced->substr(std::string("COM4: pty ").size()));
    ASSERT_TRUE(pc.isOpen());
    // With the quick screen up the channel is open: one request is answered, and no other is on its way.
    ASSERT_TRUE(station.waitForFile(up, kRunTimeoutMs)) << station.errors();
    ASSERT_EQ(pc.ask("APP/CONF/LIST", 30000), std::optional<std::string>("?")) << station.errors();

    EXPECT_EQ(pc.ask("JOB/SND/COORD/1"), std::optional<std::string>("SITE,1,0,0"));
    ASSERT_TRUE(station.waitForFile(first, 30000)) << station.errors();
    // After ESC the next line ends the reception; nothing of it is kept.
    EXPECT_EQ(pc.ask("*11....+00000000000000P1 81...0+0000000000001000 82...0+0000000000002000 "),
              std::optional<std::string>("SITE,1,0,0"));

    EXPECT_EQ(pc.ask("ROAD/SND"), std::optional<std::string>("?"));
    EXPECT_EQ(pc.ask("*41....+000000000000LONG 42....+00000000HZALIGNM "), std::optional<std::string>("?"));
    std::optional<std::string> last;
    for (int i = 0; i <= 201; ++i) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "*11...0+%016d 71....+00000000STRAIGHT 72....+0000000000000NON 81...0+%016d 82...0+0000000000000000 ",
                      i * 1000, i * 1000);
        last = pc.ask(line);
        if (last != std::optional<std::string>("?")) {
            break;
        }
    }
    EXPECT_EQ(last, std::optional<std::string>("@E174"));
    ASSERT_TRUE(station.waitForFile(second, 30000)) << station.errors();
    updatePictures(folder, {"serial-receive-points", "serial-alignment-limit"});

    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();
    platform::FileSystem::setRoot(folder.path() / "root");
    FSFixedPointIteratorC points;
    EXPECT_FALSE(points.firstOfJob("SITE"));
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_LONG"), 202);
    FSStorageManagerC::destroy();
}

} // namespace
