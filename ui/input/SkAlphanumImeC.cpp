#include "ui/input/SkAlphanumImeC.h"

#include "shell/CommandC.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"

namespace {

constexpr int kRowSpacing = 26;
constexpr int kCellWidth = 42;
constexpr int kCellSpacing = 46;
constexpr int kCellHeight = 24;

} // namespace

SkAlphanumImeC::SkAlphanumImeC() : SoftkeysImeC(kWideSoftkeys, kBase) {}

SkAlphanumImeC& SkAlphanumImeC::getInstance()
{
    static SkAlphanumImeC instance;
    return instance;
}

SkAlphanumImeC* SkAlphanumImeC::acquire()
{
    SkAlphanumImeC& method = getInstance();
    return setInputFocus(&method, nullptr) == &method ? &method : nullptr;
}

bool SkAlphanumImeC::loadBuiltInPage(int textId)
{
    switch (textId) {
    case kBase:
        setGroups("1234", "5678", "90. ", "+ -");
        break;
    case kBase + 1:
        setGroups("*ABC", "DEFG", "HIJK", "LMNO");
        break;
    case kBase + 2:
        setGroups("PQRS", "TUVW", "XYZ_", ".% !");
        break;
    case kBase + 3:
        setGroups("&?@*", "/", "", "");
        setPageKeyAndLast(-1, true);
        return true;
    default:
        return false;
    }
    setPageKeyAndLast(-1, false);
    return true;
}

void SkAlphanumImeC::setActive(bool active)
{
    SoftkeysImeC::setActive(active);
    if (!active) {
        chooser_ = 1;
        selectPage(0);
    }
}

PointC SkAlphanumImeC::placeArea(const PointC& size)
{
    title_ = UIStringC(kTitleTextId);
    areaSize_ = size;
    areaPosition_ = PointC(241 - size.x, 3);
    return areaPosition_;
}

bool SkAlphanumImeC::handleKey(KeyEvtC& key, CommandC** command)
{
    const std::uint32_t code = key.getKeyCode();
    if (code == 13 || code == 14) {
        if (chooser_ != 0)
            return false;
        if (isExpanded())
            collapse();
        else
            chooser_ = 1;
        consume(command);
        return true;
    }
    if (code >= 31 && code <= 34 && chooser_ != 0) {
        selectPage(static_cast<std::int16_t>(code - 31));
        chooser_ = 0;
        consume(command);
        return true;
    }
    return SoftkeysImeC::handleKey(key, command);
}

void SkAlphanumImeC::draw(Orv12DcC* context, CommandC** command)
{
    EventHandlerC::draw(context, command);
    if (!isActive() || context == nullptr)
        return;
    FontC* font = context->getDefaultFont();
    const PointC cell = font != nullptr ? font->getCellSize() : PointC();
    const PointC panel(0, areaPosition_.y + areaSize_.y + 2);
    const int rows = chooser_ != 0 ? 4 : 1;
    context->drawRect(panel, PointC(kPanelWidth, 14 + rows * kRowSpacing));
    context->drawText(panel.translated(2, 1), title_.getText(), cell);
    auto drawLabel = [&](int row, int key, const UIStringC& label) {
        UIStringC shown = label;
        const std::int32_t fit = cell.x > 0 ? kCellWidth / cell.x : 0;
        if (static_cast<std::int32_t>(shown.getLength()) > fit)
            shown.extract(0, static_cast<std::uint32_t>(fit));
        const int x = kCellSpacing * key + (kCellWidth - static_cast<int>(shown.getLength()) * cell.x) / 2 + 1;
        const int y = panel.y + 14 + row * kRowSpacing + (kCellHeight - cell.y) / 2;
        context->drawText(PointC(x, y), shown.getText(), cell);
    };
    if (chooser_ != 0) {
        const std::int16_t shownPage = getPage();
        for (std::int16_t page = 0; page < 4; ++page) {
            selectPage(page);
            for (int key = 0; key < SoftkeyRowC::kKeys; ++key)
                drawLabel(page, key, getGroup(key));
        }
        selectPage(shownPage);
    } else {
        for (int key = 0; key < SoftkeyRowC::kKeys; ++key)
            drawLabel(0, key, getLabel(key));
    }
}
