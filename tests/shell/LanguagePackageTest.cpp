// The built English language package, loaded as the instrument loads it on
// first start, and a text drawn with its fonts as the surveyor sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Devices.h"
#include "shell/ShellTestSupport.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

using namespace shelltest;

namespace {
// A file that cannot be opened gives an empty string rather than an error, so a caller that
// depends on the content has to check for emptiness itself, as SetUp does.
std::string readHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EnglishPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string built = readHostFile(TEST_BUILD_DIR "/english.lay");
        ASSERT_FALSE(built.empty()) << "english.lay was not built";
        // The package has to be in place before a test first asks the language manager for its
        // list, because the tests find the language through the instrument path and not through
        // the build directory.
        ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Internal Memory\\System\\english.lay", built));
        // The context is a shared instance that outlives a single test, so it is cleared on both
        // sides of the test to keep fonts and pixels from carrying over.
        Orv12DcC::getInstance()->clear();
    }
    void TearDown() override
    {
        LanguageManagerC::destroyInstance();
        loadLanguageResources(nullptr, 0);
        Orv12DcC::getInstance()->clear();
    }
    // As a member it is constructed before SetUp writes the package and destroyed after TearDown,
    // so the directory exists for the whole test.
    TemporaryRoot root_;
};
} // namespace

TEST_F(EnglishPackage, LoadsThroughTheLanguageManager)
{
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    std::vector<LanguageDescC> languages;
    manager->getLanguageList(languages, false);
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_STREQ(languages[0].name, "English");
    ASSERT_TRUE(manager->loadTargetLanguage());
    EXPECT_STREQ(manager->getCurrentLanguage().name, "English");

    const LanguageResourcesC& resources = LanguageResourcesC::getInstance();
    EXPECT_TRUE(resources.isValid());
    // Only x and y are compared below; a to d just receive the remaining numbers the call hands
    // back.
    unsigned short a = 0, b = 0, c = 0, d = 0, x = 0, y = 0;
    EXPECT_TRUE(readLanguageFileInfo(languages[0].fileName, nullptr, &a, &b, &c, &d, &x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(resources.getFontCount(), 2);

    Orv12DcC* context = Orv12DcC::getInstance();
    ASSERT_EQ(context->getFontCount(), 2);
    EXPECT_EQ(context->getFontTable()[0]->getCellSize(), PointC(6, 8));
    EXPECT_EQ(context->getFontTable()[1]->getCellSize(), PointC(9, 16));
    EXPECT_EQ(context->getDefaultFont()->getCellSize(), PointC(6, 8));
    // Covers 0x20 to 0x7E, the 95 printable ASCII characters, in both fonts.
    for (char16_t code = 0x20; code < 0x7F; ++code) {
        EXPECT_TRUE(context->getFontTable()[0]->hasChar(code)) << int(code);
        EXPECT_TRUE(context->getFontTable()[1]->hasChar(code)) << int(code);
    }
}

TEST_F(EnglishPackage, DrawsATextWithItsFontsAsExpected)
{
    ASSERT_TRUE(LanguageManagerC::getInstance()->loadTargetLanguage());
    const UIStringC title(1);
    ASSERT_FALSE(title.isEmpty());
    Orv12DcC* context = Orv12DcC::getInstance();
    context->drawText(PointC(2, 2), title.getText(), PointC(9, 16));
    // The second line starts 22 rows below the first, more than the 16-row cell of the larger
    // font, so two one-line texts do not overlap.
    context->drawText(PointC(2, 24), title.getText(), PointC(6, 8));

    std::vector<std::uint8_t> rows;
    auto display = std::make_shared<platform::RecordingDevice>(
        [&](std::uint32_t code, const std::uint8_t* in, std::size_t inLength, std::uint8_t*, std::size_t,
            std::size_t*) {
            const std::uint8_t* frame = nullptr;
            // The input holds the address of the frame, not its bytes. The pointer is copied out
            // with memcpy because the byte buffer promises no alignment, and the frame is copied
            // during the call so that rows does not depend on the context's buffer afterwards.
            if (code == 0x1C2004 && inLength >= sizeof frame) {
                std::memcpy(&frame, in, sizeof frame);
                rows.assign(frame, frame + platform::DisplaySink::kFrameBytes);
            }
            return true;
        });
    platform::Devices::install(L"DISPLAY", display);
    EXPECT_EQ(context->flush(), 0);
    // The handler captures rows by reference, so the device is taken out as soon as the flush is
    // done.
    platform::Devices::remove(L"DISPLAY");
    const std::string picture = platform::DisplaySink::toText(rows);

    const std::string expectedPath = TEST_DATA_DIR "/english_title.txt";
    const std::string expected = readHostFile(expectedPath);
    // A missing expectation file reads as empty and also ends up here, which leaves a picture on
    // disk to inspect.
    if (expected != picture) {
        std::ofstream(TEST_BUILD_DIR "/english_title.actual.txt") << picture;
    }
    EXPECT_EQ(expected, picture) << "the frame as drawn is in " TEST_BUILD_DIR "/english_title.actual.txt";
}
