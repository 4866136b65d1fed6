// Recording to the interface in the running instrument: the recording target
// set to the interface in the settings dialog, a distance to P3 measured and
// recorded with REC, the question answered, and the measurement's VSF line
// received by the PC on the serial line instead of being stored in the job.
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

TEST(InterfaceOutputSession, RecWithTheInterfaceAsTargetSendsTheMeasurementLine)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("interface_") + name); };
    const RunResult result = runScript(
        folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                // The settings dialog (FNC menu, line 13), its fifth page: the recording target.
                "key fnc\n"
                "wait-dialog 4000 5000\n"
                "key 0\n"
                "key 4\n"
                "wait-dialog 1250 5000\n"
                "key f2 4\n"
                "key right\n" +
                    screen("target") +
                    "key f3\n"
                    "wait-dialog 2700 5000\n"
                    // The PC makes itself known on the transfer port.
                    "send COM4: c\n"
                    "expect COM4: ^\\?$ 3000\n"
                    "aim P3\n"
                    "key f2\n"
                    "wait-distance\n"
                    "key f3\n"
                    "wait-dialog 6440 5000\n" +
                    screen("question") +
                    "key f1\n"
                    // Point id Qz, Hz and V, the slope distance to P3 (50.04 m) and its coordinates
                    // (North is 0, either side of it).
                    "expect COM4: ^\\*11\\.{4}\\+0{14}Qz 21\\.\\d{3}\\+\\d{16} 22\\.\\d{3}\\+\\d{16} "
                    "31\\.{3}0\\+0{11}5003\\d 81\\.{3}0\\+\\d{16} 82\\.{3}0[-+]\\d{16} 83\\.{3}0[-+]\\d{16} $ 5000\n"
                    "wait-dialog 2700 5000\n"
                    "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"interface_target", "interface_question"});

    // Nothing went into the job.
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        EXPECT_FALSE(cursor.firstInJob("Total Station", false));
    }
    FSStorageManagerC::destroy();
}

} // namespace
