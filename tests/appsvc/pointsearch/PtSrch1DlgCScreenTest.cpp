// The result list as the surveyor sees it, compared with the picture beside
// this file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1
// the test writes the picture instead; review it before committing.
#include <gtest/gtest.h>

#include <filesystem>

#include "PointSearchTestSupport.h"
#include "appsvc/RootTestSupport.h"
#include "appsvc/pointsearch/PtSrch1DlgC.h"

using namespace pointsearchtest;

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

    appsvctest::expectPictureFile(appsvctest::drawnFramePicture(),
                                  std::filesystem::path(TEST_DATA_DIR) / "pointsearch" / "ResultList.frame.txt");
    press(kEsc);
    EXPECT_EQ(top(), program);
}
