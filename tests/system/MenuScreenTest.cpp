// The main menu and the programs menu as the surveyor sees them, compared with
// the pictures beside this file (one character per pixel, '#' dark). With
// STATION_UPDATE_PICTURES=1 the test writes the pictures instead; review them
// before committing.
#include "MenuTestSupport.h"
#include "system/ProgDlgC.h"

using namespace menutest;

using MenuScreen = MenuTest;

TEST_F(MenuScreen, MainMenuLooksAsThePicture)
{
    fake.properties = {5};
    openMainMenu();
    expectPicture("MainMenu.frame.txt");
}

TEST_F(MenuScreen, ProgramsMenuLooksAsThePicture)
{
    openMainMenu();
    press(digitKey(1));
    ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    expectPicture("ProgramsMenu.frame.txt");
}

TEST_F(MenuScreen, ProgramsMenuLastPageLooksAsThePicture)
{
    openMainMenu();
    press(digitKey(1));
    press(kUp);
    expectPicture("ProgramsMenuLastPage.frame.txt");
}
