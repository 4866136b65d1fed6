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
