// The hidden point over the scripted instrument: both prisms measured, the
// tip recorded as a target of the job with the caller's application id, a
// spacing out of tolerance, prisms too close, and what ESC does on each step.
#include <gtest/gtest.h>

#include "MeasureTestSupport.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/measure/HipDialogs.h"
#include "programs/measure/MeasureDialogSupport.h"

namespace {

using namespace measuretest;

// The fixture leaves the program unstarted, since the tests first pick the caller and some change
// the EDM state or the properties that the dialogs read. From then on a test feeds two prisms in
// and reads the outcome from the dialog on top, the boxes counted and the records in the job.
class HiddenPointProgram : public MeasureTest {
protected:
    // Once the program has ended, the tests compare this pointer with topApplication() and no
    // longer follow it.
    HiddenPointApplC* program = nullptr;
    void SetUp() override
    {
        MeasureTest::SetUp();
        // Rod 3 m, spacing 1 m, tolerance 10 mm.
        fake.sysTexts[76] = "030000100000010";
        fake.sysTexts[11] = "1";
    }
    // The prisms' measurements, by the program number they were recorded with; the first
    // record of the station also stores its orientation's backsight, which is not counted.
    std::size_t measurements(int programNumber = HiddenPointApplC::kProgramId)
    {
        std::size_t count = 0;
        for (const FSMeasurementC& m : recordsInJob<FSMeasurementC>()) {
            count += m.getApplicationId() == programNumber ? 1 : 0;
        }
        // The guard keeps an empty job at 0: the count is unsigned, and 0 - 1 would wrap to a huge
        // number. Two prisms after the backsight make three records and give 2.
        return count > 0 ? count - 1 : 0;
    }
    void startProgram(std::uint8_t caller)
    {
        // The caller is handed over in a static member, so it must be set before the start. The
        // tests check that the program puts its own number back, so that one caller's number does
        // not pass on to the next start.
        HiddenPointApplC::callerNumber = caller;
        program = start(new HiddenPointApplC());
        ASSERT_EQ(topId(), HipMeasDlgC::kFirstDialogId);
    }
    // A prism at the coordinates, measured with ALL.
    void measurePrism(double east, double north, double height)
    {
        // The prism's place goes in under 81, 82 and 83. The values under 31 and 32 stay 10.0
        // wherever the prism lies, so the spacing between two prisms shows in the coordinates
        // alone.
        fake.measured = {{31, 10.0}, {32, 10.0}, {33, height}, {81, east}, {82, north}, {83, height}};
        press(kAllKey);
    }
};

TEST_F(HiddenPointProgram, BothPrismsGiveTheTipRecordedAsATarget)
{
    startProgram(0);
    EXPECT_EQ(fake.sysValues[87], 0.0) << "measured without target height";
    measurePrism(5.0, 10.0, 2.0);
    ASSERT_EQ(topId(), HipMeasDlgC::kSecondDialogId);
    expectPicture("hidden_point_second_prism.txt");
    measurePrism(5.0, 10.0, 1.0);
    ASSERT_EQ(topId(), HipResultDlgC::kDialogId);
    expectPicture("hidden_point_result.txt");
    EXPECT_EQ(measurements(), 2u);
    // The tip lies on the line from the first prism through the second, at the rod's 3 m from the
    // first one: 2.0 - 3.0 = -1.0. Counted from the second prism it would be -2.0.
    EXPECT_NEAR(program->getData().getHiddenPoint().height, -1.0, 1e-9);

    ASSERT_TRUE(pressSoftKey(HipResultDlgC::kSoftkeys, HipResultDlgC::kRecordAndNextKey));
    EXPECT_EQ(boxes.count(HipRecResultC::kDialogId), 1);
    ASSERT_EQ(topId(), HipMeasDlgC::kFirstDialogId) << "the next hidden point";
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), HiddenPointApplC::kProgramId);
    EXPECT_NEAR(targets[0].getEast(), 5.0, 1e-9);
    EXPECT_NEAR(targets[0].getNorth(), 10.0, 1e-9);
    EXPECT_NEAR(targets[0].getHeight(), -1.0, 1e-9);

    // ESC in the first prism's dialog ends without asking; the target height comes back.
    press(kEsc);
    EXPECT_EQ(boxes.count(SureToTerminateDlgC::kDialogId), 0);
    EXPECT_NE(topApplication(), program);
    // The program held 0.0 here while it ran, so 1.6 shows that the value from before the start
    // was kept and written back.
    EXPECT_EQ(fake.sysValues[87], 1.6);
    EXPECT_EQ(HiddenPointApplC::callerNumber, HiddenPointApplC::kProgramId);
}

TEST_F(HiddenPointProgram, FromTheOffsetProgramTheTargetCarriesItsId)
{
    startProgram(HiddenPointApplC::kOffsetCaller);
    measurePrism(0.0, 0.0, 2.0);
    measurePrism(0.0, 0.0, 1.0);
    ASSERT_EQ(topId(), HipResultDlgC::kDialogId);
    ASSERT_TRUE(pressSoftKey(HipResultDlgC::kSoftkeys, HipResultDlgC::kRecordAndEndKey));
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), HiddenPointApplC::kOffsetProgramId);
    // Two numbers are in play with this caller: the prisms' measurements are filed under
    // kOffsetCaller, the target under kOffsetProgramId. With the helper's default number this
    // count would miss them.
    EXPECT_EQ(measurements(HiddenPointApplC::kOffsetCaller), 2u);
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(HiddenPointApplC::callerNumber, HiddenPointApplC::kProgramId);
}

TEST_F(HiddenPointProgram, RecordsToTheInterfaceStoreNoTargetButGoOn)
{
    startProgram(0);
    measurePrism(0.0, 0.0, 2.0);
    measurePrism(0.0, 0.0, 1.0);
    ASSERT_EQ(topId(), HipResultDlgC::kDialogId);
    // Switched after both prisms are measured, so that the change affects the recording of the tip
    // and not the measurements before it.
    fake.statuses[76] = 1;
    ASSERT_TRUE(pressSoftKey(HipResultDlgC::kSoftkeys, HipResultDlgC::kRecordAndNextKey));
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);
    EXPECT_EQ(boxes.count(HipRecResultC::kDialogId), 0);
    EXPECT_TRUE(recordsInJob<FSHipTarget>().empty());
    // The tip that was not stored does not hold the program up: it goes on to the next first prism
    // just as after a stored one.
    EXPECT_EQ(topId(), HipMeasDlgC::kFirstDialogId);
}

TEST_F(HiddenPointProgram, SpacingOutOfToleranceOrTooShortAndEscAsks)
{
    startProgram(0);
    measurePrism(0.0, 0.0, 2.0);
    // Within 3 cm of the first prism: refused, the dialog stays.
    measurePrism(0.0, 0.0, 1.975);
    EXPECT_EQ(boxes.count(HipSamePointDlgC::kDialogId), 1);
    EXPECT_EQ(topId(), HipMeasDlgC::kSecondDialogId);
    // The second prism, 25 mm from the first, left no record, so a refused measurement does not
    // have to be removed from the job.
    EXPECT_EQ(measurements(), 1u);

    // 10.49 mm off is the limit itself: out of tolerance.
    measurePrism(0.0, 0.0, 2.0 - 1.01049);
    ASSERT_EQ(topId(), HipOutOfToleranceDlgC::kDialogId);
    expectPicture("hidden_point_tolerance.txt");
    // The deviation is the rod's spacing less the measured one: 1.0 - 1.01049 = -0.01049. Prisms
    // found too far apart therefore give a negative value.
    EXPECT_NEAR(program->getData().getDeviation(), -0.01049, 1e-9);

    // An answer of 0 stands for no and 1 for yes in the scripted boxes. From this step ESC asks,
    // whereas in the first prism's dialog it ends at once.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(SureToTerminateDlgC::kDialogId), 1);
    EXPECT_EQ(topId(), HipOutOfToleranceDlgC::kDialogId) << "answered no: the step stays";

    ASSERT_TRUE(pressSoftKey(HipOutOfToleranceDlgC::kSoftkeys, HipOutOfToleranceDlgC::kAgainKey));
    ASSERT_EQ(topId(), HipMeasDlgC::kFirstDialogId);
    // Measuring again drops the result as well as the dialog, so the rejected pair cannot be
    // recorded later as a tip.
    EXPECT_FALSE(program->getData().isComputed());
}

TEST_F(HiddenPointProgram, RodSettingsAreStoredOrLeftWithEsc)
{
    startProgram(0);
    // The pointer is kept because the id would not tell this dialog from a new one of the same
    // kind. The rod dialog has to open above it and uncover it again.
    DialogAdgC* first = top();
    ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
    ASSERT_EQ(topId(), HipSetRodDlgC::kDialogId);
    expectPicture("hidden_point_rod.txt");
    auto* rod = dynamic_cast<HipSetRodDlgC*>(top());
    // The first five digits of the stored text are millimetres: 03000 becomes 3.0 m.
    EXPECT_DOUBLE_EQ(rod->getRod().tipDistance, 3.0);
    press(kEsc);
    EXPECT_EQ(top(), first) << "the same first-prism dialog";
    EXPECT_EQ(fake.sysTexts[76], "030000100000010");

    ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
    ASSERT_TRUE(pressSoftKey(HipSetRodDlgC::kSoftkeys, HipSetRodDlgC::kOkKey));
    EXPECT_EQ(top(), first);
    // OK formats the values read back into the same fifteen digits, leading zeros included, so
    // opening and confirming the dialog changes nothing.
    EXPECT_EQ(fake.sysTexts[76], "030000100000010");
}

TEST_F(HiddenPointProgram, RodDialogChoosesTheEdmModeAndReflectorAndStoresThem)
{
    // Reflectorless EDM fitted; the instrument measures fine on the round prism.
    fake.properties.insert(17);
    fake.statuses[110] = 0;
    fake.statuses[161] = 1;
    fake.statuses[130] = 1;
    startProgram(0);
    ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
    auto* rod = dynamic_cast<HipSetRodDlgC*>(top());
    ASSERT_NE(rod, nullptr);
    // The text ids run along the list, not with the mode numbers: the instrument's mode 1 shows
    // text 75, and mode 9 below shows text 79.
    EXPECT_EQ(rod->getModeList().getSelectedTextId(), 75);
    EXPECT_EQ(rod->getReflectorList().getSelectedTextId(), 4);
    EXPECT_EQ(rod->getReflectorList().getItemCount(), 7);
    EXPECT_NEAR(rod->getPrismConstantMm(), -30.0, 1e-9) << "the instrument's constant of the round prism";

    // Along the modes to reflectorless tracking: the prism becomes no reflector.
    for (int i = 0; i < 4; ++i) {
        press(22);
    }
    // Four steps down the list from text 75, by way of 76, 77 and 78.
    EXPECT_EQ(rod->getModeList().getSelectedTextId(), 79);
    EXPECT_EQ(rod->getEdm().edmMode, 9);
    // The reflector list is rebuilt for the kind of mode: seven entries shrink to three, and the
    // round prism chosen before gives way to type 5 without a key of its own.
    EXPECT_EQ(rod->getReflectorList().getItemCount(), 3);
    EXPECT_EQ(rod->getReflectorList().getSelectedTextId(), 9);
    EXPECT_EQ(rod->getEdm().reflectorType, 5);
    EXPECT_EQ(fake.statuses[161], 1) << "the instrument keeps its own mode";
    EXPECT_EQ(fake.statuses[130], 1);
    ASSERT_TRUE(pressSoftKey(HipSetRodDlgC::kSoftkeys, HipSetRodDlgC::kOkKey));
    // The text holds two digits for the mode, 09, two for the reflector type, 05, and six
    // characters with a sign. The choice goes here and not into the instrument's statuses.
    EXPECT_EQ(fake.sysTexts[77], "0905-00300");

    // Opened again, the stored settings are shown.
    ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
    // Fetched anew after each opening, as the earlier pointer belongs to a dialog that has been
    // closed.
    rod = dynamic_cast<HipSetRodDlgC*>(top());
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->getModeList().getSelectedTextId(), 79);

    // Without reflectorless EDM a stored reflectorless mode is shown and stored as mode 0.
    press(kEsc);
    // Taken away between two openings, while the stored text still names mode 9: the dialog must
    // check the mode against the instrument when it opens.
    fake.properties.erase(17);
    ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
    rod = dynamic_cast<HipSetRodDlgC*>(top());
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->getModeList().getSelectedTextId(), 74);
    ASSERT_TRUE(pressSoftKey(HipSetRodDlgC::kSoftkeys, HipSetRodDlgC::kOkKey));
    // Showing mode 0 is not enough, OK has to replace the stored 09 too. The rest of the text is
    // left open here.
    EXPECT_EQ(fake.sysTexts[77].substr(0, 2), "00");
}

} // namespace

namespace {

TEST_F(HiddenPointProgram, StoppedAndStartedAHundredTimesKeepsTheSecondPrism)
{
    startProgram(0);
    measurePrism(0.0, 0.0, 2.0);
    // Each round must uncover this very object. A dialog built again with the same id would have
    // lost the state of the first prism's successor step.
    DialogAdgC* second = top();
    ASSERT_EQ(topId(), HipMeasDlgC::kSecondDialogId);
    for (int round = 0; round < 100; ++round) {
        if (round % 2 == 0) {
            // The second prism's settings key calls the EDM settings.
            ASSERT_TRUE(pressShownSoftKey(HipMeasDlgC::kSoftkeys, HipMeasDlgC::kSettingsKey));
        } else {
            // A program called from the FNC menu over the prism.
            press(measure_keys::kFnc);
            ASSERT_EQ(topId(), FncDlgC::kDialogId);
            // The called program lies over the FNC menu, yet the single ESC below has to lead back
            // to the prism's dialog, so the menu must not remain in between.
            ASSERT_EQ(root().callApplication(new EdmSetupApplC()), Orv12C::kDone);
        }
        ASSERT_NE(topApplication(), program) << round;
        boxes.answers = {1};
        press(kEsc);
        ASSERT_EQ(topApplication(), program) << round;
        ASSERT_EQ(top(), second) << round;
    }
    EXPECT_EQ(HiddenPointApplC::callerNumber, HiddenPointApplC::kProgramId);
}

TEST(HipRodTexts, OnlyWholeTextsCount)
{
    // Fifteen digits and nothing else: the others are one short, one too long, end in a letter,
    // carry a sign or are empty.
    const std::pair<const char*, bool> rods[] = {{"030000100000010", true},  {"03000010000001", false},
                                                 {"0300001000000100", false}, {"03000010000001x", false},
                                                 {"-30000100000010", false},  {"", false}};
    for (const auto& [text, whole] : rods) {
        EXPECT_EQ(isWholeHipRodText(text), whole) << text;
    }
    // Ten characters, where a minus may stand in the fifth place alone: 0905-00300 passes,
    // 09-5000300 does not. A trailing space makes eleven and is refused as well.
    const std::pair<const char*, bool> edms[] = {{"0905-00300", true}, {"0101000000", true}, {"0905-0030", false},
                                                 {"09-5000300", false}, {"0905000300 ", false}, {"-905000300", false}};
    for (const auto& [text, whole] : edms) {
        EXPECT_EQ(isWholeHipEdmText(text), whole) << text;
    }
}

} // namespace
