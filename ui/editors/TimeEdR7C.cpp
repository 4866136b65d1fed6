/*
 * Edits a time in eight cells as three two-digit parts between fixed colons. The base class
 * handles the keys, and each part is typed as a whole within its own limits.
 */
#include "ui/editors/TimeEdR7C.h"

#include "shell/EventC.h"
#include "ui/editors/NumConstraintC.h"

namespace {
constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
} // namespace

TimeEdR7C::TimeEdR7C(const UIStringC& text, EdCmdC& command, const UIStringC& templateText)
    : UniEditorC(kWidth, false, templateText)
{
    addSegment(2, 2, 0, new NumConstraintC(0, 23), kWholeEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 59), kWholeEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 59), kWholeEntry);
    LayoutT places;
    places.lead = 0;
    places.first = 0;
    places.last = 4;
    places.segmentEnds = false;
    finishSegments(places);
    // With false here a digit key that opens the editor is not put into the cells by load but
    // posted to the event queue again.
    load(text, command.getKeyEvent(), false);
}

bool TimeEdR7C::locate(LocatedT& located)
{
    located.firstDigit = 0;
    located.lastCell = kWidth - 1;
    // "8:15:00" passes too: right-aligned, it has its colons in cells 2 and 5.
    return findInText(':') == 2 && findInText(':', 3) == 5;
}

void TimeEdR7C::clear(CommandC*& command)
{
    replaceByEditorCommand(command, EdCmdC::kOpen, 22, KeyEvtC::kNoCharacter);
}
