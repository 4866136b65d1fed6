// The measurement model's subscriber list and the measurement control's
// reads, record and signal test over the scripted instrument services.
#include <gtest/gtest.h>

#include "SetupDialogSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasMdlC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

// Checks the model's subscriber list with recorders that append their number to a common vector,
// so both the calls and their order can be read off. The other tests bind a control to a local
// model, preset the numbered values and statuses of the fixture's fake instrument, and look at
// what the control stores in the model or a record. Readings have a current, a latched and a held
// form, and much of the checking is about which of them a call changes or uses.
class CountingSubscriber : public SubscriberIC {
public:
    explicit CountingSubscriber(std::vector<int>* calls = nullptr, int name = 0) : calls_(calls), name_(name) {}
    void update(std::uint32_t) override
    {
        if (calls_ != nullptr) {
            calls_->push_back(name_);
        }
    }
    bool activate(std::uint32_t, std::uint32_t) override { return true; }

private:
    // Not owned; the vector has to outlive the subscriber. When null, updates are ignored.
    std::vector<int>* calls_;
    int name_;
};

using MeasurementModelTest = SetupDialogTest;

TEST_F(MeasurementModelTest, TheSubscriberListHoldsTenInTheirOrder)
{
    MeasMdlC model;
    std::vector<int> calls;
    CountingSubscriber subscribers[11] = {
        CountingSubscriber(&calls, 0), CountingSubscriber(&calls, 1), CountingSubscriber(&calls, 2),
        CountingSubscriber(&calls, 3), CountingSubscriber(&calls, 4), CountingSubscriber(&calls, 5),
        CountingSubscriber(&calls, 6), CountingSubscriber(&calls, 7), CountingSubscriber(&calls, 8),
        CountingSubscriber(&calls, 9), CountingSubscriber(&calls, 10)};
    // A new model counts as changed until its first notification.
    EXPECT_EQ(model.changed, 1);
    model.notify();
    EXPECT_EQ(model.changed, 0) << "no subscribers: only the flag is cleared";

    EXPECT_FALSE(model.attach(nullptr));
    EXPECT_TRUE(model.attach(&subscribers[0]));
    EXPECT_FALSE(model.attach(&subscribers[0])) << "a second attach";
    EXPECT_EQ(model.getSubscriberCount(), 1u);
    for (int i = 1; i < 10; ++i) {
        EXPECT_TRUE(model.attach(&subscribers[i])) << i;
    }
    EXPECT_FALSE(model.attach(&subscribers[10])) << "an eleventh";
    EXPECT_EQ(model.getSubscriberCount(), 10u);
    EXPECT_TRUE(model.check());

    EXPECT_FALSE(model.detach(&subscribers[10])) << "never attached";
    EXPECT_FALSE(model.detach(nullptr));
    // Taken from the middle, so the next notification shows that the others keep their order
    // across the gap.
    EXPECT_TRUE(model.detach(&subscribers[2]));
    model.notify();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(model.attach(&subscribers[10])) << "the freed slot takes one more";
    // Declared after the model, the subscribers are destroyed before it, so they are removed here
    // first. The result is ignored because number 2 is already detached.
    for (auto& subscriber : subscribers) {
        model.detach(&subscriber);
    }
    EXPECT_EQ(model.getSubscriberCount(), 0u);

    model.hzHeld = 1.0;
    model.anglesValid = model.edmMode = 1;
    model.reset();
    EXPECT_EQ(model.hzHeld, kNoValue);
    EXPECT_EQ(model.prismConstant, kNoValue);
    EXPECT_EQ(model.anglesValid, 0);
    EXPECT_EQ(model.edmMode, 0);
    // A reset is itself a change to be notified, so the flag is raised again.
    EXPECT_EQ(model.changed, 1);
}

TEST_F(MeasurementModelTest, ReadsKeepTheHeldValuesAndTheValidityOfTheMeasurements)
{
    MeasMdlC model;
    MeasCtrlC control(&model);
    fake.sysValues[21] = 1.0;
    // Mode 1 also copies the reading to the held value; the return value reports the validity of
    // the angles, which only a measurement sets.
    EXPECT_FALSE(control.readAngles(1)) << "reading never makes the angles valid";
    EXPECT_EQ(model.hzHeld, 1.0);
    fake.sysValues[21] = 2.0;
    control.readAngles(0);
    EXPECT_EQ(model.hzLatched, 2.0);
    EXPECT_EQ(model.hzHeld, 1.0) << "mode 0 keeps the held Hz";
    EXPECT_TRUE(control.measureAngles());
    EXPECT_EQ(model.hzHeld, 2.0);

    // The telescope turned after the distance: latched, the record takes both angles of the distance.
    model.hzCurrent = 2.1;
    model.hzLatched = 2.2;
    model.vCurrent = 1.1;
    model.vLatched = 1.2;
    struct CaseT {
        std::uint8_t distanceValid;
        short status324;
        double hz;
        double v;
    } const cases[] = {{0, 0, 2.1, 1.1}, {1, 0, 2.2, 1.2}, {1, 1, 2.1, 1.1}};
    // The latched pair is used only with a valid distance and status 324 at 0: the second case
    // gives 2.2 and 1.2, the other two 2.1 and 1.1.
    for (const CaseT& c : cases) {
        model.distanceValid = c.distanceValid;
        fake.statuses[324] = c.status324;
        FSMeasurementC record;
        control.fillMeasurementRecord(&record);
        EXPECT_EQ(record.getHz(), c.hz) << int(c.distanceValid) << c.status324;
        EXPECT_EQ(record.getV(), c.v) << int(c.distanceValid) << c.status324;
        EXPECT_EQ(record.getDistanceFlag(), c.distanceValid != 0);
    }
    // A null record must be tolerated; returning without a crash is the whole check.
    control.fillMeasurementRecord(nullptr);

    // Without a model there is nowhere to store a reading, so the control reports itself invalid
    // and its reads fail.
    MeasCtrlC unbound(nullptr);
    EXPECT_FALSE(unbound.isValid());
    EXPECT_FALSE(unbound.readAngles(1));
    EXPECT_FALSE(unbound.readSettings());
    EXPECT_TRUE(control.isValid());
}

TEST_F(MeasurementModelTest, TheSignalThresholdFollowsTheEdmMode)
{
    MeasMdlC model;
    MeasCtrlC control(&model);
    // In mode 10 the limit lies between 14 and 16, and in mode 0 a strength of 15 is not enough,
    // whereas modes 9 and 12 accept 1.5 and 2. Mode 13 reports no signal even at 99.
    struct CaseT {
        short mode;
        double strength;
        bool signal;
    } const cases[] = {{10, 14.0, false}, {10, 16.0, true}, {0, 15.0, false}, {9, 1.5, true},
                       {6, 0.9, false},   {12, 2.0, true},  {13, 99.0, false}};
    for (const CaseT& c : cases) {
        fake.statuses[161] = c.mode;
        fake.sysValues[528] = c.strength;
        // Emptied for each case, since the calls are counted and addressed by position below.
        fake.measDistCalls.clear();
        EXPECT_EQ(control.hasDistanceSignal(), c.signal) << c.mode << " " << c.strength;
        // One call starts the measurement and one stops it, whether or not a signal was found. The
        // assert guards the two index accesses that follow.
        ASSERT_EQ(fake.measDistCalls.size(), 2u);
        EXPECT_EQ(fake.measDistCalls[0].first, 4);
        EXPECT_EQ(fake.measDistCalls[1], std::make_pair(KLV_MEASURE_PRG(0), false)) << "the measurement is stopped";
    }
}

} // namespace
