// The set-station and set-orientation programs over their dialogs, driven by
// keys: the station point found in the job, the instrument height, the
// confirmation and what is written and stored (the station record, the
// coding records of a code of the code list), going back and leaving; the
// orientation's steps with the checks on the backsight point, the manual
// and direction steps, and leaving from every step without a leak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupDialogSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SetOrientationApplC.h"
#include "programs/setup/SetStationApplC.h"
#include "programs/setup/SorBsPtIdEntryDlgC.h"
#include "programs/setup/SorJp2DlgC.h"
#include "programs/setup/SorManualDlgC.h"
#include "programs/setup/SorMeasureDlgC.h"
#include "programs/setup/SorMessageBoxes.h"
#include "programs/setup/SorResultsDlgC.h"
#include "programs/setup/SorSelectDlgC.h"
#include "programs/setup/SstHiEntryDlgC.h"
#include "programs/setup/SstPtIdEntryDlgC.h"

namespace {

using namespace setuptest;

constexpr std::uint8_t kSurveyProgram = 107;

class SetupPrograms : public SetupDialogTest {
protected:
    // The box on top closes by its own timer, as the main loop would run it.
    void closeBoxByItsTimer()
    {
        auto* box = dynamic_cast<MsgBoxAdgC*>(top());
        ASSERT_NE(box, nullptr);
        pass(TimerEvtC(box->getAutoCloseTimer().getId()));
    }
    std::vector<FSStationC> stations() { return recordsInJob<FSStationC>(); }
    void addCode(const char* code)
    {
        FSCodelistC entry;
        entry.setCode(code);
        entry.setAttributeName(0, "SPECIES");
        entry.setAttributeType(0, 3);
        ASSERT_TRUE(entry.store());
    }
    bool programLeft() { return dynamic_cast<SetStationApplC*>(topApplication()) == nullptr &&
                                dynamic_cast<SetOrientationApplC*>(topApplication()) == nullptr; }
};

TEST_F(SetupPrograms, SetStationOnAFixedPointWritesAndStoresTheStationAndItsCode)
{
    storeFixedPoint("ST5", 1500.25, 2500.5, 101.125);
    addCode("TREE");
    fake.sysTexts[41] = "TREE";
    fake.sysTexts[42] = "OAK";
    auto* program = start(new SetStationApplC(static_cast<char>(kSurveyProgram)));
    ASSERT_EQ(topId(), SstPtIdEntryDlgC::kDialogId);
    auto* point = static_cast<SstPtIdEntryDlgC*>(top());
    EXPECT_EQ(point->getPointId(), UIStringC("ST1")) << "the instrument's station id";
    point->setPointId(UIStringC("ST5"));
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    ASSERT_EQ(topId(), SstHiEntryDlgC::kDialogId);
    EXPECT_EQ(static_cast<SstHiEntryDlgC*>(top())->getInstrumentHeight(), 1.55);
    type("1.62");
    press(kEnter);
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kContinueKey));
    ASSERT_EQ(topId(), SstConfirmMsgBoxC::kDialogId);
    // What the confirmation says is set is written, stored and on the flash when it shows.
    EXPECT_EQ(fake.sysTexts[912], "ST5");
    EXPECT_EQ(stations().size(), 1u);
    EXPECT_EQ(fake.poolSaves, 1);
    expectPicture("SetStationConfirm.frame.txt");
    closeBoxByItsTimer();
    EXPECT_TRUE(programLeft());
    (void)program;

    EXPECT_EQ(fake.sysTexts[912], "ST5");
    EXPECT_EQ(fake.sysValues[84], 1500.25);
    EXPECT_EQ(fake.sysValues[85], 2500.5);
    EXPECT_EQ(fake.sysValues[86], 101.125);
    EXPECT_NEAR(fake.sysValues[88], 1.62, 1e-9);
    const auto stored = stations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].getStationNr(), "ST5");
    EXPECT_EQ(stored[0].getNorth(), 2500.5);
    EXPECT_NEAR(stored[0].getInstrumentHeight(), 1.62, 1e-9);
    EXPECT_EQ(stored[0].getApplicationId(), kSurveyProgram);
    EXPECT_EQ(stored[0].getApplicationSubId(), SetStationApplC::kSubId);
    // The code of the code list: the job's coding scheme made, then the code's value record.
    ASSERT_EQ(countInJob(FSCodingSchemeC::kItemType), 1);
    ASSERT_EQ(countInJob(FSFreeCodingValueC::kItemType), 1);
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSFreeCodingValueC::kItemType);
    ASSERT_TRUE(cursor.firstInJob(jobName.c_str(), false));
    FSFreeCodingValueC value;
    ASSERT_TRUE(value.load(cursor.getKey()));
    EXPECT_STREQ(value.getCode(), "TREE");
    EXPECT_STREQ(value.getAttributeValue(0), "OAK");
    EXPECT_EQ(value.getAttributeType(0), 3);
}

TEST_F(SetupPrograms, SetStationBackEscapeAndACodeOutsideTheList)
{
    storeFixedPoint("ST5", 1500.25, 2500.5, 101.125);
    // Back from the height keeps the chosen point; ESC then leaves without writing.
    start(new SetStationApplC(static_cast<char>(kSurveyProgram)));
    static_cast<SstPtIdEntryDlgC*>(top())->setPointId(UIStringC("ST5"));
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kBackKey));
    ASSERT_EQ(topId(), SstPtIdEntryDlgC::kDialogId);
    EXPECT_EQ(static_cast<SstPtIdEntryDlgC*>(top())->getPointId(), UIStringC("ST5"));
    press(kEsc);
    EXPECT_TRUE(programLeft());
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kBackKey) == false);
    EXPECT_EQ(fake.sysTexts[912], "ST1");
    EXPECT_TRUE(stations().empty());

    // ESC on the height step and on a point nowhere in the job leaves as well.
    start(new SetStationApplC(static_cast<char>(kSurveyProgram)));
    static_cast<SstPtIdEntryDlgC*>(top())->setPointId(UIStringC("ST5"));
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    press(kEsc);
    EXPECT_TRUE(programLeft());
    EXPECT_TRUE(stations().empty());

    // A code that the code list does not know: no coding record, the station all the same.
    fake.sysTexts[41] = "NOTLISTED";
    start(new SetStationApplC(static_cast<char>(kSurveyProgram)));
    static_cast<SstPtIdEntryDlgC*>(top())->setPointId(UIStringC("ST5"));
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kContinueKey));
    closeBoxByItsTimer();
    EXPECT_TRUE(programLeft());
    EXPECT_EQ(stations().size(), 1u);
    EXPECT_EQ(countInJob(FSCodingSchemeC::kItemType), 0);
    EXPECT_EQ(countInJob(FSFreeCodingValueC::kItemType), 0);
}

class SetOrientationProgram : public SetupPrograms {
protected:
    SetOrientationApplC* program = nullptr;
    void SetUp() override
    {
        SetupPrograms::SetUp();
        fake.sysValues[86] = 100.0;
        program = start(new SetOrientationApplC(kSurveyProgram));
    }
    void toBacksightEntry()
    {
        ASSERT_EQ(topId(), SorSelectDlgC::kDialogId);
        ASSERT_TRUE(pressSoftKey(SorSelectDlgC::kSoftkeys, SorSelectDlgC::kBacksightKey));
        ASSERT_EQ(topId(), SorBsPtIdEntryDlgC::kDialogId);
    }
    void find(const char* id)
    {
        static_cast<SorBsPtIdEntryDlgC*>(top())->setPointId(UIStringC(id));
        ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, SorBsPtIdEntryDlgC::kFindKey));
    }
};

TEST_F(SetOrientationProgram, TheBacksightIsCheckedBeforeItIsMeasured)
{
    storeFixedPoint("SAME", 1000.0, 2000.0, 90.0);
    storeFixedPoint("NOXY", HUGE_VAL, 2100.0, 90.0);
    storeFixedPoint("B1", 1000.0, 2100.0, 99.0);
    toBacksightEntry();
    // The station's own position: the box, and the entry stays with the id.
    find("SAME");
    EXPECT_EQ(boxes.shown, std::vector<int>{SorStaOriSameCoordsMsgBoxC::kDialogId});
    ASSERT_EQ(topId(), SorBsPtIdEntryDlgC::kDialogId);
    EXPECT_EQ(static_cast<SorBsPtIdEntryDlgC*>(top())->getPointId(), UIStringC("SAME"));
    boxes.shown.clear();
    find("NOXY");
    EXPECT_FALSE(boxes.shown.empty());
    EXPECT_EQ(topId(), SorBsPtIdEntryDlgC::kDialogId);
    boxes.shown.clear();
    find("B1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(topId(), SorMeasureDlgC::kDialogId);
    EXPECT_EQ(program->getState(), SetOrientationApplC::kMeasure);
    ASSERT_NE(program->getOrientation().getCurrentPoint(), nullptr);
    EXPECT_STREQ(program->getOrientation().getCurrentPoint()->pointId, "B1");
    EXPECT_EQ(program->getOrientation().applicationId, kSurveyProgram);
}

TEST_F(SetOrientationProgram, ManualAndDirectionStepsAndBack)
{
    ASSERT_TRUE(pressSoftKey(SorSelectDlgC::kSoftkeys, SorSelectDlgC::kDirectionKey));
    EXPECT_EQ(topId(), SorJp2DlgC::kDialogId);
    ASSERT_TRUE(pressSoftKey(SorJp2DlgC::kSoftkeys, SorJp2DlgC::kBackKey));
    toBacksightEntry();
    ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, SorBsPtIdEntryDlgC::kManualKey));
    EXPECT_EQ(topId(), SorManualDlgC::kDialogId);
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kBackKey));
    EXPECT_EQ(topId(), SorBsPtIdEntryDlgC::kDialogId);
    // Setting the manual orientation: the confirmation, then the program returns.
    ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, SorBsPtIdEntryDlgC::kManualKey));
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kSetKey));
    ASSERT_EQ(topId(), SorConfirmMsgBoxC::kDialogId);
    expectPicture("SetOrientationConfirm.frame.txt");
    closeBoxByItsTimer();
    EXPECT_TRUE(programLeft());
}

TEST_F(SetOrientationProgram, EscapeFromEveryStepEndsAtTheCaller)
{
    storeFixedPoint("B1", 1000.0, 2100.0, 99.0);
    for (const std::int16_t state : {SetOrientationApplC::kSelect, SetOrientationApplC::kDirection,
                                     SetOrientationApplC::kBacksight, SetOrientationApplC::kManual,
                                     SetOrientationApplC::kMeasure, SetOrientationApplC::kResults,
                                     SetOrientationApplC::kResiduals, SetOrientationApplC::kConfirmation}) {
        SCOPED_TRACE(state);
        if (program == nullptr) {
            program = start(new SetOrientationApplC(kSurveyProgram));
        }
        program->gotoState(state);
        ASSERT_EQ(program->getState(), state);
        ASSERT_EQ(top(), program->getCurrentDialog());
        // Every leave question answered yes; a dialog's own ESC goes back a step first.
        for (int escapes = 0; escapes < 4 && !programLeft(); ++escapes) {
            boxes.answers = {1, 1};
            press(kEsc);
        }
        EXPECT_TRUE(programLeft());
        program = nullptr;
    }
}

} // namespace
