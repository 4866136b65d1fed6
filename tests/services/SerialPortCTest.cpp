// The serial port over a bare pipe: line settings, whole writes, closing.
#include <gtest/gtest.h>

#include <string>

#include "platform/Serial.h"
#include "services/SerialPortC.h"

namespace {
platform::SerialTimeouts shortTimeouts()
{
    platform::SerialTimeouts timeouts;
    timeouts.readIntervalMs = 5;
    timeouts.readTotalConstantMs = 20;
    return timeouts;
}

TEST(SerialPort, OpensWithTheLineSettingsOfItsDevice)
{
    struct Case {
        std::uint8_t parity;
        std::uint32_t baud;
    };
    for (const Case& c : {Case{0, 115200}, Case{2, 19200}}) {
        auto peer = platform::SerialPorts::bindPipe(L"COM9:");
        SerialPortC port(L"COM9:", c.parity, 8, c.baud, shortTimeouts());
        ASSERT_TRUE(port.open());
        EXPECT_TRUE(port.isOpen());
        EXPECT_TRUE(peer->isDeviceOpen());
        const platform::SerialLineSettings settings = peer->lineSettings();
        EXPECT_EQ(settings.baudRate, c.baud);
        EXPECT_EQ(settings.dataBits, 8);
        EXPECT_EQ(settings.parity, c.parity);
        EXPECT_EQ(settings.stopBits, 0);
        EXPECT_TRUE(settings.dtr);
        EXPECT_TRUE(port.close());
        EXPECT_FALSE(peer->isDeviceOpen());
        EXPECT_FALSE(port.close());
    }
    platform::SerialPorts::unbind(L"COM9:");
}

TEST(SerialPort, WritesEverythingAndReadsWhatArrived)
{
    auto peer = platform::SerialPorts::bindPipe(L"COM9:");
    SerialPortC port(L"COM9:", 0, 8, 115200, shortTimeouts());
    ASSERT_TRUE(port.open());
    std::uint32_t count = 0;
    ASSERT_TRUE(port.write("AT:0\r\n", 6, count));
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(peer->readLine(1000).value_or(""), "AT:0\r\n");
    peer->write("@OK\r\n");
    char buffer[16] = {};
    std::string got;
    for (int read = 0; read < 50 && got.size() < 5; ++read) {
        ASSERT_TRUE(port.read(buffer, sizeof buffer, count));
        got.append(buffer, count);
    }
    EXPECT_EQ(got, "@OK\r\n");
    EXPECT_FALSE(port.read(buffer, 0, count));
    port.close();
    platform::SerialPorts::unbind(L"COM9:");
}

TEST(SerialPort, ClosedOrMissingPortFails)
{
    platform::SerialPorts::unbind(L"COM9:");
    SerialPortC port(L"COM9:", 0, 8, 115200, shortTimeouts());
    EXPECT_FALSE(port.open());
    // The port's pause before failing is cut short, as a stopping driver does.
    port.cancelWaits();
    char buffer[4] = {};
    std::uint32_t count = 7;
    EXPECT_FALSE(port.read(buffer, sizeof buffer, count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(port.write("x", 1, count));
    EXPECT_FALSE(port.purge());
}
} // namespace
