#include "appsvc/MeasureService.h"

#include <gtest/gtest.h>

#include <vector>

#include "appsvc/AppsvcFake.h"
#include "root/RootNotices.h"

namespace {

class MeasureService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook keeps the notices for the cases to look at and returns 0 to the service.
        setRootNoticeHook([this](RootNoticeT notice, std::int64_t, double) {
            notices.push_back(notice);
            return 0;
        });
        fake.statuses[174] = 0;
        fake.statuses[161] = 0;
        fake.statuses[110] = 0;
        // Two digits per limit, in tens of metres: 03 is 30 m, 05 is 50 m, up to 25 for 250 m.
        fake.sysTexts[400] = "030507101525xxxx";
        fake.sysTexts[11] = "P1";
        fake.sysValues[31] = 12.5;
        fake.sysValues[32] = 12.0;
        fake.sysValues[81] = 100.0;
        fake.sysValues[82] = 200.0;
        fake.sysValues[83] = 10.0;
    }
    // The hook captures this fixture, so it has to go before the fixture does.
    void TearDown() override { setRootNoticeHook(nullptr); }

    bool halted() const
    {
        // A recorded EDM call with 3 as its first argument is the halt.
        for (const auto& call : fake.measDistCalls) {
            if (call.first == 3) {
                return true;
            }
        }
        return false;
    }

    appsvctest::AppsvcFake fake;
    appsvctest::BoxRecorder boxes;
    std::vector<RootNoticeT> notices;
};

} // namespace

TEST_F(MeasureService, GoodDistanceKeepsThePointAndCountsItsClass)
{
    EXPECT_EQ(measureDistance(107), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(halted());
    // Pool entry 1001 is 0 after a good measurement and 1 after a failed one; 1002 takes system
    // value 81.
    EXPECT_EQ(fake.tempValue(1001), 0.0);
    EXPECT_EQ(fake.tempValue(1002), 100.0);
    EXPECT_EQ(std::string(fake.tempPool[1005].text), "P1");
    EXPECT_EQ(fake.sysValues[973], 1.0);
    EXPECT_EQ(measureDistance(107), 1);
    EXPECT_EQ(fake.tempValue(1006), 100.0); // the previous point
}

TEST_F(MeasureService, DistanceClassesByTheLimitsText)
{
    // Six limits give seven counters from 973 on. 149.0 passes 30, 50, 70 and 100 but not 150, so
    // it is the fifth class, 977. A distance equal to a limit belongs to the class above it, as
    // 30.0 and 250.0 show.
    struct Case {
        double distance;
        unsigned short counter;
    } cases[] = {{29.99, 973}, {30.0, 974}, {149.0, 977}, {249.9, 978}, {250.0, 979}};
    for (const Case& c : cases) {
        // Without the old count, a value of 1.0 afterwards means exactly one count in this class.
        fake.sysValues.erase(c.counter);
        fake.sysValues[31] = c.distance;
        ASSERT_EQ(measureDistance(101), 1);
        EXPECT_EQ(fake.sysValues[c.counter], 1.0) << c.distance;
    }
    fake.sysTexts[400] = "03";
    fake.sysValues.erase(974);
    fake.sysValues[31] = 35.0;
    ASSERT_EQ(measureDistance(101), 1);
    EXPECT_EQ(fake.sysValues[974], 1.0); // below the missing second limit
    // With 161 at 5 the same distance is measured but no class is counted.
    fake.statuses[161] = 5;
    fake.sysValues.erase(974);
    ASSERT_EQ(measureDistance(101), 1);
    EXPECT_EQ(fake.sysValues.count(974), 0u);
}

TEST_F(MeasureService, FailuresShowTheirBoxAndHaltTheEdm)
{
    // Result 1292 is told apart further by the device's own code, so 56, 57 and 82 lead to three
    // boxes; the other results here are listed with device code 0.
    struct Case {
        short result;
        unsigned short device;
        int box;
    } cases[] = {
        {6, 0, 6830},    {1294, 0, 6050}, {1292, 56, 6850}, {1292, 57, 6000},
        {1292, 82, 6890}, {1290, 0, 6000},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        boxes.texts.clear();
        fake.measDistCalls.clear();
        fake.statuses[168] = 1;
        fake.waitResult = c.result;
        fake.deviceErrorCode = c.device;
        EXPECT_EQ(measureDistance(107), 0) << c.result;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.result;
        EXPECT_EQ(boxes.shown[0], c.box) << c.result << "/" << c.device;
        EXPECT_TRUE(halted());
        EXPECT_EQ(fake.statuses[168], 1); // the offset survives the halt
        EXPECT_EQ(fake.tempValue(1001), 1.0);
        // A failure overwrites the point with HUGE_VAL, so the coordinates of an earlier pass
        // cannot be taken for this one.
        EXPECT_EQ(fake.tempValue(1002), HUGE_VAL);
    }
    // The last case has no box of its own: the general box 6000 carries the result number as its
    // text.
    EXPECT_TRUE(boxes.texts.back() == UIStringC("1290"));
}

TEST_F(MeasureService, AbortIsSilent)
{
    fake.waitResult = 8;
    EXPECT_EQ(measureDistance(107), 0);
    // Back to 0, so that the second abort comes from starting the measurement and not from waiting
    // for it.
    fake.waitResult = 0;
    fake.measureStartResult = 8;
    EXPECT_EQ(measureDistance(107), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(halted());
    // An abort does not leave the 1 that a failure puts here.
    EXPECT_EQ(fake.tempValue(1001), 0.0);
}

TEST_F(MeasureService, CompensatorOutOfRangeNeverReachesTheEdm)
{
    fake.statuses[174] = 2;
    // Answers the first box, 6030, with its LEVEL key.
    boxes.answers = {1};
    EXPECT_EQ(measureDistance(107), 0);
    EXPECT_TRUE(fake.measDistCalls.empty());
    // Its LEVEL key opens the level dialog.
    EXPECT_EQ(boxes.shown, (std::vector<int>{6030, 2300}));
    EXPECT_EQ(fake.tempValue(1001), 1.0);
    // With argument 0 the check still reports the failure but shows no further box.
    EXPECT_EQ(checkCompensatorInRange(0), 0);
    EXPECT_EQ(boxes.shown.size(), 2u);

    // Reported by the measurement itself: the EDM is not halted; ESC leaves the level dialog closed.
    fake.statuses[174] = 0;
    fake.waitResult = 1283;
    EXPECT_EQ(measureDistance(107), 0);
    EXPECT_EQ(boxes.count(6030), 2);
    EXPECT_EQ(boxes.count(2300), 1);
    EXPECT_FALSE(halted());
}

TEST_F(MeasureService, ReflectorlessRangeAndNegativeDistances)
{
    fake.statuses[161] = 6;
    fake.statuses[110] = 2;
    fake.sysValues[31] = 35.0;
    EXPECT_EQ(measureDistance(107), 1);
    // Here 35 m is too far, but the box is a warning: the measurement still returns 1.
    EXPECT_EQ(boxes.count(6810), 1);
    fake.statuses[110] = 3;
    EXPECT_EQ(measureDistance(107), 1);
    EXPECT_EQ(boxes.count(6810), 1);
    EXPECT_EQ(checkReflectorlessRange(), 0);
    fake.sysValues[31] = 401.0;
    // With 110 at 3 the limit lies between 35 m and 401 m; the check gives 0 inside it and 3
    // beyond.
    EXPECT_EQ(checkReflectorlessRange(), 3);

    fake.statuses[161] = 0;
    fake.sysValues[31] = 5.0;
    // Value 31 is a good 5.0, so the refusal comes from the negative value 32 alone.
    fake.sysValues[32] = -1.0;
    fake.statuses[168] = 1;
    EXPECT_EQ(measureDistance(107), 0);
    EXPECT_EQ(boxes.count(6540), 1);
    EXPECT_TRUE(halted());
    EXPECT_EQ(fake.statuses[168], 1);
}

TEST_F(MeasureService, EdmErrorOfOneMeasurementIsShownOnce)
{
    fake.deviceErrorCode = 55;
    fake.sysValueCodes[22] = 1292;
    // Code 1285 does not stop a value from being read, while 1292 on value 22 makes the read fail
    // and brings up the box for device code 55.
    fake.sysValueCodes[21] = 1285;
    ASSERT_EQ(measureDistance(107), 1);
    double display = 0.0, value = 0.0;
    EXPECT_EQ(readMeasurementValue(21, kRelationCurrent, display, value), 1);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(readMeasurementValue(22, kRelationCurrent, display, value), 0);
    EXPECT_EQ(value, HUGE_VAL);
    EXPECT_EQ(readMeasurementValue(22, kRelationCurrent, display, value), 0);
    EXPECT_EQ(boxes.count(6840), 1);
    // A new measurement arms the box again: two failed reads gave one box before, and the next
    // failed read gives the second.
    ASSERT_EQ(measureDistance(107), 1);
    EXPECT_EQ(readMeasurementValue(22, kRelationCurrent, display, value), 0);
    EXPECT_EQ(boxes.count(6840), 2);
}
