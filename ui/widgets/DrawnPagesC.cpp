#include "ui/widgets/DrawnPagesC.h"

#include <algorithm>

#include "shell/display/Orv12DcC.h"

namespace {

struct Pages {
    int first;
    int last; // not included
};

Pages pagesOf(int top, int bottom)
{
    const int pageCount = Orv12DcC::kHeight / 8;
    const int first = std::clamp(top / 8, 0, pageCount);
    return Pages{first, std::clamp((bottom + 7) / 8, first, pageCount)};
}

} // namespace

bool DrawnPagesC::stillShown(const Orv12DcC& context, int top, int bottom) const
{
    const Pages pages = pagesOf(top, bottom);
    const std::uint8_t* from = context.getFrame() + pages.first * Orv12DcC::kWidth;
    return context_ == &context && fontGeneration_ == context.getFontGeneration() && firstPage_ == pages.first &&
           bytes_.size() == static_cast<std::size_t>(pages.last - pages.first) * Orv12DcC::kWidth &&
           std::equal(bytes_.begin(), bytes_.end(), from);
}

void DrawnPagesC::keep(const Orv12DcC& context, int top, int bottom)
{
    const Pages pages = pagesOf(top, bottom);
    const std::uint8_t* from = context.getFrame() + pages.first * Orv12DcC::kWidth;
    context_ = &context;
    fontGeneration_ = context.getFontGeneration();
    firstPage_ = pages.first;
    bytes_.assign(from, from + (pages.last - pages.first) * Orv12DcC::kWidth);
}

void DrawnPagesC::forget()
{
    context_ = nullptr;
    bytes_.clear();
}
