/*
 * Checks how angle and distance units are stored and how angles and lengths travel as packed
 * decimals. The settings tests share fake services with numbered statuses: 40 holds the angle
 * unit, 41 the distance unit, and 50 and 55 the decimals and step that a change of angle unit
 * adjusts. The packed-value tests need no services: 12.3045 carries the parts 12, 30 and 45, and
 * packing adds a guard of 0.000001 so that binary rounding cannot turn 45 into 44. Packing and
 * conversions return 0 for success, 2 for a part out of range and 3 for an input that is no value.
 */
#include "ui/adapters/FieldUnits.h"

#include <gtest/gtest.h>

#include "shell/FakeTeskServices.h"

using namespace field_units;

namespace {

struct FieldUnitsTest : ::testing::Test {
    // The functions under test take no services argument, yet they read and write these statuses,
    // so the fake has to live through the whole test body. A new fixture is built for each TEST_F,
    // so a status set in one test is not there in the next.
    shelltest::FakeTeskServices services;
};

} // namespace

TEST_F(FieldUnitsTest, StoredAngleUnitOutsideRangeReadsAsGonAndIsRewritten)
{
    // Angle units run from 0 to 3, so 4 is the first value past the end. The read still succeeds,
    // and it repairs the stored status as well as the returned unit.
    services.statuses[40] = 4;
    short unit = 9;
    EXPECT_EQ(getAngleUnitSetting(unit), 0);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(services.statuses[40], 0);

    // The edit format is derived from the same setting, so asking for it repairs a bad status too.
    services.statuses[40] = 7;
    EXPECT_EQ(getAngleEditFormat(), FormatGon);
    EXPECT_EQ(services.statuses[40], 0);
}

TEST_F(FieldUnitsTest, UnreadableUnitGivesNoFormatAndTheErrorCode)
{
    // Status 40 was never set here, so the read fails. The output starts at 3, a usable unit, to
    // show that a failed read overwrites it with 0 and does not leave the caller's old value.
    short unit = 3;
    EXPECT_EQ(getAngleUnitSetting(unit), shelltest::FakeTeskServices::kNotDefined);
    EXPECT_EQ(unit, 0);
    // 0 is outside the format codes 1 to 4, so a caller can tell "no format" from a real one.
    EXPECT_EQ(getAngleEditFormat(), 0U);
    EXPECT_EQ(getDistanceEditFormat(), 0U);
}

TEST_F(FieldUnitsTest, FormatCodesFollowTheUnitTables)
{
    // Indexed by unit: unit 0 has format code 3, unit 1 code 2, unit 2 code 1 and unit 3 code 4.
    // Code and unit are different numberings and must not be exchanged.
    const std::uint32_t angleCodes[] = {3, 2, 1, 4};
    for (short unit = 0; unit <= 3; ++unit) {
        services.statuses[40] = unit;
        EXPECT_EQ(getAngleEditFormat(), angleCodes[unit]) << unit;
        // Writing back the code just read must leave the unit as it was, which proves that the two
        // lookup directions agree.
        ASSERT_TRUE(setAngleEditFormat(angleCodes[unit]));
        EXPECT_EQ(services.statuses[40], unit);
    }
    // Indexed by code minus 1. The distance units have a gap: code 4 is unit 7, so a plain check
    // against a highest value would let 3 to 6 through.
    const short distanceUnits[] = {0, 1, 2, 7};
    for (std::uint32_t code = 1; code <= 4; ++code) {
        ASSERT_TRUE(setDistanceEditFormat(code));
        EXPECT_EQ(services.statuses[41], distanceUnits[code - 1]);
        EXPECT_EQ(getDistanceEditFormat(), code);
    }
    EXPECT_FALSE(setAngleEditFormat(5));
    EXPECT_FALSE(setDistanceEditFormat(0));
    // 3 lies in the gap of the distance units. Read from storage it becomes 0 and is rewritten,
    // but passed to the setter it is refused.
    services.statuses[41] = 3;
    short unit = 9;
    EXPECT_EQ(getDistanceUnitSetting(unit), 0);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(services.statuses[41], 0);
    EXPECT_FALSE(setDistanceUnitSetting(3));
    EXPECT_TRUE(setDistanceUnitSetting(7));
    EXPECT_EQ(services.statuses[41], 7);
}

TEST_F(FieldUnitsTest, AngleUnitChangeMakesTheResolutionValidForTheUnit)
{
    struct CaseT {
        short unit, decimals, step, wantDecimals, wantStep;
    };
    // Each row gives the unit, the stored decimals and step, then what must be stored afterwards.
    // Unit 2 raises 3 decimals to 4, but keeps 5 and a step of 10. Unit 0 lowers 5 decimals to 4
    // and turns step 10 into 1. Unit 3 lowers 4 decimals to 2 and keeps 1. Values that already
    // suit the unit stay.
    const CaseT cases[] = {
        {2, 3, 1, 4, 1}, {2, 4, 10, 4, 10}, {0, 4, 10, 4, 1}, {3, 4, 1, 2, 1}, {3, 1, 1, 1, 1}, {1, 3, 1, 3, 1},
        {2, 5, 1, 5, 1}, {0, 5, 1, 4, 1},
    };
    for (const auto& c : cases) {
        // Decimals and step are stored before the unit is set, because the setter corrects what it
        // finds there.
        services.statuses[50] = c.decimals;
        services.statuses[55] = c.step;
        ASSERT_TRUE(setAngleUnitSetting(c.unit));
        EXPECT_EQ(services.statuses[40], c.unit);
        EXPECT_EQ(services.statuses[50], c.wantDecimals) << c.unit << " " << c.decimals << " " << c.step;
        EXPECT_EQ(services.statuses[55], c.wantStep) << c.unit << " " << c.decimals << " " << c.step;
    }
    EXPECT_FALSE(setAngleUnitSetting(4));
}

TEST_F(FieldUnitsTest, EventDialogIdIsOneWithoutADialog)
{
    // Both 0 and a negative id count as no dialog and give 1; a positive id is returned unchanged.
    setCurrentDialogId(0);
    EXPECT_EQ(getEventDialogId(), 1);
    setCurrentDialogId(-4);
    EXPECT_EQ(getEventDialogId(), 1);
    setCurrentDialogId(812);
    EXPECT_EQ(getEventDialogId(), 812);
    // The dialog id is not part of the fixture, so it is put back by hand for the tests that
    // follow.
    setCurrentDialogId(0);
}

TEST(PackedValues, PackAndUnpackRoundTripDespiteBinaryFractions)
{
    double packed = 0.0;
    ASSERT_EQ(packDottedValue(1, 12, 30, 45, packed), 0);
    // 12 + 30/100 + 45/10000 + 0.000001 gives 12.304501. The guard enlarges the magnitude, so with
    // sign -1 the value below ends in -12.300001, not -12.299999.
    EXPECT_DOUBLE_EQ(packed, 12.304501);
    ASSERT_EQ(packDottedValue(-1, 12, 30, 0, packed), 0);
    EXPECT_DOUBLE_EQ(packed, -12.300001);

    struct CaseT {
        double x;
        int sign;
        long whole;
        short a, b;
    };
    // These inputs carry no guard, so unpacking must itself cope with a decimal stored slightly
    // too low: 0.0001 has to give 1 in the last part, not 0. The tiny negative value rounds to
    // zero in all three parts and therefore comes back with sign 1.
    const CaseT cases[] = {
        {12.3045, 1, 12, 30, 45},    {-5.0304, -1, 5, 3, 4},   {-0.00000001, 1, 0, 0, 0},
        {359.5959, 1, 359, 59, 59},  {0.0001, 1, 0, 0, 1},     {123456.7890, 1, 123456, 78, 90},
    };
    for (const auto& c : cases) {
        // The starting values differ from the wanted results, so an output that is never written
        // shows up as a failure.
        int sign = 0;
        long whole = -1;
        short a = -1, b = -1;
        EXPECT_EQ(unpackDottedValue(c.x, sign, whole, a, b), 0) << c.x;
        EXPECT_EQ(sign, c.sign) << c.x;
        EXPECT_EQ(whole, c.whole) << c.x;
        EXPECT_EQ(a, c.a) << c.x;
        EXPECT_EQ(b, c.b) << c.x;
    }
}

TEST(PackedValues, OutOfRangePartsGiveNoValue)
{
    double packed = 0.0;
    // The whole part is a magnitude and the sign is a separate argument, so -1 is refused. A
    // refused call also sets the output to the no-value marker, so an older result cannot be taken
    // for the new one.
    EXPECT_EQ(packDottedValue(1, -1, 0, 0, packed), 2);
    EXPECT_TRUE(isNoValue(packed));
    // Each of the two smaller parts has two decimal digits, so 100 would spill into the part
    // before it. With tenths, 99.5 is refused as well.
    EXPECT_EQ(packDottedValue(1, 1, 100, 0, packed), 2);
    EXPECT_EQ(packDottedValueFrac(1, 1.0, 0.0, 99.5, packed), 2);
    EXPECT_EQ(packDottedValueFrac(1, 12.0, 30.0, 15.5, packed), 0);
    // The tenth takes the fifth decimal: 12.3015 + 0.00005 + 0.000001. The guard stays one place
    // below it.
    EXPECT_DOUBLE_EQ(packed, 12.301551);

    int sign = 0;
    long whole = 0;
    short a = 0, b = 0;
    EXPECT_EQ(unpackDottedValue(kNoValue, sign, whole, a, b), 3);
    float bFrac = 0.0F;
    EXPECT_EQ(unpackDottedValueFrac(kNoValue, sign, whole, a, bFrac), 3);
}

TEST(PackedValues, UnpackWithTenthsKeepsTheTenthOfTheLastPart)
{
    int sign = 0;
    long whole = 0;
    short a = 0;
    float b = 0.0F;
    ASSERT_EQ(unpackDottedValueFrac(12.301551, sign, whole, a, b), 0);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(a, 30);
    EXPECT_FLOAT_EQ(b, 15.5F);
    // This value has no guard: 59.9 in the last part is 0.00599. The sign is handed back
    // separately, and the parts stay positive.
    ASSERT_EQ(unpackDottedValueFrac(-359.59599, sign, whole, a, b), 0);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(whole, 359);
    EXPECT_EQ(a, 59);
    EXPECT_FLOAT_EQ(b, 59.9F);
}

TEST(PackedValues, DegreesMinutesSecondsToRadiansAndBack)
{
    double radians = 0.0;
    ASSERT_EQ(dmsToRadians(90.0, radians), 0);
    EXPECT_NEAR(radians, kPi / 2.0, 1e-12);
    ASSERT_EQ(dmsToRadians(12.304501, radians), 0);
    // 12 degrees, 30 minutes and 45 seconds make 45045 seconds. The tight tolerance shows that the
    // guard is dropped and does not leak into the angle.
    EXPECT_NEAR(radians, (45 + (30 + 12 * 60.0) * 60.0) * kRadiansPerSecond, 1e-15);
    // This direction takes angles from 0 up to, but not including, 360. Negative angles, 60
    // minutes and a full turn are refused, whereas radiansToDms below does return negative angles.
    EXPECT_EQ(dmsToRadians(-12.3045, radians), 2);
    EXPECT_TRUE(isNoValue(radians));
    EXPECT_EQ(dmsToRadians(12.6000, radians), 2);
    EXPECT_EQ(dmsToRadians(360.0, radians), 2);

    double dms = 0.0;
    ASSERT_EQ(radiansToDms(kPi / 2.0, dms), 0);
    // The tolerance of 1e-9 is far smaller than the guard, so the check fails if the guard is
    // missing.
    EXPECT_NEAR(dms, 90.000001, 1e-9);
    ASSERT_EQ(radiansToDms(-(45 + 30 * 60.0 + 12 * 3600.0) * kRadiansPerSecond, dms), 0);
    EXPECT_NEAR(dms, -12.304501, 1e-9);
    // Whole turns wrap.
    ASSERT_EQ(radiansToDms(kTwoPi + 1.0 * kRadiansPerSecond, dms), 0);
    // One turn and one second leave one second: 0.0001 plus the guard.
    EXPECT_NEAR(dms, 0.000101, 1e-9);
    EXPECT_EQ(radiansToDms(kNoValue, dms), 3);
    EXPECT_TRUE(isNoValue(dms));
}

TEST(PackedValues, FeetInchSixteenthsToMetresAndBack)
{
    double metres = 0.0;
    ASSERT_EQ(feetInchToMetres(5.1115, metres), 0);
    // 5.1115 reads as 5 feet, 11 inches and 15 sixteenths, so 191 sixteenths of 0.0015875 m are
    // added to the feet.
    EXPECT_DOUBLE_EQ(metres, (11 * 16 + 15) * 0.0015875 + 5 * 0.3048);
    // Inches stop at 11 and sixteenths at 15. Unlike angles, negative lengths are accepted, as the
    // -5.0304 case shows.
    EXPECT_EQ(feetInchToMetres(5.1216, metres), 2);
    EXPECT_TRUE(isNoValue(metres));
    EXPECT_EQ(feetInchToMetres(5.0016, metres), 2);
    ASSERT_EQ(feetInchToMetres(-5.0304, metres), 0);
    EXPECT_DOUBLE_EQ(metres, -((3 * 16 + 4) * 0.0015875 + 5 * 0.3048));

    double packed = 0.0;
    ASSERT_EQ(metresToFeetInch((11 * 16 + 15) * 0.0015875 + 5 * 0.3048, packed), 0);
    EXPECT_NEAR(packed, 5.111501, 1e-9);
    ASSERT_EQ(metresToFeetInch(-0.3048, packed), 0);
    EXPECT_NEAR(packed, -1.000001, 1e-9);
    // Half a sixteenth rounds up to the next inch.
    ASSERT_EQ(metresToFeetInch(0.3048 - 0.0015875 / 2.0 + 1e-9, packed), 0);
    // The length is just over 191.5 sixteenths and rounds to 192. The carry must run through the
    // inches into the feet, giving 1.0000 and not 0.1116 or 0.1200.
    EXPECT_NEAR(packed, 1.000001, 1e-9);
    EXPECT_EQ(metresToFeetInch(kNoValue, packed), 3);
}

// Every negative value of four feet and of five degrees, packed by the fields and the conversions,
// unpacks to its own parts: the sign comes off before the digits are read. Zero has no sign.
TEST(PackedValues, NegativeValuesUnpackToTheirOwnParts)
{
    int feetInchesOff = 0;
    for (int feet = 0; feet < 4; ++feet) {
        for (int sixteenths = 0; sixteenths < 192; ++sixteenths) {
            const short inches = static_cast<short>(sixteenths / 16);
            const short last = static_cast<short>(sixteenths % 16);
            const double metres = -(feet * 0.3048 + sixteenths * 0.0015875);
            double packed = 0.0;
            double back = 0.0;
            int sign = 0;
            long whole = -1;
            short a = -1, b = -1;
            // The order matters: the parts are packed and converted to metres first, then
            // metresToFeetInch overwrites packed, and the unpacking reads that second result. A
            // failed call ends the chain. The sign is not checked for zero length.
            if (packDottedValue(-1, feet, inches, last, packed) != 0 || feetInchToMetres(packed, back) != 0 ||
                std::fabs(back - metres) > 1e-12 || metresToFeetInch(metres, packed) != 0 ||
                unpackDottedValue(packed, sign, whole, a, b) != 0 ||
                (sign != -1 && sixteenths + feet > 0) || whole != feet || a != inches || b != last) {
                // Misses are counted so that a broken rule gives one failure and not hundreds.
                ++feetInchesOff;
            }
        }
    }
    EXPECT_EQ(feetInchesOff, 0) << "of 768 feet-inches-sixteenths";
    int anglesOff = 0;
    // Starts at 1 because zero would come back with sign 1. 18000 seconds are five degrees.
    for (int seconds = 1; seconds <= 18000; ++seconds) {
        double packed = 0.0;
        int sign = 0;
        long degrees = -1;
        short minutes = -1, rest = -1;
        float tenths = -1.0F;
        // The exact comparison of floats works because whole numbers up to 18000 are exact in a
        // float, so a stray tenth counts as a miss.
        if (radiansToDms(-seconds * kRadiansPerSecond, packed) != 0 ||
            unpackDottedValue(packed, sign, degrees, minutes, rest) != 0 || sign != -1 ||
            degrees * 3600 + minutes * 60 + rest != seconds ||
            unpackDottedValueFrac(packed, sign, degrees, minutes, tenths) != 0 || sign != -1 ||
            degrees * 3600 + minutes * 60 + tenths != static_cast<float>(seconds)) {
            ++anglesOff;
        }
    }
    EXPECT_EQ(anglesOff, 0) << "of 18000 degrees-minutes-seconds";
    // -3 10'47" of a stake-out difference, and -10 ft 5 4/16 in keyed without the guard.
    double packed = 0.0;
    ASSERT_EQ(radiansToDms(-(3 * 3600 + 10 * 60 + 47) * kRadiansPerSecond, packed), 0);
    int sign = 0;
    long whole = 0;
    short a = 0, b = 0;
    ASSERT_EQ(unpackDottedValue(packed, sign, whole, a, b), 0);
    // Joins the three parts into one number: 3, 10 and 47 become 31047, and the sign is applied
    // last.
    EXPECT_EQ(sign * (whole * 10000 + a * 100 + b), -31047);
    double metres = 0.0;
    ASSERT_EQ(feetInchToMetres(-10.0504, metres), 0);
    EXPECT_NEAR(metres, -3.18135, 1e-12);
    // This is the guard alone, as packing a negative zero would leave it. It must read as plain
    // zero with sign 1.
    ASSERT_EQ(unpackDottedValue(-0.000001, sign, whole, a, b), 0);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(whole + a + b, 0);
}

TEST(PackedValues, NormalizeCarriesAndWrapsExactlyOneTurn)
{
    struct CaseT {
        long degrees;
        short minutes, seconds;
        bool unlimited;
        int result;
        long wantDegrees;
        short wantMinutes, wantSeconds;
    };
    // 359 59 60 carries twice, reaches 360 and wraps to 0, with or without the unlimited flag. 361
    // is refused when limited and kept when unlimited, so only exactly 360 wraps. A part may be
    // 60, which carries, but 61 is refused. A refusal returns 3 and leaves the parts untouched.
    const CaseT cases[] = {
        {359, 59, 60, false, 0, 0, 0, 0}, {359, 59, 60, true, 0, 0, 0, 0}, {361, 0, 0, false, 3, 361, 0, 0},
        {361, 0, 0, true, 0, 361, 0, 0},  {12, 60, 0, false, 0, 13, 0, 0}, {12, 61, 0, false, 3, 12, 61, 0},
        {360, 30, 0, true, 0, 0, 30, 0},
    };
    for (const auto& c : cases) {
        int sign = -1;
        long degrees = c.degrees;
        short minutes = c.minutes, seconds = c.seconds;
        EXPECT_EQ(normalizeDms(sign, degrees, minutes, seconds, c.unlimited), c.result) << c.degrees;
        EXPECT_EQ(degrees, c.wantDegrees) << c.degrees;
        EXPECT_EQ(minutes, c.wantMinutes);
        EXPECT_EQ(seconds, c.wantSeconds);
        // The sign goes in as -1, so a wrap to 0 degrees has to turn it positive, even when
        // minutes remain as in 360 30 0.
        if (c.wantDegrees == 0) {
            EXPECT_EQ(sign, 1);
        }
    }
    int sign = 1;
    long degrees = 10;
    short minutes = 59;
    float seconds = 60.0F;
    EXPECT_EQ(normalizeDmsFrac(sign, degrees, minutes, seconds, false), 0);
    EXPECT_EQ(degrees, 11);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(seconds, 0.0F);
}

TEST(FieldTexts, ShapingRightAlignsAndCutsToTheWidth)
{
    char narrow[64];
    ASSERT_TRUE(shapeToWidth(UIStringC("12.5"), 8).toAscii(narrow, sizeof narrow));
    EXPECT_STREQ(narrow, "    12.5");
    // Text that is too long loses its end, not its start.
    ASSERT_TRUE(shapeToWidth(UIStringC("ABCDEFGH"), 5).toAscii(narrow, sizeof narrow));
    EXPECT_STREQ(narrow, "ABCDE");

    textWithoutSuffix(UIStringC("100 g"), suffixGon(), narrow, sizeof narrow);
    EXPECT_STREQ(narrow, "100");
    // The cut is made where the suffix begins: the blank before it and whatever follows it go too.
    // Without a suffix the text is kept as it is.
    textWithoutSuffix(UIStringC("12.5 g extra"), suffixGon(), narrow, sizeof narrow);
    EXPECT_STREQ(narrow, "12.5");
    textWithoutSuffix(UIStringC("45"), suffixNone(), narrow, sizeof narrow);
    EXPECT_STREQ(narrow, "45");
}
