/*
 * Maps a number onto five segments, sign, integer, point, decimals and unit, and fits their
 * lengths to the loaded text. The limits a field gives as doubles become whole-number limits for
 * the integer part alone. Keys go to handleValueKeys of the base class; this class supplies the
 * taking apart of a text, the zero to fall back on and the way a value is cleared.
 */
#include "ui/editors/NumEdR7C.h"

#include <cmath>

#include "shell/EventC.h"
#include "ui/editors/NumConstraintC.h"
#include "ui/editors/StrConstraintC.h"

namespace {

constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
enum : int { kSign = 0, kInteger = 1, kPoint = 2, kDecimals = 3, kUnit = 4 };

std::int32_t toLimit(double value)
{
    const double magnitude = std::fabs(value);
    // The negated comparison sends NaN to kLargest along with infinity and large values; the cast
    // below would be undefined for them.
    if (!(magnitude < static_cast<double>(NumConstraintC::kLargest)))
        return NumConstraintC::kLargest;
    return static_cast<std::int32_t>(magnitude);
}

} // namespace

void integerLimits(double minimum, double maximum, std::int32_t& low, std::int32_t& high)
{
    // Limits of -90.0 and 90.0 give 0 and 90, as the sign is a segment of its own; 2.5 and 359.9
    // give 2 and 359.
    low = minimum < 0.0 ? 0 : toLimit(minimum);
    high = toLimit(maximum);
}

NumEdR7C::NumEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int integerDigits,
                   int decimals, int unitCells, double minimum, double maximum, const UIStringC& templateText,
                   double resetValue)
    : UniEditorC(width, signAllowed, templateText), integerDigits_(integerDigits), decimals_(decimals),
      unitCells_(unitCells), resetValue_(resetValue)
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    integerLimits(minimum, maximum, low, high);
    // Without a sign an empty segment takes its place, so that the indices of the enum hold in
    // both cases.
    if (signAllowed)
        addSegment(1, 1, SegmentDescC::kSkipped, new StrConstraintC("+-"));
    else
        addSegment(0, 0, kFixedSkipped, new StrConstraintC(""));
    addSegment(1, static_cast<std::uint16_t>(integerDigits), 0, new NumConstraintC(low, high));
    addSegment(decimals > 0 ? 1 : 0, decimals > 0 ? 1 : 0, kFixedSkipped, new StrConstraintC("."));
    addSegment(static_cast<std::uint16_t>(decimals), static_cast<std::uint16_t>(decimals), 0,
               new NumConstraintC(0, 999999), kFractionEntry);
    addSegment(0, static_cast<std::uint16_t>(unitCells), kFixedSkipped, nullptr);
    LayoutT places;
    places.sign = kSign;
    places.lead = kInteger;
    places.first = kSign;
    places.last = decimals > 0 ? kDecimals : kInteger;
    finishSegments(places);
    load(text, command.getKeyEvent(), true);
}

bool NumEdR7C::locate(LocatedT& located)
{
    const int first = firstDigit();
    const int last = lastNumberCell();
    int point = findInText('.');
    if (point >= 0 && point < first)
        point = -1;
    located.firstDigit = first;
    located.lastCell = last;
    if (first < 0 || last < first)
        return false;
    // In " 12.50 m" the first digit is in cell 1, the point in 3 and the last number cell is 5:
    // two integer digits, two decimals and, in a width of 8, two unit cells.
    const int integerLength = (point >= 0 ? point : last + 1) - first;
    const int decimalLength = point >= 0 ? last - point : 0;
    const int unitLength = getWidth() - 1 - last;
    const bool fits = integerLength >= 1 && integerLength <= integerDigits_ && decimalLength == decimals_
                      && (point >= 0) == (decimals_ > 0) && unitLength <= unitCells_
                      && (!signAllowed() || first >= 1);
    if (!fits)
        return false;
    if (signAllowed())
        moveSignBefore(first);
    segment(kSign).setCurrentLength(signAllowed() ? 1 : 0);
    segment(kInteger).setCurrentLength(static_cast<std::uint16_t>(integerLength));
    segment(kPoint).setCurrentLength(decimals_ > 0 ? 1 : 0);
    segment(kDecimals).setCurrentLength(static_cast<std::uint16_t>(decimals_));
    segment(kUnit).setCurrentLength(static_cast<std::uint16_t>(unitLength));
    return true;
}

UIStringC NumEdR7C::fallbackText() const
{
    UIStringC zero;
    zero.format("%*.*f", 1, decimals_, 0.0);
    return zero;
}

int NumEdR7C::handleEvent(CommandC*& command, KeyEvtC* event)
{
    return handleValueKeys(command, event);
}

void NumEdR7C::clear(CommandC*& command)
{
    // restart puts the template text into this same editor; any other reset value is left to
    // whoever handles the replaced command.
    if (resetValue_ == 0.0)
        restart();
    else
        replaceByEditorCommand(command, EdCmdC::kResetAndAccept, 15, KeyEvtC::kNoCharacter);
}
