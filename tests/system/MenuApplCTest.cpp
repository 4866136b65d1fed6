// The main menu driven by keys: its two variants, the way into the programs
// and settings menus and back, the programs that are not built yet (their
// notice, then the menu again), the tools menu's arrows and its return, and
// the keys the menu refuses.
#include "MenuTestSupport.h"
#include "system/CalApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuM1DlgC.h"
#include "system/MnuToolsDlgC.h"
#include "system/ProgDlgC.h"

using namespace menutest;

using MainMenu = MenuTest;

TEST_F(MainMenu, VariantFollowsTheFirmwareProperty)
{
    MenuApplC* menu = openMainMenu();
    // Both variants pass this cast, since MnuM1ProDlgC derives from MnuM1DlgC; the second cast
    // tells them apart. SetUp gives property 17 alone, hence the Pro variant first.
    auto* pro = dynamic_cast<MnuM1DlgC*>(top());
    ASSERT_NE(pro, nullptr);
    EXPECT_NE(dynamic_cast<MnuM1ProDlgC*>(pro), nullptr) << "no property 5: the variant without firmware";
    EXPECT_EQ(pro->findLine(816), nullptr);
    EXPECT_FALSE(pro->getSoftkeys().hasKey(817));
    EXPECT_TRUE(pro->getSoftkeys().hasKey(813));
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC returns the menu application";
    (void)menu;

    // The properties have to be set before the menu is opened, because the variant is picked when
    // the dialog is created.
    fake.properties = {5};
    openMainMenu();
    auto* full = dynamic_cast<MnuM1DlgC*>(top());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(dynamic_cast<MnuM1ProDlgC*>(full), nullptr);
    EXPECT_NE(full->findLine(816), nullptr);
    EXPECT_TRUE(full->getSoftkeys().hasKey(817));
}

TEST_F(MainMenu, ProgramsMenuAndBack)
{
    MenuApplC* menu = openMainMenu();
    EXPECT_EQ(fake.measDistCalls.front(), std::make_pair(KLV_MEASURE_PRG(3), true))
        << "the menu clears the distance when it is built";
    press(digitKey(1));
    ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    EXPECT_TRUE(menu->isProgramsMenuOpen());
    // The two are the host and the menu application: the programs menu is a dialog of the menu,
    // not a program called over it.
    EXPECT_EQ(root().applicationCount(), 2);

    press(kEsc);
    EXPECT_EQ(topId(), MnuM1DlgC::kDialogId);
    EXPECT_FALSE(menu->isProgramsMenuOpen());
    EXPECT_EQ(root().topApplication(), menu);

    pressSoftKey(810);
    EXPECT_EQ(topId(), ProgDlgC::kDialogId) << "the soft key does what the line does";
}

TEST_F(MainMenu, ProgramsMenuIsRefusedWhileMeasurementsGoToTheSerialPort)
{
    MenuApplC* menu = openMainMenu();
    // Set after the menu is open, so the refusal shows that status 76 is looked at when the key is
    // pressed. The flag must stay false, or the menu would count the programs menu as open.
    fake.statuses[76] = 1;
    press(digitKey(1));
    EXPECT_EQ(boxes.shown, std::vector<int>{6410});
    EXPECT_EQ(topId(), MnuM1DlgC::kDialogId);
    EXPECT_FALSE(menu->isProgramsMenuOpen());
}

TEST_F(MainMenu, CalibrationIsCalledOverTheMenuAndEscapeComesBack)
{
    MenuApplC* menu = openMainMenu();
    press(digitKey(4));
    // Unlike the programs menu, the calibration is an application of its own, so ESC has to take
    // it off the stack and bring the menu back with a dialog that has its widget.
    EXPECT_NE(dynamic_cast<CalApplC*>(root().topApplication()), nullptr);
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), menu);
    EXPECT_EQ(root().applicationCount(), 2);
    EXPECT_EQ(topId(), MnuM1DlgC::kDialogId);
    EXPECT_NE(top()->getWidget(), nullptr);
}

TEST_F(MainMenu, SettingsMenuPagesAndBack)
{
    MenuApplC* menu = openMainMenu();
    press(digitKey(3));
    ASSERT_EQ(topId(), MnuConfg1DlgC::kDialogId);
    EXPECT_FALSE(menu->isSettingsMenuOpen()) << "the main menu's entry clears the flags";

    press(digitKey(1));
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId) << "the lines trigger nothing";

    // The soft key, not the number key, opens the page. It also sets the flag that leads ESC back
    // to the settings menu; the flag is cleared on the way to the main menu.
    pressSoftKey(22013);
    EXPECT_EQ(topId(), 22420) << "the units page";
    EXPECT_TRUE(menu->isSettingsMenuOpen());
    // Should loading have changed the record, the page asks before it leaves.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId) << "the units page leads back to the settings menu";

    press(kEsc);
    ASSERT_EQ(topId(), MnuM1DlgC::kDialogId);
    // The properties are still those of SetUp, for which opening the menu gives the Pro variant;
    // coming back from the settings menu builds the other one.
    EXPECT_EQ(dynamic_cast<MnuM1ProDlgC*>(top()), nullptr) << "always the variant with the firmware entry";
    EXPECT_FALSE(menu->isSettingsMenuOpen());
}

TEST_F(MainMenu, EdmSettingsReturnToTheSettingsMenu)
{
    MenuApplC* menu = openMainMenu();
    press(digitKey(3));
    pressSoftKey(22018);
    // The flag is set before the EDM program covers the menu; when that program ends, the menu
    // shows the settings page again instead of the main page.
    EXPECT_TRUE(menu->isSettingsMenuOpen());
    ASSERT_NE(root().topApplication(), menu) << "the EDM settings program runs over the menu";
    press(kEsc);
    EXPECT_EQ(root().topApplication(), menu);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
}

TEST_F(MainMenu, RefusedKeys)
{
    openMainMenu();
    struct Case {
        std::uint32_t key;
        short userFunction;
    };
    // Keys 25 to 27 are refused with no function assigned; for 23 and 24 the second value is the
    // content of their status word, 2 and 5 as in SetUp.
    const Case cases[] = {{25, 0}, {26, 0}, {27, 0}, {23, 2}, {24, 5}};
    for (const Case& c : cases) {
        // Key 23 reads its function from status 204, key 24 from 229. The other keys write their 0
        // to 229 as well, and the last case puts 5 back.
        fake.statuses[c.key == 23 ? 204 : 229] = c.userFunction;
        fake.alarmBeeps = 0;
        EXPECT_EQ(press(c.key), CommandC::Nop) << c.key;
        EXPECT_EQ(fake.alarmBeeps, 1) << c.key;
        EXPECT_EQ(topId(), MnuM1DlgC::kDialogId) << c.key;
    }
}

using ToolsMenu = MenuTest;

TEST_F(ToolsMenu, ArrowsMoveOverThePlaces)
{
    struct Case {
        int properties;
        std::uint16_t from;
        std::uint32_t key;
        std::uint16_t to;
    };
    // The results fit six places in two rows of three, wrapped at both ends: down from 5 gives 5 +
    // 3 - 6 = 2, up from 1 gives 4. Down from 0 would reach the empty place 3 and goes on to 4;
    // without property 2, place 4 is passed over too, so key 22 leads from 2 to 5.
    const Case cases[] = {
        // The arrows reach the PIN button and pass over the empty place and a hidden firmware button.
        {2, 1, kUp, 4}, {2, 5, kDown, 2}, {2, 0, 21, 5}, {2, 4, 22, 5}, {2, 5, 22, 0}, {2, 2, 22, 4},
        {2, 0, kDown, 4}, {0, 0, 21, 5}, {0, 5, 22, 0}, {0, 2, kDown, 5}, {0, 2, 22, 5}, {0, 5, 21, 2},
    };
    for (const Case& c : cases) {
        fake.properties = {c.properties};
        auto* menu = new MenuApplC();
        // The open flag and the index are set before the application is called, so that it starts
        // in the tools menu with that button focused and not in the main menu.
        menu->setToolsMenuOpen(true);
        menu->setToolsIndex(c.from);
        openMainMenu(menu);
        auto* tools = dynamic_cast<MnuToolsDlgC*>(top());
        ASSERT_NE(tools, nullptr);
        EXPECT_EQ(tools->isFirmwareShown(), c.properties == 2);
        EXPECT_EQ(tools->getIndex(), c.from);
        press(c.key);
        EXPECT_EQ(tools->getIndex(), c.to) << c.properties << ": " << c.from << " key " << c.key;
        // The first ESC leaves the tools menu, the second ends the menu application, after which
        // the menu pointer must not be used, and the third goes to the host, so the next case can
        // call its own.
        press(kEsc);
        EXPECT_EQ(topId(), MnuM1DlgC::kDialogId);
        EXPECT_FALSE(menu->isToolsMenuOpen());
        press(kEsc);
        ASSERT_EQ(root().topApplication(), host);
        press(kEsc);
    }
}

TEST_F(ToolsMenu, ReturnsFromTheCalibrationWithItsButtonFocused)
{
    fake.properties = {2};
    auto* menu = new MenuApplC();
    menu->setToolsMenuOpen(true);
    menu->setToolsIndex(2);
    openMainMenu(menu);
    // Key 21 goes back one place at a time, from 2 over 1 to 0, the calibration button.
    press(21);
    press(21);
    ASSERT_EQ(dynamic_cast<MnuToolsDlgC*>(top())->getIndex(), 0);
    press(ui_keys::kEnter);
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    press(kEsc);
    ASSERT_EQ(root().topApplication(), menu);
    auto* tools = dynamic_cast<MnuToolsDlgC*>(top());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->getIndex(), 0);
    // The menu application has to take over the new index; with the 2 it was opened with, the
    // rebuilt tools menu would focus another button.
    EXPECT_EQ(menu->getToolsIndex(), 0);
    EXPECT_TRUE(tools->buttonAt(0)->getWidget() != nullptr);
}

TEST_F(ToolsMenu, PinButtonOpensTheDialogOfTheLockState)
{
    auto* menu = new MenuApplC();
    menu->setToolsMenuOpen(true);
    menu->setToolsIndex(5);
    // State word 916 chooses the dialog behind button 5: 2 is a lock that is on, 0 one that is
    // off, 6 a blocked one. It is read at the key press, so the test can change it while the tools
    // menu is open.
    fake.sysValues[916] = 2.0;
    openMainMenu(menu);
    press(ui_keys::kEnter);
    ASSERT_EQ(topId(), 1750) << "a lock that is on asks for the PIN";
    press(kEsc);
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId) << "the tools menu's PIN entry may be left with ESC";

    fake.sysValues[916] = 0.0;
    press(ui_keys::kEnter);
    ASSERT_EQ(topId(), 1690) << "a lock that is off: the system PIN page";
    press(kEsc);
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId);
    EXPECT_EQ(menu->getToolsIndex(), 5);

    fake.sysValues[916] = 6.0;
    press(ui_keys::kEnter);
    EXPECT_EQ(topId(), 1760) << "a blocked lock asks for the PUK";
}

TEST_F(MainMenu, ReturnToMainMenuFromASubmenuShowsTheMainMenu)
{
    MenuApplC* menu = openMainMenu();
    press(digitKey(1));
    ASSERT_EQ(topId(), ProgDlgC::kDialogId);
    CommandC* command = nullptr;
    root().returnToMainMenu(&command);
    // The call may leave a command in the pointer, which then belongs to the test; with nothing
    // left there the delete does nothing.
    delete command;
    EXPECT_EQ(root().topApplication(), menu);
    EXPECT_EQ(topId(), MnuM1DlgC::kDialogId) << "the programs menu had replaced the main menu";
    EXPECT_FALSE(menu->isProgramsMenuOpen());
}

TEST_F(MainMenu, SettingsModeOpensTheSettingsDialogAndLeaves)
{
    // Mode 1 opens the settings dialog straight away, with no main menu beneath it, so ESC ends
    // the application and the host is on top again.
    openMainMenu(new MenuApplC(1));
    EXPECT_EQ(topId(), MenuApplC::kSettingsDialogId);
    // Should showing the record have changed it, the dialog asks before it leaves.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host);
}
