// The result list as the surveyor sees it, compared with the picture beside
// this file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1
// the test writes the picture instead; review it before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PointSearchTestSupport.h"
#include "appsvc/pointsearch/PtSrch1DlgC.h"

using namespace pointsearchtest;

namespace {

std::filesystem::path picturePath() { return std::filesystem::path(TEST_DATA_DIR) / "pointsearch" / "ResultList.frame.txt"; }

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

using ResultListScreen = PointSearchTest;

TEST_F(ResultListScreen, TheSecondRowOfFiveMatchesLooksAsThePicture)
{
    makeJob("JOB1");
    fixedPoint("JOB1", "F100");
    station("JOB1", "ST1");
    measurement("JOB1", "P1");
    measurement("JOB1", "A-VERY-LONG-ID16");
    measurement("JOB1", "P3");
    PointSearchRequestC request;
    startSearch(request, "*", 105, 1);
    ASSERT_NE(dialogAs<PtSrch1DlgC>(), nullptr);
    press(kDown);

    Orv12DcC::getInstance()->clear();
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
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
