/*
 * Edits a length as sign, feet, inches and sixteenths in one right-aligned text, with a separator
 * cell before the inches and another before the sixteenths. The constructor describes these six
 * segments to the base class and then loads the text, which calls back into locate() to size the
 * feet. Typing is left to the base class; clear() chooses between restarting the edit and handing
 * over a reset command.
 */
#include "ui/editors/Us16InsEdR7C.h"

#include "shell/EventC.h"
#include "ui/editors/NumConstraintC.h"
#include "ui/editors/NumEdR7C.h"
#include "ui/editors/StrConstraintC.h"

namespace {

constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
constexpr char kSeparator = '\xB7';

} // namespace

Us16InsEdR7C::Us16InsEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int feetDigits,
                           double minimum, double maximum, const UIStringC& templateText, double resetValue)
    : UniEditorC(width, signAllowed, templateText), feetDigits_(feetDigits), resetValue_(resetValue)
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    integerLimits(minimum, maximum, low, high);
    // Without a sign the segment stays as a fixed cell, so the indices below hold either way.
    addSegment(1, 1, signAllowed ? SegmentDescC::kSkipped : kFixedSkipped, new StrConstraintC(signAllowed ? "+-" : ""));
    addSegment(1, static_cast<std::uint16_t>(feetDigits), 0, new NumConstraintC(low, high));
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 11), kWholeEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 15), kWholeEntry);
    LayoutT places;
    places.sign = 0;
    places.lead = 1;
    places.first = 0;
    places.last = 5;
    finishSegments(places);
    // Must come last: locate() needs the segments and feetDigits_.
    load(text, command.getKeyEvent(), true);
}

bool Us16InsEdR7C::locate(LocatedT& located)
{
    const int first = firstDigit();
    const int separator = findInText(kSeparator);
    located.firstDigit = first;
    // With width 12 the first separator must be cell 6, leaving five cells for "05·08"; feet "12"
    // then start at cell 4. A first digit in cell 0 is rejected, as the sign needs a cell before
    // it.
    located.lastCell = lastNumberCell();
    // Inches, sixteenths and the second separator follow the first one.
    if (first < 1 || separator <= first || separator - first > feetDigits_ || getWidth() - 1 - separator != 5)
        return false;
    moveSignBefore(first);
    segment(1).setCurrentLength(static_cast<std::uint16_t>(separator - first));
    return true;
}

void Us16InsEdR7C::clear(CommandC*& command)
{
    // Only an exact zero restarts within the edit.
    if (resetValue_ == 0.0)
        restart();
    else
        replaceByEditorCommand(command, EdCmdC::kResetAndAccept, 15, KeyEvtC::kNoCharacter);
}
