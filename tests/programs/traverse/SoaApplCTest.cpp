// The sets-of-angles program driven by keys: the steps from the begin panel
// through the sub menu, limits, station and targets; two cycles measured in
// both faces with a cycle out of tolerance measured again, the records read
// back; and the export of each kind to a file and over the serial channel.
#include "programs/traverse/SoaApplC.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "TraverseProgramsTestSupport.h"
#include "appsvc/RecordSavers.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/setup/InitDlgC.h"
#include "programs/traverse/ExportChannelC.h"
#include "programs/traverse/ProgramAngles.h"
#include "programs/traverse/SoaExportDlgC.h"
#include "programs/traverse/SoaMeasureDlgC.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaSetLimitDlgC.h"
#include "programs/traverse/SoaSetStationDlgC.h"
#include "programs/traverse/SoaSetTargetDlgC.h"
#include "programs/traverse/SoaSubMenuDlgC.h"

namespace {

using namespace traversetest;
using programAngle::kArcSecond;
using programAngle::kPi;

// Storage that every recordsOf call in this file reads back from, so the records checked are those
// the program itself stored.
constexpr int kProgramData = FSStorageManagerC::kProgramData;

// Fixture that drives the program from its begin panel. The helpers build on each other:
// startProgram must come before setUp, which needs the sub menu on top, and measureCycle needs the
// measuring dialog open on the targets P1 and P3 that setUp entered.
class SoaProgram : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The model is one shared instance, so station, targets and cycle state of an earlier test
        // would carry over without this. reset() keeps the limits, and setUp stores them again
        // through their dialog.
        SoaModelC::instance().reset();
    }

    // Checks with EXPECT because gtest's fatal assertions need a function returning void. A wrong
    // dialog is therefore reported, but the test goes on with the keys that follow.
    SoaApplC* startProgram()
    {
        SoaApplC* program = call(new SoaApplC());
        EXPECT_EQ(topId(), SoaApplC::kBeginPanelId);
        pressSoftKey(InitDlgC::kStartKeyId);
        EXPECT_EQ(topId(), SoaSubMenuDlgC::kDialogId);
        return program;
    }

    // Limits stored, station S with two targets P1 and P3 and the cycles, no closing pointing.
    void setUp(int cycles)
    {
        // A failed ASSERT in this helper ends only the helper, not the calling test, so the first
        // failure reported is the one to look at.
        press(digitKey(1));
        ASSERT_EQ(topId(), SoaSetLimitDlgC::kDialogId);
        pressSoftKey(SoaSetLimitDlgC::kStoreKey);
        ASSERT_EQ(topId(), SoaSubMenuDlgC::kDialogId);
        press(digitKey(2));
        ASSERT_EQ(topId(), SoaSetStationDlgC::kDialogId);
        // The values are traceable later: 1.55 comes back as value 2 of each result and P3's 1.7
        // as value 1. Two targets give closing mode 1, so no closing pointing on P1 is expected in
        // measureCycle.
        dialogAs<SoaSetStationDlgC>()->setEntry(UIStringC("S"), 1.55, 2.0, cycles);
        pressSoftKey(SoaSetStationDlgC::kStoreKey);
        ASSERT_EQ(topId(), SoaSetTargetDlgC::kDialogId);
        dialogAs<SoaSetTargetDlgC>()->setEntry(UIStringC("P1"), 1.3);
        pressSoftKey(SoaSetTargetDlgC::kNextKey);
        // The number moves to 2 only if P1 was accepted; a refused entry would leave the dialog on
        // target 1 and P3 would land in the wrong place.
        ASSERT_EQ(dialogAs<SoaSetTargetDlgC>()->getNumber(), 2);
        dialogAs<SoaSetTargetDlgC>()->setEntry(UIStringC("P3"), 1.7);
        pressSoftKey(SoaSetTargetDlgC::kFinishKey);
        ASSERT_EQ(topId(), SoaSubMenuDlgC::kDialogId);
    }

    // One pointing: two readings with the record key, in the face the telescope is in.
    void point(double hz, double zenith, double distance, int face)
    {
        // Angles, face and status have to be in the fake instrument before the event is passed on,
        // as the dialog reacts to the event with what the instrument then reports.
        fake.point(hz, zenith, face);
        fake.statuses[160] = 1;
        pass(MeasurementEvtC());
        for (int reading = 0; reading < 2; ++reading) {
            // Both readings are identical, so the differences between readings are zero and only
            // face or cycle tests can fail. The dialog is looked up for each reading because a
            // record key can close it: the last one of the last cycle ends on the sub menu.
            dialogAs<SoaMeasureDlgC>()->setMeasured(hz, zenith, distance);
            pressSoftKey(SoaMeasureDlgC::kRecordKey);
        }
    }

    // A whole cycle over P1 and P3: face I forwards, face II backwards, with a collimation of 5 seconds.
    void measureCycle(double p3Direction)
    {
        const double c = 5.0 * kArcSecond;
        point(0.5 + c, 1.50, 40.0, 0);
        point(0.5 + p3Direction + c, 1.60, 60.0, 0);
        // Face II starts with the target that ended face I. The program expects P3 before P1 here,
        // so swapping these two calls would assign the readings to the wrong targets.
        point(0.5 + p3Direction + kPi - c, 2.0 * kPi - 1.60, 60.0, 1);
        point(0.5 + kPi - c, 2.0 * kPi - 1.50, 40.0, 1);
    }
};

TEST_F(SoaProgram, StepsFollowTheSubMenuAndEscGoesBackOneStep)
{
    startProgram();
    expectPicture("SoaSubMenu.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), SoaApplC::kBeginPanelId);
    pressSoftKey(InitDlgC::kStartKeyId);
    setUp(1);
    std::vector<FSSoaStnInfoC> stations = recordsOf<FSSoaStnInfoC>(kProgramData);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_STREQ(stations[0].getStationId(), "S");
    EXPECT_EQ(stations[0].getCount1(), 2);
    EXPECT_EQ(stations[0].getCount3(), 1) << "two targets: no closing pointing";
    EXPECT_EQ(stations[0].getValue2(), 1234567.0);
    std::vector<FSSoaTgInfoC> targets = recordsOf<FSSoaTgInfoC>(kProgramData);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_STREQ(targets[1].getText2(), "P3");
    EXPECT_EQ(targets[1].getNumber(), 2);

    // The targets' ESC goes back to the station, the station's to the sub menu.
    press(digitKey(2));
    // This key opens the targets of the station already stored, without storing it again. With no
    // station stored it shows box 31690 instead, as the test of refused entries checks.
    pressSoftKey(SoaSetStationDlgC::kTargetsKey);
    ASSERT_EQ(topId(), SoaSetTargetDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(topId(), SoaSetStationDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(topId(), SoaSubMenuDlgC::kDialogId);
    press(digitKey(4));
    EXPECT_EQ(boxes.shown.back(), 31322);
    EXPECT_EQ(topId(), SoaExportDlgC::kDialogId);
    // The first ESC closes the export dialog and returns to the sub menu, the second leaves the
    // sub menu for the begin panel.
    press(kEsc);
    press(kEsc);
    EXPECT_EQ(topId(), SoaApplC::kBeginPanelId);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC on the begin panel leaves the program";
}

TEST_F(SoaProgram, LimitsAreStoredAsOneCodeRecordAndReadBackByPlace)
{
    startProgram();
    press(digitKey(1));
    expectPicture("SoaLimits.frame.txt");
    auto* limits = dialogAs<SoaSetLimitDlgC>();
    // Dialog field numbers are not attribute places: field 1 ends up in attribute 3. Field 8 is
    // entered in millimetres and stored in metres, in the record's description, so 7.0 becomes
    // 0.0070000000.
    limits->setFieldValue(1, 12.0);
    limits->setFieldValue(8, 7.0);
    pressSoftKey(SoaSetLimitDlgC::kStoreKey);
    // The second store goes through the reopened dialog with nothing changed. It has to replace
    // the record, not add one, and must carry over the two values set before.
    press(digitKey(1));
    pressSoftKey(SoaSetLimitDlgC::kStoreKey);

    std::vector<FSCodelistC> codes;
    FSCodelistIteratorC cursor;
    ASSERT_TRUE(cursor.firstWithCode("SOA"));
    ASSERT_EQ(cursor.getNumOfEntries(), 1) << "storing twice leaves one record";
    FSCodelistC code;
    ASSERT_TRUE(code.load(cursor.getKey()));
    EXPECT_STREQ(code.getAttributeName(3), "MisClOfRndTol");
    EXPECT_STREQ(code.getAttributeValue(3), "12.0000000000");
    EXPECT_STREQ(code.getAttributeValue(7), "0.0020000000");
    EXPECT_STREQ(code.getDescription(), "0.0070000000");
    EXPECT_EQ(code.getAttributeType(0), 2);
    const SoaLimitsT& held = SoaModelC::instance().getLimits();
    // Storing updates the model as well as the record, so the measuring tests work with the new
    // limits without reading the record back.
    EXPECT_EQ(held.values[SoaLimitsT::kMisClOfRndTol], 12.0);
    EXPECT_DOUBLE_EQ(held.values[SoaLimitsT::kSdDiffTolForCycles], 0.007);
    EXPECT_STREQ(held.names[SoaLimitsT::kSdDiffTolForCycles], "SdDiffTolforCycl");

    press(digitKey(1));
    // An exact comparison: the way from millimetres to metres and back must return 7.0 itself, not
    // a value close to it.
    EXPECT_EQ(dialogAs<SoaSetLimitDlgC>()->getFieldValue(8), 7.0) << "reopened in millimetres";
}

TEST_F(SoaProgram, RecordOfLimitsTakesDefaultsForValuesOutOfRange)
{
    FSCodelistC record;
    // Starting from a complete record of defaults means that only the places overwritten below can
    // cause a difference.
    writeSoaLimits(defaultSoaLimits(), record);
    // Each place is judged by itself. 75 is out of range and gives 3.0, the text x is no number
    // and gives 13.0, 0.5 gives 0.002 and the empty description 0.005, while 12.5 between them is
    // accepted and kept.
    record.setAttributeValue(0, "75");
    record.setAttributeValue(1, "x");
    record.setAttributeValue(2, "12.5");
    record.setAttributeValue(7, "0.5");
    record.setDescription("");
    const SoaLimitsT limits = readSoaLimits(record);
    EXPECT_EQ(limits.values[SoaLimitsT::kHzDiff], 3.0);
    EXPECT_EQ(limits.values[SoaLimitsT::kHz2CDiff], 13.0);
    EXPECT_EQ(limits.values[SoaLimitsT::kHzDiffForCycles], 12.5);
    EXPECT_EQ(limits.values[SoaLimitsT::kSdDiffTol], 0.002);
    EXPECT_EQ(limits.values[SoaLimitsT::kSdDiffTolForCycles], 0.005);
}

TEST_F(SoaProgram, StationAndTargetEntriesAreRefusedWithTheirBoxes)
{
    startProgram();
    press(digitKey(2));
    auto* station = dialogAs<SoaSetStationDlgC>();
    station->setEntry(UIStringC("S"), 1.5, 9.0, 11.0);
    // The confirm handlers are called directly, targets before sets, so the boxes come in that
    // order: 31705 for 9 targets, 31706 for 11 sets. Each refusal empties its own field, which
    // then reads HUGE_VAL.
    station->onTargetsConfirmed();
    station->onSetsConfirmed();
    EXPECT_EQ(boxes.shown, (std::vector<int>{31705, 31706}));
    EXPECT_EQ(station->getTargets(), HUGE_VAL);
    EXPECT_EQ(station->getSets(), HUGE_VAL);
    station->setEntry(UIStringC("S"), 1.5, 3.0, 2.0);
    station->onTargetsConfirmed();
    EXPECT_EQ(station->getClosingMode(), 0) << "three targets close each half-set";
    // A value of 0.0 is refused when storing, and no station record may be left behind. That is
    // why the targets key below still finds no station, although the dialog's fields are filled.
    station->setEntry(UIStringC("S"), 0.0, 3.0, 2.0);
    pressSoftKey(SoaSetStationDlgC::kStoreKey);
    EXPECT_EQ(boxes.shown.back(), 31703);
    EXPECT_TRUE(recordsOf<FSSoaStnInfoC>(kProgramData).empty());
    pressSoftKey(SoaSetStationDlgC::kTargetsKey);
    EXPECT_EQ(boxes.shown.back(), 31690) << "no station yet";

    station->setEntry(UIStringC("S"), 1.5, 2.0, 1.0);
    pressSoftKey(SoaSetStationDlgC::kStoreKey);
    ASSERT_EQ(topId(), SoaSetTargetDlgC::kDialogId);
    auto* targets = dialogAs<SoaSetTargetDlgC>();
    targets->setEntry(UIStringC("S"), 1.0);
    pressSoftKey(SoaSetTargetDlgC::kNextKey);
    EXPECT_EQ(boxes.shown.back(), 31704) << "a target may not be the station";
    targets->setEntry(UIStringC("P1"), 1.0);
    // Finishing with one of two targets writes nothing, not even the valid P1. The dialog stays on
    // target 1, so the next key can take P1 and move on to target 2, where the same name is
    // refused as a duplicate.
    pressSoftKey(SoaSetTargetDlgC::kFinishKey);
    EXPECT_EQ(boxes.shown.back(), 31691) << "target 2 is missing";
    EXPECT_TRUE(recordsOf<FSSoaTgInfoC>(kProgramData).empty());
    pressSoftKey(SoaSetTargetDlgC::kNextKey);
    targets->setEntry(UIStringC("P1"), 1.0);
    pressSoftKey(SoaSetTargetDlgC::kFinishKey);
    EXPECT_EQ(boxes.shown.back(), 31704) << "P1 is target 1 already";

    // Storing the station again deletes its records after two confirmations.
    press(kEsc);
    // The answers are used in the order of the boxes: the first confirmation is accepted, the
    // second declined. Only two accepted confirmations replace the station, as the second pass
    // with 1.6 shows.
    boxes.answers = {1, 0};
    station = dialogAs<SoaSetStationDlgC>();
    station->setEntry(UIStringC("S"), 1.5, 2.0, 1.0);
    pressSoftKey(SoaSetStationDlgC::kStoreKey);
    EXPECT_EQ(recordsOf<FSSoaStnInfoC>(kProgramData).size(), 1u) << "the second answer kept the data";
    // Declining also clears the entry, so the whole station has to be entered again before the
    // next store.
    EXPECT_TRUE(station->getStationId().isEmpty());
    boxes.answers = {1, 1};
    station->setEntry(UIStringC("S"), 1.6, 2.0, 1.0);
    pressSoftKey(SoaSetStationDlgC::kStoreKey);
    const auto stations = recordsOf<FSSoaStnInfoC>(kProgramData);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].getValue1(), 1.6);
}

TEST_F(SoaProgram, MeasuresTwoCyclesRepeatsTheOneOutOfToleranceAndStoresTheMeans)
{
    startProgram();
    setUp(2);
    press(digitKey(3));
    ASSERT_EQ(topId(), SoaMeasureDlgC::kDialogId);
    fake.point(0.5, 1.5, 0);
    pass(MeasurementEvtC());
    expectPicture("SoaMeasuring.frame.txt");

    const double p3 = 1.2;
    boxes.shown.clear();
    measureCycle(p3);
    // Face II asked for after target 2, the set check after face II, face I for the next cycle.
    EXPECT_EQ(boxes.shown, (std::vector<int>{31660, 31661, 31660}));
    // Two targets in two faces make four pointings: one record each, although two readings are
    // taken per pointing. The cycle results hold one record per target, with both faces combined.
    EXPECT_EQ(recordsOf<FSSoaMeasC>(kProgramData).size(), 4u);
    ASSERT_EQ(recordsOf<FSSoaResultForCycleC>(kProgramData).size(), 2u);

    // The second cycle's P3 lies 30 seconds off: the cycles fail the horizontal
    // test, both equally far from their mean, and cycle 1 is measured again.
    boxes.answers = {1, 1, 1, 1};
    boxes.shown.clear();
    // The reduced directions of P3 are now 1.2 and 1.2 plus 30 seconds, with the mean at plus 15
    // seconds. Both cycles are 15 seconds away, and the tie goes to the lower number, cycle 1.
    measureCycle(p3 + 30.0 * kArcSecond);
    EXPECT_EQ(boxes.shown, (std::vector<int>{31660, 31661, 31668, 31675, 31660}));
    auto* measuring = dialogAs<SoaMeasureDlgC>();
    ASSERT_NE(measuring, nullptr);
    EXPECT_TRUE(measuring->isRepeatMode());
    // The repeat list is indexed from 0 but holds cycle numbers counted from 1. The current cycle
    // goes back from 2 to 1.
    ASSERT_EQ(measuring->getRepeatCount(), 1);
    EXPECT_EQ(measuring->getRepeatCycle(0), 1);
    EXPECT_EQ(measuring->getCycle(), 1.0);

    boxes.answers.clear();
    boxes.shown.clear();
    // The repeated cycle 1 reads plus 28 seconds against plus 30 in cycle 2. They differ by 2
    // seconds, which passes, and no cycle is left to measure, so box 31659 comes in place of the
    // call for the next cycle.
    measureCycle(p3 + 28.0 * kArcSecond);
    EXPECT_EQ(boxes.shown, (std::vector<int>{31660, 31661, 31659}));
    EXPECT_EQ(topId(), SoaSubMenuDlgC::kDialogId) << "all cycles done";
    // Cycle results are only intermediate: once the means are stored they are gone, while the
    // pointings stay.
    EXPECT_TRUE(recordsOf<FSSoaResultForCycleC>(kProgramData).empty());
    const auto results = recordsOf<FSSoaResultC>(kProgramData);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_STREQ(results[0].getText2(), "S");
    EXPECT_STREQ(results[1].getText1(), "P3");
    EXPECT_EQ(results[0].getValue3(), 0.0);
    // The mean of 28 and 30 seconds is 29. Had the first measurement of cycle 1 still counted in
    // place of the repeated one, the mean would be 15 seconds.
    EXPECT_NEAR(results[1].getValue3(), p3 + 29.0 * kArcSecond, 1e-12);
    // The result holds the vertical angle from the horizon, not the zenith angle: pi/2 less 1.60
    // is about -0.029, just below the horizon.
    EXPECT_NEAR(results[1].getValue4(), kPi / 2.0 - 1.60, 1e-12);
    EXPECT_NEAR(results[1].getValue5(), 60.0, 1e-12);
    EXPECT_EQ(results[1].getValue2(), 1.55);
    EXPECT_EQ(results[1].getValue1(), 1.7);
    // Every pointing of both cycles, the repeated ones again and those set pending by the test.
    const auto pointings = recordsOf<FSSoaMeasC>(kProgramData);
    EXPECT_GE(pointings.size(), 8u);
    EXPECT_EQ(pointings.front().getNumber3(), 0);
}

// Fixture that saves known records directly and enters the export step without going through the
// sub menu, so the export tests depend on neither entry nor measuring. There are deliberately no
// target records, which gives the case of a kind with nothing to export.
class SoaExport : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        const auto stick = platform::FileSystem::toHostPath(L"\\USB");
        ASSERT_TRUE(stick);
        std::filesystem::create_directories(*stick);
        stickFolder = *stick;
        FSRecordKeyT key;
        for (const char* station : {"S1", "S2", "S3"}) {
            // Three stations show the order and separation of the lines. 1.5555 has one decimal
            // more than the export writes and appears as 1.556.
            saveSoaStationInfoRecord(key, UIStringC("JOB1"), UIStringC(station), 1.5555, 2, 3, 1, 1234567.0);
        }
        // Pairs of horizontal readings, zenith readings and distances. One arc second between the
        // first two shows in the last packed digit, 57.1745 against 57.1746; 1.5 radians are 85
        // degrees 56 minutes 37 seconds, written 85.5637.
        const double values[6] = {1.0, 1.0 + kArcSecond, 1.5, 1.5, 50.0, 50.0001};
        saveSoaMeasRecord(key, UIStringC("JOB1"), UIStringC("S1"), UIStringC("P1"), 1, 0, 0, values);
        // Minus half a degree is packed as -0.30000, and 0.01 radians, 34 minutes 22.6 seconds, as
        // 0.34226. The three HUGE_VAL places do not appear in the exported line, where 1.556
        // follows the distance directly.
        const double means[8] = {-0.5 * kPi / 180.0, 0.01, 50.00005, HUGE_VAL, HUGE_VAL, HUGE_VAL, 1.5555, 1.7};
        saveSoaResultRecord(key, UIStringC("JOB1"), UIStringC("S1"), UIStringC("P1"), means);
        program = call(new SoaApplC());
        program->enterStep(SoaApplC::kExport);
        ASSERT_EQ(topId(), SoaExportDlgC::kDialogId);
    }

    // Reads in binary mode so that the carriage returns stay visible to the comparison on every
    // platform. A file that cannot be opened also comes back as an empty string.
    std::string stickFile(const char* name)
    {
        std::ifstream in(stickFolder / "Soa" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path stickFolder;
    SoaApplC* program = nullptr;
};

TEST_F(SoaExport, EachKindGoesToItsFileLineByLine)
{
    expectPicture("SoaExport.frame.txt");
    auto* dialog = dialogAs<SoaExportDlgC>();
    // The second argument chooses the way out: true for the file, false for the serial channel.
    // The file is named after the job, with an extension for each kind.
    dialog->choose(SoaExportDlgC::kStations, true, false);
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), 31299);
    EXPECT_EQ(stickFile("JOB1.Stn"), "S1,1.556,2,3,1,1234567\r\nS2,1.556,2,3,1,1234567\r\nS3,1.556,2,3,1,1234567\r\n");

    dialog->choose(SoaExportDlgC::kMeasurements, true, false);
    pressSoftKey(SoaExportDlgC::kStartKey);
    // The record's date and time as the scripted instrument gives them, without leading zeros.
    EXPECT_EQ(stickFile("JOB1.Meas"),
              "S1,P1,1,0,0,57.1745,57.1746,85.5637,85.5637,50.0000000,50.0001000,21/12/2026,10:20:30\r\n");

    dialog->choose(SoaExportDlgC::kResults, true, true);
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(stickFile("JOB1.AvgRes"), "S1,P1,-0.30000,0.34226,50.0000500,1.556,1.700\r\n");

    // No target records: the failure box, and the file is there but empty.
    boxes.shown.clear();
    dialog->choose(SoaExportDlgC::kTargets, true, false);
    pressSoftKey(SoaExportDlgC::kStartKey);
    // Compares the whole list, not just the last box, so a success box shown in addition would
    // fail the test as well.
    EXPECT_EQ(boxes.shown, std::vector<int>{31296});
    EXPECT_EQ(stickFile("JOB1.Tgt"), "");
}

TEST_F(SoaExport, SerialExportEndsWithDownloadFinishAndTakesTheReply)
{
    auto* dialog = dialogAs<SoaExportDlgC>();
    dialog->choose(SoaExportDlgC::kStations, false, false);
    // The reply has to be queued before the start key, since the export runs, and reads it, within
    // that key press. Clearing the sent lines leaves only what the export itself sends.
    fake.serialLines.push_back("OK");
    fake.sent.clear();
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(fake.sent, (std::vector<std::string>{"S1,1.556,2,3,1,1234567", "S2,1.556,2,3,1,1234567",
                                                   "S3,1.556,2,3,1,1234567", "Download Finish"}));
    EXPECT_TRUE(fake.serialLines.empty()) << "the reply was read";
    EXPECT_EQ(boxes.shown.back(), 31299);

    boxes.shown.clear();
    fake.sent.clear();
    dialog->choose(SoaExportDlgC::kTargets, false, false);
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{31296});
    EXPECT_TRUE(fake.sent.empty()) << "no Download Finish without records";
}

TEST_F(SoaExport, FailuresNeverShowTheSuccessBox)
{
    auto* dialog = dialogAs<SoaExportDlgC>();
    dialog->choose(SoaExportDlgC::kStations, true, false);
    fake.usbFreeResult = 1;
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), 6660);
    // Restored so that the next failure can come only from the job name and not from the stick.
    fake.usbFreeResult = 0;

    // A job whose name would leave the folder.
    fake.sysTexts[913] = "..\\x";
    pressSoftKey(SoaExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), 31296);
    fake.sysTexts[913] = "JOB1";
    // Path separators, a drive colon, control characters and the empty name are refused, while a
    // space or a dot inside the name is allowed.
    EXPECT_FALSE(ExportChannelC::isSafeFileName("a/b"));
    EXPECT_FALSE(ExportChannelC::isSafeFileName("C:x"));
    EXPECT_FALSE(ExportChannelC::isSafeFileName("a\tb"));
    EXPECT_FALSE(ExportChannelC::isSafeFileName(""));
    EXPECT_TRUE(ExportChannelC::isSafeFileName("Job 1.a"));
}

} // namespace
