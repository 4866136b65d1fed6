#include <fstream>
#include <sstream>

#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/FileSystem.h"

using namespace platform;

class DebugTest : public TestRoot {
protected:
    void TearDown() override {
        Debug::setCapture(nullptr);
        TestRoot::TearDown();
    }
};

TEST_F(DebugTest, LinesGoToTheCaptureAndToDebugLogWithCrLf) {
    std::vector<std::pair<std::string, std::string>> captured;
    Debug::setCapture([&](const std::string& category, const std::string& text) { captured.emplace_back(category, text); });
    Debug::print("SystemMgr", "SystemMgrC::Init failed with makeDir!\n");
    Debug::print("FSMgr", "file: %s has been deleted.\n", "a.txt");
    Debug::printWide("Lang", L"\u00C4nderung");
    ASSERT_EQ(captured.size(), 3u);
    // The capture sees the text as printed; the log has one CR LF line per call.
    EXPECT_EQ(captured[0], (std::pair<std::string, std::string>{"SystemMgr", "SystemMgrC::Init failed with makeDir!\n"}));
    EXPECT_EQ(captured[1].second, "file: a.txt has been deleted.\n");
    EXPECT_EQ(captured[2].second, "\xC3\x84nderung");

    std::ifstream in(root_ / "debug.log", std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    std::string log = contents.str();
    EXPECT_NE(log.find("SystemMgr: SystemMgrC::Init failed with makeDir!\r\n"), std::string::npos);
    EXPECT_NE(log.find("FSMgr: file: a.txt has been deleted.\r\n"), std::string::npos);
    EXPECT_EQ(log.find("\n\r\n"), std::string::npos);

    Debug::setCapture(nullptr);
    Debug::print("X", "not captured");
    EXPECT_EQ(captured.size(), 3u);
}

// Each log line starts with the tick as printf's "%10u " writes it, and a
// format without a conversion is written as it stands ("100%" has none).
TEST_F(DebugTest, LinesStartWithTheTickInTenPlaces) {
    const struct {
        std::uint32_t tickMs;
        const char* prefix;
    } cases[] = {{7, "         7 "}, {1234567890, "1234567890 "}, {4294967295u, "4294967295 "}};
    for (const auto& entry : cases) {
        Clock::useManualClock(entry.tickMs);
        Debug::print("Tick", "plain text\r\n");
        Debug::print("Tick", "%d%%", 100);
    }
    Clock::useRealClock();
    std::ifstream in(root_ / "debug.log", std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    const std::string log = contents.str();
    std::size_t at = 0;
    for (const auto& entry : cases) {
        for (const char* body : {"Tick: plain text\r\n", "Tick: 100%\r\n"}) {
            const std::string line = std::string(entry.prefix) + body;
            EXPECT_EQ(log.substr(at, line.size()), line);
            at += line.size();
        }
    }
    EXPECT_EQ(at, log.size());
}

TEST_F(DebugTest, ACaptureMayPrintItself) {
    int depth = 0;
    Debug::setCapture([&](const std::string&, const std::string& text) {
        if (depth++ == 0) Debug::print("Inner", "echo %s", text.c_str());
    });
    Debug::print("Outer", "hello");
    EXPECT_EQ(depth, 2);
}

TEST_F(DebugTest, TheLogFollowsTheRootWhenItIsSetAgain) {
    Debug::print("First", "in the first root");
    const std::filesystem::path second = root_ / "second";
    FileSystem::setRoot(second);
    Debug::print("Second", "in the second root");
    FileSystem::setRoot(root_);
    Debug::print("First", "back in the first root");

    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    };
    const std::string first = read(root_ / "debug.log");
    const std::string other = read(second / "debug.log");
    EXPECT_NE(first.find("First: in the first root\r\n"), std::string::npos);
    EXPECT_NE(first.find("First: back in the first root\r\n"), std::string::npos);
    EXPECT_EQ(first.find("in the second root"), std::string::npos);
    EXPECT_NE(other.find("Second: in the second root\r\n"), std::string::npos);
}
