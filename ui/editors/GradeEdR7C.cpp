/*
 * Lays a ratio out as eight segments: whole part, point, three decimals and colon, the same
 * without a colon for the second number, and the unit. locate checks a text against that form and
 * measures the first whole part, the only one whose length varies. Deleting and moving right go to
 * helpers of the base class, other keys to its general handling. While the second whole part has
 * blanks, digits are inserted inside its three cells and the text does not grow.
 */
#include "ui/editors/GradeEdR7C.h"

#include "shell/EventC.h"
#include "ui/editors/NumConstraintC.h"

namespace {

constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
// The whole part of the second number, which is typed in from the right.
constexpr int kSecondWhole = 4;

} // namespace

GradeEdR7C::GradeEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed, int, double, double,
                       const UIStringC& templateText)
    : UniEditorC(width, signAllowed, templateText)
{
    addSegment(1, 3, 0, new NumConstraintC(0, 999));
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(3, 3, 0, new NumConstraintC(0, 999), kFractionEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(3, 3, 0, new NumConstraintC(0, 999));
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(3, 3, 0, new NumConstraintC(0, 999), kFractionEntry);
    addSegment(4, 4, kFixedSkipped, nullptr);
    LayoutT places;
    places.lead = 0;
    places.second = kSecondWhole;
    places.first = 0;
    places.last = kSecondWhole;
    finishSegments(places);
    load(text, command.getKeyEvent(), true);
    if (const KeyEvtC* key = command.getKeyEvent(); key != nullptr && (key->getKeyCode() == 15 || key->getKeyCode() == 22)) {
        const int cell = findCell(0, 1);
        if (cell >= 0)
            setCursor(cell);
        update();
    }
}

bool GradeEdR7C::locate(LocatedT& located)
{
    const int first = firstDigit();
    // Each search starts behind the last find. A failed one gives -1 and the next begins at cell
    // 0; the distances tested below then do not fit, and the text is rejected.
    const int point = findInText('.');
    const int colon = findInText(':', point + 1);
    const int secondPoint = findInText('.', colon + 1);
    located.firstDigit = first;
    located.lastCell = lastNumberCell();
    // Three decimals, the colon, three cells, the point, three decimals and the four-cell unit.
    if (first < 0 || point <= first || point - first > 3 || colon - point != 4 || secondPoint - colon != 4
        || getWidth() - 1 - secondPoint != 7)
        return false;
    // With "12.500:  1.000" and four unit cells in a width of 18, the points are in cells 2 and 10
    // and the colon is in cell 6, so the first part gets length 2.
    segment(0).setCurrentLength(static_cast<std::uint16_t>(point - first));
    return true;
}

int GradeEdR7C::handleEvent(CommandC*& command, KeyEvtC* event)
{
    const KeyEvtC* key = keyOf(command, event);
    const std::uint32_t code = key != nullptr && !isCharacterCommand(command) ? key->getKeyCode() : 0;
    if (code == 13 || code == 22)
        takeEntry(command, event); // only ends the run of typing
    if (getStyle() != nullptr && code == 13) {
        handleDeleteKey(command, event);
        return 1;
    }
    if (getStyle() != nullptr && code == 22) {
        handleRightKey(command, event);
        return 1;
    }
    UniEditorC::handleEvent(command, event);
    // The second number's whole part is shown right-aligned in its cells: the
    // cursor skips its leading blanks.
    if (code != 21 && getCursor() == firstCellOf(kSecondWhole)) {
        // Two steps at most: with "  1" the cursor ends on the 1. Key 21 is left out, or moving
        // left onto a blank would throw the cursor back to the right.
        for (int skipped = 0; skipped < 2 && charAtCursor() == ' '; ++skipped)
            setCursor(getCursor() + 1);
        update();
    }
    return 1;
}

bool GradeEdR7C::insertsInPlace() const
{
    // A true result lets insertAdmits take the digit untested: three cells cannot exceed 999, and
    // no free cell is needed on the left.
    const int last = lastCellOf(kSecondWhole);
    const char* cells = getBuffer() + last - 2;
    return last >= 2 && getCursor() == last && (cells[0] == ' ' || cells[1] == ' ');
}

void GradeEdR7C::insertChar(char c)
{
    const int last = lastCellOf(kSecondWhole);
    if (last < 2 || getCursor() != last || !isEditableChar(static_cast<unsigned char>(c))) {
        UniEditorC::insertChar(c);
        return;
    }
    // The three cells work as a shift register from the right.
    char* cells = text() + last - 2;
    // Typing 5 and 0 after "  1" gives " 15" and then "150"; the next digit finds no blank and
    // goes to the base class.
    if (cells[1] == ' ') {
        cells[1] = cells[2];
        cells[2] = c;
    } else if (cells[0] == ' ') {
        cells[0] = cells[1];
        cells[1] = cells[2];
        cells[2] = c;
    } else {
        UniEditorC::insertChar(c);
        return;
    }
    recordChange();
}

void GradeEdR7C::clear(CommandC*& command)
{
    replaceByEditorCommand(command, EdCmdC::kOpen, 22, KeyEvtC::kNoCharacter);
}
