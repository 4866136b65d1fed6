// A restart signalled by the system (as after a firmware upload) shuts the
// instrument down and boots it again in the same root, inside the same run of
// the host: the script goes on against the instrument that booted again.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/HostOptions.h"
#include "host/HostTestSupport.h"
#include "host/InstrumentHost.h"
#include "platform/Devices.h"
#include "services/CTeskInterface.h"

namespace {

using namespace hosttest;

constexpr int kQuickScreen = 2700;

TEST(Restart, TheInstrumentBootsAgainInTheSameRootAndTheScriptGoesOn)
{
    TempFolder folder;
    // The second start-up page shows only after the restart; the script then ends the run. The first quick
    // screen is up only until the restart that it starts takes it away, too briefly to be sure to see it on top.
    writeFile(folder.path() / "run.script", "wait-dialog 2300 20000\nkey f2\nwait-closed 2700 20000\n" +
                                                std::string(kBootToQuickScreen) + "quit\n");
    host::HostOptions options;
    std::string error;
    ASSERT_TRUE(host::parseHostOptions(headlessArguments(folder, folder.path() / "run.script"), options, error))
        << error;

    platform::Power::resetRequests();
    std::atomic<bool> signalled{false};
    std::atomic<int> quickScreens{0};
    int lastTop = 0;
    std::thread restart;
    host::HostHooks hooks;
    hooks.frameFlushed = [&](int top) {
        if (top == kQuickScreen && lastTop != kQuickScreen) {
            ++quickScreens;
        }
        lastTop = top;
        // What the upload's last dialog does once every file is written.
        if (top == kQuickScreen && !signalled.exchange(true)) {
            restart = std::thread([] { CTeskInterface::GetInstance()->SignalRestart(); });
        }
    };
    // The host in this process takes the tests' factor too.
    timeoutScale();
    const int status = host::runHost(options, hooks);
    if (restart.joinable()) {
        restart.join();
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(signalled);
    EXPECT_GE(platform::Power::rebootRequests(), 1);
    EXPECT_EQ(quickScreens, 2) << "the quick screen of each start";
    const std::string log = readFile(folder.path() / "root" / "debug.log");
    EXPECT_NE(log.find("restarting the instrument"), std::string::npos);
    int starts = 0;
    for (std::size_t at = log.find("instrument start-up"); at != std::string::npos;
         at = log.find("instrument start-up", at + 1)) {
        ++starts;
    }
    EXPECT_EQ(starts, 2);
}

} // namespace
