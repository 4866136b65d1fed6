// A controller on the remote-control ports of a headless station: the serial
// port COM4: and the USB serial channel STM1: on pseudo-terminals, driven by a
// script as a terminal program would drive them, one request of every family.
#include <gtest/gtest.h>

#include <string>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

} // namespace

TEST(RemoteSession, EveryRequestFamilyIsAnsweredOnBothPorts)
{
    TempFolder folder;
    const std::string script =
        "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
        "aim P3\n"
        // Probe and ASCII commands on the serial port.
        "send COM4: a\n"
        "expect COM4: ^\\?$ 5000\n"
        "send COM4: set/ppm/12.5\n"
        "expect COM4: ^\\?$ 5000\n"
        "send COM4: GET/PPM\n"
        "expect COM4: ^12\\.500000$ 5000\n"
        "send COM4: SET/EDM_MODE/6\n"
        "expect COM4: ^@E103$ 5000\n"
        "send COM4: GET/NOTHING\n"
        "expect COM4: ^@E114$ 5000\n"
        // A controller that does not wait for the answers gets one for each line.
        "send COM4: GET/PPM\n"
        "send COM4: GET/NOTHING\n"
        "expect COM4: ^12\\.500000$ 5000\n"
        "expect COM4: ^@E114$ 5000\n"
        "send COM4: MEAS/ANGLE_GON\n"
        "expect COM4: ^100\\.0000,102\\.[0-9]{4}$ 5000\n"
        "send COM4: MEAS/DISTANCE_S\n"
        "expect COM4: ^50\\.0[0-9]{5}$ 20000\n"
        // Service requests, the RPC form and a relay to the simulated board.
        "send COM4: %F1Q,0,7:\n"
        "expect COM4: ^%R1P,0,7:0$ 5000\n"
        // A fresh instrument's identification block is erased flash: it holds no name.
        "send COM4: %F1Q,5004:\n"
        "expect COM4: ^%F1P,0,0:26,$ 5000\n"
        "send COM4: %F1Q,12025:\n"
        "expect COM4: ^%F1P,0,0:1001$ 5000\n"
        "send COM4: %F1Q,2045:\n"
        "expect COM4: ^%R1P,0,0:0(,[-0-9.]+){20}$ 5000\n"
        "send COM4: %F1Q,10000:\n"
        "expect COM4: ^%F1P,0,0:0,SMM,.+$ 10000\n"
        "send COM4: %F1Q,10020:2\n"
        "expect COM4: ^%F1P,0,0:0$ 10000\n"
        // A raw command passed through to the simulated distance meter, and its answer.
        "send COM4: %F1Q,1008:\"GSW\"\n"
        "expect COM4: ^%R1P,0,0:0$ 5000\n"
        "send COM4: %F1Q,1009:\n"
        "expect COM4: ^%R1P,0,0:0,\"GSW:V.+\"$ 20000\n"
        // Calibration values written and read back, and the angles with the time of reading.
        "send COM4: %F1Q,12019:12,34\n"
        "expect COM4: ^%F1P,0,0:0$ 5000\n"
        "send COM4: %F1Q,12018:\n"
        "expect COM4: ^%F1P,0,0:0,0012,0034$ 5000\n"
        "send COM4: %F1Q,12024:\n"
        "expect COM4: ^%F1P,0,0:0(,-?[0-9]+\\.[0-9]{6}){4},-?[0-9]+,[0-9]{6}$ 5000\n"
        // The USB channel answers on its own port.
        "send STM1: GET/EDM_MODE\n"
        "expect STM1: ^[0-9]+$ 5000\n"
        "send STM1: %F1Q,113:\n"
        "expect STM1: ^%R1P,0,0:0,1$ 5000\n"
        "send STM1: %F1Q,11004:\n"
        "expect STM1: ^%F1P,0,0:0,-?[0-9]+,-?[0-9]+$ 5000\n"
        // The factory requests answer first; the devices record what they were asked.
        "send STM1: %F1Q,11015:\n"
        "expect STM1: ^%F1P,0,0:0$ 5000\n"
        "send STM1: %F1Q,30004,9:\n"
        "expect STM1: ^%F1P,0,9:0$ 5000\n"
        // The restart that the last request asks for, after its answer: the level box of the next start.
        "wait-dialog 2300 20000\n"
        "quit\n";
    writeFile(folder.path() / "remote.script", script);
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--bind",
                            "STM1:=pty", "--headless", "--script", (folder.path() / "remote.script").string()});
    for (const char* device : {"COM4: pty /dev/", "STM1: pty /dev/"}) {
        const std::optional<std::string> announced = station.readOutputLine(20000);
        ASSERT_TRUE(announced);
        EXPECT_EQ(announced->rfind(device, 0), 0u) << *announced;
    }
    ASSERT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();

    const std::string debug = readFile(folder.path() / "root" / "debug.log");
    EXPECT_NE(debug.find("power down requested"), std::string::npos);
    EXPECT_NE(debug.find("reboot requested"), std::string::npos);
    // The host made the USB driver known under its class.
    EXPECT_NE(readFile(folder.path() / "root" / "registry.txt").find("UClass"), std::string::npos);
}
