// The compensator and height pages pushed over a program, and the level and
// laser plummet box: its intensity steps, the tilts it shows, and the angle
// format and plummet put back however it ends.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FncTestSupport.h"
#include "instrument/IsdCompensatorC.h"
#include "instrument/LvlLplumDlgC.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "shell/EventC.h"

namespace {

using namespace systemtest;

// Extends the scripted instrument with system values that refuse to be written and with tilts the
// test can set or make fail.
class PagesInstrument : public fnctest::FncInstrument {
public:
    std::set<unsigned short> refusedValues;
    short inclineResult = 0;
    double firstTilt = 0.0001;
    double secondTilt = -0.0002;

    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        // A refused value returns 13, the same code a refused status gives, and the stored value
        // stays as it was.
        return refusedValues.count(id) != 0 ? 13 : FncInstrument::setSysValue(id, value, fromDisplay);
    }
    short measIncl(KLV_INCLINE_MODE, double& a, double& b) override
    {
        // On a failure the two outputs are left untouched, so the caller has to keep its own last
        // tilts.
        if (inclineResult == 0) {
            a = firstTilt;
            b = secondTilt;
        }
        return inclineResult;
    }
};

class InstrumentPages : public SystemTest<PagesInstrument> {
protected:
    // The host is called last, when the statuses and heights it and its pages may read are in
    // place.
    void SetUp() override
    {
        SystemTest::SetUp();
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {40, 0}, {41, 0}, {50, 4}, {55, 1}, {102, 0}, {105, 30}, {167, 0}, {173, 1}, {178, 1}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[87] = 1.6;
        fake.sysValues[88] = 1.45;
        callHost();
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void push(DialogAdgC* page) { ASSERT_TRUE(host->pushDialog(page)); }
    void pressBarKey(int place) { press(kFirstSoftKey + static_cast<std::uint32_t>(place)); }
};

// The keys write a pair of statuses: the first leaves 178 off and 173 on, the second both on, the
// third both off.
TEST_F(InstrumentPages, CompensatorKeysWriteBothStatusesShowTheNoticeAndClose)
{
    struct CaseT {
        int place;
        short secondAxis;
        short on;
    };
    for (const CaseT& c : {CaseT{0, 0, 1}, CaseT{1, 1, 1}, CaseT{2, 0, 0}}) {
        // Each round starts from both statuses on, so the page opens with the same line chosen and
        // a key's writes do not carry over.
        fake.statuses[173] = 1;
        fake.statuses[178] = 1;
        auto* page = new IsdCompensatorC();
        EXPECT_TRUE(page->lineText(1) == UIStringC(IsdCompensatorC::kChosenText));
        EXPECT_TRUE(page->lineText(2) == UIStringC(IsdCompensatorC::kNotChosenText));
        push(page);
        if (c.place == 0) {
            expectPicture("compensator_page.txt");
        }
        boxes.shown.clear();
        pressBarKey(c.place);
        EXPECT_EQ(fake.statuses[178], c.secondAxis) << c.place;
        EXPECT_EQ(fake.statuses[173], c.on) << c.place;
        EXPECT_EQ(boxes.shown, std::vector<int>{IsdCompMsgDlgC::kDialogId});
        EXPECT_EQ(topId(), HostDlgC::kDialogId);
    }
    push(new IsdCompensatorC());
    press(kEsc);
    EXPECT_EQ(topId(), HostDlgC::kDialogId) << "ESC closes without asking";
    // The single box is the notice of the last round; ESC added none.
    EXPECT_TRUE(boxes.shown.size() == 1);
}

TEST_F(InstrumentPages, TargetHeightIsStoredOnlyByItsKeyAndEscapeAlwaysAsks)
{
    push(new IsdHrInputDlgC());
    // The scripted answer 0 is NO, so the question is shown but the page has to stay.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{SureToTermDataLostDlgC::kDialogId});
    auto* page = dynamic_cast<IsdHrInputDlgC*>(top());
    ASSERT_NE(page, nullptr) << "NO keeps the page";
    EXPECT_EQ(page->getHeight(), 1.6);
    pressBarKey(1);
    EXPECT_EQ(topId(), HostDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 1.6) << "the leave key stores nothing";

    push(new IsdHiInputDlgC());
    expectPicture("instrument_height_page.txt");
    // The stored height is changed behind the open page. Getting 1.45 back proves that the key
    // stores the page's own value.
    fake.sysValues[88] = 0.0;
    pressBarKey(0);
    EXPECT_EQ(fake.sysValues[88], 1.45) << "the height read is stored";
    EXPECT_EQ(topId(), HostDlgC::kDialogId);
}

// When the write of value 87 fails, the page must stay open, or the height entered would be lost
// with only a beep to tell.
TEST_F(InstrumentPages, ARefusedHeightWriteBeepsAndKeepsThePage)
{
    fake.refusedValues = {87};
    push(new IsdHrInputDlgC());
    const int alarms = fake.alarmBeeps;
    pressBarKey(0);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(topId(), IsdHrInputDlgC::kDialogId);
}

// The levels are 15, 30, 65 and 100, and both directions wrap: 100 steps up to 15, and 15 steps
// down to 100. A value in between counts as the next level above it, so 16 acts like 30 and goes
// to 65 or 15.
TEST(LevelBox, IntensityStepsThroughItsFourLevels)
{
    struct CaseT {
        short current;
        short up;
        short down;
    };
    for (const CaseT& c : {CaseT{0, 30, 100}, CaseT{15, 30, 100}, CaseT{16, 65, 15}, CaseT{30, 65, 15},
                           CaseT{50, 100, 30}, CaseT{65, 100, 30}, CaseT{100, 15, 65}}) {
        EXPECT_EQ(LvlLplumDlgC::steppedIntensity(c.current, LvlLplumDlgC::kStepUpKey), c.up) << c.current;
        EXPECT_EQ(LvlLplumDlgC::steppedIntensity(c.current, LvlLplumDlgC::kStepDownKey), c.down) << c.current;
    }
}

TEST_F(InstrumentPages, LevelBoxShowsTheTiltsAndPutsTheSettingsBackOnEveryExit)
{
    {
        // Constructing the box already changes the settings, here status 40 from 0 to 2 and 55
        // from 1 to 5. The plummet in status 102 comes on only after opening. The inner scope
        // makes the destructor run before the last checks.
        LvlLplumDlgC box;
        EXPECT_EQ(fake.statuses[40], 2);
        EXPECT_EQ(fake.statuses[50], 4);
        EXPECT_EQ(fake.statuses[55], 5);
        EXPECT_EQ(fake.statuses[810], 0);
        EXPECT_EQ(fake.statuses[811], 4);
        box.open();
        box.onOpened();
        EXPECT_EQ(fake.statuses[102], 1);
        EXPECT_EQ(box.getFirstTilt(), 0.0001);
        expectPicture("level_box.txt");
        // A refused tilt keeps the last values and says so.
        fake.inclineResult = 1283;
        CommandC* command = nullptr;
        // No event loop runs here, so the timer's tick is made by hand and has to carry the id of
        // the box's own timer.
        TimerEvtC tick(box.getTimer().getId());
        box.handleEvent(&tick, &command);
        delete command;
        EXPECT_TRUE(box.getMessage() == UIStringC(LvlLplumDlgC::kOutOfRangeText));
        EXPECT_EQ(box.getSecondTilt(), -0.0002);
        KeyEvtC up(LvlLplumDlgC::kStepUpKey, KeyEvtC::kNoCharacter);
        command = nullptr;
        box.handleEvent(&up, &command);
        delete command;
        // The intensity started at 30, so one step up gives 65.
        EXPECT_EQ(fake.statuses[105], 65);
        // A shutdown while the box is open ends it.
        HarlEvtC shutdown(6, 0);
        command = nullptr;
        box.handleEvent(&shutdown, &command);
        delete command;
        EXPECT_EQ(box.getResult(), 0);
        // The plummet and angle format are back as soon as the shutdown is handled, while the box
        // object still exists.
        EXPECT_EQ(fake.statuses[102], 0);
        EXPECT_EQ(fake.statuses[40], 0);
    }
    EXPECT_EQ(fake.statuses[55], 1);
    EXPECT_EQ(fake.statuses[812], 8);

    // Answered without its loop (as the tests' presenter does), the box still puts everything back.
    boxes.answers = {1};
    // The box is a temporary, destroyed at the end of this statement, so the checks below see what
    // it leaves behind.
    EXPECT_EQ(LvlLplumDlgC().doModal(), 1);
    EXPECT_EQ(fake.statuses[40], 0);
    EXPECT_EQ(fake.statuses[102], 0);
}

} // namespace
