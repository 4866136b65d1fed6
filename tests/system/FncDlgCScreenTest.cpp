// The FNC menu as the surveyor sees it, compared with the picture beside this
// file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1 the
// test writes the picture instead; review it before committing.
#include "FncTestSupport.h"

using namespace fnctest;

using FncMenuScreen = FncTest;

TEST_F(FncMenuScreen, FirstPageLooksAsThePicture)
{
    fake.statuses[40] = 2;
    fake.statuses[41] = 0;
    fake.statuses[32] = 70;
    openMenu();

    expectPicture("FncMenu.frame.txt");
}
