/*
 * Tests the conversion of angles, distances, temperatures and pressures between system values and
 * displayed ones, the atmospheric and geometric corrections, and the temporary pool that holds
 * converted entries. Conversions take their unit either as an argument or from numbered status
 * settings, so many tests set a status first and then convert. A missing value is carried as
 * infinity: it passes through conversions with result 0, while a refused input gives 1 and
 * infinity. Expected numbers are mostly worked by hand, and many are checked in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "PoolTestRoot.h"
#include "WorkedAtmospheres.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace {

// Infinity equals itself, unlike NaN, so a missing value can be tested with a plain comparison.
constexpr double kNoValue = HUGE_VAL;

class ConversionTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no conversion is tried
        // on settings that did not load.
        ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    }

    static void setStatus(std::uint16_t id, std::int16_t value)
    {
        // This assertion leaves only the helper. The calling test is marked failed but goes on.
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(id, value), 0) << id;
    }
};

TEST_F(ConversionTest, AnglesToSystemKeepToTheOpenRanges)
{
    struct Case {
        double value;
        short unit;
        short result;
        double radians;
    };
    // The limits are open: one full turn is refused in each unit, 400 in unit 0, 360 in units 1
    // and 2, 6400 in unit 3. Unit 2 packs degrees, minutes and seconds into the decimals: 10.3030
    // is 10 degrees 30 minutes 30 seconds, or 37830 seconds, about 0.183405 radians.
    const Case cases[] = {
        {399.99999, 0, 0, 399.99999 * M_PI / 200.0},
        {400.0, 0, 1, kNoValue},
        {-400.0, 0, 1, kNoValue},
        {359.5, 1, 0, 359.5 * M_PI / 180.0},
        {360.0, 1, 1, kNoValue},
        {6399.0, 3, 0, 6399.0 * M_PI / 3200.0},
        {6400.0, 3, 1, kNoValue},
        {10.3030, 2, 0, (10.0 * 3600 + 30 * 60 + 30) * 4.848136811095356e-6},
        {10.6030, 2, 1, kNoValue},  // 60 minutes
        {10.3060, 2, 1, kNoValue},  // 60 seconds
        {360.0, 2, 1, kNoValue},
        {-10.3030, 2, 1, kNoValue}, // negative packed angles are refused
        {1.0, 4, 1, kNoValue},      // no such unit
        {kNoValue, 0, 0, kNoValue},
    };
    for (const Case& c : cases) {
        double out = 0.0;
        EXPECT_EQ(KLVConvertC::convertUnitToSystem(c.value, SPL_UNIT_ANGLE, c.unit, out), c.result) << c.value;
        // Infinity needs an exact comparison, since the difference of two infinities is not a
        // number.
        if (c.radians == kNoValue) {
            EXPECT_EQ(out, kNoValue) << c.value;
        } else {
            EXPECT_NEAR(out, c.radians, 1e-12) << c.value;
        }
    }
}

TEST_F(ConversionTest, PackedSecondsWithTenths)
{
    // With status 50 at 5 the fifth decimal holds tenths of a second, so 10.30305 ends in 30.5
    // seconds.
    setStatus(50, 5);
    double out = 0.0;
    ASSERT_EQ(KLVConvertC::convertUnitToSystem(10.30305, SPL_UNIT_ANGLE, 2, out), 0);
    EXPECT_NEAR(out, (10.0 * 3600 + 30 * 60 + 30.5) * 4.848136811095356e-6, 1e-12);
    // The way out takes its unit from status 40 and the step of its last digit from status 55. The
    // way in above was given its unit as an argument.
    setStatus(40, 2);
    setStatus(55, 1);
    double shown = 0.0;
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(20, out, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_NEAR(shown, 10.30305, 1e-6);
}

TEST_F(ConversionTest, SystemToDisplayAnglesRoundAndShowAFullTurnAsZero)
{
    struct Case {
        std::int16_t unit, resolution, step;
        double radians;
        double shown;
    };
    // The first row is about 6.4e-7 gon short of a full turn and rounds up to it, so the zero must
    // be chosen after rounding, not before. A step of 5 leaves only 0 or 5 as the last digit.
    const Case cases[] = {
        {0, 4, 5, 2.0 * M_PI - 1e-8, 0.0},            // rounds to 400.0000 gon
        {0, 4, 5, 100.00037 * M_PI / 200.0, 100.0000}, // last digit 3 becomes 0
        {0, 4, 5, 100.00077 * M_PI / 200.0, 100.0005}, // last digit 8 becomes 5
        {1, 3, 1, 12.34567 * M_PI / 180.0, 12.346},
        {1, 1, 1, 359.96 * M_PI / 180.0, 0.0},        // 360.0 degrees
        {3, 2, 1, 1600.004 * M_PI / 3200.0, 1600.0},
        {2, 4, 1, (10.0 * 3600 + 30 * 60 + 30) * 4.848136811095356e-6, 10.303},
    };
    for (const Case& c : cases) {
        setStatus(40, c.unit);
        setStatus(50, c.resolution);
        setStatus(55, c.step);
        // Starting at -1 shows up a call that leaves its output untouched, which a start at 0
        // would hide in the rows that expect 0.
        double shown = -1.0;
        EXPECT_EQ(KLVConvertC::convertSystemToMmi(20, c.radians, SPL_UNIT_ANGLE, shown), 0) << c.radians;
        // The tolerance is below the 0.0005 between neighbouring values of step 5, so a wrong
        // choice of last digit still fails.
        EXPECT_NEAR(shown, c.shown, 1e-4) << c.unit << " " << c.radians;
    }
}

TEST_F(ConversionTest, HorizontalAndVerticalDisplayRules)
{
    setStatus(40, 1);
    setStatus(50, 3);
    setStatus(55, 1);
    double shown = 0.0;
    // With status 171 at 1 the horizontal angle of item 21 counts the other way round: 90 degrees
    // shows as 360 - 90 = 270. The way back must undo the same turn.
    setStatus(171, 1);
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(21, M_PI / 2.0, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_NEAR(shown, 270.0, 1e-9);
    double back = 0.0;
    ASSERT_EQ(KLVConvertC::convertMmiToSystem(21, 270.0, SPL_UNIT_HZ_ANGLE, back), 0);
    EXPECT_NEAR(back, M_PI / 2.0, 1e-12);

    // Elevation is counted from the horizon, the system value from the zenith: 90 - 80 = 10.
    setStatus(206, 1); // elevation
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(22, 80.0 * M_PI / 180.0, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_NEAR(shown, 10.0, 1e-9);
    // The slope is 100 times the cotangent of the zenith angle, so 45 degrees gives 100 and 135
    // degrees gives -100.
    setStatus(206, 2); // slope in percent
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(22, M_PI / 4.0, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_NEAR(shown, 100.0, 1e-9);
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(22, 3.0 * M_PI / 4.0, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_NEAR(shown, -100.0, 1e-9);
    // 3.0 radians would be about -702 percent and 0.2 radians about 493. Slopes this steep show as
    // no value, yet the call still succeeds.
    EXPECT_EQ(KLVConvertC::convertSystemToMmi(22, 3.0, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_EQ(shown, kNoValue);
    EXPECT_EQ(KLVConvertC::convertSystemToMmi(22, 0.2, SPL_UNIT_ANGLE, shown), 0);
    EXPECT_EQ(shown, kNoValue);
}

TEST_F(ConversionTest, FeetInchesSixteenthsPackAndUnpack)
{
    double packed = 0.0;
    // One metre is 3 feet and 0.0856 m. A sixteenth of an inch is 0.0015875 m, so the rest is
    // 53.92 sixteenths, rounded to 54: 3 inches and 6 sixteenths, packed as 3.0306.
    ASSERT_EQ(KLVConvertC::convertSystemToUnit(32, 1.0, SPL_UNIT_DISTANCE, 7, packed), 0);
    EXPECT_NEAR(packed, 3.0306, 1e-5);
    double metres = 0.0;
    ASSERT_EQ(KLVConvertC::convertUnitToSystem(3.0306, SPL_UNIT_DISTANCE, 7, metres), 0);
    EXPECT_NEAR(metres, 3 * 0.3048 + (3 * 16 + 6) * 0.0015875, 1e-12);
    ASSERT_EQ(KLVConvertC::convertUnitToSystem(-3.0306, SPL_UNIT_DISTANCE_2, 7, metres), 0);
    EXPECT_NEAR(metres, -(3 * 0.3048 + (3 * 16 + 6) * 0.0015875), 1e-12);
    ASSERT_EQ(KLVConvertC::convertSystemToUnit(32, -1.0, SPL_UNIT_DISTANCE, 7, packed), 0);
    EXPECT_NEAR(packed, -3.0306, 1e-5);
    // Inches run from 0 to 11 and sixteenths from 0 to 15. A larger digit pair is refused and not
    // carried over.
    EXPECT_EQ(KLVConvertC::convertUnitToSystem(3.1200, SPL_UNIT_DISTANCE, 7, metres), 1); // 12 inches
    EXPECT_EQ(metres, kNoValue);
    EXPECT_EQ(KLVConvertC::convertUnitToSystem(3.0016, SPL_UNIT_DISTANCE, 7, metres), 1); // 16 sixteenths
    // Unit 3 is refused for distances, and the output must not keep the packed value of the call
    // before.
    EXPECT_EQ(KLVConvertC::convertSystemToUnit(32, 1.0, SPL_UNIT_DISTANCE, 3, packed), 1);
    EXPECT_EQ(packed, kNoValue);
}

// Hand values: 3937 US survey feet are 1200 m, an international foot 0.3048 m; 212 F are 100 C; the
// standard atmosphere of 1013.25 hPa is 760 mmHg (conventional, 133.322387415 Pa each, within 2e-7),
// 29.92125558 inHg (25.4 of those millimetres), 14.69594878 psi and 1 atm.
TEST_F(ConversionTest, LinearUnitsByTheirFactors)
{
    struct Case {
        SPL_UNIT kind;
        short unit;
        double shown;
        double system;
        double tolerance;
    };
    // A zero tolerance asks for the exact number: 1999996 / 3937 is 508, and 508 * 1200 is 609600.
    // The pressure rows allow for the rounding of the hand values.
    const Case cases[] = {
        {SPL_UNIT_DISTANCE, 1, 1999996.0, 609600.0, 0.0},
        {SPL_UNIT_DISTANCE_2, 1, 3937.0, 1200.0, 0.0},
        {SPL_UNIT_DISTANCE, 2, 2000000.0, 609600.0, 0.0},
        {SPL_UNIT_DISTANCE_2, 2, 10.0, 3.048, 1e-15},
        {SPL_UNIT_TEMPERATURE, 1, 212.0, 100.0, 0.0},
        {SPL_UNIT_TEMPERATURE, 1, -40.0, -40.0, 0.0},
        {SPL_UNIT_PRESSURE, 1, 760.0, 1013.25, 2e-4},
        {SPL_UNIT_PRESSURE, 6, 760.0, 1013.25, 2e-4},
        {SPL_UNIT_PRESSURE, 3, 14.69594878, 1013.25, 1e-6},
        {SPL_UNIT_PRESSURE, 4, 29.92125558, 1013.25, 1e-6},
        {SPL_UNIT_PRESSURE, 5, 1.0, 1013.25, 0.0},
        {SPL_UNIT_PRESSURE, 2, 1013.25, 1013.25, 0.0},
        {static_cast<SPL_UNIT>(4), 9, 5.5, 5.5, 0.0}, // kinds without units pass unchanged
    };
    for (const Case& c : cases) {
        double system = 0.0;
        EXPECT_EQ(KLVConvertC::convertUnitToSystem(c.shown, c.kind, c.unit, system), 0);
        EXPECT_NEAR(system, c.system, c.tolerance) << c.kind << " " << c.unit;
        // And back: the display value of the system value.
        double shown = 0.0;
        // The same row serves both directions, so a factor that is right one way only is caught.
        EXPECT_EQ(KLVConvertC::convertSystemToUnit(0, c.system, c.kind, c.unit, shown), 0);
        EXPECT_NEAR(shown, c.shown, c.tolerance) << c.kind << " " << c.unit;
    }
    double out = 0.0;
    EXPECT_EQ(KLVConvertC::convertUnitToSystem(1.0, SPL_UNIT_PRESSURE, 7, out), 1);
    EXPECT_EQ(KLVConvertC::convertUnitToSystem(1.0, SPL_UNIT_TEMPERATURE, 2, out), 1);
    // A missing value passes before the unit is looked at, so even unit 9 gives 0 here.
    EXPECT_EQ(KLVConvertC::convertSystemToUnit(0, kNoValue, SPL_UNIT_PRESSURE, 9, out), 0);
    EXPECT_EQ(out, kNoValue);
}

// The unit named US survey foot is one factor both ways under the setting, and the international
// foot another: 609600 m East and 1000000 m North in each (3280833.333 and 3280839.895 ft).
TEST_F(ConversionTest, TheSettingsFeetAreTheUsSurveyAndTheInternationalFoot)
{
    struct Case {
        std::int16_t unit;
        double east, north, tolerance;
    };
    // Whole metres and whole US survey feet convert exactly.
    const Case cases[] = {{1, 1999996.0, 3280833.3333333333, 0.0}, {2, 2000000.0, 3280839.8950131233, 1e-9}};
    for (const Case& c : cases) {
        // Status 41 chooses the foot: 1 for the US survey foot, 2 for the international one. At
        // 609600 m the two differ by 4 feet, so a mix-up cannot hide in the tolerance.
        setStatus(41, c.unit);
        double shown = 0.0;
        ASSERT_EQ(KLVConvertC::convertSystemToMmi(81, 609600.0, SPL_UNIT_DISTANCE_2, shown), 0);
        EXPECT_NEAR(shown, c.east, c.tolerance) << c.unit;
        ASSERT_EQ(KLVConvertC::convertSystemToMmi(82, 1000000.0, SPL_UNIT_DISTANCE_2, shown), 0);
        // The north value is not a whole number of feet in either unit, so it cannot be asked for
        // exactly as the east value can.
        EXPECT_NEAR(shown, c.north, 1e-9) << c.unit;
        double metres = 0.0;
        // The way in names the other distance kind on purpose of coverage: both kinds must use the
        // same factor.
        ASSERT_EQ(KLVConvertC::convertMmiToSystem(81, c.east, SPL_UNIT_DISTANCE, metres), 0);
        EXPECT_NEAR(metres, 609600.0, c.tolerance) << c.unit;
    }
    setStatus(41, 1);
    double shown = 0.0;
    ASSERT_EQ(KLVConvertC::convertSystemToMmi(81, 609600.0, SPL_UNIT_DISTANCE_2, shown), 0);
    char printed[32];
    // The printed text shows what the user would read, where an error of half a thousandth would
    // change the last digit.
    std::snprintf(printed, sizeof printed, "%.3f", shown);
    EXPECT_STREQ(printed, "1999996.000");
}

// Every negative value of four feet and of five degrees goes out and comes back with its own digits:
// the sign is taken off before the digits are read and put on after.
TEST_F(ConversionTest, NegativePackedValuesKeepTheirLastUnit)
{
    // Four decimals with a step of 1 set the angle display to whole seconds.
    setStatus(50, 4);
    setStatus(55, 1);
    int feetInchesOff = 0;
    for (int feet = 0; feet < 4; ++feet) {
        for (int sixteenths = 0; sixteenths < 192; ++sixteenths) {
            // The whole division gives the inches and the remainder the sixteenths: 54 becomes 3
            // and 6, so with 3 feet the packed value is -3.0306.
            const double packed = -(feet + (sixteenths / 16) * 0.01 + (sixteenths % 16) * 0.0001);
            const double metres = -(feet * 0.3048 + sixteenths * 0.0015875);
            double stored = 0.0;
            double shown = 0.0;
            // The conditions stop at the first failure, so each value is counted at most once
            // however many directions fail.
            if (KLVConvertC::convertUnitToSystem(packed, SPL_UNIT_DISTANCE, 7, stored) != 0 ||
                std::fabs(stored - metres) > 1e-9 ||
                KLVConvertC::convertSystemToUnit(0, metres, SPL_UNIT_DISTANCE, 7, shown) != 0 ||
                std::fabs(shown - packed) > 2e-6) {
                ++feetInchesOff;
            }
        }
    }
    EXPECT_EQ(feetInchesOff, 0) << "of 768 feet-inches-sixteenths";
    int anglesOff = 0;
    // 18000 seconds are five degrees. The loop starts at 1 because zero carries no sign to check.
    for (int seconds = 1; seconds <= 18000; ++seconds) {
        const double radians = -seconds * 4.848136811095356e-6;
        // For example, 3661 seconds are 1 degree, 1 minute and 1 second, packed as -1.0101.
        const double packed = -(seconds / 3600 + (seconds % 3600 / 60) * 0.01 + (seconds % 60) * 0.0001);
        double shown = 0.0;
        bool negative = false;
        double degrees = 0.0, minutes = 0.0, secondsShown = 0.0;
        // The shown value is also unpacked again, since a value within the tolerance could still
        // lose its last second when its digits are read.
        if (KLVConvertC::convertSystemToUnit(0, radians, SPL_UNIT_ANGLE, 2, shown) != 0 ||
            std::fabs(shown - packed) > 2e-6 ||
            !KLVConvertC::unpack(shown, false, negative, degrees, minutes, secondsShown) || !negative ||
            degrees * 3600 + minutes * 60 + secondsShown != seconds) {
            ++anglesOff;
        }
    }
    EXPECT_EQ(anglesOff, 0) << "of 18000 degrees-minutes-seconds";
    // Keyed without the guard, a negative value still gives its own digits; zero has no sign.
    double stored = 0.0;
    // 10 feet are 3.048 m and 5 inches 4 sixteenths are 84 * 0.0015875 = 0.13335 m, together
    // 3.18135 m.
    ASSERT_EQ(KLVConvertC::convertUnitToSystem(-10.0504, SPL_UNIT_DISTANCE, 7, stored), 0);
    EXPECT_NEAR(stored, -(10 * 0.3048 + (5 * 16 + 4) * 0.0015875), 1e-12);
    EXPECT_NEAR(stored, -3.18135, 1e-12);
    // The outputs start with the wrong values, so unpack has to write each of them. The input is
    // too small for any digit and must come out as zero without a sign.
    bool negative = true;
    double a = 1.0, b = 1.0, c = 1.0;
    ASSERT_TRUE(KLVConvertC::unpack(-0.000001, false, negative, a, b, c));
    EXPECT_FALSE(negative);
    EXPECT_EQ(a + b + c, 0.0);
}

TEST_F(ConversionTest, CorrectionsRecordTheirInputsInTheSystemPool)
{
    ASSERT_TRUE(SPLMgrC::getInstance()->init());
    double ppm = 99.0;
    ASSERT_EQ(KLVConvertC::atmCorr(true, 1013.25, 12.0, atmospheretest::kReferenceWetC, ppm), 0);
    // The reference atmosphere gives exactly zero: a remainder this small is cut off and not
    // passed on.
    EXPECT_EQ(ppm, 0.0); // within 0.01 ppm of zero
    // With the first argument true, the ppm goes to item 522, the pressure to 531 and the wet
    // temperature to 533.
    ASSERT_EQ(KLVConvertC::atmCorr(true, 900.0, 25.0, 18.0, ppm), 0);
    double display = 0.0;
    double system = 0.0;
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(522, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, ppm);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(531, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 900.0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(533, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 18.0) << "the wet temperature is kept with the ppm it gave";
    // These inputs differ from the stored ones, so a preview that stored its wet temperature would
    // change item 533.
    ASSERT_EQ(KLVConvertC::atmCorr(false, 1013.25, 12.0, atmospheretest::kReferenceWetC, ppm), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(533, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 18.0) << "a preview stores nothing";
    // This call does store, but a missing wet temperature must not overwrite the 18.0 already
    // kept.
    ASSERT_EQ(KLVConvertC::atmCorr(true, 1013.25, 12.0, kNoValue, ppm), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(533, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 18.0) << "no wet temperature replaces the one kept";

    double reduction = 0.0;
    // The unstored call comes first, while item 523 still holds zero. Afterwards the stored result
    // could not be told from it.
    ASSERT_EQ(KLVConvertC::geomReduction(false, 500.0, 6378000.0, reduction), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(523, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 0.0); // not stored
    ASSERT_EQ(KLVConvertC::geomReduction(true, 500.0, 6378000.0, reduction), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(523, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, reduction);

    double unchanged = 7.0;
    // The output is left alone here, while the coefficient 0.13 is still recorded in item 538.
    EXPECT_EQ(KLVConvertC::refractiveCorr(true, 0.0, 0.13, 0, unchanged), 0);
    EXPECT_EQ(unchanged, 7.0);
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(538, kRelationCurrent, display, system), 0);
    EXPECT_DOUBLE_EQ(system, 0.13);

    double height = 1.0;
    // The standard pressure is the zero of the height scale, and a negative pressure is refused.
    ASSERT_EQ(KLVConvertC::convertPress2Hgt(1013.25, height), 0);
    EXPECT_EQ(height, 0.0);
    EXPECT_NE(KLVConvertC::convertPress2Hgt(-5.0, height), 0);
}

TEST_F(ConversionTest, WetAndDryTemperaturesGiveTheHumidityAndThePpmOfWorkedExamples)
{
    // Each example is used three ways: wet and dry temperature to humidity, humidity back to the
    // wet temperature, and both temperatures to the ppm. An error in one formula then cannot be
    // hidden by a matching one in its inverse.
    for (const atmospheretest::WorkedAtmosphereT& c : atmospheretest::kWorkedAtmospheres) {
        SCOPED_TRACE(c.dryC);
        double humidity = 0.0;
        ASSERT_EQ(KLVConvertC::convertWetDry2Rel(c.pressureHpa, c.wetC, c.dryC, humidity), 0);
        EXPECT_NEAR(humidity, c.humidityPercent, 0.001);
        double wet = 0.0;
        ASSERT_EQ(KLVConvertC::convertDryRel2Wet(c.pressureHpa, c.dryC, c.humidityPercent, wet), 0);
        EXPECT_NEAR(wet, c.wetC, 0.0001);
        double ppm = 0.0;
        ASSERT_EQ(KLVConvertC::atmCorr(false, c.pressureHpa, c.dryC, c.wetC, ppm), 0);
        EXPECT_NEAR(ppm, c.ppm, 0.005);
    }
    double wet = 0.0;
    // This ties the shared wet temperature constant to its meaning: 60 percent humidity at 12
    // degrees and 1013.25 hPa.
    ASSERT_EQ(KLVConvertC::convertDryRel2Wet(1013.25, 12.0, 60.0, wet), 0);
    EXPECT_NEAR(wet, atmospheretest::kReferenceWetC, 0.0001);
    const atmospheretest::WorkedAtmosphereT& sixty = atmospheretest::kSixtyPercentAt900Hpa;
    ASSERT_EQ(KLVConvertC::convertDryRel2Wet(sixty.pressureHpa, sixty.dryC, sixty.humidityPercent, wet), 0);
    EXPECT_NEAR(wet, sixty.wetC, 0.0001);
}

TEST_F(ConversionTest, ImpossibleWetTemperaturesAreSaturatedOrDryAirAndBadInputsFail)
{
    struct Case {
        double pressureHpa;
        double wetC;
        double dryC;
        short result;
        double humidityPercent;
    };
    // A wet temperature out of reach for the dry one is limited to 100 or 0 percent with result 0.
    // Only a pressure of zero or a dry temperature of 150 counts as a failure.
    const Case cases[] = {
        {1013.25, 12.0, 12.0, 0, 100.0},  // wet equals dry: saturated
        {1013.25, 20.0, 12.0, 0, 100.0},  // a dry temperature lowered under a kept wet one
        {1013.25, -40.0, 20.0, 0, 0.0},   // colder than the wet bulb of dry air
        {kNoValue, 12.0, 12.0, 0, kNoValue}, // no value passes
        {1013.25, kNoValue, 12.0, 0, kNoValue},
        {0.0, 10.0, 12.0, 1, kNoValue},
        {1013.25, 10.0, 150.0, 1, kNoValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wetC);
        // The start value of 50 is no expected answer, so each case must write its output,
        // failures included.
        double humidity = 50.0;
        EXPECT_EQ(KLVConvertC::convertWetDry2Rel(c.pressureHpa, c.wetC, c.dryC, humidity), c.result);
        EXPECT_EQ(humidity, c.humidityPercent);
    }
    double wet = 5.0;
    EXPECT_EQ(KLVConvertC::convertDryRel2Wet(1013.25, 12.0, 100.0, wet), 0);
    EXPECT_EQ(wet, 12.0);
    // The wet temperature found for dry air is fed straight back below, which must return zero
    // humidity without a hand value for it.
    EXPECT_EQ(KLVConvertC::convertDryRel2Wet(1013.25, 12.0, 0.0, wet), 0);
    double humidity = 50.0;
    ASSERT_EQ(KLVConvertC::convertWetDry2Rel(1013.25, wet, 12.0, humidity), 0);
    EXPECT_NEAR(humidity, 0.0, 1e-6);
    EXPECT_EQ(KLVConvertC::convertDryRel2Wet(1013.25, 12.0, 100.5, wet), 1);
    EXPECT_EQ(wet, kNoValue);
    EXPECT_EQ(KLVConvertC::convertDryRel2Wet(1013.25, 12.0, -1.0, wet), 1);

    // Without a wet temperature the ppm is that of the reference humidity.
    const atmospheretest::WorkedAtmosphereT& sixty = atmospheretest::kSixtyPercentAt900Hpa;
    double withoutWet = 1.0;
    ASSERT_EQ(KLVConvertC::atmCorr(false, sixty.pressureHpa, sixty.dryC, kNoValue, withoutWet), 0);
    EXPECT_NEAR(withoutWet, sixty.ppm, 0.005);
}

TEST_F(ConversionTest, TemporaryPoolEntries)
{
    TPLMgrC* pool = TPLMgrC::getInstance();
    // Setting up the pool gives some entries a kind of their own, as entry 12 shows.
    pool->init();
    char* text = nullptr;
    double display = 0.0;
    double system = 0.0;
    SPL_UNIT kind = SPL_UNIT_TEXT;
    char flag = 0;
    ASSERT_EQ(pool->getEntry(12, text, display, system, kind, flag), 0);
    EXPECT_EQ(kind, SPL_UNIT_DISTANCE_2);

    // The last entry lies above every data word id; the next id is refused.
    EXPECT_EQ(pool->setEntry(2199, "x", 0.0, SPL_UNIT_TEXT, 'a', false), 0);
    EXPECT_EQ(pool->setEntry(2200, "x", 0.0, SPL_UNIT_TEXT, 'a', false), 5);
    EXPECT_EQ(pool->getEntry(2200, text, display, system, kind, flag), 5);
    // Seventeen characters are the longest text taken; the eighteenth makes the call fail with 2.
    EXPECT_EQ(pool->setEntry(3, "12345678901234567", 0.0, SPL_UNIT_TEXT, 'a', false), 0);
    ASSERT_EQ(pool->getEntry(3, text, display, system, kind, flag), 0);
    EXPECT_STREQ(text, "12345678901234567");
    EXPECT_EQ(flag, 'a');
    EXPECT_EQ(pool->setEntry(3, "123456789012345678", 0.0, SPL_UNIT_TEXT, 'b', false), 2);
    ASSERT_EQ(pool->getEntry(3, text, display, system, kind, flag), 0);
    EXPECT_STREQ(text, "12345678901234567"); // the refused write changed nothing
    EXPECT_EQ(flag, 'a');

    setStatus(40, 1);
    setStatus(50, 3);
    // The last argument says that the number is a display value, so it is converted under the
    // settings made just before: 45 degrees become a quarter of pi. The null text is stored as an
    // empty one.
    EXPECT_EQ(pool->setEntry(7, nullptr, 45.0, SPL_UNIT_ANGLE, 'c', true), 0);
    ASSERT_EQ(pool->getEntry(7, text, display, system, kind, flag), 0);
    EXPECT_NEAR(system, M_PI / 4.0, 1e-12);
    EXPECT_NEAR(display, 45.0, 1e-9);
    EXPECT_STREQ(text, "");

    // Copies in the order asked, a refused id among them taking nothing from its neighbours.
    const std::uint16_t ids[] = {7, 2200, 3};
    TPLMgrC::Copy copies[3];
    pool->copyEntries(ids, 3, copies);
    EXPECT_EQ(copies[0].result, 0);
    EXPECT_EQ(copies[0].kind, SPL_UNIT_ANGLE);
    EXPECT_NEAR(copies[0].systemValue, M_PI / 4.0, 1e-12);
    EXPECT_NEAR(copies[0].displayValue, 45.0, 1e-9);
    // A refused id still fills its slot, with its own result, an empty text and zero, so the slots
    // stay in step with the ids.
    EXPECT_EQ(copies[1].result, 5);
    EXPECT_STREQ(copies[1].text, "");
    EXPECT_EQ(copies[1].systemValue, 0.0);
    EXPECT_EQ(copies[2].kind, SPL_UNIT_TEXT);
    EXPECT_STREQ(copies[2].text, "12345678901234567");

    EXPECT_EQ(pool->clear(), 0);
    ASSERT_EQ(pool->getEntry(7, text, display, system, kind, flag), 0);
    // Clearing resets the kind as well: the entry was an angle and is text again.
    EXPECT_EQ(kind, SPL_UNIT_TEXT);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(system, 0.0);
}

// Every clear leaves zero bytes in every entry written, read or set up since the last one.
TEST_F(ConversionTest, TemporaryPoolClearLeavesUsedEntriesZero)
{
    TPLMgrC* pool = TPLMgrC::getInstance();
    char* text = nullptr;
    double display = 0.0;
    double system = 0.0;
    SPL_UNIT kind = SPL_UNIT_TEXT;
    char flag = 0;
    // Only the first character is looked at, which is enough to tell that the text is empty. The
    // shared variables above are overwritten by each read.
    const auto isZero = [&](std::uint16_t id) {
        pool->getEntry(id, text, display, system, kind, flag);
        return kind == SPL_UNIT_TEXT && flag == 0 && system == 0.0 && text[0] == '\0';
    };
    // The entries filled by init were never written by the test, yet the first clear has to reach
    // them too.
    pool->init();
    pool->clear();
    int nonZero = 0;
    // Failures are counted and reported once, instead of once for each of the pool's entries.
    for (std::uint16_t id = 0; id < TPLMgrC::kEntryCount; ++id) {
        nonZero += isZero(id) ? 0 : 1;
    }
    EXPECT_EQ(nonZero, 0) << "what init set up";
    // Each round reads back only what it wrote, so that the reads do not mark entries for the next clear.
    const std::uint16_t written[][3] = {{0, 11, 2199}, {83, 83, 1200}, {2126, 1, 81}};
    // The rounds take in the first and the last entry, and one id twice in a row, which must not
    // upset the clearing of the others.
    for (const auto& ids : written) {
        for (const std::uint16_t id : ids) {
            // Kind, value, text and flag all differ from zero, so a field left over by the clear
            // is noticed.
            pool->setEntry(id, "P1", 2.0, SPL_UNIT_DISTANCE, 'a', false);
        }
        pool->clear();
        for (const std::uint16_t id : ids) {
            EXPECT_TRUE(isZero(id)) << id;
        }
    }
    // A text handed out is the entry's own and may be written through.
    pool->getEntry(500, text, display, system, kind, flag);
    // This write passes by setEntry, so handing out the text must itself be enough for the next
    // clear to reach the entry.
    text[0] = 'Z';
    pool->clear();
    EXPECT_TRUE(isZero(500));
}

} // namespace

namespace {

TEST_F(ConversionTest, UnreadableSettingsFailWithNoValue)
{
    // SetUp has already loaded the pool, so it is destroyed here and the conversions meet a new,
    // unloaded one.
    CPLMgr::destroyInstance(); // a pool that was never loaded defines no status
    const SPL_UNIT kinds[] = {SPL_UNIT_ANGLE, SPL_UNIT_DISTANCE, SPL_UNIT_TEMPERATURE, SPL_UNIT_PRESSURE};
    for (SPL_UNIT kind : kinds) {
        double out = 0.0;
        EXPECT_EQ(KLVConvertC::convertSystemToMmi(20, 1.0, kind, out), 1) << kind;
        EXPECT_EQ(out, kNoValue) << kind;
        // The output is reset, since the infinity left by the call before would pass for the
        // answer of this one.
        out = 0.0;
        EXPECT_EQ(KLVConvertC::convertMmiToSystem(20, 1.0, kind, out), 1) << kind;
        EXPECT_EQ(out, kNoValue) << kind;
    }
    double out = 0.0;
    // A missing value needs no unit, so it passes with 0 even when the settings cannot be read.
    EXPECT_EQ(KLVConvertC::convertSystemToMmi(20, kNoValue, SPL_UNIT_ANGLE, out), 0);
    EXPECT_EQ(out, kNoValue);
}

} // namespace
