// The FNC menu as the surveyor sees it, compared with the picture beside this
// file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1 the
// test writes the picture instead; review it before committing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FncTestSupport.h"

using namespace fnctest;

namespace {

std::filesystem::path picturePath() { return std::filesystem::path(TEST_DATA_DIR) / "FncMenu.frame.txt"; }

std::string framePicture()
{
    std::string picture;
    const Orv12DcC* context = Orv12DcC::getInstance();
    for (int y = 0; y < Orv12DcC::kHeight; ++y) {
        for (int x = 0; x < Orv12DcC::kWidth; ++x) {
            picture += context->getPixel(x, y) ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}

} // namespace

using FncMenuScreen = FncTest;

TEST_F(FncMenuScreen, FirstPageLooksAsThePicture)
{
    fake.statuses[40] = 2;
    fake.statuses[41] = 0;
    fake.statuses[32] = 70;
    openMenu();

    Orv12DcC::getInstance()->clear();
    Orv12DcC::getInstance()->setRedrawAll();
    root().redrawNow();
    const std::string picture = framePicture();
    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(picturePath().parent_path());
        std::ofstream(picturePath()) << picture;
        GTEST_SKIP() << "picture written to " << picturePath();
    }
    std::ifstream in(picturePath());
    ASSERT_TRUE(in) << picturePath() << " is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(picture, expected.str()) << "the frame drawn:\n" << picture;
}
