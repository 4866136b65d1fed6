// The measuring dialogs of the basic survey program driven by their keys on
// the scripted instrument: DIST fills the distance fields, REC stores the
// measurement in the current job and counts the point id up, ALL does both,
// the key table of the two dialogs, the shortcut keys, and the quick screen
// as the surveyor sees it.
#include "system/TacBaseDlgC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TacTestSupport.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "jobdb/FSItemIteratorC.h"
#include "programs/setup/InitDlgC.h"
#include "programs/setup/ShortcutDlgC.h"
#include "system/MenuApplC.h"
#include "ui/adapters/FieldUnits.h"

using namespace tactest;
using field_units::kNoValue;

namespace {

// These are the raw codes that press() puts into a key event.
constexpr std::uint32_t kKeyDist = 25;
constexpr std::uint32_t kKeyAll = 26;
constexpr std::uint32_t kKeyFnc = 27;
constexpr std::uint32_t kKeyPageToggle = 47;
constexpr std::uint32_t kKeyHome = 48;
constexpr std::uint32_t kKeyMenu = 49;
constexpr std::uint32_t kKeyPage = 19;
constexpr std::uint32_t kKeyShortcut1 = 21;

// Soft keys of the first level: ALL, DIST, REC.
constexpr std::uint32_t kSoftAll = 31;
// The codes stand for positions on the bar, not for functions. After one press of 34 the bar shows
// its second level, and 32 is then SETHZ instead of DIST.
constexpr std::uint32_t kSoftDist = 32;
constexpr std::uint32_t kSoftRec = 33;

class TacMeasuring : public TacTest {
protected:
    // The first call starts the bottom program and later calls reuse it. The top dialog is looked
    // up anew each time, and the result is null while a dialog of another kind lies on top.
    TacBaseDlgC* quick()
    {
        if (tac_ == nullptr) {
            tac_ = startBottom();
        }
        return dynamic_cast<TacBaseDlgC*>(tac_->topDialog());
    }
    // The full dialog of a menu-started program over the bottom one.
    TacBaseDlgC* full()
    {
        quick();
        // quick() runs first so that this program has the bottom one beneath it and ESC can return
        // there. tac_ keeps pointing to the bottom program, not to this one.
        auto* tac = new TacApplC(TacApplC::kMenuStartedId, false);
        EXPECT_EQ(root().callApplication(tac), Orv12C::kDone);
        return dynamic_cast<TacDlgC*>(tac->topDialog());
    }
    std::string idText(const UIStringC& text)
    {
        // The longest id used in these tests has 13 characters, so 32 bytes leave ample room.
        char buffer[32] = {};
        text.toAscii(buffer, sizeof buffer);
        return buffer;
    }
    // An empty job, an invalid key and a failed load all give an empty string, so a test comparing
    // with an id fails plainly instead of reading a bad record.
    std::string lastStoredId()
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        if (!cursor.firstInJob("JOB1", false)) {
            return "";
        }
        const FSRecordKeyT key = latestKeyOfType("JOB1", FSMeasurementC::kItemType);
        FSMeasurementC record;
        return key.isValid() && record.load(key) ? record.getPointId() : "";
    }

    TacApplC* tac_ = nullptr;
};

TEST_F(TacMeasuring, DistMeasuresAndFillsTheDistanceFields)
{
    TacBaseDlgC* dialog = quick();
    ASSERT_NE(dialog, nullptr);
    // The field has to be empty beforehand, otherwise the values checked below would not prove
    // that DIST filled it.
    EXPECT_EQ(dialog->getValue(TacBaseDlgC::kSlopeLatched), kNoValue);
    fake.latched[33] = 1.25;

    EXPECT_EQ(press(kKeyDist), CommandC::Nop);
    // The fake counts the waits for a distance, so this number shows how many measurements a key
    // really started.
    EXPECT_EQ(fake.distanceWaits, 1);
    EXPECT_TRUE(tac_->isDistanceValid());
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kSlopeLatched), 25.125);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kHorizontalLatched), 25.0);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kHeightLatched), 1.25);
    // The kept copy is separate from the current distance: recording clears the current one, while
    // this one stays on the result page.
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kSlopeKept), 25.125) << "the copy of the result page";
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kEastLatched), 1005.5);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kNorthLatched), 2003.25);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kHz), 1.25);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kSlopeCurrent), 25.125);
    EXPECT_EQ(measurementsInJob(), 0) << "DIST records nothing";

    EXPECT_EQ(press(kSoftDist), CommandC::Nop) << "the soft key does the same";
    EXPECT_EQ(fake.distanceWaits, 2);
}

TEST_F(TacMeasuring, AFailedDistanceLeavesTheFieldsWithoutValue)
{
    TacBaseDlgC* dialog = quick();
    // This makes the wait for the distance fail. The fields must then show no value, which differs
    // from a distance of zero.
    fake.waitResult = 1285;
    press(kKeyDist);
    EXPECT_FALSE(tac_->isDistanceValid());
    EXPECT_EQ(dialog->getValue(TacBaseDlgC::kSlopeLatched), kNoValue);
    EXPECT_EQ(dialog->getValue(TacBaseDlgC::kEastCurrent), kNoValue);
    EXPECT_FALSE(boxes.shown.empty()) << "the measure service's box";
}

TEST_F(TacMeasuring, RecStoresTheMeasurementInTheCurrentJobAndCountsTheIdUp)
{
    TacBaseDlgC* dialog = quick();
    EXPECT_EQ(idText(dialog->getPointId()), "P1");
    press(kKeyDist);
    EXPECT_EQ(press(kSoftRec), CommandC::Nop);

    EXPECT_EQ(measurementsInJob(), 1);
    // The record is stored under the id shown when REC is pressed, and only then does the id count
    // up. So P1 is in the job while the dialog already offers P2.
    EXPECT_EQ(lastStoredId(), "P1");
    EXPECT_EQ(idText(dialog->getPointId()), "P2");
    FSMeasurementC record;
    ASSERT_TRUE(record.load(latestKeyOfType("JOB1", FSMeasurementC::kItemType)));
    EXPECT_DOUBLE_EQ(record.getSlopeDistance(), 25.125);
    // The EDM is idle after the single measurement: the current distances go.
    EXPECT_FALSE(tac_->isDistanceValid());
    EXPECT_EQ(dialog->getValue(TacBaseDlgC::kSlopeCurrent), kNoValue);
    EXPECT_EQ(dialog->getValue(TacBaseDlgC::kEastCurrent), kNoValue);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kSlopeKept), 25.125) << "the kept result stays";
}

TEST_F(TacMeasuring, AllMeasuresAndRecordsOrOnlyMeasuresWhenSoSet)
{
    TacBaseDlgC* dialog = quick();
    EXPECT_EQ(press(kKeyAll), CommandC::Nop);
    EXPECT_EQ(measurementsInJob(), 1);
    EXPECT_EQ(idText(dialog->getPointId()), "P2");

    // With this status set, ALL measures without recording, so the count stays at 1 and the dialog
    // turns to the result page instead.
    fake.statuses[44] = 1;
    EXPECT_EQ(press(kSoftAll), CommandC::Nop);
    EXPECT_EQ(measurementsInJob(), 1) << "measuring only";
    EXPECT_EQ(dialog->getPageIndex(), 4) << "the result page of a valid distance";

    // Going back to page 0 first makes the last check meaningful: the index would still be 4 from
    // the measurement before.
    dialog->showPage(0);
    fake.waitResult = 1285;
    press(kSoftAll);
    EXPECT_EQ(dialog->getPageIndex(), 0) << "no result page without a distance";
}

TEST_F(TacMeasuring, RecThousandStoresOneMeasurementThousandTimes)
{
    TacBaseDlgC* dialog = quick();
    press(kKeyDist);
    // One distance is stored a thousand times, under P1 to P1000, so the next id is P1001. The
    // single wait below shows that record() does not measure again.
    dialog->record(1000);
    EXPECT_EQ(measurementsInJob(), 1000);
    EXPECT_EQ(fake.distanceWaits, 1);
    EXPECT_EQ(idText(dialog->getPointId()), "P1001");
}

TEST_F(TacMeasuring, ALongIdAfterRecordingKeepsThePreviousOne)
{
    TacBaseDlgC* dialog = quick();
    // Counting up would turn the final 9 into 10 and need a 14th character. The measurement is
    // still stored, but the id stays as it was and a box reports it.
    dialog->setPointId(UIStringC("ABCDEFGHIJKL9"));
    press(kKeyDist);
    press(kSoftRec);
    EXPECT_EQ(measurementsInJob(), 1);
    EXPECT_EQ(idText(dialog->getPointId()), "ABCDEFGHIJKL9");
    EXPECT_EQ(boxes.count(ErrAddPtFailedDlgC::kDialogId), 1);
}

TEST_F(TacMeasuring, KeysOfTheQuickScreen)
{
    TacBaseDlgC* dialog = quick();
    EXPECT_EQ(press(kKeyPageToggle), CommandC::Nop);
    EXPECT_EQ(dialog->getPageIndex(), 1);
    EXPECT_EQ(press(kKeyHome), CommandC::Nop);
    EXPECT_EQ(dialog->getPageIndex(), 3);
    // PAGE has no effect on this page, so the index stays at the 3 that HOME selected.
    EXPECT_EQ(press(kKeyPage), CommandC::Nop);
    EXPECT_EQ(dialog->getPageIndex(), 3);

    fake.statuses[36] = 0;
    press(12);
    EXPECT_EQ(fake.statuses[36], 1) << "the laser pointer toggles";

    EXPECT_EQ(press(kKeyFnc), CommandC::Dlg);
    EXPECT_EQ(topId(), 4000);
    // The FNC menu is taken off by hand so that the MENU key reaches the quick screen again.
    // popDialog leaves the deletion to the caller.
    delete root().topApplication()->popDialog();

    // The results follow what a key opens: FNC pushed a dialog within the program and gave Dlg,
    // MENU calls another program and gives Appl.
    EXPECT_EQ(press(kKeyMenu), CommandC::Appl);
    EXPECT_NE(dynamic_cast<MenuApplC*>(root().topApplication()), nullptr) << "MENU opens the main menu";
}

TEST_F(TacMeasuring, KeysOfTheFullDialog)
{
    TacBaseDlgC* dialog = full();
    ASSERT_NE(dialog, nullptr);
    const int alarms = fake.alarmBeeps;
    EXPECT_EQ(press(kKeyMenu), CommandC::Nop);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1) << "no main menu from the full dialog";
    EXPECT_EQ(root().applicationCount(), 2);

    press(kKeyPageToggle);
    EXPECT_EQ(dialog->getPageIndex(), 1);
    press(kKeyPageToggle);
    EXPECT_EQ(dialog->getPageIndex(), 2);
    // From page 0 the key goes to 1, then swaps between 1 and 2. It does not lead back to page 0;
    // ESC does that.
    press(kKeyPageToggle);
    EXPECT_EQ(dialog->getPageIndex(), 1);
    EXPECT_EQ(press(kEsc), CommandC::Nop) << "ESC on another page goes to page 0";
    EXPECT_EQ(dialog->getPageIndex(), 0);
    press(kEsc);
    EXPECT_EQ(root().applicationCount(), 1) << "ESC on page 0 leaves the program";
}

TEST_F(TacMeasuring, EscBackFromTheResultPageOfTheFullDialog)
{
    TacBaseDlgC* dialog = full();
    CommandC* unused = nullptr;
    (void)unused;
    // The result page has index 5 in the full dialog but 4 in the quick screen.
    dialog->showPage(5);
    press(kEsc);
    EXPECT_EQ(dialog->getPageIndex(), 0);
    EXPECT_FALSE(dialog->isResultPage());
}

TEST_F(TacMeasuring, AShortShortcutPressStartsTheProgramAndAHeldOneOpensTheShortcutDialog)
{
    TacBaseDlgC* dialog = quick();
    // With 0 here the shortcut has no program assigned, so the released key ends in a beep.
    fake.statuses[204] = 0;
    EXPECT_EQ(press(kKeyShortcut1), CommandC::Nop);
    // The press alone decides nothing. It marks shortcut 1 as pending and starts the timer, whose
    // ticks then tell a short press from a held key.
    EXPECT_EQ(dialog->getPendingShortcut(), 1);
    ASSERT_TRUE(dialog->getShortcutTimer().isRunning());
    EXPECT_EQ(dialog->getShortcutTimer().getPeriod(), TacBaseDlgC::kShortcutPeriodMs);
    const auto timer = dialog->getShortcutTimer().getId();
    const int alarms = fake.alarmBeeps;
    pass(TimerEvtC(timer));
    EXPECT_EQ(dialog->getPendingShortcut(), 1) << "the first tick sees the press";
    // The first tick used up the press. This one finds no new press, takes the key as released and
    // ends the wait.
    pass(TimerEvtC(timer));
    EXPECT_EQ(dialog->getPendingShortcut(), 0) << "no press since: released";
    EXPECT_FALSE(dialog->getShortcutTimer().isRunning());
    EXPECT_EQ(fake.alarmBeeps, alarms + 1) << "a cleared shortcut starts nothing";

    // Held: the key repeats while the timer ticks.
    press(kKeyShortcut1);
    // Each turn repeats the key before the tick, so the tick finds a fresh press and counts the
    // key as held. The upper bound keeps the loop from running forever if the shortcut stays
    // pending.
    for (int tick = 0; tick < TacBaseDlgC::kHeldTicks + 1 && dialog->getPendingShortcut() != 0; ++tick) {
        press(kKeyShortcut1);
        pass(TimerEvtC(dialog->getShortcutTimer().getId()));
    }
    EXPECT_EQ(dialog->getPendingShortcut(), 0);
    EXPECT_FALSE(dialog->getShortcutTimer().isRunning()) << "held: the key's program is not started";
    auto* assign = dynamic_cast<ShortcutDlgC*>(top());
    ASSERT_NE(assign, nullptr) << "held: the shortcut dialog opens over the quick screen";
    EXPECT_EQ(assign->getShortcutNumber(), 1);
    EXPECT_TRUE(assign->isOpenedByHeldKey());
    press(kEsc);
    EXPECT_EQ(top(), dialog) << "ESC closes it back to the quick screen";
}

TEST_F(TacMeasuring, HzToZeroAndTheHzDirection)
{
    TacBaseDlgC* dialog = quick();
    // The two statuses start with different values, so a 1 in status 121 afterwards can only have
    // come from the call.
    fake.statuses[122] = 1;
    fake.statuses[121] = 0;
    // The first box is the question, and the answer 1 confirms it. The information box follows
    // only after that, which the exact order of the shown list checks.
    boxes.answers = {1};
    dialog->setHzToZero();
    EXPECT_EQ(boxes.shown, (std::vector<int>{6500, InfoHz0DlgC::kDialogId}));
    EXPECT_EQ(fake.sysValues[21], 0.0);
    EXPECT_EQ(fake.sysValues[426], 0.0);
    EXPECT_EQ(fake.statuses[121], 1) << "the face of the zero orientation";

    // A value other than zero is needed here, since zeroing in spite of the refusal would
    // otherwise go unnoticed.
    fake.sysValues[21] = 2.0;
    boxes.answers = {0};
    dialog->setHzToZero();
    EXPECT_EQ(fake.sysValues[21], 2.0) << "not confirmed";

    // Hz left through the level-2 keys: the program's flag follows.
    press(34);
    fake.statuses[171] = 0;
    EXPECT_EQ(press(kSoftAll + 1), CommandC::Dlg) << "SETHZ pushes its page";
    EXPECT_EQ(topId(), 2790);
    press(kEsc);
    ASSERT_EQ(topId(), TacBaseDlgC::kQuickDialogId);
    // One press is enough to reach level 3, because the bar is still on level 2 after the SETHZ
    // page closed.
    press(34);
    press(kSoftDist);
    EXPECT_EQ(fake.statuses[171], 1) << "the Hz direction key of level 3";
    EXPECT_FALSE(tac_->isHzRight());
}

TEST_F(TacMeasuring, PoolChangesReachTheFields)
{
    TacBaseDlgC* dialog = quick();
    // The event names only the pool and the index, not the value. The new value must therefore be
    // in the pool before the event is sent, for the dialog to read it there.
    fake.sysValues[87] = 2.25;
    EXPECT_EQ(pass(PoolDataEvtC(SPL_SYSTEM_POOL, 87)), CommandC::Nop);
    EXPECT_DOUBLE_EQ(dialog->getValue(TacBaseDlgC::kTargetHeight), 2.25);

    fake.sysTexts[11] = "K7";
    pass(PoolDataEvtC(SPL_SYSTEM_POOL, 11));
    EXPECT_EQ(idText(dialog->getPointId()), "K7");
}

TEST_F(TacMeasuring, ThePagesNotBuiltYetOpenAndCloseAgain)
{
    quick();
    constexpr std::uint32_t kSoftMore = 34;
    // Three presses take the bar from level 1 to level 4.
    for (int level = 1; level < 4; ++level) {
        press(kSoftMore);
    }
    EXPECT_EQ(press(kSoftAll), CommandC::Appl) << "the EDM settings program";
    EXPECT_EQ(topId(), 1800);
    EXPECT_EQ(root().applicationCount(), 2);
    press(kEsc);
    EXPECT_EQ(root().applicationCount(), 1);
    EXPECT_EQ(topId(), TacBaseDlgC::kQuickDialogId);

    // The bar is still on level 4 after the called program ended. This page is a dialog of the
    // same program, hence Dlg here and Appl for the EDM settings.
    EXPECT_EQ(press(kSoftDist), CommandC::Dlg) << "the station input";
    EXPECT_EQ(topId(), 700);
    // It asks before the typed station is lost.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), TacBaseDlgC::kQuickDialogId);
    EXPECT_EQ(root().topApplication()->dialogCount(), 1);
}

// Angle lines arrive many times a second: one that moves nothing leaves the
// screen to the fields' own redraws; one that moves an angle builds it anew.
TEST_F(TacMeasuring, AnAngleLineRepaintsTheScreenOnlyWhenAnAngleMoved)
{
    quick();
    Orv12DcC* context = Orv12DcC::getInstance();
    pass(MeasurementEvtC());
    // The first line may still bring new angles into the fields. Only the second is sure to change
    // nothing.
    pass(MeasurementEvtC());
    EXPECT_EQ(context->isRedrawAll(), 0u);
    fake.sysValues[21] = 1.5;
    pass(MeasurementEvtC());
    EXPECT_NE(context->isRedrawAll(), 0u);
    // Drawing clears the request for a full redraw, so the next check judges only the line that
    // follows.
    root().redrawNow();
    pass(MeasurementEvtC());
    EXPECT_EQ(context->isRedrawAll(), 0u);
}

// The main loop leaves the frame as drawn after an angle line that the quick
// screen marks as changing nothing it shows: no value moved and no pool value
// that its icons and texts read changed since the last line.
TEST_F(TacMeasuring, AnAngleLineThatChangesNothingShownIsMarkedSo)
{
    quick();
    // Otherwise the fake would report changed pools at every look, and no line could ever count as
    // unchanged.
    fake.poolsChangeAtEveryLook = false;
    auto unchanged = [this] {
        MeasurementEvtC event;
        // pass() takes a reference, so std::move here only lets the named event bind to it and
        // moves nothing out. The mark set during handling can therefore be read from the same
        // object afterwards.
        pass(std::move(event));
        return event.isShownUnchanged();
    };
    // The first line only sets the state that later lines are compared with, so its result is
    // ignored.
    unchanged();
    EXPECT_TRUE(unchanged()) << "nothing moved since the last line";
    fake.sysValues[22] = 1.25;
    EXPECT_FALSE(unchanged()) << "the vertical angle moved";
    EXPECT_TRUE(unchanged());
    // No angle is touched here; the higher count alone must keep the line from being marked. The
    // line after it is unchanged again, because each change counts once.
    ++fake.poolChangeCount;
    EXPECT_FALSE(unchanged()) << "a pool value changed, which an icon may show";
    EXPECT_TRUE(unchanged());
}

std::filesystem::path picturePath(const char* name)
{
    // The path starts from this source file, so the pictures are found whatever directory the test
    // runs in.
    return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

void expectPicture(const char* name)
{
    // A full redraw makes the picture independent of which fields earlier events had already
    // repainted.
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    std::string picture;
    const Orv12DcC* context = Orv12DcC::getInstance();
    for (int y = 0; y < Orv12DcC::kHeight; ++y) {
        for (int x = 0; x < Orv12DcC::kWidth; ++x) {
            picture += context->getPixel(x, y) ? '#' : '.';
        }
        // Each pixel becomes one character and each row one line, so a difference in the text can
        // be traced to its place on the screen.
        picture += '\n';
    }
    // Only the presence of the variable counts, not its value. In this mode the picture is written
    // and nothing is compared.
    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(picturePath(name).parent_path());
        std::ofstream(picturePath(name)) << picture;
        return;
    }
    std::ifstream in(picturePath(name));
    // A failed ASSERT leaves only this function, so the calling test goes on to its next step.
    ASSERT_TRUE(in) << picturePath(name) << " is missing (STATION_UPDATE_PICTURES=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(picture, expected.str()) << name;
}

TEST_F(TacMeasuring, TheQuickScreenAfterStartUpAndAfterADistance)
{
    quick();
    expectPicture("TacQuickStart.frame.txt");
    // The second picture builds on the first state: the same quick screen, now with its distance
    // fields filled.
    press(kKeyDist);
    expectPicture("TacQuickDistance.frame.txt");
}

} // namespace
