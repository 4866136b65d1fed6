// The export writers' fixed-decimal numbers against the C library's printf,
// the text the exported files held before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ExportNumbers.h"
#include "formats/RoomWriter.h"

namespace {

std::string printed(double value, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string fixed(double value, int decimals)
{
    return exportnumbers::fixedText(value, decimals);
}

} // namespace

TEST(ExportNumbers, FixedTextIsPrintfsForEdgeValues)
{
    const double values[] = {
        0.0, -0.0, 0.5, 1.5, 2.5, -2.5,         // ties at no decimals go to the even digit
        0.125, 0.375, 1.00005, 2.00015,          // exact and inexact ties at two and four decimals
        -0.00004, -0.00005, 0.00005, 4.9e-324,   // values that round to a signed or unsigned zero
        0.0001, 0.9999999, 9.99995, 99999.99995, // carries into the whole part
        600000.123456789, 5200000.0005, -123.456789,
        999999999.9999999, 1.0e9, -1.0e9, 1.0e15, 1.0e300, // the last ones through the library
        HUGE_VAL, -HUGE_VAL,
    };
    for (const double value : values) {
        for (const int decimals : {0, 2, 4, 6, 9, 12}) {
            EXPECT_EQ(fixed(value, decimals), printed(value, decimals)) << value << " with " << decimals;
        }
    }
}

TEST(ExportNumbers, FixedTextIsPrintfsForCoordinatesOfAnySize)
{
    std::mt19937_64 random(64);
    std::uniform_real_distribution<double> magnitude(-8.0, 9.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = (i % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, magnitude(random));
        for (const int decimals : {4, 6}) {
            ASSERT_EQ(fixed(value, decimals), printed(value, decimals)) << value;
        }
    }
    // Values on the decimal grid, where binary rounding puts them just either side of a tie.
    for (int i = 0; i < 20000; ++i) {
        const double value = 600000.0 + 0.00005 * i;
        ASSERT_EQ(fixed(value, 4), printed(value, 4)) << value;
    }
}

TEST(ExportNumbers, FixedTextAppendsToWhatIsThere)
{
    std::string line = "P1,";
    exportnumbers::appendFixed(line, 12.5, 4);
    EXPECT_EQ(line, "P1,12.5000");
}

// Written in place, the text has the length of its digits: values on either
// side of each power of ten, where rounding can carry into one more digit,
// at every number of decimals, each within the room asked for and nothing
// written beyond its end.
TEST(ExportNumbers, WrittenTextIsPrintfsAcrossEveryDigitCount)
{
    std::vector<double> values = {0.0, -0.0, 0.5, 4.9e-324, 999999999.5, 999999999.4999999};
    for (double power = 1.0; power <= 1.0e9; power *= 10.0) {
        for (const double value : {power, std::nextafter(power, 0.0), power - 0.5, power - 0.0000004, power + 0.5}) {
            values.push_back(value);
            values.push_back(-value);
        }
    }
    for (const double value : values) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            const std::size_t room = exportnumbers::fixedRoom(value, decimals);
            std::string text(room + 1, '#');
            char* const end = exportnumbers::writeFixed(text.data(), value, decimals);
            ASSERT_LE(end, text.data() + room) << value << " with " << decimals;
            EXPECT_EQ(std::string(text.data(), end), printed(value, decimals)) << value << " with " << decimals;
            EXPECT_EQ(text.find_first_not_of('#', static_cast<std::size_t>(end - text.data())), std::string::npos);
        }
    }
}

TEST(ExportNumbers, RoomWriterPutsNumbersBetweenItsPieces)
{
    std::string line = "P1";
    {
        RoomWriterT room(line, 3 + exportnumbers::fixedRoom(-0.0004, 3) + exportnumbers::fixedRoom(1.0e300, 2));
        room.put(',');
        room.putFixed(-0.0004, 3);
        room.put(',');
        room.put(std::string_view{});
        room.putFixed(1.0e300, 2);
        room.put(';');
    }
    // A negative value that rounds to zero keeps its minus, as printf's does.
    EXPECT_EQ(line, "P1,-0.000," + printed(1.0e300, 2) + ";");
    for (const std::int32_t number : {INT32_MIN, -1000000000, -10, -1, 0, 9, 10, 99, 100, 99999, 1000000000, INT32_MAX}) {
        std::string text = "#";
        {
            RoomWriterT room(text, RoomWriterT::kDecimalRoom);
            room.putDecimal(number);
        }
        EXPECT_EQ(text, "#" + std::to_string(number));
    }
}
