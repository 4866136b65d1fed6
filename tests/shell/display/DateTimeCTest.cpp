/*
 * Checks how DateTimeC turns calendar fields into a stamp in seconds and back, and how it refuses
 * dates outside its years. The conversions depend on the process's time zone, which the fixture
 * sets before each test and restores afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "shell/display/DateTimeC.h"

namespace {
// Local time is UTC for these tests, so that no daylight-saving gap moves a field.
class DateTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // The text is copied at once because setenv may invalidate the pointer that getenv
        // returned.
        savedZone_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        // An unset TZ and an empty one are different settings, so the flag decides between setting
        // and removing it.
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string savedZone_;
    bool hadZone_ = false;
};
} // namespace

TEST_F(DateTime, AcceptsYears1992To2035Only)
{
    struct Case {
        int year, month, day, hour, minute, second;
        bool valid;
    } const cases[] = {
        {1991, 12, 31, 23, 59, 59, false},
        {1992, 1, 1, 0, 0, 0, true},
        {2035, 12, 31, 23, 59, 59, true},
        {2036, 1, 1, 0, 0, 0, false},
        {2023, 2, 29, 0, 0, 0, false},
        {2024, 2, 29, 12, 0, 0, true},
        {2024, 4, 31, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, false},
    };
    // The setter and the constructor have to agree on every case.
    for (const Case& c : cases) {
        DateTimeC value;
        EXPECT_EQ(value.set(c.year, c.month, c.day, c.hour, c.minute, c.second), c.valid) << c.year << "-" << c.month;
        EXPECT_EQ(DateTimeC(c.year, c.month, c.day, c.hour, c.minute, c.second).isValid(), c.valid);
    }
}

TEST_F(DateTime, InvalidValuesAnswerTheErrorCodes)
{
    const DateTimeC value(2023, 2, 29, 0, 0, 0);
    EXPECT_EQ(value.getValue(), DateTimeC::kInvalid);
    // Each getter has its own negative code, so an unchecked field shows up as nonsense rather
    // than as a plausible date.
    EXPECT_EQ(value.getYear(), -32763);
    EXPECT_EQ(value.getMonth(), -32764);
    EXPECT_EQ(value.getDay(), -32765);
    EXPECT_EQ(value.getHour(), -32766);
    EXPECT_EQ(value.getMinute(), -32767);
    EXPECT_EQ(value.getSecond(), -32768);
    EXPECT_EQ(DateTimeC(0xFFFFFFFF).getYear(), -32763);
}

TEST_F(DateTime, OutOfRangeFieldKeepsTheValueButABadDateClearsIt)
{
    DateTimeC value(2024, 5, 6, 7, 8, 9);
    const std::uint32_t stamp = value.getValue();
    // Month 13 fails the range check before anything is stored. February 30 has every field in
    // range and fails only as a date, which clears the old value, so a failed set does not always
    // preserve it.
    EXPECT_FALSE(value.set(2024, 13, 1, 0, 0, 0));
    EXPECT_EQ(value.getValue(), stamp);
    EXPECT_FALSE(value.set(2024, 2, 30, 0, 0, 0));
    EXPECT_EQ(value.getValue(), DateTimeC::kInvalid);
}

TEST_F(DateTime, FieldsComeFromTheStamp)
{
    const DateTimeC value(1700000000u); // 2023-11-14 22:13:20 UTC
    const DateTimeFieldsT fields = value.getFields();
    EXPECT_EQ(fields.year, 2023);
    EXPECT_EQ(fields.month, 11);
    EXPECT_EQ(fields.day, 14);
    EXPECT_EQ(fields.hour, 22);
    EXPECT_EQ(fields.minute, 13);
    EXPECT_EQ(fields.second, 20);
    EXPECT_FALSE(DateTimeC(100u).isValid()); // 1970
}

TEST_F(DateTime, CalendarArithmeticNormalises)
{
    // January 31 plus a month is February 31; February 2024 has 29 days, so the two days left over
    // lead to March 2.
    DateTimeC endOfJanuary(2024, 1, 31, 10, 0, 0);
    ASSERT_TRUE(endOfJanuary.addMonths(1));
    EXPECT_EQ(endOfJanuary.getMonth(), 3);
    EXPECT_EQ(endOfJanuary.getDay(), 2);

    DateTimeC leapDay(2024, 2, 29, 0, 0, 0);
    ASSERT_TRUE(leapDay.addYears(1));
    EXPECT_EQ(leapDay.getMonth(), 3);
    EXPECT_EQ(leapDay.getDay(), 1);

    DateTimeC lastDay(2035, 12, 31, 0, 0, 0);
    // The sum falls in 2036, past the last accepted year, so the addition reports failure.
    EXPECT_FALSE(lastDay.addDays(1));
    DateTimeC back(2024, 3, 1, 0, 0, 0);
    ASSERT_TRUE(back.addDays(-1));
    EXPECT_EQ(back.getDay(), 29);
}
