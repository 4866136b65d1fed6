// The facade's debug-log members hand their lines to the platform's debug
// output, where the host follows the application's navigation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Debug.h"
#include "services/CTeskInterface.h"

namespace {

TEST(FacadeDebugLines, ReachThePlatformsDebugOutputAndAnswerZero)
{
    std::vector<std::pair<std::string, std::string>> lines;
    // The lambda holds lines by reference, so the capture has to be taken off again before the
    // vector goes out of scope.
    platform::Debug::setCapture(
        [&](const std::string& category, const std::string& text) { lines.emplace_back(category, text); });
    CTeskInterface* facade = CTeskInterface::GetInstance();
    EXPECT_EQ(facade->DbgLogWrite("NAVIGATION", "<- Dialog: 2700\n"), 0);
    EXPECT_EQ(facade->DbgLogWrite("plain line"), 0);
    // A null text still answers 0 but adds no line, so the four calls leave three entries.
    EXPECT_EQ(facade->DbgLogWrite("NAVIGATION", nullptr), 0);
    EXPECT_EQ(facade->DbgLogPrintf("NAVIGATION", "\n-> Dialog: %d", 800), 0);
    platform::Debug::setCapture(nullptr);
    CTeskInterface::DestroyInstance();
    // Compared in call order and to the character: line breaks arrive as passed, none added or
    // trimmed, and %d has become 800.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"NAVIGATION", "<- Dialog: 2700\n"}, {"", "plain line"}, {"NAVIGATION", "\n-> Dialog: 800"}};
    EXPECT_EQ(lines, expected);
}

} // namespace
