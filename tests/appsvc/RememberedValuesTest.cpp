#include "appsvc/RememberedValues.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcFake.h"

namespace {
class RememberedValues : public ::testing::Test {
protected:
    void SetUp() override { resetRememberedValues(); }
    appsvctest::AppsvcFake fake;
};
} // namespace

TEST_F(RememberedValues, OneEntryPerIdAndPool)
{
    EXPECT_EQ(rememberStatusValue(173, 1), 0);
    EXPECT_EQ(rememberStatusValue(173, 0), 0);
    EXPECT_EQ(rememberStatusValue(87, 5), 0);
    EXPECT_EQ(rememberSysValue(87, 1.75, true), 0);
    EXPECT_EQ(rememberSysText(913, "A-VERY-LONG-JOB-NAME-INDEED"), 0);
    EXPECT_EQ(restoreRememberedValues(), 0);
    EXPECT_EQ(fake.statuses[173], 0);
    EXPECT_EQ(fake.statusWrites[173], 1);
    EXPECT_EQ(fake.statuses[87], 5);
    EXPECT_EQ(fake.sysValues[87], 1.75);
    EXPECT_EQ(fake.sysTexts[913], "A-VERY-LONG-JOB-NA"); // 18 bytes kept
}

TEST_F(RememberedValues, ForgottenEntriesAreNotRestored)
{
    rememberStatusValue(178, 1);
    rememberSysValue(88, 1.6, false);
    EXPECT_EQ(forgetSysValue(178), 2);
    EXPECT_EQ(forgetStatusValue(178), 0);
    EXPECT_EQ(forgetStatusValue(999), 2);
    restoreStatusValues();
    EXPECT_EQ(fake.statusWrites.count(178), 0u);
    EXPECT_EQ(forgetSysValue(88), 0);
    restoreSysValues();
    EXPECT_EQ(fake.sysValues.count(88), 0u);
    // A voided entry is taken again by the same key.
    rememberStatusValue(178, 0);
    restoreStatusValues();
    EXPECT_EQ(fake.statuses[178], 0);
}

TEST_F(RememberedValues, FullTableRefusesNewKeysButUpdatesKnownOnes)
{
    for (std::uint16_t id = 1; id <= 150; ++id) {
        ASSERT_EQ(rememberStatusValue(id, 1), 0);
    }
    EXPECT_EQ(rememberStatusValue(151, 1), 1);
    EXPECT_EQ(rememberSysValue(1, 1.0, false), 1);
    EXPECT_EQ(rememberStatusValue(150, 7), 0);
    restoreStatusValues();
    EXPECT_EQ(fake.statusWrites.count(151), 0u);
    EXPECT_EQ(fake.statuses[150], 7);
}

namespace {
// The pairs of the pools that keep the overridden values over a power loss, all free.
void freeHeldPairs(appsvctest::AppsvcFake& fake)
{
    for (unsigned short id = 820; id <= 851; ++id) {
        fake.statuses[id] = 0;
    }
    for (unsigned short id = 1250; id <= 1257; ++id) {
        fake.sysValues[id] = 0.0;
    }
}
} // namespace

TEST_F(RememberedValues, OverriddenValuesAreKeptInThePoolsUntilForgotten)
{
    freeHeldPairs(fake);
    rememberStatusValue(173, 1);
    rememberStatusValue(178, 1);
    rememberSysValue(87, 1.6, false);
    EXPECT_EQ(fake.statuses[820], 173);
    EXPECT_EQ(fake.statuses[821], 1);
    EXPECT_EQ(fake.statuses[822], 178);
    EXPECT_EQ(fake.sysValues[1250], 87.0);
    EXPECT_EQ(fake.sysValues[1251], 1.6);
    rememberStatusValue(173, 0);
    EXPECT_EQ(fake.statuses[821], 0) << "one pair per status";
    EXPECT_EQ(fake.statuses[824], 0);

    forgetStatusValue(173);
    forgetSysValue(87);
    EXPECT_EQ(fake.statuses[820], 0);
    EXPECT_EQ(fake.statuses[822], 178);
    EXPECT_EQ(fake.sysValues[1250], 0.0);
    rememberStatusValue(188, 0);
    EXPECT_EQ(fake.statuses[820], 188) << "a freed pair is taken again";

    // Sixteen pairs: a seventeenth status is remembered for the run only.
    for (std::uint16_t id = 1; id <= 14; ++id) {
        rememberStatusValue(id, 5);
    }
    EXPECT_EQ(fake.statuses[850], 14);
    rememberStatusValue(15, 5);
    for (unsigned short id = 820; id <= 850; id += 2) {
        EXPECT_NE(fake.statuses[id], 15);
    }
    fake.statuses[15] = 0;
    restoreStatusValues();
    EXPECT_EQ(fake.statuses[15], 5);
}

TEST_F(RememberedValues, AStartPutsBackWhatAPowerLossLeftOverridden)
{
    freeHeldPairs(fake);
    // A transfer had switched the compensator off and the remote height zeroed the target height.
    fake.statuses[173] = 0;
    fake.statuses[824] = 173;
    fake.statuses[825] = 1;
    fake.sysValues[87] = 0.0;
    fake.sysValues[1252] = 87.0;
    fake.sysValues[1253] = 1.6;
    restoreValuesHeldAtPowerLoss();
    EXPECT_EQ(fake.statuses[173], 1);
    EXPECT_EQ(fake.sysValues[87], 1.6);
    EXPECT_EQ(fake.statuses[824], 0);
    EXPECT_EQ(fake.sysValues[1252], 0.0);
    EXPECT_EQ(fake.statusWrites.size(), 2u) << "a free pair puts nothing back";

    // Pools without the pairs (saved by an older version) are left alone.
    fake.statuses.clear();
    fake.sysValues.clear();
    fake.statusWrites.clear();
    rememberStatusValue(173, 1);
    restoreValuesHeldAtPowerLoss();
    EXPECT_TRUE(fake.statusWrites.empty());
}
