/*
 * Tests the instrument services on a fake that keeps system values, statuses and texts in maps
 * keyed by number. A test writes such entries, calls a service and reads the same maps again,
 * erasing an entry first where it has to show that a write did or did not happen. Several values
 * are packed: two prism constants share one number, and dates and times are decimal fractions.
 */
#include "appsvc/InstrumentSettings.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcFake.h"
#include "appsvc/SurveyMessageBoxes.h"

namespace {
class InstrumentSettings : public ::testing::Test {
protected:
    // The application counted last is remembered outside the fake, so without this reset the
    // counts would depend on which test ran before.
    void SetUp() override { resetApplicationUseCount(); }
    appsvctest::AppsvcFake fake;
};
} // namespace

TEST_F(InstrumentSettings, PrismConstantPairsSurviveTheirPacking)
{
    // Type 8 keeps its pair under value 422 and the other types here under 428. The signs vary
    // because both constants share one stored number, where the sign of one could spoil the other.
    struct Case {
        int type;
        double prism, reflectorless;
        unsigned short id;
    } cases[] = {
        {0, -0.0344, 0.5, 428}, {0, -0.0344, -0.5, 428}, {8, 0.0175, 0.0, 422},
        {8, 0.0, -1.0, 422},    {3, 0.0300, 1.0, 428},   {2, -0.0001, 0.0344, 428},
    };
    for (const Case& c : cases) {
        fake.sysValues.erase(c.id);
        ASSERT_TRUE(setPrismConstant(c.prism, c.reflectorless, c.type));
        ASSERT_EQ(fake.sysValues.count(c.id), 1u);
        // 9.0 is no expected constant, so a value left unwritten shows up.
        double prism = 9.0;
        double reflectorless = 9.0;
        ASSERT_TRUE(getPrismConstants(prism, reflectorless, c.type));
        EXPECT_NEAR(prism, c.prism, 1e-9) << c.type;
        EXPECT_NEAR(reflectorless, c.reflectorless, 1e-9) << c.type;
    }
}

TEST_F(InstrumentSettings, ReflectorTypeFollowsTheEdmMode)
{
    struct Case {
        short mode, type, expected;
    } cases[] = {
        {0, 5, 1}, {7, 3, 5}, {6, 2, 1}, {10, 1, 4}, {13, 3, 0}, {4, 6, 6}, {12, 0, 0},
    };
    for (const Case& c : cases) {
        fake.statuses[161] = c.mode;
        fake.statuses[130] = c.type;
        // Setting up the fake must not count as a write by the service, and earlier cases must not
        // add to this one.
        fake.statusWrites.erase(130);
        matchReflectorTypeToEdmMode();
        EXPECT_EQ(fake.statuses[130], c.expected) << c.mode << "/" << c.type;
        // A type that already fits must not be written again, as in the last two cases.
        EXPECT_EQ(fake.statusWrites[130], c.type == c.expected ? 0 : 1);
    }
    for (short mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        fake.statuses[161] = mode;
        // Type 8 is left alone in each of these modes.
        fake.statuses[130] = 8;
        matchReflectorTypeToEdmMode();
        EXPECT_EQ(fake.statuses[130], 8) << mode;
    }
}

TEST_F(InstrumentSettings, EdmModeChangeAppliesTheMatchingConstant)
{
    // The pair for type 0 is -0.0300 with a prism and 0.0100 without. Mode 7 puts 0.0100 in force
    // as value 58 and clears value 87; mode 0 brings back -0.0300 and leaves 87 as it is.
    setPrismConstant(-0.0300, 0.0100, 0);
    fake.statuses[130] = 0;
    fake.statuses[161] = 7;
    fake.sysValues[87] = 1.5;
    applyEdmModeChange(1);
    EXPECT_EQ(fake.sysValues[87], 0.0);
    EXPECT_NEAR(fake.sysValues[58], 0.0100, 1e-9);
    fake.statuses[161] = 0;
    fake.sysValues[87] = 1.5;
    applyEdmModeChange(1);
    EXPECT_EQ(fake.sysValues[87], 1.5);
    EXPECT_NEAR(fake.sysValues[58], -0.0300, 1e-9);
    // Other reflector types leave the constant in force.
    fake.statuses[130] = 3;
    fake.sysValues[58] = 0.123;
    applyPrismConstant(false);
    EXPECT_EQ(fake.sysValues[58], 0.123);
    EXPECT_TRUE(isReflectorlessMode(9));
    EXPECT_FALSE(isReflectorlessMode(10));
    fake.statuses[161] = 9;
    EXPECT_TRUE(isTrackingEdmMode());
    fake.statuses[110] = 0;
    EXPECT_FALSE(isReflectorlessEdmAvailable());
    // Property 17 alone is not enough: status 110 must also be 0, as the last check shows.
    fake.properties.insert(17);
    EXPECT_TRUE(isReflectorlessEdmAvailable());
    fake.statuses[110] = 1;
    EXPECT_FALSE(isReflectorlessEdmAvailable());
}

TEST_F(InstrumentSettings, DateAndTimeOfTheInstrument)
{
    // The date is packed as month.day with two decimals, so 12.05 is 5 December; the year has its
    // own value.
    fake.sysValues[561] = 12.05;
    fake.sysValues[562] = 2026.0;
    const DateTimeC now = getInstrumentDateTime();
    EXPECT_EQ(now.getMonth(), 12);
    EXPECT_EQ(now.getDay(), 5);
    EXPECT_EQ(now.getYear(), 2026);
    EXPECT_EQ(now.getMinute(), 20);

    // Same day: only the time is written; another day: only the date.
    setInstrumentDateTime(DateTimeC(2026, 12, 5, 8, 9, 10));
    // The time is packed as hours.minutes-seconds: 08:09:10 becomes 8.0910.
    EXPECT_NEAR(fake.sysValues[560], 8.0910, 1e-9);
    // Erasing the time written above lets its absence afterwards show that only the date was set.
    fake.sysValues.erase(560);
    setInstrumentDateTime(DateTimeC(2027, 3, 14, 8, 9, 10));
    EXPECT_EQ(fake.sysValues.count(560), 0u);
    EXPECT_NEAR(fake.sysValues[561], 3.14, 1e-9);
    EXPECT_EQ(fake.sysValues[562], 2027.0);

    DateTimeC parsed;
    // The digits after the label are read as day, month and year, and the time of day is set to
    // zero.
    EXPECT_EQ(parseDateText(parsed, "date: 24122012"), 0);
    EXPECT_EQ(parsed.getDay(), 24);
    EXPECT_EQ(parsed.getMonth(), 12);
    EXPECT_EQ(parsed.getYear(), 2012);
    EXPECT_EQ(parsed.getHour(), 0);
    // Seven digits, a null text and a text of 25 characters are refused with 4. None of them may
    // change the date, since the formatting below still expects the first one.
    EXPECT_EQ(parseDateText(parsed, "2412201"), 4);
    EXPECT_EQ(parseDateText(parsed, nullptr), 4);
    EXPECT_EQ(parseDateText(parsed, "0123456789012345678901234"), 4);
    // Eight digits and the terminator fill the buffer exactly.
    char text[9] = {};
    formatDateDDMMYYYY(parsed.getValue(), text, sizeof text);
    EXPECT_STREQ(text, "24122012");
}

TEST_F(InstrumentSettings, ApplicationUseIsCountedOncePerChange)
{
    // 0 is also the state after the reset, so this is no change and nothing is counted. Later,
    // after 101, the same call does count.
    countApplicationUse(0);
    EXPECT_EQ(fake.sysValues.count(1208), 0u);
    countApplicationUse(107);
    countApplicationUse(107);
    EXPECT_EQ(fake.sysValues[1200], 1.0);
    countApplicationUse(101);
    // Application 101 is the exception: it is counted on each call, even when repeated, so its
    // counter reaches 2.
    countApplicationUse(101);
    EXPECT_EQ(fake.sysValues[1220], 2.0);
    countApplicationUse(0);
    EXPECT_EQ(fake.sysValues[1208], 1.0);
    countApplicationUse(96);
    EXPECT_EQ(fake.sysValues[1211], 1.0);
    countApplicationUse(55); // no counter, but it becomes the last one
    countApplicationUse(107);
    EXPECT_EQ(fake.sysValues[1200], 2.0);
}

TEST_F(InstrumentSettings, HelpersForDialogsTextsAndAngles)
{
    EXPECT_EQ(getApplicationIdOfDialog(2700), 107);
    EXPECT_EQ(getApplicationIdOfDialog(3100), 100);
    EXPECT_EQ(getApplicationIdOfDialog(12500), 96);
    EXPECT_EQ(getApplicationIdOfDialog(9299), 101);
    EXPECT_TRUE(matchesWildcardText("A17", "A*7"));
    // With a wildcard the text may go on after the last part of the pattern, while a pattern
    // without one must match the whole text.
    EXPECT_TRUE(matchesWildcardText("A17X", "A*7"));
    EXPECT_FALSE(matchesWildcardText("A1", "A*7"));
    EXPECT_FALSE(matchesWildcardText("A17X", "A17"));
    EXPECT_TRUE(matchesWildcardText("A17", "A17"));
    double difference = 0.0;
    // The difference is first minus second, brought over the zero direction: 0.01 - 6.28 + 2 pi is
    // about 0.0132, within 0.02.
    EXPECT_TRUE(isAngleDifferenceWithin(0.01, 6.28, 0.02, difference));
    EXPECT_NEAR(difference, 0.01 - 6.28 + 6.283185307179586, 1e-12);
    EXPECT_FALSE(isAngleDifferenceWithin(1.0, 1.5, 0.1, difference));
    // The difference is delivered even when it lies outside the limit.
    EXPECT_NEAR(difference, -0.5, 1e-12);

    fake.sysValues[972] = 4.0;
    incrementSysCounter(972);
    EXPECT_EQ(fake.sysValues[972], 5.0);
    fake.statuses[216] = 1;
    fake.statuses[217] = 1;
    resetSetoutOutputMode();
    EXPECT_EQ(fake.statuses[216], 0);
    EXPECT_EQ(fake.statuses[217], 0);
    double value = 0.0;
    double display = 0.0;
    // Value 999 was never set in the fake, so the read must end with an error code in spite of its
    // retries.
    EXPECT_NE(getSysValueWithRetry(999, kRelationCurrent, value, display), 0);
    fake.sysValues[21] = 1.25;
    EXPECT_EQ(getSysValueWithRetry(21, kRelationCurrent, value, display), 0);
    EXPECT_EQ(value, 1.25);
}

TEST_F(InstrumentSettings, BoxesBeepAndCloseAsTheirKindSays)
{
    appsvctest::BoxRecorder boxes;
    {
        // The timed box closes after 800 and stays silent; the one that waits for a key has period
        // 0 and beeps when built.
        ErrToleranceExceededMsgC timed(true);
        EXPECT_EQ(timed.getAutoClosePeriod(), 800u);
        EXPECT_EQ(fake.alarmBeeps, 0);
        ErrToleranceExceededMsgC waiting(false);
        EXPECT_EQ(waiting.getAutoClosePeriod(), 0u);
        EXPECT_EQ(waiting.getKeyResult1(), 6752);
        EXPECT_EQ(fake.alarmBeeps, 1);
    }
    {
        DoublePointPointExistDlgC silent;
        // The beep count runs on from the block above, so 1 means that this box added none.
        EXPECT_EQ(fake.alarmBeeps, 1);
        ErrNoDistDlgC noDistance(57);
        EXPECT_TRUE(noDistance.getFieldText() == UIStringC("57"));
        EXPECT_EQ(fake.alarmBeeps, 2);
    }
    // The box takes the job name from text 913 when it is built, so the text has to be set first.
    fake.sysTexts[913] = "SITE";
    ErrPtNotFoundDlgC notFound;
    EXPECT_TRUE(notFound.getFieldText() == UIStringC("SITE"));
    EXPECT_EQ(notFound.doModal(), 0);
    EXPECT_EQ(boxes.count(6120), 1);
}
