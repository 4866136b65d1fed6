// The traverse program driven by keys on the scripted instrument: the begin
// panel, the configuration, the start station and the backsight, a set of
// four measurements with the first backsight orienting the instrument, the
// station record with the foresight point, ESC while measuring, closing on
// known points with the results and the adjustment, the open-traverse
// question and the free-storage box; pictures of the screens.
#include "TraverseProgramSupport.h"

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/traverse/TraAdjustmentDlgC.h"
#include "programs/traverse/TraChoiceDialogs.h"
#include "programs/traverse/TraConfigDlgC.h"
#include "programs/traverse/TraMeasureDlgC.h"
#include "programs/traverse/TraResultDlgC.h"
#include "programs/traverse/TraverseModelC.h"

namespace {

using namespace traversetest;

class Traverse : public TraverseProgramTest {
protected:
    // Begin panel, configuration and start station ST1, with the backsight BS1 due North.
    void startWithBacksight()
    {
        addFixedPoint("BS1", 1000.0, 2100.0, 100.5);
        start();
        ASSERT_EQ(topId(), 17000);
        pressSoftKey(InitDlgC::kStartKeyId);
        ASSERT_EQ(state(), TraverseApplC::kConfiguration);
        pressSoftKey(TraConfigDlgC::kContinueKey);
        ASSERT_EQ(state(), TraverseApplC::kDefineStartStation);
        definePoint(nullptr, 1.5);
        ASSERT_EQ(state(), TraverseApplC::kTraverseStart);
        pressSoftKey(17073);
        ASSERT_EQ(state(), TraverseApplC::kDefineBacksight);
        definePoint("BS1", 1.6);
        ASSERT_EQ(state(), TraverseApplC::kMeasureBacksight);
    }

    // One set in sequence 0 from ST1 to BS1 (azimuth 0, 100 m) and the foresight at azimuth 90 degrees, 150 m.
    void measureFirstSet(double circleBeforeOrientation)
    {
        aim(circleBeforeOrientation, kPi / 2.0, 100.0);
        measureAll();
        ASSERT_EQ(state(), TraverseApplC::kMeasureForesight);
        aim(kPi / 2.0, kPi / 2.0, 150.0);
        measureAll("ST2");
        ASSERT_EQ(state(), TraverseApplC::kMeasureForesight);
        aimFaceTwo(kPi / 2.0, kPi / 2.0, 150.0);
        measureAll();
        ASSERT_EQ(state(), TraverseApplC::kMeasureBacksight);
        aimFaceTwo(0.0, kPi / 2.0, 100.0);
        measureAll();
    }

    // From the main dialog on to the next station, the foresight of the last one.
    void goToNextStation()
    {
        ASSERT_EQ(state(), TraverseApplC::kMain);
        pressSoftKey(TraMainDlgC::kNextStationKey);
        ASSERT_EQ(state(), TraverseApplC::kDefineNextStation);
        definePoint(nullptr, 1.5);
        ASSERT_EQ(state(), TraverseApplC::kMeasureBacksight);
    }

    // A whole set from the station: the backsight and the foresight by azimuth and distance.
    void measureSet(double backsightAzimuth, double backsightDistance, double foresightAzimuth,
                    double foresightDistance, const char* foresightId)
    {
        aim(0.5, kPi / 2.0, backsightDistance);
        measureAll();
        ASSERT_EQ(state(), TraverseApplC::kMeasureForesight);
        ASSERT_NEAR(fake.sysValues[21], backsightAzimuth, 1e-9) << "oriented on the backsight";
        aim(foresightAzimuth, kPi / 2.0, foresightDistance);
        measureAll(foresightId);
        aimFaceTwo(foresightAzimuth, kPi / 2.0, foresightDistance);
        measureAll();
        aimFaceTwo(backsightAzimuth, kPi / 2.0, backsightDistance);
        measureAll();
    }
};

} // namespace

TEST_F(Traverse, OneSetWithBacksightStoresTheStationAndItsForesightPoint)
{
    startWithBacksight();
    expectPicture("TraMeasureBacksight.frame.txt");
    measureFirstSet(1.234);
    ASSERT_EQ(state(), TraverseApplC::kMain);
    // The first backsight oriented the instrument on BS1: the circle reads azimuths.
    const auto orientations = recordsOf<FSOrientationResultC>();
    ASSERT_FALSE(orientations.empty());
    EXPECT_NEAR(orientations.back().getOrientation(), 0.0, 1e-12);
    EXPECT_EQ(orientations.back().getApplicationId(), 89);
    const auto stations = recordsOf<FSTraStationInfoC>();
    ASSERT_EQ(stations.size(), 1u);
    const FSTraStationInfoC& station = stations[0];
    EXPECT_NEAR(station.getTraverseAngle(), kPi / 2.0, 1e-9);
    EXPECT_NEAR(station.getValueA(true), 100.0, 1e-3);
    EXPECT_NEAR(station.getValueA(false), 150.0, 1e-3);
    EXPECT_STREQ(station.getPoint(FSTraStationInfoC::kStation).getPointId(), "ST1");
    EXPECT_STREQ(station.getPoint(FSTraStationInfoC::kBacksight).getPointId(), "BS1");
    const FSTraPointC foresight = station.getPoint(FSTraStationInfoC::kForesight);
    EXPECT_STREQ(foresight.getPointId(), "ST2");
    EXPECT_NEAR(foresight.getEast(), 1150.0, 1e-3);
    EXPECT_NEAR(foresight.getNorth(), 2000.0, 1e-3);
    // The four measurements of the set, each of the traverse program.
    const auto measurements = recordsOf<FSMeasurementC>();
    int own = 0;
    for (const FSMeasurementC& m : measurements) {
        own += m.getApplicationId() == 89 && m.getApplicationSubId() == 0 ? 1 : 0;
    }
    EXPECT_EQ(own, 4);
    expectPicture("TraMain.frame.txt");
}

// ST1 - ST2 - ST3, ST3 set up on the known K3 and closed on the known K4: the foresight of the
// second leg is 2 cm long and its backsight right, so the leg is 1 cm long and the traverse misses
// K3 by 1 cm in North; the compass rule puts half of the correction on ST2.
TEST_F(Traverse, ClosingOnKnownPointsShowsTheResultsAndTheAdjustmentStoresTheNewStation)
{
    addFixedPoint("K3", 1150.0, 2150.0, 100.0);
    addFixedPoint("K4", 1250.0, 2150.0, 100.0);
    startWithBacksight();
    measureFirstSet(1.234);
    goToNextStation();
    EXPECT_NEAR(fake.sysValues[84], 1150.0, 1e-6) << "the instrument stands on ST2";
    measureSet(1.5 * kPi, 150.0, 0.0, 150.02, "ST3");
    goToNextStation();
    // The backsight, then CLOSE at the first foresight.
    aim(0.5, kPi / 2.0, 150.0);
    measureAll();
    ASSERT_EQ(state(), TraverseApplC::kMeasureForesight);
    pressSoftKey(TraMeasureDlgC::kForesightId + TraMeasureDlgC::kCloseKeyOffset);
    ASSERT_EQ(state(), TraverseApplC::kClose);
    pressSoftKey(17192);
    ASSERT_EQ(state(), TraverseApplC::kDefineClosingPointThenAzimuth);
    definePoint("K3", std::nullopt);
    ASSERT_EQ(state(), TraverseApplC::kDefineClosingAzimuthPoint);
    definePoint("K4", 1.6);
    ASSERT_EQ(state(), TraverseApplC::kMeasureClosingForesight);
    aim(0.5 * kPi, kPi / 2.0, 100.0);
    measureAll();
    aimFaceTwo(0.5 * kPi, kPi / 2.0, 100.0);
    measureAll();
    aimFaceTwo(kPi, kPi / 2.0, 150.0);
    measureAll();
    ASSERT_EQ(state(), TraverseApplC::kResults);
    const TraverseResultC& result = TraverseModelC::getInstance().getResult();
    EXPECT_EQ(result.stationCount, 3);
    EXPECT_NEAR(result.misclosureNorth, -0.01, 1e-6);
    EXPECT_NEAR(result.misclosureEast, 0.0, 1e-6);
    EXPECT_NEAR(result.angularMisclosure, 0.0, 1e-9);
    expectPicture("TraResult.frame.txt");
    pressSoftKey(TraResultDlgC::kAdjustKey);
    ASSERT_EQ(state(), TraverseApplC::kAdjustment);
    expectPicture("TraAdjustment.frame.txt");
    pressSoftKey(17358);
    ASSERT_EQ(state(), TraverseApplC::kProcessing);
    EXPECT_EQ(recordsOf<FSTraCalcResultC>().size(), 1u);
    EXPECT_EQ(recordsOf<FSTraAdjParametersC>().size(), 1u);
    // The first tick of the processing screen's timer adjusts, stores and ends the program.
    auto* processing = dynamic_cast<TraProcAdjustmentDlgC*>(top());
    ASSERT_NE(processing, nullptr);
    pass(TimerEvtC(processing->getTimer().getId()));
    EXPECT_EQ(root().topApplication(), host) << "the program ended";
    FSFixedPointIteratorC cursor;
    ASSERT_TRUE(cursor.firstOfJobByPointId("JOB1", "CST2"));
    FSFixedPointC adjusted;
    ASSERT_TRUE(adjusted.load(cursor.getKey()));
    EXPECT_NEAR(adjusted.getEast(), 1150.0, 1e-6);
    EXPECT_NEAR(adjusted.getNorth(), 2000.0 - 0.01 * 150.0 / 300.01, 1e-6);
    EXPECT_FALSE(cursor.firstOfJobByPointId("JOB1", "CST3")) << "the closing point is known";
}
