/*
 * Checks which characters a constraint admits at a position of a segment, and how EditStyleC
 * spreads segments over a text and edits them in place. A segment range names its first and last
 * cell, both inclusive. The style finds each segment by counting current lengths back from the
 * last cell, so the lengths must be set before positions are asked for. An insertion or deletion
 * changes the text and the segment's length together, and a refused one leaves the text as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/resources/UIStringC.h"
#include "ui/editors/EditStyleC.h"
#include "ui/editors/NumConstraintC.h"
#include "ui/editors/StrConstraintC.h"

namespace {

std::string narrow(const UIStringC& text)
{
    char buffer[64] = {};
    text.toAscii(buffer, sizeof buffer);
    return buffer;
}

// Lays the segment into a local buffer and asks for the characters allowed at the position. The
// segment needs 1 to 16 characters: an empty one would put the range's last cell before its first.
std::string allowedAt(const NumConstraintC& constraint, const char* segment, int position)
{
    char cells[16] = {};
    std::memcpy(cells, segment, strnlen(segment, sizeof cells));
    SegmentRangeC range{cells, cells + std::strlen(segment) - 1};
    UIStringC allowed;
    constraint.getAllowedChars(allowed, position, range);
    return narrow(allowed);
}

// A one-segment field of two cells in a four-cell text, as a minutes segment.
struct TwoDigitField {
    // The segment covers the last two cells, "05". The pointer arrays and the style refer to
    // members of this same object, so a copied field would still work on the original's text.
    char text[5] = "  05";
    SegmentDescC segment;
    NumConstraintC constraint;
    SegmentDescC* descriptors[1] = {&segment};
    ConstraintIC* constraints[1] = {&constraint};
    EditStyleC style{text, text + 3, 1};

    explicit TwoDigitField(std::int32_t maximum, std::uint16_t minimumLength = 2) : constraint(0, maximum)
    {
        // With a current length equal to the maximum of two, the segment cannot grow, and an
        // insertion has to find a leading zero to drop.
        segment.initSegment(0, minimumLength, 2);
        segment.setCurrentLength(2);
        style.setSegments(descriptors, constraints);
    }
};

} // namespace

TEST(NumConstraint, OffersOnlyDigitsThatKeepTheSegmentWithinItsLimits)
{
    // Each digit is tried in its cell with the other cells kept and blanks read as 0. For 0 to 23
    // over "05", 05 and 15 fit but 25 does not, leaving "01"; over "03", 23 still fits. For 70 to
    // 80 over "9 ", only 70 and 80 lie within the limits. When nothing fits, or the position is
    // outside, the answer is a single blank, not an empty text.
    struct Case {
        std::int32_t minimum, maximum;
        const char* segment;
        int position;
        const char* allowed;
    } cases[] = {
        {0, 59, "  ", 0, "012345"},
        {0, 50, "55", 1, "0"},
        {0, 50, "45", 1, "0123456789"},
        {0, 359, "3 5", 1, "012345"},
        {0, 23, "03", 0, "012"},
        {0, 23, "05", 0, "01"},
        {0, 23, "20", 1, "0123"},
        {1, 12, "0 ", 1, "123456789"},
        {0, 59, "  ", 2, " "},          // outside the segment
        {0, 59, "  ", -1, " "},
        {70, 80, "9 ", 0, "78"},
        {60, 59, "  ", 0, " "},         // no digit fits
    };
    for (const Case& c : cases) {
        const NumConstraintC constraint(c.minimum, c.maximum);
        EXPECT_EQ(allowedAt(constraint, c.segment, c.position), c.allowed)
            << c.minimum << ".." << c.maximum << " '" << c.segment << "' at " << c.position;
    }
}

TEST(NumConstraint, JudgesSegmentTextsAgainstBothLimits)
{
    const NumConstraintC minutes(0, 59);
    char cells[] = "5960 6";
    // The ranges cut two-cell windows out of one buffer: "59", "60" and " 6".
    EXPECT_TRUE(minutes.isTextValid({cells, cells + 1}));
    EXPECT_FALSE(minutes.isTextValid({cells + 2, cells + 3}));
    EXPECT_TRUE(minutes.isTextValid({cells + 4, cells + 5})); // a blank reads as 0
    const NumConstraintC days(1, 31);
    char zero[] = "00";
    // Zero lies below the minimum of 1, so this case tests the lower limit.
    EXPECT_FALSE(days.isTextValid({zero, zero + 1}));
}

TEST(NumConstraint, BlankSegmentsAndLimitsValidity)
{
    const NumConstraintC constraint(0, 59);
    char blank[] = "0 0";
    char digits[] = "0 7";
    // Zeros count as blank along with spaces; one other digit is enough to make the segment
    // filled.
    EXPECT_TRUE(constraint.isBlank({blank, blank + 2}));
    EXPECT_FALSE(constraint.isBlank({digits, digits + 2}));
    EXPECT_EQ(constraint.getFillChar(1, {blank, blank + 2}), '0');
    // Position 3 is past the three cells, and the zero character says that there is no fill
    // character.
    EXPECT_EQ(constraint.getFillChar(3, {blank, blank + 2}), '\0');
    EXPECT_FALSE(constraint.isTextValid({nullptr, nullptr}));
    EXPECT_TRUE(NumConstraintC().isValid());
    EXPECT_EQ(NumConstraintC().getMaximum(), 999999999);
    EXPECT_FALSE(NumConstraintC(5, 4).isValid());
}

TEST(StrConstraint, AdmitsOnlyItsCharacters)
{
    StrConstraintC sign("+-");
    char cells[] = "-x ";
    EXPECT_TRUE(sign.isTextValid({cells, cells}));
    EXPECT_FALSE(sign.isTextValid({cells + 1, cells + 1}));
    UIStringC allowed;
    sign.getAllowedChars(allowed, 0, {cells, cells});
    EXPECT_EQ(narrow(allowed), "+-");
    // Outside the segment the string constraint answers an empty text, where the numeric one
    // answers a blank.
    sign.getAllowedChars(allowed, 1, {cells, cells});
    EXPECT_TRUE(allowed.isEmpty());
    EXPECT_TRUE(sign.isBlank({cells + 2, cells + 2}));
    EXPECT_EQ(sign.getFillChar(0, {cells, cells}), ' ');
    // A null set lifts the restriction, so the 'x' refused above is now valid.
    sign.setAllowedChars(nullptr);
    EXPECT_TRUE(sign.isTextValid({cells + 1, cells + 1}));
}

TEST(EditStyle, LaysSegmentsOutFromTheRightEnd)
{
    // "  12.5": integer part of two, point, one decimal; the cells left belong to no segment.
    char text[] = "  12.5";
    SegmentDescC integer, point, decimals;
    integer.initSegment(0, 1, 3);
    integer.setCurrentLength(2);
    point.initSegment(1, 1, 1);
    point.addFlags(SegmentDescC::kFixed | SegmentDescC::kSkipped);
    decimals.initSegment(2, 1, 1);
    NumConstraintC integerLimits(0, 359);
    StrConstraintC pointChars(".");
    NumConstraintC decimalLimits(0, 9);
    SegmentDescC* descriptors[] = {&integer, &point, &decimals};
    ConstraintIC* constraints[] = {&integerLimits, &pointChars, &decimalLimits};
    // The second pointer is the last cell itself, not one past it. Counting back from cell 5, the
    // decimal takes 5, the point 4 and the two integer digits 3 and 2.
    EditStyleC style(text, text + 5, 3);
    style.setSegments(descriptors, constraints);

    ASSERT_TRUE(style.isValid());
    EXPECT_EQ(style.getSegmentIndex(text + 2), 0);
    EXPECT_EQ(style.getSegmentIndex(text + 4), 1);
    EXPECT_EQ(style.getSegmentIndex(text + 5), 2);
    EXPECT_EQ(style.getSegmentIndex(text + 1), -1);
    EXPECT_EQ(style.getSegmentAt(text + 1), nullptr);
    EXPECT_EQ(style.getNextSegment(text + 3), &point);
    EXPECT_EQ(style.getOffsetInSegment(text + 3), 1);
    EXPECT_EQ(style.getOffsetInSegment(text), -1);
    EXPECT_EQ(narrow(style.getAllowedCharsAt(text + 1)), " ");
    // The digit in cell 2 leads a two-digit number, and even 92 stays below 359, so all ten are
    // offered.
    EXPECT_EQ(narrow(style.getAllowedCharsAt(text + 2)), "0123456789");
    EXPECT_EQ(style.getFillCharAt(text + 5), '0');
    EXPECT_EQ(style.getFillCharAt(text), '\0');
    // A cell that belongs to no segment counts as blank.
    EXPECT_TRUE(style.isSegmentBlankAt(text));
    // The sums run over the three segments: 3 + 1 + 1 at most, 1 + 1 + 1 at least and 2 + 1 + 1
    // now.
    EXPECT_EQ(style.getMaxLength(), 5);
    EXPECT_EQ(style.getMinLength(), 3);
    EXPECT_EQ(style.getCurrentLength(), 4);

    // Growing the integer part pushes it left; the point and decimals stay in place.
    ASSERT_TRUE(style.insertAt('3', text + 3, false));
    EXPECT_STREQ(text, " 123.5");
    // The integer part is now three long, so cell 1, which had no segment before, belongs to it.
    EXPECT_EQ(style.getSegmentIndex(text + 1), 0);
    EXPECT_FALSE(style.insertAt('4', text + 3, false)); // at its maximum without a leading zero
    EXPECT_FALSE(style.insertAt('1', text + 4, false)); // the point is fixed
    EXPECT_FALSE(style.deleteAt(text + 4));
    EXPECT_STREQ(text, " 123.5");

    // Deleting pulls the digits on the left one cell to the right, so the integer part shrinks at
    // its left end.
    ASSERT_TRUE(style.deleteAt(text + 2));
    EXPECT_STREQ(text, "  13.5");
    ASSERT_TRUE(style.deleteAt(text + 3));
    EXPECT_STREQ(text, "   1.5");
    EXPECT_FALSE(style.deleteAt(text + 3)); // at its minimum length
    EXPECT_STREQ(text, "   1.5");
    EXPECT_FALSE(style.insertAt('1', nullptr, false));
    EXPECT_FALSE(style.insertAt('1', text + 6, false));
}

TEST(EditStyle, FullSegmentDropsItsLeadingZeroWhenTheConstraintAllows)
{
    TwoDigitField minutes(59);
    // The full segment gives up its leading zero: "05" with '7' after the 5 becomes "57", which is
    // within 59.
    ASSERT_TRUE(minutes.style.insertAt('7', minutes.text + 3, false));
    EXPECT_STREQ(minutes.text, "  57");

    TwoDigitField refused(59);
    std::memcpy(refused.text, "  95", 4);
    // The first digit is 9, not 0, so there is nothing to drop.
    EXPECT_FALSE(refused.style.insertAt('7', refused.text + 3, false));
    EXPECT_STREQ(refused.text, "  95");

    TwoDigitField tooLarge(50);
    // The zero could go, but 57 exceeds 50, so the insertion is refused and the zero stays.
    EXPECT_FALSE(tooLarge.style.insertAt('7', tooLarge.text + 3, false));
    EXPECT_STREQ(tooLarge.text, "  05");

    // Typed before the first cell, the new digit takes the zero's place.
    TwoDigitField front(59);
    ASSERT_TRUE(front.style.insertAt('3', front.text + 2, true));
    EXPECT_STREQ(front.text, "  35");
}

TEST(EditStyle, ValidityNeedsFewerThanTenSegmentsThatFitTheText)
{
    char text[12] = "          ";
    SegmentDescC segments[10];
    SegmentDescC* descriptors[10];
    ConstraintIC* constraints[10] = {};
    for (int i = 0; i < 10; ++i) {
        segments[i].initSegment(static_cast<std::uint16_t>(i), 1, 1);
        descriptors[i] = &segments[i];
    }
    // Ten one-cell segments would fill these ten cells exactly, so it is their number that makes
    // the style invalid, not the room.
    EditStyleC ten(text, text + 9, 10);
    ten.setSegments(descriptors, constraints);
    EXPECT_FALSE(ten.isValid());
    EditStyleC nine(text, text + 9, 9);
    nine.setSegments(descriptors, constraints);
    EXPECT_TRUE(nine.isValid());
    EditStyleC cramped(text, text + 7, 9); // nine cells do not fit eight
    cramped.setSegments(descriptors, constraints);
    EXPECT_FALSE(cramped.isValid());
    NumConstraintC reversed(9, 1);
    // The style keeps the address of the caller's array, so this change takes effect without
    // another setSegments(). The null entries before it did not make the style invalid.
    constraints[0] = &reversed;
    EXPECT_FALSE(nine.isValid());
}
