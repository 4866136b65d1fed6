// The set-station dialogs driven by keys over a small program that reads
// their results as the set-station program does: the station point found in
// a job fixture (duplicates, flagged records, incomplete points, the second
// family of fixed points), the point searches of the other keys, the
// instrument height with its height-transfer key, and pictures of both steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SetupDialogSupport.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "instrument/FncMessageBoxes.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtTargetDlgC.h"
#include "programs/setup/SstHiEntryDlgC.h"
#include "programs/setup/SstPtIdEntryDlgC.h"

namespace {

using namespace setuptest;

constexpr std::uint8_t kSetStationProgram = 108;

// The host's hook sees a dialog command before the base program handles it, so each test works on
// the copies kept in pops, readCode and read and need not touch a dialog that may be gone by then.
class SetStationDialogs : public SetupDialogTest {
protected:
    // The station-point step with the id the program put in, and what the program read from it.
    SstPtIdEntryDlgC* openStationPoint(const char* id)
    {
        // The dialog gets the address of the fixture's request. TearDown shuts the root down
        // before the fixture's members are destroyed, so the request outlives the running dialogs.
        auto* dialog = new SstPtIdEntryDlgC(kSetStationProgram, &search);
        dialog->setPointId(UIStringC(id));
        auto* host = new HostApplC(dialog);
        // The id check ignores commands of other dialogs, so pops counts only answers of the
        // station-point step. The values have to be copied here, before the base class handles the
        // command.
        host->onDialogCommand = [this, dialog](DlgCmdC& command) {
            if (command.getId() == SstPtIdEntryDlgC::kDialogId) {
                ++pops;
                readCode = dialog->getResultCode();
                read = dialog->getResult();
            }
        };
        start(host);
        EXPECT_EQ(top(), dialog);
        return dialog;
    }
public:
    // Public because the lambdas in the case tables call it through a SetStationDialogs reference;
    // protected access from a test class derived from this one would not compile that way.
    void storeStation(const char* id, double east, double north, double height, bool flagged = false)
    {
        FSStationC station;
        station.setJobName(jobName.c_str());
        station.setStationNr(id);
        station.setEast(east);
        station.setNorth(north);
        station.setHeight(height);
        station.setInstrumentHeight(1.5);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(station.store());
        // The flag is set on the record already stored, with no second store; the cases with a
        // flagged station depend on the search seeing it.
        if (flagged) {
            station.setFlag(true);
        }
    }

protected:
    // The search is a program of its own on top of the host, so the type of the top program tells
    // whether it runs. The cast of a null pointer gives null, hence false with no program at all.
    bool searchIsOn() { return dynamic_cast<PtSrchC*>(topApplication()) != nullptr; }

    PointSearchRequestC search;
    int pops = 0;
    // 99 stands for "no command read yet", which separates an unanswered dialog from one that
    // answered with a result code.
    std::uint32_t readCode = 99;
    SST_CoordPointC read;
};

TEST_F(SetStationDialogs, OkTakesTheOnePointFoundInTheJob)
{
    storeFixedPoint("ST5", 1500.25, 2500.5, 101.125);
    // A second point under another id shows that the match goes by id and not by being the only
    // record.
    storeFixedPoint("OTHER", 1.0, 2.0, 3.0);
    SstPtIdEntryDlgC* dialog = openStationPoint("ST5");
    // The picture has to come before the key, since OK takes the dialog off the screen.
    expectPicture("SetStationPoint.frame.txt");
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(readCode, SstPtIdEntryDlgC::kStationPoint);
    EXPECT_STREQ(read.pointId, "ST5");
    EXPECT_STREQ(read.code, "") << "the OK key reads no code";
    // Exact comparison works because these values, such as 1500.25 and 101.125, have exact binary
    // forms.
    EXPECT_EQ(read.east, 1500.25);
    EXPECT_EQ(read.north, 2500.5);
    EXPECT_EQ(read.height, 101.125);
    EXPECT_TRUE(boxes.shown.empty());
    // The pointer is only compared, never followed, as the dialog may already be deleted.
    EXPECT_NE(top(), dialog) << "the pop reached the program";
}

TEST_F(SetStationDialogs, OkOnIdsFoundTwiceNowhereOrIncomplete)
{
    struct CaseT {
        const char* name;
        std::function<void(SetStationDialogs&)> fixture;
        const char* id;
        std::uint32_t resultCode;
        bool search;   // the point search opened with the prompt of several points
        int box;       // the box shown, 0 for none
    };
    // Matches are counted over fixed points and stations together, and flagged records do not
    // count. One of each under P1 gives two matches and opens the search, while a flagged station
    // beside a fixed point leaves one, which is taken. HUGE_VAL stands for a missing height.
    const CaseT cases[] = {
        {"fixed point and station", [](SetStationDialogs& t) {
             t.storeFixedPoint("P1", 10, 20, 30);
             t.storeStation("P1", 10, 20, 30);
         }, "P1", SstPtIdEntryDlgC::kIdSearch, true, 0},
        {"two fixed points", [](SetStationDialogs& t) {
             t.storeFixedPoint("P1", 10, 20, 30);
             t.storeFixedPoint("P1", 11, 21, 31);
         }, "P1", SstPtIdEntryDlgC::kIdSearch, true, 0},
        {"a station once", [](SetStationDialogs& t) { t.storeStation("S9", 5, 6, 7); }, "S9",
         SstPtIdEntryDlgC::kStationPoint, false, 0},
        {"only a flagged station", [](SetStationDialogs& t) { t.storeStation("P1", 10, 20, 30, true); }, "P1",
         SstPtIdEntryDlgC::kNothing, false, ErrPtNotFoundDlgC::kDialogId},
        {"a flagged station and a fixed point", [](SetStationDialogs& t) {
             t.storeStation("P1", 10, 20, 30, true);
             t.storeFixedPoint("P1", 11, 21, 31);
         }, "P1", SstPtIdEntryDlgC::kStationPoint, false, 0},
        {"nowhere", [](SetStationDialogs&) {}, "P1", SstPtIdEntryDlgC::kNothing, false, ErrPtNotFoundDlgC::kDialogId},
        {"without a height", [](SetStationDialogs& t) { t.storeFixedPoint("P1", 10, 20, HUGE_VAL); }, "P1",
         SstPtIdEntryDlgC::kNothing, false, ErrPtDataInvDlgC::kDialogId},
        {"an id with a wildcard", [](SetStationDialogs&) {}, "P*", SstPtIdEntryDlgC::kNothing, false,
         ErrPtnCrdDlgC::kDialogId},
    };
    int number = 0;
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh job for each case, CASE1 to CASE8, keeps the P1 records of earlier cases out of
        // the count.
        makeCurrentJob("CASE" + std::to_string(++number));
        c.fixture(*this);
        // Cleared for each case, because the branches below use pops to tell an answered dialog
        // from one that stayed.
        pops = 0;
        readCode = 99;
        SstPtIdEntryDlgC* dialog = openStationPoint(c.id);
        ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
        EXPECT_EQ(searchIsOn(), c.search);
        if (c.search) {
            EXPECT_EQ(topId(), PtSrchC::kResultListDialog);
        } else if (pops == 0) {
            // Nothing to take: the dialog stays.
            EXPECT_EQ(top(), dialog);
            // Reading the dialog itself is possible here because it is still on top; after a pop
            // only the copied readCode may be used.
            EXPECT_EQ(dialog->getResultCode(), c.resultCode);
        } else {
            EXPECT_EQ(readCode, c.resultCode);
        }
        // The whole list is compared, so a second box fails the case as much as a missing one.
        EXPECT_EQ(boxes.shown, c.box != 0 ? std::vector<int>{c.box} : std::vector<int>{});
        boxes.shown.clear();
        // Without this the next case would start its host over the programs left by this one, as
        // start() adds a bottom program only when none is there.
        appsvctest::shutDownRoot();
    }
}

TEST_F(SetStationDialogs, AMeasuredPointIsTakenWithTheCoordinatesOfItsRecord)
{
    // M1 is stored without coordinates, so the expected ones must come from the station, the
    // orientation and the measured values set up here.
    FSCorrectionsC corrections;
    corrections.setJobName(jobName.c_str());
    ASSERT_TRUE(corrections.store());
    storeStation("ST1", 1000.0, 2000.0, 100.0);
    FSOrientationResultC orientation;
    orientation.setJobName("JOB1");
    orientation.setPointId("BS1");
    orientation.setOrientation(0.0);
    orientation.setStatus(1);
    ASSERT_TRUE(orientation.store());
    FSMeasurementC measurement;
    measurement.setJobName("JOB1");
    measurement.setPointId("M1");
    measurement.setHz(0.0);
    // Half of pi is a level sight, so the slope distance of 50 is also the horizontal one.
    measurement.setV(1.5707963267948966);
    measurement.setSlopeDistance(50.0);
    measurement.setDistanceFlag(true);
    measurement.setTargetHeight(1.5);
    ASSERT_TRUE(measurement.store());

    openStationPoint("M1");
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    ASSERT_EQ(readCode, SstPtIdEntryDlgC::kStationPoint);
    EXPECT_NEAR(read.east, 1000.0, 1e-6);
    // Direction 0 with orientation 0 points north: 2000 + 50 = 2050, with east staying at 1000. A
    // small change to the distance shows only in north, which therefore has the wider tolerance.
    EXPECT_NEAR(read.north, 2050.0, 1e-3);
}

TEST_F(SetStationDialogs, FixedPointsOfTheSecondFamilyCountWhereTheInstrumentHasThem)
{
    FSUgtFixedPointC point;
    point.setJobName("JOB1");
    point.setPointId("U1");
    point.setEast(7.0);
    point.setNorth(8.0);
    point.setHeight(9.0);
    ASSERT_TRUE(point.store());

    openStationPoint("U1");
    ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, SstPtIdEntryDlgC::kOkKey));
    EXPECT_EQ(boxes.shown, std::vector<int>{ErrPtNotFoundDlgC::kDialogId}) << "not without the property";

    // The same stored record becomes visible once the property is present. The search function is
    // called directly this time, which gives the match count as well as the point.
    fake.properties.insert(312);
    SST_CoordPointC found;
    int count = 0;
    EXPECT_TRUE(findPointInJob(18, "U1", found, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(found.height, 9.0);
}

TEST_F(SetStationDialogs, TheOtherKeysStartThePointSearch)
{
    struct CaseT {
        std::int16_t key;
        std::uint32_t resultCode;
        std::int16_t firstDialog;
        // The text the request must hold when the search starts: the entered id for search and new
        // point, but "*" for the list, which is not narrowed by the id.
        const char* pattern;
    };
    const CaseT cases[] = {
        {SstPtIdEntryDlgC::kSearchKey, SstPtIdEntryDlgC::kIdSearch, PtSrchC::kMethodDialog, "ST5"},
        {SstPtIdEntryDlgC::kListKey, SstPtIdEntryDlgC::kListSearch, PtSrchC::kResultListDialog, "*"},
        {SstPtIdEntryDlgC::kNewPointKey, SstPtIdEntryDlgC::kNewPointSearch, PtSrchC::kCoordinateEntryDialog, "ST5"},
    };
    storeFixedPoint("ST5", 1.0, 2.0, 3.0);
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.key);
        SstPtIdEntryDlgC* dialog = openStationPoint("ST5");
        ASSERT_TRUE(pressSoftKey(SstPtIdEntryDlgC::kSoftkeys, c.key));
        ASSERT_TRUE(searchIsOn());
        EXPECT_EQ(topId(), c.firstDialog);
        // The dialog is still alive beneath the search, so its result code can be read although no
        // command has reached the host and pops is still 0.
        EXPECT_EQ(dialog->getResultCode(), c.resultCode);
        EXPECT_EQ(search.getPointId(), UIStringC(c.pattern));
        EXPECT_EQ(dialog->getPointId(), UIStringC("ST5")) << "the entered id stays";
        EXPECT_EQ(pops, 0);
        appsvctest::shutDownRoot();
    }
}

TEST_F(SetStationDialogs, InstrumentHeightStepAnswersContinueBackAndHeightTransfer)
{
    // Capturing the reference parameters by reference binds the hook to the test's own variables,
    // so it can still write them after this lambda has returned.
    auto openHeight = [this](std::uint32_t& result, double& height) {
        auto* dialog = new SstHiEntryDlgC();
        dialog->setInstrumentHeight(1.55);
        auto* host = new HostApplC(dialog);
        host->onDialogCommand = [dialog, &result, &height](DlgCmdC& command) {
            if (command.getId() == SstHiEntryDlgC::kDialogId) {
                result = dialog->getResult();
                height = dialog->getInstrumentHeight();
            }
        };
        start(host);
        return dialog;
    };
    std::uint32_t result = 99;
    double height = 0.0;
    SstHiEntryDlgC* dialog = openHeight(result, height);
    expectPicture("SetStationHeight.frame.txt");
    // A new height typed into the field (the first digit opens the edit), then OK.
    type("1.62");
    // Enter closes the edit first, so that the Continue key then acts on the finished entry of
    // 1.62.
    press(kEnter);
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kContinueKey));
    EXPECT_EQ(result, SstHiEntryDlgC::kContinue);
    EXPECT_NEAR(height, 1.62, 1e-9);
    appsvctest::shutDownRoot();

    dialog = openHeight(result, height);
    ASSERT_TRUE(pressSoftKey(SstHiEntryDlgC::kSoftkeys, SstHiEntryDlgC::kBackKey));
    EXPECT_EQ(result, SstHiEntryDlgC::kBack);
    appsvctest::shutDownRoot();

    // The height transfer is called over the dialog, from set station and keeping the distance.
    result = 99;
    dialog = openHeight(result, height);
    AdgetC* bar = RegistryC::getInstance().find(SstHiEntryDlgC::kSoftkeys);
    ASSERT_NE(bar, nullptr);
    // The bar is redrawn before the key position is looked up, as pressSoftKey does.
    root().redrawNow();
    const int key = appsvctest::softKeyOf(*dynamic_cast<SoftkeysWdgC*>(bar->getWidget()), SstHiEntryDlgC::kHeightTransferKey);
    // The command is fetched instead of pressing the key, so that the program it would call can be
    // examined before it runs.
    std::unique_ptr<CommandC> command = appsvctest::commandOfKey(kFirstSoftKey + static_cast<std::uint32_t>(key));
    auto* call = dynamic_cast<ApplCmdC*>(command.get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
    auto* transfer = dynamic_cast<HgtApplC*>(call->getApplication());
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->getStartMode(), 2);
    EXPECT_FALSE(transfer->getStopEdmOnExit());
    // Only now does the transfer start. Its pointer stays usable below because the program is then
    // the top one on the root.
    command->execute();
    // The height transfer runs over the height step, whose result is unchanged.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(topApplication(), transfer);
    EXPECT_EQ(topId(), HgtTargetDlgC::kDialogId);
    EXPECT_EQ(dialog->getResult(), SstHiEntryDlgC::kNothing);
    // Still 99: the height step sent no command, so the program beneath has not taken the call for
    // an answer.
    EXPECT_EQ(result, 99u);
}

} // namespace
