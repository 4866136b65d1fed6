// A number that two places must agree on has one home: pi and the angle factors are written only
// in platform/Angles.h, the UI key codes only in shell/UiKeys.h, and every other file names them.
#include "SourceCounts.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// The tests tree is not among these folders, so the pi literals in the cases below are not
// scanned. The list has to keep platform, since the pi test also expects hits in its angles
// header.
const std::vector<std::string> kProductFolders{"shell",    "ui",       "jobdb",    "appsvc",   "system",  "programs",
                                               "datamgr",  "formats",  "transfer", "serialio", "services", "platform",
                                               "host",     "sim",      "tools",    "lang"};
// The application library's folders: the ones that handle UI key codes.
const std::vector<std::string> kKeyFolders{"shell",   "ui",      "jobdb",    "appsvc",  "system",
                                           "programs", "datamgr", "formats", "transfer", "serialio"};

// Gives one line for each hit outside the except file, so an empty result means the rule holds and
// any other result names the places that break it. With an empty except nothing is left out,
// because a hit's file is a path and not an empty string.
std::string listed(const std::vector<SourceHitT>& hits, const std::string& except)
{
    std::string text;
    for (const auto& hit : hits) {
        if (hit.file != except) {
            text += "  " + hit.file + ":" + std::to_string(hit.line) + ": " + hit.what + "\n";
        }
    }
    return text;
}

std::string readSource(const std::string& path)
{
    // A file that cannot be opened ends up as an empty string, which the caller has to test for.
    std::ifstream in(std::filesystem::path(STATION_SOURCE_DIR) / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(SourceCounts, PiIsWrittenOnlyInTheAnglesHeader)
{
    const auto hits = scanSources(STATION_SOURCE_DIR, kProductFolders, piSpellings);
    EXPECT_EQ(listed(hits, "platform/Angles.h"), "") << "name pi and the angle factors from platform/Angles.h";
    // A scan that found nothing, from a wrong root for example, would pass the line above, so the
    // header's own hits have to show up.
    EXPECT_NE(listed(hits, ""), "") << "the scan found not even the angles header";
}

TEST(SourceCounts, KeyCodesAreNamedOnlyInTheKeyHeader)
{
    const auto hits = scanSources(STATION_SOURCE_DIR, kKeyFolders, keyCodeConstants);
    EXPECT_EQ(listed(hits, "shell/UiKeys.h"), "") << "name the key codes from shell/UiKeys.h";
    const std::string header = readSource("shell/UiKeys.h");
    // Stops here because an empty text has no names to compare and would tell nothing in the next
    // check.
    ASSERT_FALSE(header.empty()) << "shell/UiKeys.h is missing";
    EXPECT_EQ(numbersWithTwoNames(header), std::vector<std::string>{});
}

TEST(SourceCounts, TheScanReadsCodeNotCommentsOrTexts)
{
    struct Case {
        const char* text;
        int piHits;
        int keyHits;
    };
    // The rows without hits mark the limits of the patterns: 13.14159 and x3.14159 only contain
    // the digits of pi, kKeyLeft = ui_keys::kLeft names a constant instead of giving a number, and
    // kBackKey has another type than std::uint32_t.
    const Case cases[] = {
        {"constexpr double kTwoPi = 6.28318530717958;\n", 1, 0},
        {"double r = a * 4.848136811095355e-6 + b * 206264.80624709657;\n", 2, 0},
        {"auto p = std::numbers::pi; auto q = 4.0 * std::atan(1.0);\n", 2, 0},
        {"// 2 pi is 6.28318530717958\n/* and pi 3.14159265358979 */\n", 0, 0},
        {"const char* text = \"3.14159 \\\" 6.28318\"; char c = '3';\n", 0, 0},
        {"double v = 13.14159 + x3.14159 + 0x3 + 1'000;\n", 0, 0},
        {"constexpr double kHalf = angles::kTruncatedPi / 2;\n", 0, 0},
        {"constexpr std::uint32_t kKeyLeft = 21;\n", 0, 1},
        {"static constexpr std::uint32_t kUserKey1 = 23;\nconstexpr std::uint32_t kFncKeyCode = 0x1B;\n", 0, 2},
        {"constexpr std::uint32_t kKeyLeft = ui_keys::kLeft;\n", 0, 0},
        {"static constexpr std::int16_t kBackKey = 8311;\nstatic constexpr int kKeys = 4;\n", 0, 0},
        {"/* constexpr std::uint32_t kKeyUp = 19; */\n", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(piSpellings("a.cpp", c.text).size(), static_cast<std::size_t>(c.piHits)) << c.text;
        EXPECT_EQ(keyCodeConstants("a.cpp", c.text).size(), static_cast<std::size_t>(c.keyHits)) << c.text;
    }
    const auto hits = piSpellings("a.cpp", "int a;\n// 3.14159\nx = 3.14159;\n");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].line, 3);
    EXPECT_EQ(hits[0].what, "3.14159");
    EXPECT_EQ(numbersWithTwoNames("constexpr std::uint32_t kLeft = 21;\nconstexpr std::uint32_t kPrevious = 21;\n"
                                  "constexpr std::uint32_t kRight = 22;\n"),
              std::vector<std::string>{"21: kLeft kPrevious"});
}
