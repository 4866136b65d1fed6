#include <fstream>
#include <sstream>

#include "TestRoot.h"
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
