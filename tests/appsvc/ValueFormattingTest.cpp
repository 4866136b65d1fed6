#include "appsvc/ValueFormatting.h"

#include <gtest/gtest.h>

#include <string>

#include "appsvc/AppsvcFake.h"

namespace {

std::string narrow(const UIStringC& text)
{
    std::string out;
    for (std::uint32_t i = 0; i < text.getLength(); ++i) {
        out += static_cast<char>(text.getText()[i]);
    }
    return out;
}

class ValueFormatting : public ::testing::Test {
protected:
    void setUnits(short distance, short temperature = 0, short pressure = 0)
    {
        fake.statuses[41] = distance;
        fake.statuses[42] = temperature;
        fake.statuses[43] = pressure;
    }
    appsvctest::AppsvcFake fake;
};

} // namespace

TEST_F(ValueFormatting, DistanceInEveryUnit)
{
    struct Case {
        short unit;
        double metres;
        const char* expected;
    } cases[] = {
        {0, -7.25, "    7.250 m "},
        {0, 250000.0, "   250000 m "},
        {5, 1.0, "    1.000 m "},
        {9, 1.0, "    1.000 m "},
        {1, 1.0, "    3.281 ft"},
        {3, 1.0, "    3.281 ft"},
        {2, 1.0, "    3.281 fi"},
        {4, 0.3048, "    1.000 fi"},
        {6, 10.0, "   32.808 fi"},
        {7, 10.0, "   32.808 ft"},
        {7, 100000.0, "   328083 ft"},
    };
    for (const Case& c : cases) {
        setUnits(c.unit);
        UIStringC text("old");
        formatDistanceValue(c.metres, text);
        EXPECT_EQ(narrow(text), c.expected) << "unit " << c.unit;
    }
    UIStringC text("old");
    formatDistanceValue(HUGE_VAL, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ValueFormatting, AreaGivesMainSecondAndTsuboTexts)
{
    UIStringC t1, t2, t3;
    setUnits(0);
    formatAreaValues(-1234.5, t1, t2, t3);
    EXPECT_EQ(narrow(t1), " 1234.500 m2");
    EXPECT_EQ(narrow(t2), "    0.123 ha");
    EXPECT_EQ(narrow(t3), "  374.091 ts");
    formatAreaValues(500000.0, t1, t2, t3);
    EXPECT_EQ(narrow(t1), "   500000 m2");
    formatAreaValues(2000000000.0, t1, t2, t3);
    EXPECT_TRUE(t1.isEmpty());
    EXPECT_TRUE(t2.isEmpty());
    EXPECT_EQ(narrow(t3), "606060600.000 ts");

    setUnits(2);
    formatAreaValues(1.0, t1, t2, t3);
    EXPECT_EQ(narrow(t1), "   10.764 f2");
    EXPECT_EQ(narrow(t2), "    0.000 ac");
    setUnits(6);
    formatAreaValues(4046.8564, t1, t2, t3);
    EXPECT_EQ(narrow(t1), "43559.826 f2");
    EXPECT_EQ(narrow(t2), "    1.000 ac");

    formatAreaValues(HUGE_VAL, t1, t2, t3);
    EXPECT_TRUE(t1.isEmpty() && t2.isEmpty() && t3.isEmpty());
}

TEST_F(ValueFormatting, VolumeInEveryUnit)
{
    struct Case {
        short unit;
        double volume;
        const char* expected;
    } cases[] = {
        {0, -2.5, "    2.500 m3"},
        {2, 1.0, "   35.315 f3"},
        {7, 2.0, "   70.629 f3"},
        {5, 1.0, "    1.000 m3"},
    };
    for (const Case& c : cases) {
        setUnits(c.unit);
        UIStringC text;
        formatVolumeValue(c.volume, text);
        EXPECT_EQ(narrow(text), c.expected) << "unit " << c.unit;
    }
}

TEST_F(ValueFormatting, WholeRoundedAndMillimetreNumbers)
{
    setUnits(0);
    UIStringC text("kept");
    formatWholeDistance(HUGE_VAL, text);
    EXPECT_EQ(narrow(text), "kept");
    formatWholeDistance(12.6, text);
    EXPECT_EQ(narrow(text), "13 m ");
    EXPECT_EQ(fake.mmiIds.back(), 31);
    setUnits(1);
    formatWholeDistance(10.0, text);
    EXPECT_EQ(narrow(text), "33 ft");

    struct Case {
        double value;
        const char* rounded;
    } rounding[] = {{-0.4, "0"}, {-0.6, "-1"}, {2.5, "2"}, {7.7, "8"}};
    for (const Case& c : rounding) {
        formatRoundedValue(c.value, text);
        EXPECT_EQ(narrow(text), c.rounded) << c.value;
    }

    struct Mm {
        double metres;
        const char* text;
    } millimetres[] = {{0.0346, "35"}, {-0.0346, "-35"}, {0.0, "0"}, {40.0, "40000"}, {-123.4564, "-123456"}};
    for (const Mm& c : millimetres) {
        formatMillimetreValue(c.metres, text);
        EXPECT_EQ(narrow(text), c.text) << c.metres;
    }
    formatMillimetreValue(HUGE_VAL, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ValueFormatting, DistanceFieldByUnitAndDecimals)
{
    struct Case {
        short unit;
        short decimals;
        double metres;
        const char* expected;
    } cases[] = {
        {0, 3, 12.3456, "  12.346"},     {0, 4, 12.3456, " 12.3456"},   {5, 3, -1.5, "  -1.500"},
        {1, 3, 10.0, "  32.808"},        {2, 4, 1.0, "  3.2808"},       {7, 3, 12.0511, " 12\xB7" "05\xB7" "11"},
        {0, 3, HUGE_VAL, "-----.---"},   {0, 4, HUGE_VAL, "----.----"},
    };
    for (const Case& c : cases) {
        setUnits(c.unit);
        fake.statuses[51] = c.decimals;
        fake.mmiIds.clear();
        UIStringC text("kept");
        formatDistanceField(c.metres, text);
        EXPECT_EQ(narrow(text), c.expected) << "unit " << c.unit << " value " << c.metres;
        EXPECT_EQ(fake.mmiIds, c.metres == HUGE_VAL ? std::vector<unsigned short>{} : std::vector<unsigned short>{31});
    }
    setUnits(0);
    fake.statuses[51] = 3;
    fake.conversionFails = true;
    UIStringC text;
    formatDistanceField(3.0, text);
    EXPECT_EQ(narrow(text), "-----.---") << "a failed conversion shows no number";
}

TEST_F(ValueFormatting, PressureAndTemperatureInEveryUnit)
{
    struct Case {
        short pressureUnit;
        double hPa;
        const char* expected;
    } pressures[] = {
        {0, 1013.25, " 1013 hPa "}, {3, 1013.25, " 1013 hPa "}, {1, 1013.25, " 760 mmHg"},
        {2, 1013.25, "1013 mbar"},  {4, 1013.25, "30 inHg"},
    };
    for (const Case& c : pressures) {
        setUnits(0, 0, c.pressureUnit);
        UIStringC text;
        formatPressureValue(c.hPa, text);
        EXPECT_EQ(narrow(text), c.expected) << c.pressureUnit;
    }

    UIStringC text;
    setUnits(0, 0);
    formatTemperatureValue(21.6, text, true);
    EXPECT_EQ(narrow(text), "22 \xB0" "C");
    setUnits(0, 1);
    formatTemperatureValue(20.0, text, true);
    EXPECT_EQ(narrow(text), "68 \xB0" "F");
    formatTemperatureValue(70.0, text, false);
    EXPECT_EQ(narrow(text), "70 \xB0" "F");
    EXPECT_EQ(text.getText()[3], u'\u00B0');
}

TEST_F(ValueFormatting, AreaAndVolumeNumbersByUnitCode)
{
    EXPECT_EQ(convertAreaToDistanceUnit(0, 12.5), 12.5);
    EXPECT_EQ(convertAreaToDistanceUnit(5, 12.5), HUGE_VAL);
    EXPECT_EQ(convertVolumeToDistanceUnit(8, 12.5), HUGE_VAL);
    EXPECT_NEAR(convertAreaToDistanceUnit(2, 1.0), 10.7639104, 1e-6);
    EXPECT_NEAR(convertVolumeToDistanceUnit(2, 1.0), 35.3146667, 1e-6);
    EXPECT_DOUBLE_EQ(convertAreaToDistanceUnit(6, 1.0), 10.76386736111111);
    EXPECT_DOUBLE_EQ(convertVolumeToDistanceUnit(7, 1.0), 35.31445483391203);
    fake.conversionFails = true;
    setUnits(0);
    UIStringC text("x");
    formatDistanceValue(5.0, text);
    EXPECT_TRUE(text.isEmpty());
}
