// The offset program's methods driven by keys over the scripted instrument:
// what each shows while the telescope turns, what it records in the job, and
// where it goes on refused or failed steps. The station stands at
// 1000 / 2000 / 100 with an instrument height of 1.55 m.
#include <gtest/gtest.h>

#include <cmath>

#include "MeasureTestSupport.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/O3dMessageBoxes.h"
#include "programs/measure/OffsetDistancePlaneDialogs.h"
#include "programs/measure/OffsetMethodDialogs.h"

namespace {

using namespace measuretest;

constexpr double kPi = 3.14159265358979;
constexpr double kTwoEarthRadii = 2.0 * 6378000.0;

// The zenith angle at which a point ground metres away and rise metres above the telescope is seen over the
// curved earth, whose level surface falls ground^2 / 2R below the horizon (the scripted instrument gives no
// refraction coefficient, so the air bends nothing).
double seenZenith(double ground, double rise) { return std::atan2(ground, rise - ground * ground / kTwoEarthRadii); }

class OffsetMethods : public MeasureTest {
protected:
    ChineseOffsetMeasureApplC* program = nullptr;
    void SetUp() override
    {
        MeasureTest::SetUp();
        fake.sysTexts[11] = "P1";
        program = start(new ChineseOffsetMeasureApplC());
        ASSERT_EQ(topId(), SelectMethodDlgC::kDialogId);
    }
    void choose(std::int16_t methodKey, std::int16_t dialogId)
    {
        ASSERT_TRUE(pressSoftKey(SelectMethodDlgC::kSoftkeys, methodKey));
        ASSERT_EQ(topId(), dialogId);
    }
    void aim(double hz, double v)
    {
        fake.sysValues[21] = hz;
        fake.sysValues[22] = v;
        measurementEvent();
    }
    // The point the distance meter gives at the horizontal distance along Hz, level with the telescope.
    void pointAt(double hz, double distance)
    {
        fake.measured = {{21, hz},
                         {22, kPi / 2},
                         {31, distance},
                         {32, distance},
                         {33, 0.0},
                         {81, 1000.0 + distance * std::sin(hz)},
                         {82, 2000.0 + distance * std::cos(hz)},
                         {83, 101.55}};
        aim(hz, kPi / 2);
    }
    std::size_t measurementsOf(int applicationId)
    {
        std::size_t count = 0;
        for (const FSMeasurementC& m : recordsInJob<FSMeasurementC>()) {
            count += m.getApplicationId() == applicationId ? 1 : 0;
        }
        return count;
    }
    OffsetDialogC* dialog() { return dynamic_cast<OffsetDialogC*>(top()); }
    // Down the field order to the field.
    void focusOn(std::int16_t fieldId)
    {
        auto* leaf = dynamic_cast<LeafAdgC*>(RegistryC::getInstance().find(fieldId));
        ASSERT_NE(leaf, nullptr);
        for (int i = 0; i < 8 && !leaf->hasFocus(); ++i) {
            press(20);
        }
        ASSERT_TRUE(leaf->hasFocus()) << fieldId;
    }
    void enter(std::int16_t fieldId, const std::string& text)
    {
        focusOn(fieldId);
        type(text);
        press(kEnter);
    }
};

TEST_F(OffsetMethods, AngleOffsetRecordsTheFirstPointAndTheTargetSight)
{
    choose(SelectMethodDlgC::kAngleKey, AngleOffsetMeasDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 0.0) << "the target height is aside";
    // Next without a distance: the first point's page, then the missing distance.
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    EXPECT_EQ(boxes.count(6080), 1);
    EXPECT_EQ(dynamic_cast<AngleOffsetMeasDlgC*>(top())->getPageState(), 1);
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kBackKey));

    // 20 m to a point due East; the target lies North-East of the station at the same distance.
    pointAt(kPi / 2, 20.0);
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kMeasureKey));
    EXPECT_NEAR(dialog()->shown(AngleOffsetMeasDlgC::kEast), 1020.0, 1e-9);
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    aim(1.0, 1.0);
    EXPECT_NEAR(dialog()->shown(AngleOffsetMeasDlgC::kHz), kPi / 2, 1e-12) << "the angles are frozen";
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    // The first record of the station stores its orientation's backsight as well.
    EXPECT_EQ(measurementsOf(11), 2u) << "the first point";
    EXPECT_EQ(dialog()->getPointId(), UIStringC("P2"));
    EXPECT_EQ(fake.sysTexts[11], "P2");

    // Turning onto the target: 45 degrees, 2 m above the telescope.
    const double v = seenZenith(20.0, 2.0);
    aim(kPi / 4, v);
    expectPicture("offset_angle_target.txt");
    EXPECT_NEAR(dialog()->shown(AngleOffsetMeasDlgC::kNorth), 2000.0 + 20.0 * std::cos(kPi / 4), 1e-9);
    EXPECT_NEAR(dialog()->shown(AngleOffsetMeasDlgC::kEast), 1000.0 + 20.0 * std::sin(kPi / 4), 1e-9);
    EXPECT_NEAR(dialog()->shown(AngleOffsetMeasDlgC::kHeight), 100.0 + 1.55 + 2.0, 1e-9);

    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    EXPECT_EQ(boxes.count(OCNRecResultC::kDialogId), 1);
    EXPECT_NE(topApplication(), program) << "the program ends without asking";
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 0);
    EXPECT_EQ(fake.sysValues[87], 1.6) << "the target height comes back";

    std::vector<FSMeasurementC> sights;
    for (const FSMeasurementC& m : recordsInJob<FSMeasurementC>()) {
        if (m.getApplicationId() == 90) {
            sights.push_back(m);
        }
    }
    ASSERT_EQ(sights.size(), 1u);
    EXPECT_STREQ(sights[0].getPointId(), "P2");
    EXPECT_NEAR(sights[0].getHz(), kPi / 4, 1e-12);
    EXPECT_NEAR(sights[0].getSlopeDistance(), std::sqrt(404.0), 1e-5) << "taken in single precision";
    EXPECT_EQ(fake.sysTexts[11], "P3");
}

TEST_F(OffsetMethods, AngleOffsetBackReturnsToTheMenuAndInterfaceRecordsStoreNoSight)
{
    const auto toLastPage = [&] {
        pointAt(0.0, 10.0);
        ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kMeasureKey));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
        }
        ASSERT_EQ(dynamic_cast<AngleOffsetMeasDlgC*>(top())->getPageState(), 3);
    };
    choose(SelectMethodDlgC::kAngleKey, AngleOffsetMeasDlgC::kDialogId);
    toLastPage();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kBackKey));
    }
    EXPECT_EQ(topId(), SelectMethodDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 1.6);

    // Records to the interface: the sight is not stored, the notice says so, the program ends.
    choose(SelectMethodDlgC::kAngleKey, AngleOffsetMeasDlgC::kDialogId);
    toLastPage();
    fake.statuses[76] = 1;
    measurementEvent();
    ASSERT_TRUE(pressShownSoftKey(AngleOffsetMeasDlgC::kSoftkeys, AngleOffsetMeasDlgC::kNextKey));
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);
    EXPECT_EQ(boxes.count(OCNRecResultC::kDialogId), 0);
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(measurementsOf(90), 0u);
}

TEST_F(OffsetMethods, SingleDistanceRecordsTheTargetBesideTheMeasuredPoint)
{
    choose(SelectMethodDlgC::kSingleDistanceKey, SingleDisOffsetMeasDlgC::kDialogId);
    // Without the offsets nothing is measured.
    ASSERT_TRUE(pressShownSoftKey(SingleDisOffsetMeasDlgC::kSoftkeys, SingleDisOffsetMeasDlgC::kAllKey));
    EXPECT_EQ(boxes.count(OCNInsertInfoC::kDialogId), 1);
    EXPECT_EQ(fake.distanceWaits, 0);

    // A post 10 m North; the target 2 m from it, a right angle to the right of the line back to the
    // instrument (minus sign: to the left of the line back, so East of the post).
    // The scripted instrument takes entries as radians; the gon field keeps four decimals.
    fake.statuses[40] = 0;
    enter(SingleDisOffsetMeasDlgC::kOffsetAngle, "1.5708");
    focusOn(SingleDisOffsetMeasDlgC::kOffsetAngle);
    press(11);
    EXPECT_EQ(dynamic_cast<SingleDisOffsetMeasDlgC*>(top())->getSign(), UIStringC("-"));
    EXPECT_NEAR(dialog()->shown(SingleDisOffsetMeasDlgC::kOffsetAngle), 1.5708, 1e-12);
    enter(SingleDisOffsetMeasDlgC::kOffsetDistance, "2");
    pointAt(0.0, 10.0);
    ASSERT_TRUE(pressShownSoftKey(SingleDisOffsetMeasDlgC::kSoftkeys, SingleDisOffsetMeasDlgC::kDistKey));
    EXPECT_NEAR(dialog()->shown(SingleDisOffsetMeasDlgC::kNorth), 2010.0 + 2.0 * std::sin(1.5708 - kPi / 2), 1e-9);
    EXPECT_NEAR(dialog()->shown(SingleDisOffsetMeasDlgC::kEast), 1000.0 + 2.0 * std::cos(1.5708 - kPi / 2), 1e-9);
    expectPicture("offset_single_distance.txt");
    EXPECT_TRUE(recordsInJob<FSHipTarget>().empty()) << "DIST records nothing";

    boxes.answers = {0, 0};
    ASSERT_TRUE(pressShownSoftKey(SingleDisOffsetMeasDlgC::kSoftkeys, SingleDisOffsetMeasDlgC::kRecordKey));
    EXPECT_EQ(boxes.count(OCNRecResultC::kDialogId), 1);
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 1) << "the program asks whether to end";
    ASSERT_EQ(topApplication(), program);
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), 90);
    EXPECT_STREQ(targets[0].getPointId(), "P1");
    EXPECT_NEAR(targets[0].getEast(), 1002.0, 1e-6);
    EXPECT_NEAR(targets[0].getNorth(), 2010.0, 1e-4);
    EXPECT_EQ(targets[0].getHeight(), HUGE_VAL) << "no height";

    // Records to the interface: ALL stores nothing and says so.
    fake.statuses[76] = 1;
    ASSERT_TRUE(pressShownSoftKey(SingleDisOffsetMeasDlgC::kSoftkeys, SingleDisOffsetMeasDlgC::kAllKey));
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);
    EXPECT_EQ(recordsInJob<FSHipTarget>().size(), 1u);
    // The back key asks too.
    ASSERT_TRUE(pressShownSoftKey(SingleDisOffsetMeasDlgC::kSoftkeys, SingleDisOffsetMeasDlgC::kBackKey));
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 3);
}

TEST_F(OffsetMethods, CylinderCentreIsRecordedOnceTheTelescopeIsOnTheCentre)
{
    fake.statuses[161] = 7;
    choose(SelectMethodDlgC::kCylinderKey, ChineseCylinderOffsetMeasDlgC::kDialogId);
    // The centre before the edges: no position.
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kCentreKey));
    EXPECT_EQ(boxes.count(OCNNotPosC::kDialogId), 1);

    // A cylinder of radius 1 whose centre lies 11 m North: its edges at asin(1/11) either side of North.
    const double half = std::asin(1.0 / 11.0);
    aim(2 * kPi - half, kPi / 2);
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kLeftKey));
    EXPECT_EQ(dialog()->shown(ChineseCylinderOffsetMeasDlgC::kTurnDifference), HUGE_VAL);
    aim(half, kPi / 2);
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kRightKey));
    aim(0.0002, kPi / 2);
    EXPECT_NEAR(dialog()->shown(ChineseCylinderOffsetMeasDlgC::kTurnDifference), 0.0002, 1e-9);
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kCentreKey));
    EXPECT_EQ(boxes.count(OCNNotPosC::kDialogId), 2) << "0.0002 off the centre";

    aim(0.00005, kPi / 2);
    pointAt(0.00005, 10.0);
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kCentreKey));
    EXPECT_EQ(boxes.count(OCNRecResultC::kDialogId), 1);
    EXPECT_NEAR(dialog()->shown(ChineseCylinderOffsetMeasDlgC::kRadius), 1.0, 1e-6);
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), 90);
    EXPECT_NEAR(targets[0].getNorth(), 2011.0, 1e-6);
    // The level sight leaves the level surface, which falls 10^2 / 2R below it at the face.
    EXPECT_NEAR(targets[0].getHeight(), 101.55 + 100.0 / kTwoEarthRadii, 1e-9);
    EXPECT_FALSE(dynamic_cast<ChineseCylinderOffsetMeasDlgC*>(top())->edgesTaken());

    // The record key records once more and ends without asking.
    ASSERT_TRUE(pressShownSoftKey(ChineseCylinderOffsetMeasDlgC::kSoftkeys, ChineseCylinderOffsetMeasDlgC::kRecordKey));
    EXPECT_EQ(recordsInJob<FSHipTarget>().size(), 2u);
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 0);
}

TEST_F(OffsetMethods, DistanceOffsetMovesTheMeasuredPointAndRecordsItWithItsOffsets)
{
    for (const unsigned short id : {570, 571, 572}) {
        fake.sysValues[id] = 0.0;
    }
    choose(SelectMethodDlgC::kDistanceKey, OCNEntryDlgC::kDialogId);
    auto* entry = dynamic_cast<OCNEntryDlgC*>(top());
    // Beyond 100 m an offset is refused and the field keeps its value; 100 m itself is taken.
    enter(OCNEntryDlgC::kAlong, "100.5");
    EXPECT_EQ(boxes.count(O3dOverLimDlgC::kDialogId), 1);
    EXPECT_EQ(entry->getAlong(), 0.0);
    enter(OCNEntryDlgC::kAlong, "100");
    EXPECT_EQ(entry->getAlong(), 100.0);
    enter(OCNEntryDlgC::kAlong, "2");
    enter(OCNEntryDlgC::kAcross, "1");
    enter(OCNEntryDlgC::kHeight, "0.5");
    expectPicture("offset_distance_entry.txt");
    ASSERT_TRUE(pressShownSoftKey(OCNEntryDlgC::kSoftkeys, OCNEntryDlgC::kContinueKey));
    ASSERT_EQ(topId(), DistanceOffsetMeasDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[570], 2.0);
    EXPECT_EQ(fake.sysValues[571], 1.0);
    EXPECT_EQ(fake.sysValues[572], 0.5);

    // Applying before a distance: the box, and the dialog stays.
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kApplyKey));
    EXPECT_EQ(boxes.count(6080), 1);
    ASSERT_EQ(topId(), DistanceOffsetMeasDlgC::kDialogId);

    // A point 10 m North: 2 m farther along the sight, 1 m to its right (East), 0.5 m up.
    pointAt(0.0, 10.0);
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kMeasureKey));
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kApplyKey));
    ASSERT_EQ(topId(), DistanceOffsetResDlgC::kDialogId);
    EXPECT_NEAR(dialog()->shown(DistanceOffsetResDlgC::kEast), 1001.0, 1e-9);
    EXPECT_NEAR(dialog()->shown(DistanceOffsetResDlgC::kNorth), 2012.0, 1e-9);
    EXPECT_NEAR(dialog()->shown(DistanceOffsetResDlgC::kHeight), 102.05, 1e-9);
    expectPicture("offset_distance_result.txt");
    const auto offsets = recordsInJob<FS3DOffsetC>();
    ASSERT_EQ(offsets.size(), 1u) << "the measurement goes with its offsets";
    EXPECT_EQ(offsets[0].getAlongOffset(), 2.0);
    EXPECT_EQ(offsets[0].getAcrossOffset(), 1.0);
    EXPECT_EQ(fake.statuses[168], 0) << "the offsets stay with that one measurement";

    // Stored also while records go to the interface; the program ends without asking.
    fake.statuses[76] = 1;
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetResDlgC::kSoftkeys, DistanceOffsetResDlgC::kRecordKey));
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), 11);
    EXPECT_NEAR(targets[0].getNorth(), 2012.0, 1e-9);
    EXPECT_NE(topApplication(), program);
    EXPECT_EQ(boxes.count(ConfirmExitDlgC::kDialogId), 0);
}

TEST_F(OffsetMethods, DistanceOffsetWithoutOffsetsRecordsNothing)
{
    fake.sysValues.erase(570);
    choose(SelectMethodDlgC::kDistanceKey, OCNEntryDlgC::kDialogId);
    ASSERT_TRUE(pressShownSoftKey(OCNEntryDlgC::kSoftkeys, OCNEntryDlgC::kContinueKey));
    pointAt(0.0, 10.0);
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kMeasureKey));
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kApplyKey));
    EXPECT_EQ(boxes.count(NoComputationPossibleDlgC::kDialogId), 1);
    ASSERT_EQ(topId(), DistanceOffsetMeasDlgC::kDialogId);
    EXPECT_EQ(measurementsOf(11), 0u);
    // Back to the entry, back to the menu.
    ASSERT_TRUE(pressShownSoftKey(DistanceOffsetMeasDlgC::kSoftkeys, DistanceOffsetMeasDlgC::kBackKey));
    ASSERT_EQ(topId(), OCNEntryDlgC::kDialogId);
    ASSERT_TRUE(pressShownSoftKey(OCNEntryDlgC::kSoftkeys, OCNEntryDlgC::kBackKey));
    EXPECT_EQ(topId(), SelectMethodDlgC::kDialogId);
}

class PlaneOffsetDialogs : public OffsetMethods {
protected:
    // A point of the wall measured and taken with ALL.
    void take(double east, double north, double height, std::int16_t next)
    {
        fake.measured = {{31, 10.0}, {32, 10.0}, {33, 0.0}, {81, east}, {82, north}, {83, height}};
        ASSERT_TRUE(pressShownSoftKey(PlaneOffsetMeasDlgC::kSoftkeys, PlaneOffsetMeasDlgC::kMeasureAndTakeKey));
        ASSERT_EQ(topId(), next);
    }
};

TEST_F(PlaneOffsetDialogs, AWallOfThreePointsGivesTheSightsIntersectionRecordedAsAPoint)
{
    choose(SelectMethodDlgC::kPlaneKey, PlaneOffsetMeasDlgC::kFirstPointId);
    // A wall running East along North 2010.
    take(1000.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kSecondPointId);
    take(1000.0005, 2010.0005, 100.0005, PlaneOffsetMeasDlgC::kSecondPointId);
    EXPECT_EQ(boxes.count(OCNIdenticalPointC::kDialogId), 1) << "within a millimetre of the first";
    take(1005.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kThirdPointId);
    // On the line through the first two: no plane, the first point again.
    take(1010.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kFirstPointId);
    EXPECT_EQ(boxes.count(OCNPlaneNotDefinedC::kDialogId), 1);
    take(1000.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kSecondPointId);
    take(1005.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kThirdPointId);
    take(1000.0, 2010.0, 103.0, ChinesePlaneOffsetResDlgC::kDialogId);
    EXPECT_EQ(boxes.count(OCNPlaneDefinedC::kDialogId), 1);
    EXPECT_EQ(measurementsOf(11), 6u + 1u) << "every taken point, and the station's backsight";

    // A sight half a unit East for each North to the point of the wall at the telescope's height: 5 m East on
    // the wall, in either face.
    const double z = std::atan(0.5);
    const double level = seenZenith(std::sqrt(125.0), 0.0);
    for (const auto& [hz, v] : {std::pair{z, level}, {z + kPi, 2 * kPi - level}}) {
        aim(hz, v);
        EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kEast), 1005.0, 1e-9);
        EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kNorth), 2010.0, 1e-9);
        EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kHeight), 101.55, 1e-9);
        EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kDistance), std::sqrt(125.0), 1e-9);
    }
    expectPicture("offset_plane_result.txt");
    ASSERT_TRUE(pressShownSoftKey(ChinesePlaneOffsetResDlgC::kSoftkeys, ChinesePlaneOffsetResDlgC::kRecordKey));
    EXPECT_EQ(boxes.count(OCNRecResultC::kDialogId), 1);
    EXPECT_EQ(dialog()->shown(ChinesePlaneOffsetResDlgC::kEast), HUGE_VAL) << "until the next turn";
    const auto targets = recordsInJob<FSHipTarget>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), 11);
    EXPECT_NEAR(targets[0].getEast(), 1005.0, 1e-9);

    // Records to the interface: nothing stored, the notice, the result cleared.
    fake.statuses[76] = 1;
    aim(z, kPi / 2);
    ASSERT_TRUE(pressShownSoftKey(ChinesePlaneOffsetResDlgC::kSoftkeys, ChinesePlaneOffsetResDlgC::kRecordKey));
    EXPECT_EQ(boxes.count(ResultNotStoredDlgC::kDialogId), 1);
    EXPECT_EQ(recordsInJob<FSHipTarget>().size(), 1u);
    EXPECT_EQ(dialog()->shown(ChinesePlaneOffsetResDlgC::kEast), HUGE_VAL);

    ASSERT_TRUE(pressShownSoftKey(ChinesePlaneOffsetResDlgC::kSoftkeys, ChinesePlaneOffsetResDlgC::kExitKey));
    EXPECT_NE(topApplication(), program);
}

TEST_F(PlaneOffsetDialogs, TheVerticalPlaneThroughTwoPoints)
{
    choose(SelectMethodDlgC::kPlaneKey, PlaneOffsetMeasDlgC::kFirstPointId);
    // The key in the first dialog goes on without a point.
    ASSERT_TRUE(pressShownSoftKey(PlaneOffsetMeasDlgC::kSoftkeys, PlaneOffsetMeasDlgC::kVerticalPlaneKey));
    ASSERT_EQ(topId(), PlaneOffsetMeasDlgC::kSecondPointId);
    EXPECT_FALSE(program->planeData.planePoints[0].isPositionValid());
    // A point without position is refused.
    fake.measured = {{31, 10.0}, {32, 10.0}, {33, 0.0}};
    fake.sysValues.erase(81);
    ASSERT_TRUE(pressShownSoftKey(PlaneOffsetMeasDlgC::kSoftkeys, PlaneOffsetMeasDlgC::kMeasureKey));
    EXPECT_EQ(boxes.count(OCNNotPosC::kDialogId), 1);

    program->showStep(ChineseOffsetMeasureApplC::kFirstPlanePointStep);
    take(1000.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kSecondPointId);
    take(1005.0, 2010.0, 100.0, PlaneOffsetMeasDlgC::kThirdPointId);
    ASSERT_TRUE(pressShownSoftKey(PlaneOffsetMeasDlgC::kSoftkeys, PlaneOffsetMeasDlgC::kVerticalPlaneKey));
    ASSERT_EQ(topId(), ChinesePlaneOffsetResDlgC::kDialogId);
    aim(std::atan(0.5), seenZenith(std::sqrt(125.0), 0.2 * std::sqrt(125.0)));
    EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kEast), 1005.0, 1e-9);
    EXPECT_NEAR(dialog()->shown(ChinesePlaneOffsetResDlgC::kHeight), 101.55 + 0.2 * std::sqrt(125.0), 1e-9);

    // A new plane starts with the first point again, the data reset.
    ASSERT_TRUE(pressShownSoftKey(ChinesePlaneOffsetResDlgC::kSoftkeys, ChinesePlaneOffsetResDlgC::kNewPlaneKey));
    ASSERT_EQ(topId(), PlaneOffsetMeasDlgC::kFirstPointId);
    EXPECT_FALSE(program->planeData.planePoints[0].isPositionValid());
}

TEST_F(OffsetMethods, CalledProgramsAHundredTimesOverTheKeptPlaneDialog)
{
    choose(SelectMethodDlgC::kPlaneKey, PlaneOffsetMeasDlgC::kFirstPointId);
    DialogAdgC* kept = top();
    for (int round = 0; round < 100; ++round) {
        switch (round % 3) {
        case 0:
            // The EDM settings from the dialog's own key.
            ASSERT_TRUE(pressShownSoftKey(PlaneOffsetMeasDlgC::kSoftkeys, PlaneOffsetMeasDlgC::kEdmSettingsKey));
            break;
        case 1:
            // A program called from the FNC menu over the dialog.
            press(27);
            ASSERT_EQ(topId(), FncDlgC::kDialogId);
            ASSERT_EQ(root().callApplication(new EdmSetupApplC()), Orv12C::kDone);
            break;
        default:
            // The hidden point from a user key.
            fake.statuses[204] = 9;
            press(23);
            break;
        }
        ASSERT_NE(topApplication(), program) << round;
        boxes.answers = {1};
        press(kEsc);
        ASSERT_EQ(topApplication(), program) << round;
        ASSERT_EQ(top(), kept) << round;
    }
}

TEST_F(OffsetMethods, FncFromTheAngleDialogStartsNoSecondOffsetProgram)
{
    choose(SelectMethodDlgC::kAngleKey, AngleOffsetMeasDlgC::kDialogId);
    press(27);
    ASSERT_EQ(topId(), FncDlgC::kDialogId);
    EXPECT_EQ(dynamic_cast<FncDlgC*>(top())->getProgramNumber(), 90);
    press(digitKey(0));
    press(digitKey(7));
    EXPECT_EQ(topApplication(), program);
    EXPECT_EQ(topId(), FncDlgC::kDialogId) << "function 16 does nothing for program 90";
    // Back to the menu closes the FNC menu first.
    press(kEsc);
    ASSERT_EQ(topId(), AngleOffsetMeasDlgC::kDialogId);
}

} // namespace
