/*
 * Checks how CalibrationMgrC records two-face angle readings in ten sets and derives instrument
 * corrections from them. A reading takes the whole path: an angle line goes to KLVMgrC, which
 * computes a point, and savePointSets files that point as one face of a set. The correction
 * methods compute a change from the current set, add it to the value in force in SPLMgrC and store
 * the sum only on request. The fixture prepares pools, KLVMgrC and a manual clock for each test,
 * because the managers are singletons and the recording has a time limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "PoolTestRoot.h"
#include "platform/Clock.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/kelvra/Kelvra.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A telescope position as the board reports it: circle readings and tilts.
struct Aim {
    // The field order is that of the first four numbers in the line aimAt prints, and the brace
    // lists below depend on it.
    double hz;
    double v;
    double tiltLongitudinal;
    double tiltTransversal;
};

// One target seen in both telescope positions. Without errors the second face reads hz half a turn
// further and v as 2 pi - v; what deviates from that shows the instrument's errors.
struct AimPair {
    Aim face1;
    Aim face2;
};

class CalibrationTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        // Time stands still until a test advances it, so limits can be met to the millisecond.
        platform::Clock::useManualClock();
        restartPools(true);
        ASSERT_EQ(KLVMgrC::getInstance()->init(), 1);
        calibration = CalibrationMgrC::getInstance();
    }

    void TearDown() override
    {
        // The managers go while the manual clock is still in force. Destroying CalibrationMgrC
        // also empties its sets, which the tests expect at their start.
        CalibrationMgrC::destroyInstance();
        KLVMgrC::destroyInstance();
        EventMgrC::destroyInstance();
        platform::Clock::useRealClock();
        PoolRootTest::TearDown();
    }

    // Hands the manager the angle line of a position; returns the point it computed.
    static kelvra::FaceRecordT aimAt(const Aim& aim)
    {
        char line[160];
        // Nine decimals round the position slightly, so tests compare stored faces with the point
        // returned here and not with the Aim.
        std::snprintf(line, sizeof line, "$AT:%.9f,%.9f,%.9f,%.9f,0.010000000,0,0,0\r\n", aim.hz, aim.v,
                      aim.tiltLongitudinal, aim.tiltTransversal);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(KLVMgrC::getInstance()->processAngleLine(line), 0);
        kelvra::FaceRecordT point{};
        KLVMgrC::getInstance()->measurePointSet(point);
        return point;
    }

    static void set(std::uint16_t id, double value)
    {
        ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal), 0);
    }

    static double value(std::uint16_t id)
    {
        double display = 0.0;
        double system = 0.0;
        EXPECT_EQ(SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal), 0);
        return system;
    }

    static std::int16_t status(std::uint16_t id)
    {
        // Starts at -1, so a read that fails cannot pass for status 0 or 1.
        std::int16_t result = -1;
        EXPECT_EQ(CPLMgr::getInstance()->getStatus(id, result), 0);
        return result;
    }

    // Records both faces of one set, the second face a minute after the first.
    kelvra::CalibrationSetT record(short index, const AimPair& pair)
    {
        // Each aimAt has to come right before its save, since savePointSets takes no reading as an
        // argument. The minute between the faces stays well inside the limit of 300000 ms.
        long waitMs = 0;
        aimAt(pair.face1);
        EXPECT_EQ(calibration->savePointSets(true, index, waitMs), 0);
        platform::Clock::advanceMs(60000);
        aimAt(pair.face2);
        EXPECT_EQ(calibration->savePointSets(false, index, waitMs), 0);
        return calibration->set(index);
    }

    // A target near the horizon with a collimation error of about 0.0002 rad, small tilts.
    static AimPair horizonPair()
    {
        // In the second face hz misses the half turn by 0.0004, half of which is the collimation
        // error. The two v readings add up to 2 pi + 0.0006, which by the same halving means a
        // vertical index error of about 0.0003.
        return {{1.0, 1.5, 0.0003, -0.0001}, {1.0 + kPi - 0.0004, 2 * kPi - 1.5 + 0.0006, 0.0001, 0.0003}};
    }

    // At v = 0.8 the sight is about 0.77 rad above the horizon, steep enough for the tilting axis
    // to affect hz. Here hz misses the half turn by 0.001.
    static AimPair steepPair() { return {{0.5, 0.8, 0.0, 0.0}, {0.5 + kPi - 0.001, 2 * kPi - 0.8, 0.0, 0.0}}; }

    // Compares bytes, so a stored face has to be an exact copy, not merely close.
    static bool same(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

    // Borrowed from the singleton; TearDown destroys the object, so the fixture must not delete
    // it.
    CalibrationMgrC* calibration = nullptr;
};

TEST_F(CalibrationTest, RecordsBothFacesOfASet)
{
    long waitMs = 0;
    const kelvra::FaceRecordT first = aimAt(horizonPair().face1);
    EXPECT_EQ(calibration->savePointSets(true, 3, waitMs), 0);
    // Saving the first face opens a window of 300000 ms, returned as the wait, with status 122 at
    // 0. The second face comes at 299999, the last millisecond that is accepted, and completes the
    // set: wait 0, status 1.
    EXPECT_EQ(waitMs, 300000);
    EXPECT_EQ(status(122), 0);
    platform::Clock::advanceMs(299999);
    const kelvra::FaceRecordT second = aimAt(horizonPair().face2);
    EXPECT_EQ(calibration->savePointSets(false, 3, waitMs), 0);
    EXPECT_EQ(waitMs, 0);
    EXPECT_EQ(status(122), 1);
    EXPECT_EQ(calibration->currentSet(), 3);
    const kelvra::CalibrationSetT stored = calibration->set(3);
    EXPECT_TRUE(same(&stored.face1, &first, sizeof first));
    EXPECT_TRUE(same(&stored.face2, &second, sizeof second));
    // If both points were equal, the two comparisons above could not reveal swapped faces.
    EXPECT_NE(first.hz, second.hz);

    double hz = 0.0;
    double v = 0.0;
    EXPECT_EQ(calibration->getPointSets(true, 3, hz, v), 0);
    EXPECT_EQ(hz, first.hz);
    EXPECT_EQ(v, first.v);
    EXPECT_EQ(CTeskInterface::GetInstance()->getPointSets(false, 3, hz, v), 0);
    EXPECT_EQ(hz, second.hz);
    EXPECT_EQ(v, second.v);
}

TEST_F(CalibrationTest, SecondFaceFiveMinutesLateIsRefused)
{
    long waitMs = 0;
    aimAt(horizonPair().face1);
    ASSERT_EQ(calibration->savePointSets(true, 0, waitMs), 0);
    // The limit itself is already too late: 299999 passes in the test above, 300000 gives result 6
    // and leaves the second face zeroed.
    platform::Clock::advanceMs(300000);
    aimAt(horizonPair().face2);
    EXPECT_EQ(calibration->savePointSets(false, 0, waitMs), 6);
    EXPECT_EQ(waitMs, 0);
    const kelvra::FaceRecordT untouched{};
    const kelvra::CalibrationSetT stored = calibration->set(0);
    EXPECT_TRUE(same(&stored.face2, &untouched, sizeof untouched));
}

TEST_F(CalibrationTest, SetOutsideTheTenRecordsNothing)
{
    aimAt(horizonPair().face1);
    for (short index : {10, 11, -1, 32767}) {
        // The outputs behave differently on a refused index: the wait is overwritten with 0, while
        // the angles keep what the caller had, here 7.0.
        long waitMs = 5;
        EXPECT_EQ(calibration->savePointSets(true, index, waitMs), 8) << index;
        EXPECT_EQ(waitMs, 0);
        double hz = 7.0;
        double v = 7.0;
        EXPECT_EQ(calibration->getPointSets(true, index, hz, v), 8) << index;
        EXPECT_EQ(hz, 7.0);
    }
    const kelvra::CalibrationSetT empty{};
    for (short index = 0; index < CalibrationMgrC::kSetCount; ++index) {
        const kelvra::CalibrationSetT stored = calibration->set(index);
        EXPECT_TRUE(same(&stored, &empty, sizeof empty)) << index;
    }
    // A refused index must not become the current set either, or later computations would use it.
    EXPECT_EQ(calibration->currentSet(), 0);
}

TEST_F(CalibrationTest, CollimationAddsTheChangeAndStoresOnlyWhenAsked)
{
    const kelvra::CalibrationSetT pair = record(2, horizonPair());
    double change = 0.0;
    double unused = 0.0;
    // Calling the computation directly on a copy of the set gives the change that the manager has
    // to add.
    ASSERT_EQ(kelvra::collimation(pair, change, unused), 0);
    // With a change near 0 the test could not tell a manager that adds it from one that ignores
    // it.
    ASSERT_GT(std::fabs(change), 1e-5);
    set(934, 0.001);

    double a = 0.0;
    double b = 0.0;
    EXPECT_EQ(calibration->hzCollimationSets(false, a, b), 0);
    EXPECT_DOUBLE_EQ(a, 0.001 + change);
    EXPECT_EQ(value(934), 0.001);

    // The call before did not store, so this one starts from 0.001 again and gives the same sum,
    // not 0.001 plus twice the change.
    EXPECT_EQ(CTeskInterface::GetInstance()->hzCollimationSets(true, a, b), 0);
    EXPECT_DOUBLE_EQ(a, 0.001 + change);
    EXPECT_EQ(value(934), a);
}

// Needs the steep pair, since the tilting axis shows in hz only away from the horizon; the next
// test covers the opposite case.
TEST_F(CalibrationTest, TiltingAxisAddsItsChangeToTheValueInForce)
{
    // The faces were read with 0.5 in force: a repeated calibration that finds no change keeps it.
    const kelvra::CalibrationSetT pair = record(1, steepPair());
    double change = 0.0;
    double unused = 0.0;
    ASSERT_EQ(kelvra::tiltingAxis(pair, change, unused), 0);
    set(935, 0.5);
    double a = 0.0;
    double b = 0.0;
    EXPECT_EQ(calibration->tiltAxisSets(false, a, b), 0);
    EXPECT_DOUBLE_EQ(a, 0.5 + change);
    EXPECT_EQ(value(935), 0.5);
    EXPECT_EQ(calibration->tiltAxisSets(true, a, b), 0);
    EXPECT_DOUBLE_EQ(value(935), 0.5 + change);
}

TEST_F(CalibrationTest, FailedComputationStoresNothing)
{
    // A target on the horizon does not show the tilting axis.
    AimPair level = horizonPair();
    // These are the readings of an exactly level sight in both faces. The influence of the tilting
    // axis on hz goes with the cotangent of v, which is 0 here, so no value can be derived.
    level.face1.v = kPi / 2;
    level.face2.v = 3 * kPi / 2;
    record(0, level);
    set(935, 0.5);
    double a = 0.0;
    double b = 0.0;
    // The error code of the computation comes back unchanged, and although storing was requested
    // the old value stays in force.
    EXPECT_EQ(calibration->tiltAxisSets(true, a, b), kelvra::kInvalidInput);
    EXPECT_EQ(value(935), 0.5);
}

TEST_F(CalibrationTest, VerticalIndexAndCompensatorIndexAddTheirValuesInForce)
{
    const kelvra::CalibrationSetT pair = record(4, horizonPair());
    set(946, 0.0002);
    set(963, 0.00001);
    set(964, -0.00002);
    double index = 0.0;
    double unused = 0.0;
    ASSERT_EQ(kelvra::verticalIndex(pair, index, unused), 0);
    double a = 0.0;
    double b = 0.0;
    EXPECT_EQ(calibration->verticalIndexSets(true, a, b), 0);
    EXPECT_DOUBLE_EQ(a, 0.0002 + index);
    EXPECT_EQ(value(946), a);

    double longitudinal = 0.0;
    double transversal = 0.0;
    ASSERT_EQ(kelvra::compensatorIndex(pair, longitudinal, transversal), 0);
    EXPECT_EQ(calibration->inclineIndexSets(false, a, b), 0);
    // The first output is longitudinal and belongs to item 964, the second is transversal and
    // belongs to 963, so the outputs run against the item numbers. The different starting values
    // would expose a swap.
    EXPECT_DOUBLE_EQ(a, -0.00002 + longitudinal);
    EXPECT_DOUBLE_EQ(b, 0.00001 + transversal);
    EXPECT_EQ(value(964), -0.00002);
    EXPECT_EQ(calibration->inclineIndexSets(true, a, b), 0);
    EXPECT_EQ(value(964), a);
    EXPECT_EQ(value(963), b);
}

TEST_F(CalibrationTest, ComputationsUseTheSetOfTheLastFirstFace)
{
    record(5, horizonPair());
    // Set 5 is complete as well, but saving the first face of set 6 made that one current. The
    // pairs have different errors, so using the wrong set gives another number.
    const kelvra::CalibrationSetT steep = record(6, steepPair());
    double expected = 0.0;
    double unused = 0.0;
    ASSERT_EQ(kelvra::collimation(steep, expected, unused), 0);
    double a = 0.0;
    double b = 0.0;
    EXPECT_EQ(calibration->hzCollimationSets(false, a, b), 0);
    // Item 934 is not set here, so the result equals the bare change only while its default is 0.
    EXPECT_DOUBLE_EQ(a, expected);
}

TEST_F(CalibrationTest, ConstantFourThousandIsStoredModuloTwoPi)
{
    struct Case { double given; double stored; };
    // Whole turns are dropped and negative angles move up by one: 2 pi + 0.5 comes back as 0.5,
    // and -0.5 as about 5.783185.
    const Case cases[] = {{0.5, 0.5}, {2 * kPi + 0.5, 0.5}, {-0.5, 2 * kPi - 0.5}};
    for (const Case& c : cases) {
        EXPECT_EQ(calibration->setConstant4000(c.given), 0);
        double read = 0.0;
        EXPECT_EQ(calibration->getConstant4000(read), 0);
        EXPECT_NEAR(read, c.stored, 1e-12) << c.given;
    }
    // Unlike the single constant, this pair is not reduced: -0.75 comes back as -0.75.
    const double pair[2] = {0.25, -0.75};
    EXPECT_EQ(calibration->setConstants4001(pair), 0);
    double readPair[2] = {};
    EXPECT_EQ(calibration->getConstants4001(readPair), 0);
    EXPECT_EQ(readPair[0], 0.25);
    EXPECT_EQ(readPair[1], -0.75);
}

// The sets exported into a backup come back from it whole, or not at all.
TEST_F(CalibrationTest, ExportedSetsComeBackWholeOrNotAtAll)
{
    const kelvra::CalibrationSetT first = record(0, horizonPair());
    // Index 9 is the last set, so with set 0 both ends of the exported range are checked.
    const kelvra::CalibrationSetT second = record(9, steepPair());
    const wchar_t* backup = L"\\Internal Memory\\C_000000.cal";
    ASSERT_EQ(calibration->exportSets(backup), 0);
    const std::string exported = readHostFile(backup);
    ASSERT_EQ(exported.size(), CalibrationMgrC::kExportBytes);
    // Set 0 now differs from the exported one, which makes it visible whether an import replaced
    // it.
    record(0, steepPair());

    std::string flipped = exported;
    // One bit changes and the checksum does not, so the import has to answer 26.
    flipped[5] ^= 1;
    // A reading that is no number, sealed with a right checksum: a file of another kind.
    std::string noNumber = exported;
    const double nan = std::nan("");
    std::memcpy(noNumber.data() + 8, &nan, sizeof nan);
    std::uint32_t crc = 0;
    // The checksum covers everything before the trailer and sits in the trailer's first 4 bytes.
    // It has to be computed again after the NaN is written, or the file would be refused with 26
    // and never reach the check that answers 27.
    const std::size_t trailer = CalibrationMgrC::kExportBytes - CalibrationMgrC::kExportTailBytes;
    SystemUtilityC::crc32(noNumber.data(), trailer, crc);
    std::memcpy(noNumber.data() + trailer, &crc, 4);
    for (const auto& [what, bytes, result] : {std::tuple{"a byte changed", flipped, 26},
                                              std::tuple{"short", exported.substr(1), 26},
                                              std::tuple{"no number", noNumber, 27}}) {
        ASSERT_TRUE(platform::FileSystem::writeFile(backup, bytes));
        EXPECT_EQ(calibration->importSets(backup, true), result) << what;
        const kelvra::CalibrationSetT kept = calibration->set(0);
        EXPECT_FALSE(same(&first, &kept, sizeof first)) << what;
    }
    ASSERT_TRUE(platform::FileSystem::writeFile(backup, exported));
    // With false the file is only checked: the result is 0, but set 0 keeps its present content
    // until the call with true.
    EXPECT_EQ(calibration->importSets(backup, false), 0);
    const kelvra::CalibrationSetT checked = calibration->set(0);
    EXPECT_FALSE(same(&first, &checked, sizeof first));
    EXPECT_EQ(calibration->importSets(backup, true), 0);
    const kelvra::CalibrationSetT restored[] = {calibration->set(0), calibration->set(9)};
    EXPECT_TRUE(same(&restored[0], &first, sizeof first));
    EXPECT_TRUE(same(&restored[1], &second, sizeof second));
}

} // namespace
