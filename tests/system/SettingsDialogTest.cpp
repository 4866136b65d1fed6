// The settings dialog and the configuration pages driven by keys over the
// scripted instrument: what a stored value outside the choices shows, the
// fixed statuses, the angle unit that keeps the resolution's class, the level
// keys that change statuses at once, and the ways of leaving with and without
// saving.
#include "system/MnuS1DlgC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FncTestSupport.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/UserSettings.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuOtherConfigDlg.h"
#include "system/MnuUnitConfig.h"

namespace {

using namespace fnctest;

constexpr int kFixedBox = 6420;
constexpr int kQuestionBox = 1520;
constexpr int kSavedBox = 1500;

// A null string gives an empty text, so a field without a selected text fails its comparison
// instead of crashing the test.
std::string text(const UIStringC* value)
{
    char narrow[64] = {};
    if (value != nullptr) {
        value->toAscii(narrow, sizeof narrow);
    }
    return narrow;
}

class SettingsTest : public SystemTest<FncInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // Statuses are set here before any dialog opens; a test overrides the ones it needs before
        // it calls openSettings or openPage.
        fake.properties = {17};
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {30, 1}, {32, 50}, {33, 0}, {37, 0}, {40, 0}, {41, 0}, {42, 0}, {43, 0}, {50, 3}, {55, 1},
                 {51, 3}, {171, 0}, {173, 1}, {178, 1}, {179, 1}, {204, 2}, {229, 5}, {208, 0}, {209, 0}}) {
            fake.statuses[id] = value;
        }
        // The record is a single shared instance. Destroying it before and after each test keeps
        // one test's edits out of the next.
        UserSettingsC::destroy();
    }
    void TearDown() override
    {
        UserSettingsC::destroy();
        SystemTest::TearDown();
    }

    // The settings dialog in the main menu application, in the FNC menu's mode 1.
    MnuS1DlgC* openSettings(std::int32_t mode = 1)
    {
        // The host is called first so that the menu application runs on top of it; leaving in mode
        // 1 then shows the host again. The result is null if some other dialog ended up on top.
        callHost();
        EXPECT_EQ(root().callApplication(new MenuApplC(mode)), Orv12C::kDone);
        return dynamic_cast<MnuS1DlgC*>(top());
    }
    template <class PageT>
    PageT* openPage()
    {
        callHost();
        auto* menu = new MenuApplC();
        EXPECT_EQ(root().callApplication(menu), Orv12C::kDone);
        // The menu application opens with a dialog of its own. That one is popped and deleted so
        // that the page under test is the only dialog in the application.
        delete menu->popDialog();
        EXPECT_TRUE(menu->pushDialog(new PageT()));
        return dynamic_cast<PageT*>(top());
    }
    // Focuses the field and presses the key on it.
    void pressOn(DialogAdgC& dialog, LeafAdgC* field, std::uint32_t key)
    {
        // A null field ends only this helper, before any key is sent.
        ASSERT_NE(field, nullptr);
        dialog.focusField(field);
        press(key);
    }
    // Finds a soft key by its function rather than its place, so a test does not depend on the
    // bar's layout. A function found on neither level fails the assertion, and no soft key is
    // pressed apart from F4.
    void pressKeyOf(std::int16_t function)
    {
        PageWdgC* page = top()->getDialogWidget()->getCurrentPage();
        SoftkeysWdgC* bar = page->getFirstSoftkeyBar();
        ASSERT_NE(bar, nullptr);
        int key = appsvctest::softKeyOf(*bar, function);
        // The bar's second level is one MORE away.
        if (key < 0) {
            press(kF4);
            key = appsvctest::softKeyOf(*bar, function);
        }
        ASSERT_GE(key, 0) << function;
        press(kFirstSoftKey + static_cast<std::uint32_t>(key));
    }
    UserSettingsC& record() { return *UserSettingsC::getInstance(); }
};

TEST_F(SettingsTest, StoredValuesOutsideTheChoicesShowAsTheirRules)
{
    // Each stored value tests a different rule: distance unit 5 falls back to 0, beeper 2 becomes
    // 1 and is written back, corrections 6 counts as on, user key 15 becomes 2, and grade unit 9
    // is kept as it is.
    fake.statuses[41] = 5;  // distance unit
    fake.statuses[30] = 2;  // the beeper's third setting, not offered
    fake.statuses[179] = 6; // corrections
    fake.statuses[204] = 15; // a user-key function that is not offered
    fake.statuses[300] = 9; // grade unit
    fake.statuses[135] = 2; // the third entry that is not offered
    MnuS1DlgC* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(record().distanceUnit, 0);
    EXPECT_EQ(dialog->fieldAt(17)->getSelectedTextId(), 1426) << "the first distance unit";
    EXPECT_EQ(record().beeperMode, 1);
    EXPECT_EQ(fake.statuses[30], 1) << "the beeper is written at once";
    EXPECT_EQ(record().correctionsOn, 1);
    EXPECT_EQ(dialog->fieldAt(7)->getSelectedTextId(), 71) << "stored 1, shown off";
    EXPECT_EQ(record().userKey1Function, 2);
    EXPECT_EQ(record().gradeUnit, 9u) << "the grade unit's selection is left";
    EXPECT_EQ(dialog->fieldAt(24)->getSelectedTextId(), 1418);
    EXPECT_EQ(dialog->fieldAt(24)->getItemCount(), 3);
    // Moving right from the third entry wraps round to 0. The entry was present only because it
    // was the stored selection, so the count drops from 3 to 2.
    pressOn(*dialog, dialog->fieldAt(24), kRight);
    EXPECT_EQ(record().outputContent, 0);
    EXPECT_EQ(dialog->fieldAt(24)->getItemCount(), 2) << "the third entry goes once it is left";
}

TEST_F(SettingsTest, AUserKeyFunctionNeedingTheFeatureIsShownAsTheFallback)
{
    fake.properties = {17, 200};
    fake.statuses[204] = 13;
    MnuS1DlgC* dialog = openSettings();
    EXPECT_EQ(record().userKey1Function, 2);
    // The index equals the function number, so a function that is not offered leaves a gap in the
    // list instead of shifting the entries after it.
    EXPECT_EQ(dialog->fieldAt(4)->getSelectedIndex(), 2);
    EXPECT_FALSE(dialog->fieldAt(4)->isItemDefined(13)) << "not offered with property 200";
}

TEST_F(SettingsTest, TheAngleUnitKeepsTheResolutionsClass)
{
    // One row: the stored unit, decimals and step, the key pressed on the unit field, and what the
    // record and the resolution field should hold afterwards.
    struct CaseT {
        short unit;
        short decimals;
        short step;
        std::uint32_t key;
        short newUnit;
        const char* shown;
        short newDecimals;
        short newStep;
    };
    // The unit list runs DMS, gon, degrees, mil.
    const CaseT cases[] = {
        {0, 3, 1, kLeft, 2, "10\"", 4, 10}, // the coarse class in DMS; shown as 1" once matched
        {0, 3, 1, kRight, 1, "0.001", 3, 1},
        {1, 4, 5, kRight, 3, "0.05", 2, 5},
        {3, 1, 1, kRight, 2, "10\"", 4, 10},
    };
    for (const CaseT& c : cases) {
        fake.statuses[40] = c.unit;
        fake.statuses[50] = c.decimals;
        fake.statuses[55] = c.step;
        MnuS1DlgC* dialog = openSettings();
        pressOn(*dialog, dialog->fieldAt(16), c.key);
        EXPECT_EQ(record().angleUnit, c.newUnit) << c.unit;
        // Rows that end in DMS with step 10 are checked differently: the record must hold 4
        // decimals with step 1, and the text in the row is not compared. The first and the last
        // row take this path.
        const bool shownAsFinest = c.newUnit == 2 && c.newStep == 10;
        EXPECT_EQ(record().angleDecimals, shownAsFinest ? 4 : c.newDecimals) << c.unit;
        EXPECT_EQ(record().angleStep, shownAsFinest ? 1 : c.newStep) << c.unit;
        if (!shownAsFinest) {
            EXPECT_EQ(text(dialog->fieldAt(15)->getSelectedText()), c.shown) << c.unit;
        }
        press(kEsc);
        press(kF1);
        // Both the record and the application root are dropped, so that the next row is read from
        // its own statuses and openSettings can call the host afresh.
        UserSettingsC::destroy();
        appsvctest::shutDownRoot();
    }

    // From gon with 1 mgon to mil (through degrees, which keep the class): 0.1.
    fake.statuses[40] = 0;
    fake.statuses[50] = 3;
    fake.statuses[55] = 1;
    MnuS1DlgC* dialog = openSettings();
    // The first press gives degrees with 0.001, as in the second row above; the second press goes
    // on to mil, where the same class reads 0.1.
    for (int n = 0; n < 2; ++n) {
        pressOn(*dialog, dialog->fieldAt(16), kRight);
    }
    EXPECT_EQ(record().angleUnit, 3);
    EXPECT_EQ(text(dialog->fieldAt(15)->getSelectedText()), "0.1");
    EXPECT_EQ(record().angleDecimals, 1);
}

TEST_F(SettingsTest, LevelKeysChangeTheStatusesAtOnceAndEscapePutsThemBack)
{
    MnuS1DlgC* dialog = openSettings();
    // Changed after the dialog has opened, with 50 stored until then. The keys work from this live
    // value, while ESC later restores the 50 found at opening.
    fake.statuses[32] = 100;
    // The level wraps at its ends and moves in tens: right from 100 gives 0, left gives 100 again,
    // and left once more gives 90.
    pressOn(*dialog, dialog->fieldAt(1), kRight);
    EXPECT_EQ(fake.statuses[32], 0);
    press(kLeft);
    EXPECT_EQ(fake.statuses[32], 100);
    press(kLeft);
    EXPECT_EQ(fake.statuses[32], 90);
    EXPECT_EQ(text(dialog->fieldAt(1)->getSelectedText()), "90%");

    // This one field drives three statuses: 33 and 209 switch together between 0 and 100, while 37
    // goes to 66 with them on and to 33 with 33 off.
    pressOn(*dialog, dialog->fieldAt(8), kRight);
    EXPECT_EQ(fake.statuses[33], 100);
    EXPECT_EQ(fake.statuses[209], 100);
    EXPECT_EQ(fake.statuses[37], 66);
    press(kRight);
    EXPECT_EQ(fake.statuses[33], 0);
    EXPECT_EQ(fake.statuses[37], 33);

    // Only the level changed, yet the record counts as changed: ESC asks, and YES puts the levels back.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(kQuestionBox), 1);
    EXPECT_EQ(top(), dialog) << "NO keeps the dialog";
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(fake.statuses[32], 50);
    EXPECT_EQ(fake.statuses[33], 0);
    EXPECT_EQ(fake.statuses[209], 0);
    EXPECT_EQ(root().topApplication(), host) << "mode 1 returns from the menu application";
}

TEST_F(SettingsTest, AFixedStatusRefusesTheChange)
{
    // One status of each kind is fixed: 40 is edited through the record, while 32 is changed
    // directly by its key. Both must show the notice and keep their value.
    fake.fixed = {40, 32};
    MnuS1DlgC* dialog = openSettings();
    pressOn(*dialog, dialog->fieldAt(16), kRight);
    EXPECT_EQ(boxes.count(kFixedBox), 1);
    EXPECT_EQ(record().angleUnit, 0);
    EXPECT_EQ(dialog->fieldAt(16)->getSelectedTextId(), 1423) << "the field shows the record again";
    pressOn(*dialog, dialog->fieldAt(1), kRight);
    EXPECT_EQ(boxes.count(kFixedBox), 2);
    EXPECT_EQ(fake.statuses[32], 50);
}

TEST_F(SettingsTest, SaveWritesTheRecordAndLeavesByTheMode)
{
    // Mode 2 differs from the default mode 1 in where saving leads: to the settings menu instead
    // of back to the host.
    MnuS1DlgC* dialog = openSettings(2);
    pressOn(*dialog, dialog->fieldAt(17), kRight);
    pressOn(*dialog, dialog->fieldAt(39), kRight);
    // The key's function is the dialog's id plus the key number here, whereas the pages below use
    // their key constants alone.
    pressKeyOf(MnuS1DlgC::kDialogId + MnuS1DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    EXPECT_EQ(fake.statuses[41], 1);
    EXPECT_EQ(fake.statuses[45], 1);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId) << "mode 2 goes on to the settings menu";
}

// "Settings saved" is shown once the pools are written; a write that fails says "Settings not saved" instead.
TEST_F(SettingsTest, TheSavedNoticeShowsOnlyWhenThePoolsWereWritten)
{
    for (const short result : {0, 26}) {
        SCOPED_TRACE(result);
        boxes.shown.clear();
        fake.poolSaves = 0;
        fake.poolSaveResult = result;
        // Put back for the second pass. The first pass left it at 1, and the check for 1 below
        // would then prove nothing.
        fake.statuses[40] = 0;
        auto* page = openPage<MnuUnitConfig>();
        ASSERT_NE(page, nullptr);
        pressOn(*page, page->findField(SettingT::kAngleUnit), kRight);
        pressKeyOf(MnuUnitConfig::kSaveKey);
        // The status changes, the pools are saved once and the page is left whether or not the
        // save succeeds; only the box shown differs.
        EXPECT_EQ(fake.statuses[40], 1);
        EXPECT_EQ(fake.poolSaves, 1);
        // Comparing the whole list also rules out a second notice beside the expected one.
        EXPECT_EQ(boxes.shown, std::vector<int>{result == 0 ? kSavedBox : PoolsNotSavedDlgC::kDialogId});
        EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
    }
}

TEST_F(SettingsTest, UnitsPageDecimalsHaveTheirOwnTextsAndQuitAsks)
{
    fake.statuses[40] = 2;
    fake.statuses[50] = 4;
    fake.statuses[55] = 5;
    fake.statuses[51] = 4;
    auto* page = openPage<MnuUnitConfig>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findField(SettingT::kPageDistanceDecimals)->getSelectedTextId(), 25032);
    // From DMS with 5" to gon: 0.5 mgon.
    pressOn(*page, page->findField(SettingT::kAngleUnit), kRight);
    // Right from DMS (2) is gon (0). On this page the resolution text carries its unit, unlike the
    // bare numbers of the settings dialog.
    EXPECT_EQ(record().angleUnit, 0);
    EXPECT_EQ(text(page->findField(SettingT::kAngleResolution)->getSelectedText()), "0.5 mgon");
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(kQuestionBox), 1);
    EXPECT_EQ(top(), page);
    boxes.answers = {1};
    pressKeyOf(MnuUnitConfig::kQuitKey);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
    // The edit had reached the record only, so leaving by Quit must find the status as it was
    // stored.
    EXPECT_EQ(fake.statuses[40], 2) << "nothing saved";
}

TEST_F(SettingsTest, OtherPageLevelsResetAndEscapeKeepsTheEdits)
{
    fake.statuses[33] = 100;
    // Loaded after the status is set, so that the record holds level 100 before the page is
    // opened.
    record().load();
    auto* page = openPage<MnuOtherConfigDlg>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findField(SettingT::kPageIllumination)->getSelectedTextId(), 70);
    pressOn(*page, page->findField(SettingT::kPageIllumination), kRight);
    EXPECT_EQ(fake.statuses[33], 0);
    EXPECT_EQ(fake.statuses[209], 0);

    pressOn(*page, page->findField(SettingT::kAutoOff), kRight);
    EXPECT_EQ(record().autoPowerOff, 1);
    // Unlike the units page, this one leaves on ESC without a question, and the edit stays in the
    // record although it was not saved.
    press(kEsc);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId) << "ESC leaves at once";
    EXPECT_EQ(boxes.count(kQuestionBox), 0);
    EXPECT_EQ(record().autoPowerOff, 1) << "the record keeps the edit";

    // Reset writes the defaults even when the record holds them already.
    fake.statusWrites.clear();
    record().resetToDefaults();
    // Cleared again so that the count below contains no writes made by resetToDefaults itself,
    // only those that follow the Reset key.
    fake.statusWrites.clear();
    // The settings menu is on top after ESC. It is replaced by a new page in the same application,
    // without calling the host again.
    delete root().topApplication()->popDialog();
    ASSERT_TRUE(root().topApplication()->pushDialog(new MnuOtherConfigDlg()));
    boxes.answers = {1};
    pressKeyOf(MnuOtherConfigDlg::kResetKey);
    // A count above 0 shows that status 204 was written even though the record already held its
    // default.
    EXPECT_GT(fake.statusWrites[204], 0);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
}

} // namespace
