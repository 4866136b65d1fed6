// The set-orientation dialogs, each shown by a small program that reads the
// dialog's exit code when its pop command arrives, as the set-orientation
// program does, driven by keys with pictures of their screens: the method
// selection, the backsight entry with its lookups and searches, the manual
// orientation, the orientation by a direction, the measuring step with its
// faces, tolerances and records, the results and the residuals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SetupDialogSupport.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SOR_OrientationC.h"
#include "programs/setup/SorBsPtIdEntryDlgC.h"
#include "programs/setup/SorJp2DlgC.h"
#include "programs/setup/SorManualDlgC.h"
#include "programs/setup/SorMeasureDlgC.h"
#include "programs/setup/SorResultsDlgC.h"
#include "programs/setup/SorSelectDlgC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;
// Angles in these tests are in radians. The value also draws the line between the faces in aim(),
// and face II readings are built from it as Hz + pi and 2 pi - V.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr std::uint32_t kFncKey = 27;

// Box and text ids the tests look for.
constexpr int kExitBox = 2195;
// Box ids are compared with the ids collected in boxes.shown. A test that expects exactly one box
// compares the whole list, so an additional box fails it as well.
constexpr int kInvalidTargetBox = 2180;
constexpr int kTableFullBox = 2185;
constexpr int kMeasFailedBox = 6070;
constexpr int kNotStoredBox = 6040;
constexpr int kPointNotFoundBox = 6120;
constexpr int kHzZeroBox = 6500;

// Fixture for all the dialogs. A test opens one or more dialogs over the same orientation, presses
// keys, and then checks the exit codes, the boxes, the values written to the fake instrument and
// the records in the job.
class SorDialogs : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        fake.sysValues[86] = 100.0;
        // This id is the starting point of two expectations: the manual orientation files its
        // result under B7, and the entry of a direction proposes the following id, B8, and writes
        // it back here after ALL.
        fake.sysTexts[72] = "B7";
        fake.sysTexts[73] = "BS";
        // Called after the writes above, so that whatever it reads of them already has the test's
        // values.
        orientation.reloadSettings();
        orientation.applicationId = 100;
    }

    // Shows the dialog; every pop command that reaches the program records the exit code.
    template <class Dialog>
    Dialog* open(Dialog* dialog)
    {
        auto* host = new HostApplC(dialog);
        // The exit code is read at the moment the pop command arrives, as a program would do it. A
        // dialog that stays open, or one that only puts a search on top, leaves no entry in exits.
        // Commands with another id are ignored, so each entry belongs to the dialog opened here.
        host->onDialogCommand = [this, dialog](DlgCmdC& command) {
            if (command.getId() == Dialog::kDialogId) {
                exits.push_back(dialog->getExitCode());
            }
        };
        // The handler is installed before the start, so a pop command sent while the dialog opens
        // would be recorded too.
        start(host);
        EXPECT_EQ(top(), dialog);
        return dialog;
    }
    // The result of an orientation with backsights can be stored only when the job has a station,
    // so the tests that expect a result record call this first. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void storeStation(const char* id)
    {
        FSStationC station;
        station.setJobName(jobName.c_str());
        station.setStationNr(id);
        ASSERT_TRUE(station.store());
    }
    // Makes a target from plain coordinates. The bearings in the tests fit a station at east 1000,
    // north 2000: (1000, 2100) gives bearing 0 and (1100, 2000) gives pi/2. Passing kNoValue as a
    // coordinate gives a target the measuring step refuses.
    SOR_CoordPointC backsight(const char* id, double east, double north, double height = 101.0)
    {
        SOR_CoordPointC point;
        point.setPointId(id);
        point.setCode("BS");
        point.east = east;
        point.north = north;
        point.height = height;
        return point;
    }
    // The telescope on the point in one face: Hz and V readings.
    void aim(double hz, double v)
    {
        fake.sysValues[21] = hz;
        fake.sysValues[22] = v;
        // The face follows from V: 1.4 is face I (status 0), while 2 pi - 1.4, about 4.88, is face
        // II (status 1). All three values must be in place before the event, which makes the
        // dialog take up the new reading.
        fake.statuses[122] = v <= kPi ? 0 : 1;
        measurementEvent();
    }
    // Loads every record of one type from the job, in the order of the cursor. Tests rely on that
    // order when they take the second or the last record as the newest. A job without such records
    // gives an empty vector.
    template <class Record>
    std::vector<Record> recordsOf()
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(Record::kItemType);
        cursor.setWrapAround(false);
        std::vector<Record> records;
        if (cursor.firstInJob(jobName.c_str(), false)) {
            // The number of entries ends the loop, so the result of next() is not needed and the
            // step after the last record does no harm with wrapping switched off.
            for (int i = 0; i < cursor.getNumOfEntries(); ++i) {
                Record record;
                // An ASSERT cannot be used in a function that returns a value. A record that fails
                // to load is therefore reported and still added, which keeps the count equal to
                // the entries found.
                EXPECT_TRUE(record.load(cursor.getKey()));
                records.push_back(record);
                cursor.next();
            }
        }
        return records;
    }

    // The dialogs get its address and change it in place, so a dialog opened later in a test
    // continues with the points, the current point and the correction left by the one before.
    // gtest builds a new fixture, and so a new orientation, for each test.
    SOR_OrientationC orientation;
    // Exit codes in the order of the pop commands. Empty means that no dialog has ended since the
    // last clear(), which is how the tests check that a dialog stays.
    std::vector<std::int32_t> exits;
};

TEST_F(SorDialogs, SelectionLeavesTheMethodForTheProgram)
{
    open(new SorSelectDlgC());
    expectPicture("OrientationSelect.frame.txt");
    ASSERT_TRUE(pressSoftKey(SorSelectDlgC::kSoftkeys, SorSelectDlgC::kDirectionKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{2}));
    exits.clear();
    open(new SorSelectDlgC());
    ASSERT_TRUE(pressSoftKey(SorSelectDlgC::kSoftkeys, SorSelectDlgC::kBacksightKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1}));
    exits.clear();
    open(new SorSelectDlgC());
    press(kEsc);
    EXPECT_TRUE(exits.empty()) << "ESC is the program's";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SorDialogs, BacksightEntryFindsAPointOnceInTheJob)
{
    storeFixedPoint("F1", 1200.0, 2300.0, 99.5);
    auto* dialog = open(new SorBsPtIdEntryDlgC(&orientation));
    EXPECT_EQ(orientation.targetHeight, 1.6) << "the target height of the instrument";
    dialog->setPointId(UIStringC("F1"));
    // The id was put in directly; the keys move on to the target height, type it and confirm it.
    // The instrument's own height, value 87, must still read 1.6 afterwards and change to 1.75
    // only when the point is found.
    press(kDown);
    type("1.75");
    press(kEnter);
    expectPicture("OrientationBacksight.frame.txt");
    EXPECT_EQ(fake.sysValues[87], 1.6) << "a typed height stays in the dialog until the point is found";
    ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, SorBsPtIdEntryDlgC::kFindKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{5}));
    EXPECT_NEAR(fake.sysValues[87], 1.75, 1e-9);
    // Fatal on null, because the next lines go through the pointer.
    ASSERT_NE(orientation.getCurrentPoint(), nullptr);
    EXPECT_STREQ(orientation.getCurrentPoint()->pointId, "F1");
    EXPECT_EQ(orientation.getCurrentPoint()->east, 1200.0);
}

TEST_F(SorDialogs, BacksightEntryKeysAndLookupsGiveTheirExitCodes)
{
    storeFixedPoint("TWICE", 1.0, 2.0, 3.0);
    // A measurement under the id of the fixed point makes that id ambiguous: the find key cannot
    // choose between the two and hands over to the point search.
    FSMeasurementC measured;
    measured.setJobName(jobName.c_str());
    measured.setPointId("TWICE");
    ASSERT_TRUE(measured.store());
    struct CaseT {
        const char* name;
        const char* id;
        std::int16_t key;    // 0: ESC
        // The codes expected through a pop command. It is empty where the dialog stays under a box
        // or under the search; the code waiting for the program in the second case is in
        // searchExits.
        std::vector<std::int32_t> exits;
        int box;             // 0: none
        bool searchCalled;
    };
    const CaseT cases[] = {
        {"stored as fixed point and measurement", "TWICE", SorBsPtIdEntryDlgC::kFindKey, {}, 0, true},
        {"not in the job", "NONE", SorBsPtIdEntryDlgC::kFindKey, {}, kPointNotFoundBox, false},
        {"search by id", "X", SorBsPtIdEntryDlgC::kSearchKey, {}, 0, true},
        {"list of all points", "X", SorBsPtIdEntryDlgC::kListKey, {}, 0, true},
        {"search by coordinates", "X", SorBsPtIdEntryDlgC::kCoordinateSearchKey, {}, 0, true},
        {"manual orientation", "X", SorBsPtIdEntryDlgC::kManualKey, {2}, 0, false},
        {"back", "X", 0, {6}, 0, false},
    };
    // Runs parallel to cases and is indexed by n, so a new case needs its entry at the same place.
    // The zeros at 1, 5 and 6 belong to cases that open no search and are not read.
    const std::int32_t searchExits[] = {3, 0, 3, 4, 1, 0, 0};
    int n = 0;
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        exits.clear();
        boxes.shown.clear();
        // Takes down the applications of the previous case. Otherwise a point search still on top
        // could satisfy the check for a search in a case that opens none.
        appsvctest::shutDownRoot();
        auto* dialog = open(new SorBsPtIdEntryDlgC(&orientation));
        dialog->setPointId(UIStringC(c.id));
        if (c.key == 0) {
            press(kEsc);
        } else {
            ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, c.key));
        }
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(boxes.shown, c.box != 0 ? std::vector<int>{c.box} : std::vector<int>{});
        // The cast gives null when another application is on top, so one comparison checks both
        // that the search was opened and that it was not.
        EXPECT_EQ(dynamic_cast<PtSrchC*>(topApplication()) != nullptr, c.searchCalled);
        if (c.searchCalled) {
            // The program reads the exit code when the search returns.
            EXPECT_EQ(dialog->getExitCode(), searchExits[n]);
            // The list key replaces the typed X by the pattern for all points.
            if (c.key == SorBsPtIdEntryDlgC::kListKey) {
                EXPECT_EQ(dialog->getPointId(), UIStringC("*"));
            }
        }
        // Counted for each case, with or without a search, to stay in step with searchExits.
        ++n;
    }
}

TEST_F(SorDialogs, BacksightEntryRefusesASixthPoint)
{
    // Fills the table with five points. Each has its own id, because an id already in the table is
    // selected again and takes no new place, and each is completed before the next is added.
    for (const char* id : {"A", "B", "C", "D", "E"}) {
        orientation.addOrSelectPoint(backsight(id, 1.0, 2.0));
        orientation.completeCurrentPoint();
    }
    // The sixth point does exist in the job, so the box that follows comes from the full table and
    // not from a failed lookup.
    storeFixedPoint("F", 1.0, 2.0, 3.0);
    auto* dialog = open(new SorBsPtIdEntryDlgC(&orientation));
    dialog->setPointId(UIStringC("F"));
    ASSERT_TRUE(pressSoftKey(SorBsPtIdEntryDlgC::kSoftkeys, SorBsPtIdEntryDlgC::kFindKey));
    EXPECT_EQ(boxes.shown, (std::vector<int>{kTableFullBox}));
    EXPECT_TRUE(exits.empty()) << "the dialog stays";
    EXPECT_EQ(orientation.currentPoint, 5);
}

TEST_F(SorDialogs, ManualOrientationSetAtOnceRecordsOnlyTheResult)
{
    fake.sysValues[21] = 0.5;
    auto* dialog = open(new SorManualDlgC(&orientation));
    EXPECT_EQ(orientation.recordsPending, 0) << "opening records nothing";
    EXPECT_NEAR(dialog->getBearing(), 0.5, 1e-12);
    expectPicture("OrientationManual.frame.txt");
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kSetKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1}));
    // Counts are by item type: 6 is the backsight target, 10 a measurement, 7 the orientation
    // result, and 8 a record that the results write once for each backsight. With the bearing left
    // as it was, only the result is written.
    EXPECT_EQ(countInJob(6), 0);
    EXPECT_EQ(countInJob(10), 0);
    const auto results = recordsOf<FSOrientationResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId(), "B7");
    EXPECT_NEAR(results[0].getOrientation(), 0.5, 1e-12);
    EXPECT_EQ(results[0].getMethod(), 1);
    EXPECT_EQ(results[0].getValue1(), 0.0);
    EXPECT_EQ(results[0].getValue2(), kNoValue);
    EXPECT_EQ(results[0].getApplicationSubId(), 103);
    EXPECT_NEAR(fake.sysValues[426], 0.5, 1e-12);
    EXPECT_TRUE(orientation.isOrientationSet());
}

TEST_F(SorDialogs, ManualOrientationFollowsTheTelescopeAndRecordsTheBacksight)
{
    fake.sysValues[21] = 0.5;
    auto* dialog = open(new SorManualDlgC(&orientation));
    // The bearing typed while Hz reads 0.5 (the test's angle unit is the radian).
    // The bearing 2 confirmed while Hz reads 0.5 (as the bearing field's confirmation does).
    dialog->setDirection(2.0);
    // The difference is Hz minus bearing: 0.5 - 2.0 = -1.5. It stays fixed while the telescope
    // turns, so at Hz 0.6 the bearing shown becomes 0.6 + 1.5 = 2.1. The result record holds the
    // same amount with the opposite sign, 1.5.
    EXPECT_NEAR(dialog->getDifference(), -1.5, 1e-9);
    aim(0.6, 1.4);
    EXPECT_NEAR(dialog->getBearing(), 2.1, 1e-9);
    for (const std::uint32_t key : {23u, 24u, 25u, 26u, kFncKey}) {
        // Taken anew before each key, so that each refused key must give exactly one beep. The SET
        // after the loop shows that none of them closed or changed the dialog.
        const int alarms = fake.alarmBeeps;
        press(key);
        EXPECT_EQ(fake.alarmBeeps, alarms + 1) << key;
    }
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kSetKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1}));
    EXPECT_NEAR(fake.sysValues[21], 2.1, 1e-9);
    EXPECT_NEAR(fake.sysValues[426], 2.1, 1e-9);
    EXPECT_EQ(fake.statuses[121], 0);
    // Unlike a SET with nothing entered, a confirmed bearing makes the dialog write the backsight
    // and its measurement as well as the result.
    EXPECT_EQ(countInJob(6), 1);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_NEAR(measurements[0].getHz(), 2.1, 1e-9) << "the backsight's bearing as its Hz";
    EXPECT_EQ(measurements[0].getApplicationSubId(), 103);
    const auto results = recordsOf<FSOrientationResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue1(), 1.5, 1e-9);
    EXPECT_EQ(results[0].getStatus(), 1);
}

TEST_F(SorDialogs, ManualOrientationHzToZeroAndItsFailures)
{
    fake.sysValues[21] = 0.75;
    auto* dialog = open(new SorManualDlgC(&orientation));
    // The answer 1 confirms the question. Hz then goes from 0.75 to 0, the difference becomes 0.75
    // - 0, and a result is stored although the dialog stays open.
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kHzZeroKey));
    EXPECT_EQ(boxes.shown, (std::vector<int>{kHzZeroBox}));
    EXPECT_TRUE(exits.empty()) << "the dialog stays";
    EXPECT_EQ(fake.sysValues[21], 0.0);
    EXPECT_EQ(fake.sysValues[426], 0.0);
    EXPECT_NEAR(dialog->getDifference(), 0.75, 1e-12);
    EXPECT_EQ(countInJob(7), 1);

    // Records that cannot be stored: the box, nothing of the backsight in the job, the dialog stays.
    boxes.shown.clear();
    // Set directly so that SET has to write the backsight records too, without a bearing being
    // entered first.
    orientation.recordsPending = 1;
    // Counted beforehand because the Hz zero above already left a result. Equal counts afterwards
    // show that nothing of a partly stored set remains.
    const int targets = countInJob(6);
    const int results = countInJob(7);
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kSetKey));
    // The storage manager is shared by everything in the program, so the full memory is ended
    // right after the key press and before the checks.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kNotStoredBox}));
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(countInJob(6), targets);
    EXPECT_EQ(countInJob(7), results);
    ASSERT_TRUE(pressSoftKey(SorManualDlgC::kSoftkeys, SorManualDlgC::kBackKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{2}));
}

TEST_F(SorDialogs, DirectionEntryProposesTheNextBacksightAndSetsItsDirection)
{
    // With this status at 1 the directions count the other way round: Hz 1.0 is shown as 2 pi -
    // 1.0, about 5.283. It is set before opening, because the dialog takes its direction from Hz
    // when it starts.
    fake.statuses[171] = 1;
    fake.sysValues[21] = 1.0;
    auto* dialog = open(new SorJp2DlgC(&orientation));
    EXPECT_EQ(dialog->getPointId(), UIStringC("B8"));
    EXPECT_NEAR(dialog->getHzDirection(), kTwoPi - 1.0, 1e-12) << "counted the other way round";
    EXPECT_EQ(dialog->getTargetHeight(), 1.6);
    expectPicture("OrientationDirection.frame.txt");

    // DIST measures and records nothing.
    press(kDistanceKey);
    EXPECT_EQ(fake.distanceWaits, 1);
    EXPECT_EQ(countInJob(6) + countInJob(10) + countInJob(7), 0);
    EXPECT_TRUE(exits.empty());
    // ALL measures and records, and the instrument gets the direction turned back.
    fake.statuses[122] = 0;
    press(kAllKey);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1}));
    // ALL takes a distance of its own and does not reuse the one from DIST, hence two waits.
    EXPECT_EQ(fake.distanceWaits, 2);
    // The shown 5.283 is turned back to 2 pi - 5.283 = 1.0 for the instrument and for the
    // measurement record. Only the result record keeps the direction as shown.
    EXPECT_NEAR(fake.sysValues[21], 1.0, 1e-12);
    EXPECT_NEAR(fake.sysValues[426], 1.0, 1e-12);
    EXPECT_EQ(fake.sysTexts[72], "B8");
    EXPECT_EQ(fake.statuses[121], 0);
    EXPECT_EQ(fake.tempValue(423), kNoValue);
    const auto targets = recordsOf<FSOrientationTargetPointC>();
    ASSERT_EQ(targets.size(), 1u);
    // A direction is entered without coordinates, so the target is filed with no east value.
    EXPECT_EQ(targets[0].getEast(), kNoValue);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_TRUE(measurements[0].getDistanceFlag());
    EXPECT_EQ(measurements[0].getSlopeDistance(), 25.125);
    EXPECT_NEAR(measurements[0].getHz(), 1.0, 1e-12);
    EXPECT_EQ(measurements[0].getFace(), 1);
    const auto results = recordsOf<FSOrientationResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getOrientation(), kTwoPi - 1.0, 1e-12) << "the direction as shown";
    EXPECT_EQ(results[0].getMethod(), 1);
    EXPECT_EQ(results[0].getStatus(), 1);
    EXPECT_EQ(results[0].getValue1(), kNoValue);
    EXPECT_EQ(results[0].getValue2(), kNoValue);
}

TEST_F(SorDialogs, DirectionEntryWithAnglesOnlyAndItsFailures)
{
    auto* dialog = open(new SorJp2DlgC(&orientation));
    // Records that cannot be stored: the box, nothing in the job, the instrument unchanged.
    fake.sysValues[426] = 0.25;
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    ASSERT_TRUE(pressSoftKey(SorJp2DlgC::kSoftkeys, SorJp2DlgC::kAnglesKey));
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.count(kNotStoredBox), 1);
    EXPECT_EQ(countInJob(6) + countInJob(10) + countInJob(7), 0);
    EXPECT_EQ(fake.sysValues[426], 0.25);
    EXPECT_TRUE(exits.empty());
    // Hz direction 0, then angles only.
    ASSERT_TRUE(pressSoftKey(SorJp2DlgC::kSoftkeys, SorJp2DlgC::kHzZeroKey));
    EXPECT_EQ(dialog->getHzDirection(), 0.0);
    ASSERT_TRUE(pressSoftKey(SorJp2DlgC::kSoftkeys, SorJp2DlgC::kAnglesKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(fake.distanceWaits, 0);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_FALSE(measurements[0].getDistanceFlag());
    EXPECT_EQ(fake.sysValues[21], 0.0);
    exits.clear();
    // Without an id nothing is measured or set; ESC goes back.
    open(new SorJp2DlgC(&orientation))->getPointId() = UIStringC();
    press(kAllKey);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(fake.distanceWaits, 0);
    press(kEsc);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{2}));
}

// DIST at Hz 1.25 and V 1.5, the telescope turned to Hz 2.0 and V 1.4, then SET on the direction 1.0: the
// circle turns by 1.0 - 2.0. Latched, the record holds the distance's own direction on that circle
// (1.25 - 1.0) and its V; current, the direction given and the V of now. The distance is the one measured.
TEST_F(SorDialogs, DirectionEntryRecordsADistanceWithTheAnglesOfTheReadingChosen)
{
    struct CaseT {
        short status324;
        double hz;
        double v;
    };
    for (const CaseT& c : {CaseT{0, 0.25, 1.5}, CaseT{1, 1.0, 1.4}}) {
        SCOPED_TRACE(c.status324);
        fake.statuses[324] = c.status324;
        // Must come before open(), since the dialog proposes the Hz of that moment as the
        // direction; here it is the 1.0 used in the expected values.
        fake.sysValues[21] = 1.0;
        open(new SorJp2DlgC(&orientation));
        press(kDistanceKey);
        // Turned away after DIST so that the two readings differ. Latched, the record must have
        // 1.25 - 1.0 = 0.25 and V 1.5; current, 1.0 and V 1.4.
        fake.sysValues[21] = 2.0;
        fake.sysValues[22] = 1.4;
        ASSERT_TRUE(pressSoftKey(SorJp2DlgC::kSoftkeys, SorJp2DlgC::kAnglesKey));
        const auto measurements = recordsOf<FSMeasurementC>();
        ASSERT_FALSE(measurements.empty());
        // The job keeps the records of both rounds, so the last one belongs to this round. back()
        // needs a vector that is not empty, which is why the check before it is fatal.
        const FSMeasurementC& record = measurements.back();
        EXPECT_TRUE(record.getDistanceFlag());
        EXPECT_NEAR(record.getHz(), c.hz, 1e-12);
        EXPECT_EQ(record.getV(), c.v);
        EXPECT_EQ(record.getSlopeDistance(), 25.125);
        EXPECT_NEAR(fake.sysValues[21], 1.0, 1e-12) << "the circle reads the direction given";
    }
    EXPECT_EQ(exits, (std::vector<std::int32_t>{1, 1}));
}

class SorMeasuring : public SorDialogs {
protected:
    // The measuring step over the orientation with the point made current.
    SorMeasureDlgC* measureOn(const SOR_CoordPointC& point)
    {
        // The point has to be current before the dialog is built, because the dialog works on the
        // orientation's current point. A result above zero means the table took the point or
        // already had it.
        EXPECT_GT(orientation.addOrSelectPoint(point), 0);
        return open(new SorMeasureDlgC(&orientation));
    }
};

TEST_F(SorMeasuring, OneBacksightInTwoFacesSetsTheInstrument)
{
    storeStation("ST1");
    // B1 lies due north: bearing 0, Hz 1.0 in face I.
    auto* dialog = measureOn(backsight("B1", 1000.0, 2100.0));
    aim(1.0, 1.4);
    expectPicture("OrientationMeasuring.frame.txt");
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/    "));
    // Face I first: one usable point, so the orientation is set at once.
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(fake.longBeeps, 1);
    // The correction is bearing minus Hz, brought into the range of a full turn: 0 - 1.0 becomes 2
    // pi - 1.0.
    EXPECT_NEAR(orientation.orientationCorrection, kTwoPi - 1.0, 1e-12);
    EXPECT_EQ(countInJob(6), 1);
    EXPECT_EQ(countInJob(10), 1);
    EXPECT_EQ(countInJob(7), 1);
    EXPECT_EQ(countInJob(8), 1);
    EXPECT_NEAR(fake.sysValues[426], 0.0, 1e-12);
    EXPECT_EQ(fake.statuses[121], 0);
    EXPECT_FALSE(recordsOf<FSMeasurementC>()[0].getDistanceFlag()) << "REC alone records angles only";

    // The other face of the same point, with a distance.
    exits.clear();
    // No point is selected here: B1 is still current after the exit, so the second face goes to
    // the same point.
    dialog = open(new SorMeasureDlgC(&orientation));
    aim(1.0 + kPi + 0.001, kTwoPi - 1.4);
    // A distance brings its own Hz and V. They are made equal to the aim, so the result does not
    // depend on which of the two readings is used.
    fake.measured[21] = 1.0 + kPi + 0.001;
    fake.measured[22] = kTwoPi - 1.4;
    press(kDistanceKey);
    EXPECT_EQ(fake.distanceWaits, 1);
    // Shown as the signed difference it is: a turn less 1.0005 is -1.0005.
    EXPECT_NEAR(dialog->getCorrectionShown(), -1.0005, 1e-9);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{4}));
    EXPECT_NEAR(orientation.orientationCorrection, kTwoPi - 1.0005, 1e-9) << "the mean of the faces";
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_TRUE(measurements[1].getDistanceFlag()) << "DIST then REC records the distance";
    EXPECT_EQ(fake.statuses[121], 0) << "face I was measured";
    dialog = open(new SorMeasureDlgC(&orientation));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/I II"));
}

TEST_F(SorMeasuring, TwoBacksightsLeadToTheResults)
{
    storeStation("ST1");
    measureOn(backsight("B1", 1000.0, 2100.0));
    aim(1.0, 1.4);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{4}));
    exits.clear();
    auto* dialog = measureOn(backsight("B2", 1100.0, 2000.0));
    aim(1.0 + kPi / 2.0, 1.4);
    // B2 has bearing pi/2 and the correction from B1 is -1.0, so B2 is expected at Hz pi/2 + 1.0.
    // A reading 0.1 beyond that gives a turn of -0.1, back towards the point.
    EXPECT_NEAR(dialog->getTurnAngle(), 0.0, 1e-9) << "on the point already";
    aim(1.1 + kPi / 2.0, 1.4);
    EXPECT_NEAR(dialog->getTurnAngle(), -0.1, 1e-9);
    press(kAllKey);
    // With a second usable point the step ends with 3 for the results and no longer sets the
    // instrument itself. The one result in the job is still that of B1.
    EXPECT_EQ(exits, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(countInJob(7), 1) << "the results dialog stores the result";
    EXPECT_EQ(orientation.numCompleted, 2);
    EXPECT_EQ(orientation.faceFlag, 1);
}

TEST_F(SorMeasuring, FacesBeyondTheToleranceAreDiscarded)
{
    measureOn(backsight("B1", 1000.0, 2100.0));
    aim(1.0, 1.4);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    // Drops what the first face left behind, so that only the second REC is judged.
    exits.clear();
    boxes.shown.clear();
    aim(1.0 + kPi + 0.016, kTwoPi - 1.4);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_EQ(boxes.shown, (std::vector<int>{kMeasFailedBox}));
    EXPECT_TRUE(exits.empty()) << "the point stays current for a new measurement";
    EXPECT_EQ(orientation.points[0].measurements.faceI.valid, 0);
    EXPECT_EQ(orientation.points[0].measurements.faceII.valid, 0);
    EXPECT_EQ(countInJob(10), 0) << "both face records are removed";
}

// DIST on B1 (due north) at Hz 1.25 and V 1.5, the telescope turned to Hz 1.45 and V 1.4, then REC.
// Latched, the backsight is filed and recorded with the angles of its distance, and the correction is
// the bearing 0 minus 1.25; current, or with status 324 unreadable, with the angles of now.
TEST_F(SorMeasuring, ADistanceIsFiledAndRecordedWithTheAnglesOfTheReadingChosen)
{
    // Marks the case in the table only. It is not written to the fake; the status is erased
    // instead, so that there is nothing to read.
    constexpr short kUnreadable = -1;
    struct CaseT {
        short status324;
        double hz;
        double v;
    };
    storeStation("ST1");
    for (const CaseT& c : {CaseT{0, 1.25, 1.5}, CaseT{1, 1.45, 1.4}, CaseT{kUnreadable, 1.45, 1.4}}) {
        SCOPED_TRACE(c.status324);
        if (c.status324 != kUnreadable) {
            fake.statuses[324] = c.status324;
        } else {
            fake.statuses.erase(324);
        }
        exits.clear();
        measureOn(backsight("B1", 1000.0, 2100.0));
        aim(1.25, 1.5);
        press(kDistanceKey);
        aim(1.45, 1.4);
        ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
        EXPECT_EQ(exits, (std::vector<std::int32_t>{4}));
        const SOR_FaceMeasT& face = orientation.points[0].measurements.faceI;
        EXPECT_EQ(face.hz, c.hz);
        EXPECT_EQ(face.v, c.v);
        EXPECT_NEAR(orientation.orientationCorrection, kTwoPi - c.hz, 1e-12);
        const auto measurements = recordsOf<FSMeasurementC>();
        ASSERT_EQ(measurements.size(), 1u) << "a new record of the face replaces the old one";
        EXPECT_TRUE(measurements[0].getDistanceFlag());
        EXPECT_EQ(measurements[0].getHz(), c.hz);
        EXPECT_EQ(measurements[0].getV(), c.v);
        EXPECT_EQ(measurements[0].getSlopeDistance(), 25.125);
    }
}

TEST_F(SorMeasuring, InvalidTargetsAndLeaving)
{
    auto* dialog = measureOn(backsight("B1", kNoValue, 2100.0));
    (void)dialog;
    press(kAllKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kInvalidTargetBox}));
    EXPECT_EQ(countInJob(10), 0);
    // Without a usable point ESC leaves at once.
    press(kEsc);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(boxes.count(kExitBox), 0);

    // With one the dialog asks; 0 stays.
    exits.clear();
    // With a station in the job, the refused write of Hz below is the only thing that keeps the
    // dialog from ending.
    storeStation("ST1");
    measureOn(backsight("B2", 1000.0, 2100.0));
    aim(1.0, 1.4);
    // REC now leaves a usable point without an orientation set in the instrument. In this state
    // ESC asks before leaving.
    fake.refusedWrites.insert(21);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_TRUE(exits.empty()) << "the instrument refused the orientation: the dialog stays";
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(kExitBox), 1);
    EXPECT_TRUE(exits.empty());
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{5}));
}

TEST_F(SorMeasuring, RecordingToTheInterfaceStoresNoMeasurement)
{
    storeStation("ST1");
    fake.statuses[76] = 1;
    measureOn(backsight("B1", 1000.0, 2100.0));
    aim(1.0, 1.4);
    ASSERT_TRUE(pressSoftKey(SorMeasureDlgC::kSoftkeys, SorMeasureDlgC::kRecordKey));
    EXPECT_EQ(fake.sysTexts[910], "B1");
    ASSERT_FALSE(fake.definedFormats.empty());
    // rfind with position 0 can match only at the start of the text, so this checks the prefix of
    // the format.
    EXPECT_EQ(fake.definedFormats.back().rfind("#MeasRec#", 0), 0u) << fake.definedFormats.back();
    EXPECT_EQ(countInJob(10), 0);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{4}));
}

// Starts from a finished computation, so the results and residuals dialogs can be opened without
// the measuring step.
class SorResults : public SorDialogs {
protected:
    void SetUp() override
    {
        SorDialogs::SetUp();
        // Three backsights measured in face I, the second without a distance.
        const double easts[] = {1000.0, 1100.0, 1000.0};
        const double norths[] = {2100.0, 2000.0, 1900.0};
        // The points lie north, east and south at 100 from the station, and the readings miss a
        // perfect set by 0, +0.0004 and -0.0002, so there are small residuals to show.
        const double hz[] = {1.0, 1.0 + kPi / 2.0 + 0.0004, 1.0 + kPi - 0.0002};
        for (int i = 0; i < 3; ++i) {
            char id[3] = {'B', static_cast<char>('1' + i), '\0'};
            orientation.addOrSelectPoint(backsight(id, easts[i], norths[i], 100.0 + 1.55 - 1.6));
            MeasurementC measurement;
            measurement.setHz(hz[i]);
            measurement.setV(kPi / 2.0);
            // The missing distance of B2 is what the residuals test uses: its distance, lateral
            // and height residuals must have no value.
            measurement.setSlopeDistance(i == 1 ? kNoValue : 100.0);
            measurement.setTargetHeight(1.6);
            orientation.storeMeasurement(true, measurement, SOR_MeasCondT());
            orientation.completeCurrentPoint();
        }
        // Computed once, after all three points are completed, so that the correction and the
        // residuals cover them all.
        orientation.computeOrientation();
    }
};

TEST_F(SorResults, ResultsKeysAndSetting)
{
    auto* dialog = open(new SorResultsDlgC(&orientation));
    EXPECT_EQ(dialog->getPointCountText(), UIStringC("3"));
    expectPicture("OrientationResults.frame.txt");
    for (const std::uint32_t key : {23u, 24u, 25u, 26u, kFncKey}) {
        const int alarms = fake.alarmBeeps;
        press(key);
        EXPECT_EQ(fake.alarmBeeps, alarms + 1) << key;
    }
    // No station in the job: the result cannot be stored and the dialog stays.
    const int alarms = fake.alarmBeeps;
    ASSERT_TRUE(pressSoftKey(SorResultsDlgC::kSoftkeys, SorResultsDlgC::kSetKey));
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_TRUE(exits.empty());
    storeStation("ST1");
    ASSERT_TRUE(pressSoftKey(SorResultsDlgC::kSoftkeys, SorResultsDlgC::kSetKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(countInJob(7), 1);
    EXPECT_EQ(countInJob(8), 3);
    EXPECT_NEAR(fake.sysValues[426], 0.0, 1e-12);

    struct CaseT {
        std::int16_t key; // 0: ESC
        bool orientationSet;
        std::vector<int> answers;
        std::vector<std::int32_t> exits;
    };
    const CaseT cases[] = {
        {SorResultsDlgC::kResidualsKey, false, {}, {2}},
        {SorResultsDlgC::kMeasureKey, false, {}, {1}},
        {0, false, {0}, {}},
        {0, false, {1}, {4}},
        {0, true, {}, {4}},
    };
    for (const CaseT& c : cases) {
        exits.clear();
        boxes.shown.clear();
        boxes.answers = c.answers;
        // Set for each case, because the SET above has already marked the orientation as set. ESC
        // asks only while it is not set; the answer 0 stays and 1 leaves with code 4.
        orientation.setOrientationSet(c.orientationSet);
        appsvctest::shutDownRoot();
        open(new SorResultsDlgC(&orientation));
        if (c.key == 0) {
            press(kEsc);
        } else {
            ASSERT_TRUE(pressSoftKey(SorResultsDlgC::kSoftkeys, c.key));
        }
        EXPECT_EQ(exits, c.exits) << c.key;
        // The condition before the question mark is taken as a whole: one exit box for ESC without
        // a set orientation, none in the other cases.
        EXPECT_EQ(boxes.count(kExitBox), c.key == 0 && !c.orientationSet ? 1 : 0) << c.key;
    }
}

TEST_F(SorResults, ResidualsStepThroughThePointsWrappingRound)
{
    // Points are numbered from 1 here and in the counter, while the points array starts at 0; the
    // third point is points[2] further down.
    orientation.selectPoint(3);
    auto* dialog = open(new SorResidualsDlgC(&orientation));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("3/3"));
    EXPECT_EQ(dialog->getPointText(), UIStringC("B3"));
    // A step to the right from the last point goes to the first, and the step to the left at the
    // end goes from the first back to the last.
    press(kRight);
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/3"));
    EXPECT_EQ(orientation.currentPoint, 1) << "the point chosen stays current";
    expectPicture("OrientationResiduals.frame.txt");
    press(kRight);
    EXPECT_EQ(dialog->getPointText(), UIStringC("B2"));
    // Without a distance only the Hz residual.
    EXPECT_NE(dialog->getResidual(SorResidualsDlgC::kHzResidual), kNoValue);
    EXPECT_EQ(dialog->getResidual(SorResidualsDlgC::kDistanceResidual), kNoValue);
    EXPECT_EQ(dialog->getResidual(SorResidualsDlgC::kLateralDeviation), kNoValue);
    EXPECT_EQ(dialog->getResidual(SorResidualsDlgC::kHeightResidual), kNoValue);
    press(kLeft);
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/3"));
    press(kLeft);
    EXPECT_EQ(dialog->getCounterText(), UIStringC("3/3"));
    EXPECT_NEAR(dialog->getResidual(SorResidualsDlgC::kHzResidual), orientation.points[2].residuals.hz, 1e-15);
    const int alarms = fake.alarmBeeps;
    press(25);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    ASSERT_TRUE(pressSoftKey(SorResidualsDlgC::kSoftkeys, SorResidualsDlgC::kResultsKey));
    EXPECT_EQ(exits, (std::vector<std::int32_t>{2}));
    exits.clear();
    open(new SorResidualsDlgC(&orientation));
    // The orientation has been computed but not set, so ESC asks here too; the answer 1 leaves
    // with code 5.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(boxes.count(kExitBox), 1);
    EXPECT_EQ(exits, (std::vector<std::int32_t>{5}));
}

} // namespace
