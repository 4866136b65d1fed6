// The hidden-point rod settings: system texts 76 and 77 read field by field
// and written back, the defaults for a text that does not read or a rod that
// is none, the instrument's EDM settings switched, and the point under the tip
// of a rod with two prisms against hand-computed geometry.
#include "instrument/HiddenPointSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appsvc/AppsvcFake.h"

namespace {

// The buffer starts zeroed and has ample room for the 15 characters of a rod text; the returned
// string is a copy, so it outlives the buffer.
std::string rodText(const HipRodLengthsC& lengths)
{
    char text[64] = {};
    formatHipRodLengths(lengths, text, sizeof text);
    return text;
}

std::string edmText(const HipEdmSettingsC& settings)
{
    char text[64] = {};
    formatHipEdmSettings(settings, text, sizeof text);
    return text;
}

// The text is three fields of five digits in millimetres: tip, spacing, tolerance.
// "045000150000005" splits into 04500, 01500 and 00005, which read as 4.5, 1.5 and 0.005 m. One
// bad field discards all three, so lengths of different rods are never mixed.
TEST(HiddenPointTexts, RodLengthsReadFieldByFieldOrAsTheDefaultsWhole)
{
    struct CaseT {
        const char* text;
        double tip;
        double spacing;
        double tolerance;
    };
    const CaseT cases[] = {
        {"030000100000010", 3.0, 1.0, 0.01},
        {"045000150000005", 4.5, 1.5, 0.005},
        // A spacing longer than the tip, a spacing under 1 cm, a tolerance under 0.89 mm.
        {"010000200000010", 3.0, 1.0, 0.01},
        {"030000000900010", 3.0, 1.0, 0.01},
        {"030000100000000", 3.0, 1.0, 0.01},
        // Not a number field by field, or too short: never a partial value.
        {"03000010x000010", 3.0, 1.0, 0.01},
        {"0450001500", 3.0, 1.0, 0.01},
        {"", 3.0, 1.0, 0.01},
        {"-4500015000005", 3.0, 1.0, 0.01},
        // A short last field still reads.
        {"0450001500005", 4.5, 1.5, 0.005},
    };
    for (const CaseT& c : cases) {
        // The record starts with 9.0 everywhere, a value no case expects, so a field the parser
        // leaves alone would show.
        HipRodLengthsC lengths{9.0, 9.0, 9.0};
        parseHipRodLengths(c.text, lengths);
        EXPECT_DOUBLE_EQ(lengths.tipDistance, c.tip) << c.text;
        EXPECT_DOUBLE_EQ(lengths.prismSpacing, c.spacing) << c.text;
        EXPECT_DOUBLE_EQ(lengths.spacingTolerance, c.tolerance) << c.text;
    }
}

// HUGE_VAL marks a length that is not set, and writing it gives that field's default, so the text
// always stays readable.
TEST(HiddenPointTexts, RodLengthsRoundTripAndUnsetValuesWriteTheirDefaults)
{
    EXPECT_EQ(rodText(HipRodLengthsC{}), "030000100000010");
    // The record lists the spacing first while the text starts with the tip. Fractions of a
    // millimetre are cut, not rounded: 1.2345 becomes 01234 and 0.0029 becomes 00002.
    EXPECT_EQ(rodText(HipRodLengthsC{1.2345, 2.5, 0.0029}), "025000123400002");
    EXPECT_EQ(rodText(HipRodLengthsC{HUGE_VAL, HUGE_VAL, HUGE_VAL}), "030000100000010");
    HipRodLengthsC back;
    parseHipRodLengths(rodText(HipRodLengthsC{0.75, 2.25, 0.004}).c_str(), back);
    EXPECT_DOUBLE_EQ(back.prismSpacing, 0.75);
    EXPECT_DOUBLE_EQ(back.tipDistance, 2.25);
    EXPECT_DOUBLE_EQ(back.spacingTolerance, 0.004);
}

// Two digits hold the mode, two the reflector and six the prism constant with its sign. For mode
// 7, reflector 0 and -0.0344 m the fields are 07, 00 and -00344.
TEST(HiddenPointTexts, EdmSettingsKeepTheSignAndTenthsOfAMillimetre)
{
    EXPECT_EQ(edmText(HipEdmSettingsC{7, 0, -0.0344}), "0700-00344");
    EXPECT_EQ(edmText(HipEdmSettingsC{1, 3, 0.0175}), "0103000175");
    EXPECT_EQ(edmText(HipEdmSettingsC{5, 8, 0.0}), "0508000000");
    for (const HipEdmSettingsC& written : {HipEdmSettingsC{7, 0, -0.0344}, HipEdmSettingsC{10, 4, 0.0999}}) {
        HipEdmSettingsC back;
        parseHipEdmSettings(edmText(written).c_str(), back);
        EXPECT_EQ(back.edmMode, written.edmMode);
        EXPECT_EQ(back.reflectorType, written.reflectorType);
        // The constant is rebuilt from a whole number of tenths of a millimetre, so it is compared
        // with a small margin instead of exactly.
        EXPECT_NEAR(back.prismConstant, written.prismConstant, 1e-12);
    }
    // Too short, a letter in a field and a doubled sign all give the full defaults: mode 0,
    // reflector 1, constant 0.0. The 9s beforehand show that each field is really overwritten.
    for (const char* malformed : {"07", "0700-0x344", "07a0000344", "0700--0344", ""}) {
        HipEdmSettingsC back{9, 9, 9.0};
        parseHipEdmSettings(malformed, back);
        EXPECT_EQ(back.edmMode, 0) << malformed;
        EXPECT_EQ(back.reflectorType, 1) << malformed;
        EXPECT_EQ(back.prismConstant, 0.0) << malformed;
    }
}

TEST(HiddenPointTexts, TheInstrumentsTextsAndEdmSettings)
{
    appsvctest::AppsvcFake fake;
    HipRodLengthsC lengths{9.0, 9.0, 9.0};
    // A text the instrument cannot deliver differs from one that is malformed: loading reports
    // false and leaves the record alone, whereas parsing a malformed text writes the defaults.
    EXPECT_FALSE(loadHipRodLengths(lengths));
    EXPECT_EQ(lengths.tipDistance, 9.0) << "an unreadable text leaves the record";
    ASSERT_TRUE(saveHipRodLengths(HipRodLengthsC{1.5, 4.0, 0.02}));
    EXPECT_EQ(fake.sysTexts[76], "040000150000020");
    ASSERT_TRUE(loadHipRodLengths(lengths));
    EXPECT_DOUBLE_EQ(lengths.tipDistance, 4.0);

    fake.statuses[161] = 7;
    fake.statuses[130] = 0;
    fake.sysValues[58] = -0.0344;
    HipEdmSettingsC settings;
    getEdmSettings(settings);
    ASSERT_TRUE(saveHipEdmSettings(settings));
    EXPECT_EQ(fake.sysTexts[77], "0700-00344");
    // The mode and reflector are written in both calls, but the constant only with reflector 8.
    // With reflector 3 the 0.0175 in the record is ignored.
    setEdmSettings(HipEdmSettingsC{1, 3, 0.0175});
    EXPECT_EQ(fake.statuses[161], 1);
    EXPECT_EQ(fake.statuses[130], 3);
    EXPECT_EQ(fake.sysValues[58], -0.0344) << "a fixed reflector keeps the instrument's constant";
    setEdmSettings(HipEdmSettingsC{1, 8, 0.0175});
    EXPECT_EQ(fake.sysValues[58], 0.0175);
}

HipCoordPointC pointAt(double east, double north, double height)
{
    HipCoordPointC point;
    point.east = east;
    point.north = north;
    point.height = height;
    return point;
}

TEST(HiddenPointRod, TheTipLiesBeyondTheSecondPrismOnTheirLine)
{
    // A rod slanted in every axis: the prisms 1 m apart along (0.6, 0.48, -0.64).
    HipRodModelC model;
    model.setPoint(0, pointAt(100.0, 200.0, 50.0));
    model.setPoint(1, pointAt(100.6, 200.48, 49.36));
    // The direction has length 1, so the tip is the second prism plus twice the direction: 100.6 +
    // 1.2 = 101.8 east, 200.48 + 0.96 = 201.44 north and 49.36 - 1.28 = 48.08 in height. The 1.2
    // expected from point 3 matches that east step, not a coordinate.
    ASSERT_TRUE(model.compute(HipRodLengthsC{1.0, 3.0, 0.01}));
    // Tip 3 m from the first prism: 2 m beyond the second.
    EXPECT_NEAR(model.getHiddenPoint().east, 101.8, 1e-9);
    EXPECT_NEAR(model.getHiddenPoint().north, 201.44, 1e-9);
    EXPECT_NEAR(model.getHiddenPoint().height, 48.08, 1e-9);
    EXPECT_NEAR(model.getPoint(3).east, 1.2, 1e-9);
    EXPECT_NEAR(model.getMeasuredSpacing(), 1.0, 1e-12);
    EXPECT_TRUE(model.isWithinTolerance());
    EXPECT_NEAR(model.getSpacingDifference(), 0.0, 1e-12);
}

// The default rod has 1 m between its prisms and 10 mm tolerance, so 9.5 mm off passes and 11 mm
// off fails, on both sides. A rod out of tolerance still computes; only the flag tells. The
// difference is nominal minus measured, so a spacing too long gives a negative value.
TEST(HiddenPointRod, SpacingToleranceAndTooCloseOrMissingPrisms)
{
    struct CaseT {
        double spacing;
        bool inTolerance;
    };
    for (const CaseT& c : {CaseT{1.0095, true}, CaseT{0.9905, true}, CaseT{1.011, false}, CaseT{0.989, false}}) {
        HipRodModelC model;
        model.setPoint(0, pointAt(0.0, 0.0, 0.0));
        model.setPoint(1, pointAt(0.0, 0.0, c.spacing));
        ASSERT_TRUE(model.compute(HipRodLengthsC{}));
        EXPECT_EQ(model.isWithinTolerance(), c.inTolerance) << c.spacing;
        EXPECT_NEAR(model.getSpacingDifference(), 1.0 - c.spacing, 1e-12);
    }
    HipRodModelC close;
    close.setPoint(0, pointAt(0.0, 0.0, 0.0));
    // These prisms are about 28 mm apart, too close to give a direction. The difference becomes
    // HUGE_VAL, which cannot pass for a small deviation.
    close.setPoint(1, pointAt(0.02, 0.0, 0.02));
    EXPECT_FALSE(close.compute(HipRodLengthsC{}));
    EXPECT_FALSE(close.hasValidSpacing());
    EXPECT_EQ(close.getSpacingDifference(), HUGE_VAL);
    EXPECT_FALSE(close.isWithinTolerance());

    HipRodModelC missing;
    missing.setPoint(1, pointAt(1.0, 1.0, 1.0));
    EXPECT_FALSE(missing.compute(HipRodLengthsC{}));
    EXPECT_FALSE(missing.getHiddenPoint().isComplete());
}

// The tip is available here without a call to compute, using the rod lengths in system text 76,
// which is why the fake instrument is needed. A new first prism must drop the old tip, or it would
// be taken for the result of the new pair.
TEST(HiddenPointRod, SettingTheFirstPrismAgainClearsTheResult)
{
    appsvctest::AppsvcFake fake;
    fake.sysTexts[76] = "030000100000010";
    HipRodModelC model;
    model.setPoint(0, pointAt(0.0, 0.0, 0.0));
    model.setPoint(1, pointAt(1.0, 0.0, 0.0));
    ASSERT_TRUE(model.getHiddenPoint().isComplete());
    EXPECT_NEAR(model.getHiddenPoint().east, 3.0, 1e-12);
    model.setPoint(0, pointAt(0.5, 0.0, 0.0));
    EXPECT_FALSE(model.getHiddenPoint().isComplete());
    EXPECT_EQ(model.getMeasuredSpacing(), 0.0);
}

} // namespace
