// The compensator and height pages pushed over a program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/EventC.h"
#include "system/IsdCompensatorC.h"
#include "system/SureToTermDataLostDlgC.h"
#include "FncTestSupport.h"

namespace {

using namespace systemtest;

class PagesInstrument : public fnctest::FncInstrument {
public:
    std::set<unsigned short> refusedValues;

    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        return refusedValues.count(id) != 0 ? 13 : FncInstrument::setSysValue(id, value, fromDisplay);
    }
};

class InstrumentPages : public SystemTest<PagesInstrument> {
protected:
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
    void push(DialogAdgC* page) { ASSERT_TRUE(host->pushDialog(page)); }
    void pressBarKey(int place) { press(kFirstSoftKey + static_cast<std::uint32_t>(place)); }
};

TEST_F(InstrumentPages, CompensatorKeysWriteBothStatusesShowTheNoticeAndClose)
{
    struct CaseT {
        int place;
        short secondAxis;
        short on;
    };
    for (const CaseT& c : {CaseT{0, 0, 1}, CaseT{1, 1, 1}, CaseT{2, 0, 0}}) {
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
    EXPECT_TRUE(boxes.shown.size() == 1);
}

TEST_F(InstrumentPages, TargetHeightIsStoredOnlyByItsKeyAndEscapeAlwaysAsks)
{
    push(new IsdHrInputDlgC());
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
    fake.sysValues[88] = 0.0;
    pressBarKey(0);
    EXPECT_EQ(fake.sysValues[88], 1.45) << "the height read is stored";
    EXPECT_EQ(topId(), HostDlgC::kDialogId);
}

TEST_F(InstrumentPages, ARefusedHeightWriteBeepsAndKeepsThePage)
{
    fake.refusedValues = {87};
    push(new IsdHrInputDlgC());
    const int alarms = fake.alarmBeeps;
    pressBarKey(0);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(topId(), IsdHrInputDlgC::kDialogId);
}

} // namespace
