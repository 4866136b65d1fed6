#include "ui/editors/DateEdR7C.h"

#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/editors/NumConstraintC.h"

namespace {

constexpr std::uint16_t kFixedSkipped = SegmentDescC::kFixed | SegmentDescC::kSkipped;
enum PartT { kDay, kMonth, kYear };

} // namespace

DateEdR7C::DateEdR7C(const UIStringC& text, EdCmdC& command, const UIStringC& templateText)
    : UniEditorC(kWidth, false, templateText)
{
    short order = -1;
    if (teskGetStatus(status::dateOrder, order) != 0)
        order = -1;
    static const PartT orders[3][3] = {{kDay, kMonth, kYear}, {kMonth, kDay, kYear}, {kYear, kMonth, kDay}};
    if (order < 0 || order > 2)
        return; // no segments: the editor is not valid
    order_ = order;
    LayoutT places;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            addSegment(1, 1, kFixedSkipped, nullptr);
        const int index = 2 * i;
        switch (orders[order][i]) {
        case kDay:
            addSegment(2, 2, 0, new NumConstraintC(1, 31), kWholeEntry);
            places.first = index;
            break;
        case kMonth:
            addSegment(2, 2, 0, new NumConstraintC(1, 12), kWholeEntry);
            break;
        case kYear:
            addSegment(4, 4, 0, new NumConstraintC(0, 2999), kWholeEntry);
            places.last = index;
            break;
        }
    }
    places.lead = 0;
    places.segmentEnds = false;
    finishSegments(places);
    load(text, command.getKeyEvent(), false);
}

bool DateEdR7C::locate(LocatedT& located)
{
    located.firstDigit = 0;
    located.lastCell = kWidth - 1;
    const int firstSeparator = order_ == 2 ? 4 : 2;
    const int point = findInText('.');
    return point == firstSeparator && findInText('.', point + 1) == firstSeparator + 3;
}

void DateEdR7C::clear(CommandC*& command)
{
    replaceByEditorCommand(command, EdCmdC::kOpen, 22, KeyEvtC::kNoCharacter);
}
