// The remote stake-out driven by remote events as the shell makes them from
// the lines of a controller: the dialog chosen by the first code, the target
// received in place, the point id, the FNC menu, the invalid-data box in its
// modal loop, measuring and sending the point, stopping and starting again,
// the end of the remote data mode, and pictures of the dialogs.
#include <cmath>

#include "instrument/FncDlgC.h"
#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "programs/stakeout/RsoCoordinateStakeoutDlgC.h"
#include "programs/stakeout/RsoGeometryStakeoutDlgC.h"
#include "programs/stakeout/RsoMessageBoxes.h"
#include "programs/stakeout/RsoReceiveDataDlgC.h"
#include "programs/stakeout/StakeoutTestSupport.h"
#include "serialio/TransferCommands.h"
#include "shell/RemoteSettings.h"

namespace {

using namespace stakeouttest;

constexpr double kNoValue = HUGE_VAL;

class RemoteStakeout : public StakeoutTest {
protected:
    void SetUp() override
    {
        StakeoutTest::SetUp();
        // The controller has opened the remote data mode.
        ASSERT_EQ(executeTransferCommand("SETOUT", nullptr), nullptr);
        ASSERT_EQ(fake.statuses[250], 1);
    }
    void TearDown() override
    {
        resetRemoteSettings();
        StakeoutTest::TearDown();
    }

    // A received value as the shell stores a "PUT/" line's value.
    void received(unsigned short entry, double value, SPL_UNIT unit = SPL_UNIT_DISTANCE)
    {
        fake.setTempPoolData(entry, nullptr, value, unit, 0, false);
    }
    int remote(std::uint32_t code) { return pass(RemoteEvtC(code)); }
    RemoteStakeoutApplC* program()
    {
        return dynamic_cast<RemoteStakeoutApplC*>(root().topApplication());
    }
    StakeoutCalcC& record() { return program()->getStakeoutRecord(); }
};

TEST_F(RemoteStakeout, FirstRemoteCodeChoosesTheDialogTheProgramStartsIn)
{
    const struct {
        std::uint32_t code;
        std::int16_t dialog;
    } cases[] = {{1, 10050}, {2, 10050}, {4, 10050}, {5, 10050}, {3, 10100}, {6, 10100},
                 {7, 10000}, {8, 10000}, {9, 10000}, {10, 10000}, {11, 10000}, {12, 10000}};
    for (const auto& c : cases) {
        fake.statuses[250] = 1;
        fake.statuses[188] = 0;
        remote(c.code);
        ASSERT_NE(program(), nullptr) << c.code;
        EXPECT_EQ(topId(), c.dialog) << c.code;
        EXPECT_EQ(fake.statuses[188], 1) << "the program owns the interface";
        // ESC ends the program, and with it the remote data mode.
        press(kEsc);
        EXPECT_EQ(root().topApplication(), host) << c.code;
        EXPECT_EQ(fake.statuses[250], 0) << c.code;
        EXPECT_EQ(fake.statuses[188], 0) << c.code;
    }
}

TEST_F(RemoteStakeout, CoordinateTargetIsReceivedInPlaceAndComputed)
{
    received(81, 1030.0);
    received(82, 2040.0);
    received(83, 101.5);
    remote(5);
    ASSERT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().targetEast, 1030.0);
    EXPECT_EQ(record().targetHeight, 101.5);
    EXPECT_NEAR(record().targetAzimuth, std::atan2(30.0, 40.0), 1e-12);
    EXPECT_NEAR(record().directionDifference, std::atan2(30.0, 40.0), 1e-12);
    EXPECT_EQ(record().targetId, UIStringC("P1")) << "the current point id";
    expectPicture("RsoCoordinate.frame.txt");

    // A height alone keeps the position; a position alone clears the height again.
    received(83, 99.0);
    remote(4);
    EXPECT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId) << "the open dialog handles it";
    EXPECT_EQ(record().targetHeight, 99.0);
    EXPECT_EQ(record().targetEast, 1030.0);
    received(81, 1010.0);
    remote(2);
    EXPECT_EQ(record().targetEast, 1010.0);
    EXPECT_EQ(record().targetHeight, kNoValue);
    // A position is taken only as a pair; a value that is not finite is none, with a beep.
    fake.writtenTemp.erase(82);
    remote(2);
    EXPECT_EQ(record().targetEast, kNoValue);
    received(82, 2040.0);
    received(81, NAN);
    const int alarms = fake.alarmBeeps;
    remote(5);
    EXPECT_EQ(record().targetEast, kNoValue);
    EXPECT_GT(fake.alarmBeeps, alarms);

    // Bearing and distance switch to the geometry dialog, which is built anew.
    received(24, 0.5, SPL_UNIT_ANGLE);
    received(34, 20.0);
    remote(3);
    ASSERT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().polarDistance, 20.0);
    EXPECT_EQ(record().polarHeight, 99.0) << "the height received before";
    EXPECT_NEAR(record().polarEast, 1000.0 + 20.0 * std::sin(0.5), 1e-9);
}

TEST_F(RemoteStakeout, GeometryTargetNeedsBearingAndDistanceTogether)
{
    received(24, 0.5, SPL_UNIT_ANGLE);
    remote(3);
    ASSERT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().polarBearing, kNoValue);
    EXPECT_EQ(record().polarDistance, kNoValue);
    received(34, 20.0);
    received(83, 100.5);
    remote(6);
    EXPECT_EQ(record().polarBearing, 0.5);
    EXPECT_EQ(record().polarHeight, 100.5);
    expectPicture("RsoGeometry.frame.txt");
    // A height alone while the geometry dialog is open is taken in place.
    received(83, 101.0);
    remote(4);
    EXPECT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().polarHeight, 101.0);
}

TEST_F(RemoteStakeout, PointIdStationAndOtherCodes)
{
    remote(12);
    ASSERT_EQ(topId(), RsoReceiveDataDlgC::kDialogId);
    expectPicture("RsoReceive.frame.txt");
    DialogAdgC* receiving = top();
    // Reflector height and data sets change nothing; a point id changes no dialog.
    remote(10);
    remote(11);
    EXPECT_EQ(top(), receiving);
    fake.sysTexts[11] = "R7";
    remote(1);
    EXPECT_EQ(top(), receiving);
    EXPECT_EQ(record().targetId, UIStringC("R7"));
    // Measuring and the FNC menu wait for a target.
    const int alarms = fake.alarmBeeps;
    press(25);
    press(26);
    press(27);
    EXPECT_EQ(fake.alarmBeeps, alarms + 3);
    EXPECT_EQ(fake.distanceWaits, 0);
    // Station, orientation and scale data go back to waiting, with a dialog built anew.
    remote(2);
    ASSERT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
    remote(7);
    EXPECT_EQ(topId(), RsoReceiveDataDlgC::kDialogId);
}

TEST_F(RemoteStakeout, FncMenuOpensOverTheStakeoutAndGoesWithAStateChange)
{
    remote(2);
    ASSERT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
    press(27);
    ASSERT_EQ(topId(), FncDlgC::kDialogId);
    received(24, 0.5, SPL_UNIT_ANGLE);
    received(34, 20.0);
    remote(3);
    EXPECT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(root().topApplication()->dialogCount(), 1);
    // Closing the menu over the dialog loads the target again and advances the point id.
    press(27);
    ASSERT_EQ(topId(), FncDlgC::kDialogId);
    received(34, 25.0);
    press(kEsc);
    ASSERT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().polarDistance, 25.0);
}

TEST_F(RemoteStakeout, InvalidDataBoxWaitsForTheControllerInItsOwnLoop)
{
    remote(2);
    ASSERT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
    // While the box is open a valid data line only beeps, another invalid one is taken, "c" closes it.
    fake.serialLines = {"PUT/83...0+00100000", "PUT/99...0+1", "c"};
    const int alarms = fake.alarmBeeps;
    remote(13);
    EXPECT_TRUE(fake.serialLines.empty());
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(topId(), RsoReceiveDataDlgC::kDialogId) << "the remote data mode was reset";

    // "x" closes the box and ends the program.
    fake.serialLines = {"x"};
    remote(13);
    EXPECT_EQ(root().topApplication(), host);
    EXPECT_EQ(fake.statuses[250], 0);
}

TEST_F(RemoteStakeout, InvalidDataBoxClosedByItsKeyOrEscape)
{
    remote(2);
    // The box's own key (F1, keypad code 8) goes back to waiting; ESC (code 23) leaves the dialog as it was.
    fake.keys = {8};
    remote(13);
    EXPECT_EQ(topId(), RsoReceiveDataDlgC::kDialogId);
    remote(2);
    fake.keys = {23};
    remote(13);
    EXPECT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
}

TEST_F(RemoteStakeout, AllMeasuresAndSendsThePointOrBeepsWhenTheOutputFails)
{
    received(81, 1030.0);
    received(82, 2040.0);
    fake.sysTexts[11] = "S12";
    remote(2);
    ASSERT_EQ(topId(), RsoCoordinateStakeoutDlgC::kDialogId);
    fake.measDistCalls.clear();
    press(26);
    EXPECT_EQ(fake.distanceWaits, 1);
    ASSERT_FALSE(fake.printed.empty()) << "the measurement record went out";
    EXPECT_EQ(fake.sysTexts[910], "S12") << "under the target's point id";
    bool cleared = false;
    for (const auto& [measureProgram, wait] : fake.measDistCalls) {
        cleared = cleared || (measureProgram == 3 && wait);
    }
    EXPECT_TRUE(cleared) << "the distance is cleared once sent";

    fake.printResult = 26;
    fake.measDistCalls.clear();
    const int alarms = fake.alarmBeeps;
    pressSoftKey(RsoCoordinateStakeoutDlgC::kAllKey);
    EXPECT_EQ(fake.distanceWaits, 2);
    EXPECT_GT(fake.alarmBeeps, alarms);
    for (const auto& [measureProgram, wait] : fake.measDistCalls) {
        EXPECT_NE(measureProgram, 3) << "the distance is kept for another try";
    }

    // A failed distance sends nothing.
    fake.printed.clear();
    fake.waitResult = 1;
    press(26);
    EXPECT_TRUE(fake.printed.empty());
}

TEST_F(RemoteStakeout, StoppedAndStartedAgainInTheSavedStateWithTheRecordKept)
{
    received(24, 0.5, SPL_UNIT_ANGLE);
    received(34, 20.0);
    remote(3);
    RemoteStakeoutApplC* stakeout = program();
    ASSERT_NE(stakeout, nullptr);
    record().heightOffset = 0.25;
    EXPECT_TRUE(stakeout->resume());
    EXPECT_TRUE(stakeout->stop());
    EXPECT_EQ(stakeout->getState(), RemoteStakeoutApplC::kEnded);
    EXPECT_EQ(stakeout->getCurrentDialog(), nullptr);
    EXPECT_TRUE(stakeout->start());
    EXPECT_EQ(topId(), RsoGeometryStakeoutDlgC::kDialogId);
    EXPECT_EQ(record().heightOffset, 0.25);
    EXPECT_FALSE(stakeout->start()) << "already started";
    // The remote side ends the mode: the program pops itself.
    remote(14);
    EXPECT_EQ(root().topApplication(), host);
}

TEST_F(RemoteStakeout, InvalidDataBoxHasItsLayout)
{
    RsoInvDataErrorMsgBoxC box;
    ASSERT_EQ(box.open(), 1);
    box.onOpened();
    Orv12DcC::getInstance()->clear();
    CommandC* command = nullptr;
    box.draw(Orv12DcC::getInstance(), &command);
    delete command;
    appsvctest::expectPictureFile(appsvctest::framePicture(),
                                  std::filesystem::path(TEST_DATA_DIR) / "RsoInvalidData.frame.txt");
    box.close();
}

} // namespace
