#include <gtest/gtest.h>

#include "host/HostOptions.h"

namespace {

TEST(HostOptions, ReadsEveryOption)
{
    host::HostOptions options;
    std::string error;
    ASSERT_TRUE(host::parseHostOptions({"--root", "/tmp/r", "--scene", "s.txt", "--bind", "com3:=pty", "--bind",
                                        "STM1:=tcp:4003", "--bind", "COM2:=sim", "--headless", "--script", "a.script"},
                                       options, error))
        << error;
    EXPECT_EQ(options.root, "/tmp/r");
    EXPECT_EQ(options.scenePath, "s.txt");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptPath, "a.script");
    ASSERT_EQ(options.bindings.size(), 3u);
    const host::DeviceBinding* meter = host::findBinding(options, L"COM3:");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->kind, host::EndpointKind::PseudoTerminal);
    const host::DeviceBinding* usb = host::findBinding(options, L"STM1:");
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->kind, host::EndpointKind::Tcp);
    EXPECT_EQ(usb->port, 4003);
    EXPECT_EQ(host::findBinding(options, L"COM4:"), nullptr);
}

TEST(HostOptions, RefusesBadCommandLines)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--root"},
        {"--bind", "COM4:"},
        {"--bind", "COM5:=pty"},
        {"--bind", "COM4:=sim"},
        {"--bind", "STM1:=serial"},
        {"--bind", "COM4:=tcp:0"},
        {"--bind", "COM4:=tcp:65536"},
        {"--bind", "COM4:=tcp:12ab"},
        {"--bind", "COM4:=pty", "--bind", "com4:=tcp:5000"},
        {"--headless"},
        {"--script", "a.script"},
        {"--fast"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        host::HostOptions options;
        std::string error;
        EXPECT_FALSE(host::parseHostOptions(arguments, options, error)) << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
