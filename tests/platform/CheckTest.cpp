#include "platform/Check.h"

#include <gtest/gtest.h>

#if defined(STATION_CHECKS)
TEST(StationCheckDeathTest, BrokenInvariantStopsWithItsFileLineAndCondition)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int one = 1;
    const int three = 3;
    EXPECT_DEATH(STATION_CHECK(one + one == three), "CheckTest.cpp:[0-9]+: check failed: one \\+ one == three");
}

TEST(StationCheck, KeptInvariantDoesNothing)
{
    int evaluated = 0;
    STATION_CHECK(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}
#else
TEST(StationCheck, ConditionIsNotEvaluatedWhereChecksAreOff)
{
    int evaluated = 0;
    STATION_CHECK(++evaluated == 1);
    EXPECT_EQ(evaluated, 0);
}
#endif
