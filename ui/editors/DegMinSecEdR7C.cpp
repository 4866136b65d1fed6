#include "ui/editors/DegMinSecEdR7C.h"

#include "shell/EventC.h"
#include "ui/editors/NumConstraintC.h"
#include "ui/editors/NumEdR7C.h"
#include "ui/editors/StrConstraintC.h"

namespace {

constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
constexpr char kDegreeSign = '\xB0';
// A template longer than this shows tenths of a second.
constexpr std::uint32_t kLongestWithoutTenths = 11;

} // namespace

DegMinSecEdR7C::DegMinSecEdR7C(const UIStringC& text, EdCmdC& command, int width, bool signAllowed,
                               double minimum, double maximum, const UIStringC& templateText)
    : UniEditorC(width, signAllowed, templateText), tenths_(templateText.getLength() > kLongestWithoutTenths)
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    integerLimits(minimum, maximum, low, high);
    addSegment(1, 1, signAllowed ? SegmentDescC::kSkipped : kFixedSkipped, new StrConstraintC(signAllowed ? "+-" : ""));
    addSegment(1, 3, 0, new NumConstraintC(low, high));
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 59), kWholeEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    addSegment(2, 2, 0, new NumConstraintC(0, 59), kWholeEntry);
    addSegment(1, 1, kFixedSkipped, nullptr);
    if (tenths_) {
        addSegment(1, 1, 0, new NumConstraintC(0, 9), kFractionEntry);
        addSegment(1, 1, kFixedSkipped, nullptr);
    }
    LayoutT places;
    places.sign = 0;
    places.lead = 1;
    places.first = 0;
    places.last = 5;
    finishSegments(places);
    load(text, command.getKeyEvent(), true);
}

bool DegMinSecEdR7C::locate(LocatedT& located)
{
    const int first = firstDigit();
    const int degree = findInText(kDegreeSign);
    located.firstDigit = first;
    located.lastCell = lastNumberCell();
    // Minutes, seconds and their separators, and the tenths with theirs.
    const int tail = tenths_ ? 8 : 6;
    if (first < 1 || degree <= first || degree - first > 3 || getWidth() - 1 - degree != tail)
        return false;
    moveSignBefore(first);
    segment(1).setCurrentLength(static_cast<std::uint16_t>(degree - first));
    return true;
}

void DegMinSecEdR7C::clear(CommandC*& command)
{
    replaceByEditorCommand(command, EdCmdC::kOpen, 22, KeyEvtC::kNoCharacter);
}
