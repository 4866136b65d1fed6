#include "ui/widgets/LabelWidgets.h"

#include <algorithm>
#include <string>

#include "shell/TeskWrappers.h"
#include "shell/display/BitmapC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/ButtonAdgC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"

namespace {

constexpr char16_t kTitleBar[] = u"                         ";
static_assert(sizeof kTitleBar / sizeof kTitleBar[0] == TitleWdgC::kBarCharacters + 1, "the bar's blanks");
constexpr char16_t kPlaceholderBlanks[] = u"                        ";
constexpr std::uint32_t kPlaceholderMax = 24;

void clearCommand(CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
}

int displayState(const LeafWdgC& widget)
{
    const LeafAdgC* adapter = widget.getLeafAdapter();
    return adapter != nullptr ? adapter->getDisplayState() : LeafAdgC::kNormal;
}

void bindAdapter(WidgetC& widget, EventHandlerC* handler)
{
    if (AdgetC* adapter = widget.getAdapter()) {
        adapter->setWidget(handler);
    }
}

// A caption of '$' only reserves room for the adapter's caption.
bool isPlaceholder(const UIStringC& caption)
{
    if (caption.getLength() == 0 || caption.getLength() > kPlaceholderMax) {
        return false;
    }
    for (std::uint32_t i = 0; i < caption.getLength(); ++i) {
        if (caption.getText()[i] != u'$') {
            return false;
        }
    }
    return true;
}

void drawAt(Orv12DcC* context, const PointC& position, const char16_t* text)
{
    PointC cell;
    context->getMinCellSize(cell, text);
    context->drawText(position, text, cell);
}

void drawAt(Orv12DcC* context, const PointC& position, const UIStringC& text) { drawAt(context, position, text.getText()); }

} // namespace

// Text labels

bool TextWdgC::readTextId(UIiStreamC& in)
{
    std::uint16_t id = 0;
    if (!in.readUInt16(id)) {
        return false;
    }
    textId_ = static_cast<std::int16_t>(id);
    label_ = UIStringC();
    drawn_ = 0;
    return true;
}

void TextWdgC::writeTextId(UIoStreamC& out) const { out.writeUInt16(static_cast<std::uint16_t>(textId_)); }

bool TextWdgC::readLayout(UIiStreamC& in) { return LeafWdgC::readLayout(in) && readTextId(in); }

bool TextWdgC::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    writeTextId(out);
    return static_cast<bool>(out);
}

UIStringC TextWdgC::textOfId() const
{
    UIStringC text;
    if (!text.loadText(textId_)) {
        text.format("TXTID%hd", textId_);
    }
    return text;
}

const UIStringC& TextWdgC::getLabelText()
{
    label_ = textOfId();
    return label_;
}

void TextWdgC::invalidate()
{
    LeafWdgC::invalidate();
    drawn_ = 0;
}

void TextWdgC::draw(Orv12DcC* context, CommandC** command)
{
    clearCommand(command);
    if (context == nullptr || drawn_ != 0) {
        return;
    }
    const UIStringC& text = getLabelText();
    drawn_ = 1;
    // A line feed in a text (the language package writes "\n") starts the next line one cell lower.
    const std::u16string whole(text.getText() != nullptr ? text.getText() : u"");
    std::u16string joined;
    for (const char16_t c : whole) {
        if (c != u'\n') {
            joined += c;
        }
    }
    PointC cell;
    context->getMinCellSize(cell, joined.c_str());
    PointC at = getPosition();
    for (std::size_t start = 0;;) {
        const std::size_t end = whole.find(u'\n', start);
        context->drawText(at, whole.substr(start, end == std::u16string::npos ? end : end - start).c_str(), cell);
        if (end == std::u16string::npos) {
            break;
        }
        start = end + 1;
        at.y += cell.y;
    }
    std::int32_t column = 0;
    if (getColonColumn(column)) {
        context->drawText(PointC(column, getPosition().y), u":", cell);
    }
}

namespace {

// Whether every pixel of the glyph is clear.
bool isBlankGlyph(const BitmapC& glyph)
{
    const std::uint8_t* bits = glyph.getBits();
    if (bits == nullptr || glyph.getSize().x <= 0 || glyph.getSize().y <= 0) {
        return false;
    }
    const std::uint32_t count = glyph.getByteCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (bits[i] != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void TitleWdgC::drawTitleBar(Orv12DcC* context, int y, const PointC& cell)
{
    // The bar is the blanks of the title's cell drawn inverted; when the blank
    // glyph is empty that is one inverted fill of their cells, which costs what
    // one glyph does instead of what 25 do.
    const BitmapC* blank = context->getGlyph(u' ', cell);
    if (blank == nullptr || !isBlankGlyph(*blank)) {
        context->drawText(PointC(0, y), kTitleBar, cell);
        return;
    }
    const int blanks = static_cast<int>(sizeof kTitleBar / sizeof kTitleBar[0]) - 1;
    const int width = std::min(blanks * blank->getSize().x, static_cast<int>(Orv12DcC::kWidth));
    context->fillRect(PointC(0, y), PointC(width, blank->getSize().y));
}

void TitleWdgC::draw(Orv12DcC* context, CommandC** command)
{
    clearCommand(command);
    if (context == nullptr) {
        return;
    }
    if (loaded_ == 0) {
        getLabelText();
        loaded_ = 1;
    }
    const UIStringC& title = label();
    PointC cell;
    context->getMinCellSize(cell, title.getText());
    const int top = getPosition().y;
    const int bottom = bottomRow(cell);
    painted_ = 0;
    if (drawnAt_ == getPosition() && drawnCell_ == cell && drawn_.stillShown(*context, top, bottom)) {
        return;
    }
    painted_ = 1;
    const int oldMode = context->setDrawMode(DisplayContextC::kModeInverted);
    drawTitleBar(context, getPosition().y, cell);
    context->drawText(getPosition(), title.getText(), cell);
    context->setDrawMode(oldMode);
    drawnAt_ = getPosition();
    drawnCell_ = cell;
    drawn_.keep(*context, top, bottom);
}

int TitleWdgC::bottomRow(const PointC& cell) const
{
    // The bar and the title overwrite every pixel they cover (inverted copy). A character
    // without glyph draws a box of at least 6 x 8 whose outline may reach one row further.
    return getPosition().y + std::max(cell.y, 16) + 1;
}

void TitleWdgC::keepShown(const Orv12DcC& context)
{
    if (drawnAt_ == getPosition()) {
        drawn_.keep(context, drawnAt_.y, bottomRow(drawnCell_));
    }
}

// Buttons

bool ButtonWdgC::readLayout(UIiStreamC& in)
{
    if (!TextWdgC::readLayout(in)) {
        return false;
    }
    bindAdapter(*this, static_cast<EventHandlerC*>(this));
    return true;
}

void ButtonWdgC::draw(Orv12DcC* context, CommandC** command)
{
    clearCommand(command);
    if (context == nullptr || isDrawn()) {
        return;
    }
    const int oldMode =
        context->setDrawMode(isFocused() ? DisplayContextC::kModeInverted : DisplayContextC::kModeCopy);
    const bool hidden = displayState(*this) == LeafAdgC::kHidden;
    if (icon_ != nullptr) {
        // An icon is drawn on every draw.
        context->drawBitmap(getPosition(), *icon_);
    } else {
        const UIStringC caption = textOfId();
        if (isPlaceholder(caption)) {
            // The adapter's caption changes at run time: drawn on every draw.
            UIStringC blanks(kPlaceholderBlanks);
            blanks.extract(0, caption.getLength());
            PointC cell;
            context->getMinCellSize(cell, blanks.getText());
            context->drawText(getPosition(), blanks.getText(), cell);
            auto* adapter = dynamic_cast<ButtonAdgC*>(getAdapter());
            if (adapter != nullptr && !hidden) {
                const UIStringC& text = adapter->getCaption();
                const std::int32_t x =
                    getPosition().x + (static_cast<std::int32_t>(caption.getLength()) -
                                       static_cast<std::int32_t>(text.getLength())) * cell.x / 2;
                context->drawText(PointC(x, getPosition().y), text.getText(), cell);
            }
        } else {
            if (!hidden) {
                drawAt(context, getPosition(), caption);
            }
            setDrawn(true);
        }
    }
    context->setDrawMode(oldMode);
}

// Numbered labels and buttons

template <int Kind, class Base>
NumberedWdgT<Kind, Base>::NumberedWdgT() : Base(Kind), showNumber_(teskHasProperty(0) ? 1 : 0)
{
}

template <int Kind, class Base>
bool NumberedWdgT<Kind, Base>::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in) || !this->readTextId(in)) {
        return false;
    }
    const int number = in.getByte();
    if (in.getState() == 0) {
        return false;
    }
    number_ = static_cast<std::int8_t>(number);
    bindAdapter(*this, static_cast<EventHandlerC*>(this));
    return true;
}

template <int Kind, class Base>
bool NumberedWdgT<Kind, Base>::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    this->writeTextId(out);
    out.writeByte(static_cast<std::uint8_t>(number_));
    return static_cast<bool>(out);
}

template class NumberedWdgT<37, ButtonWdgC>;
template class NumberedWdgT<51, TextWdgC>;

UIStringC AutoNumButtonWdgC::numberLabel(const UIStringC& caption) const
{
    const int n = getNumber();
    const bool second = n >= 10 && n <= 18;
    const bool show = showsNumber();
    UIStringC label;
    if (getIcon() == nullptr) {
        if (second) {
            label.format(" (0%d)", n - 9);
        } else {
            label.format("  (%d)", n);
        }
        return label;
    }
    if (caption.isEmpty()) {
        if (show) {
            if (second) {
                label.format("(0%d)", n - 9);
            } else {
                label.format("(%d)", n);
            }
        }
        return label;
    }
    if (!show) {
        return caption;
    }
    if (second) {
        label.format("0%d ", n - 9);
    } else {
        label.format("%d", n);
        if (caption.getLength() < 6) {
            label += ' ';
        }
    }
    label += caption;
    return label;
}

void AutoNumButtonWdgC::draw(Orv12DcC* context, CommandC** command)
{
    clearCommand(command);
    if (context == nullptr || isDrawn() || displayState(*this) == LeafAdgC::kHidden) {
        return;
    }
    const int oldMode =
        context->setDrawMode(isFocused() ? DisplayContextC::kModeInverted : DisplayContextC::kModeCopy);
    setDrawn(true);
    UIStringC caption;
    if (!caption.loadText(getTextId())) {
        caption = UIStringC();
    }
    const UIStringC label = numberLabel(caption);
    if (const BitmapC* icon = getIcon()) {
        context->drawBitmap(getPosition(), *icon);
        PointC cell;
        context->getMinCellSize(cell, label.getText());
        std::int32_t x =
            getPosition().x + (icon->getSize().x - static_cast<std::int32_t>(label.getLength()) * cell.x) / 2;
        if (x < 0) {
            x = 0;
        }
        context->drawText(PointC(x, getPosition().y + icon->getSize().y + 2), label.getText(), cell);
    } else {
        drawAt(context, getPosition(), textOfId());
    }
    context->setDrawMode(oldMode);
}

const UIStringC& AutoNumTextWdgC::getLabelText()
{
    auto* menuLine = dynamic_cast<AutoNumTextAdgC*>(getAdapter());
    if (menuLine != nullptr && !menuLine->getText().isEmpty()) {
        label() = menuLine->getText();
    } else if (label().isEmpty()) {
        label() = textOfId();
    }
    return label();
}

void AutoNumTextWdgC::draw(Orv12DcC* context, CommandC** command)
{
    clearCommand(command);
    LeafAdgC* adapter = getLeafAdapter();
    if (context == nullptr || isDrawn() || adapter == nullptr || adapter->getDisplayState() == LeafAdgC::kHidden) {
        return;
    }
    int mode = DisplayContextC::kModeCopy;
    if (isFocused()) {
        mode = DisplayContextC::kModeInverted;
    } else if (adapter->getDisplayState() == LeafAdgC::kInactive) {
        mode = DisplayContextC::kModeDimmed;
    }
    const int oldMode = context->setDrawMode(mode);
    const UIStringC& text = getLabelText();
    setDrawn(true);
    drawAt(context, getPosition(), text);
    if (showsNumber()) {
        const int n = getNumber();
        // The forms of the menu numbers are spelled out: a format per line was a tenth of a menu's draw.
        char16_t spelled[] = u" (0)";
        UIStringC number;
        if (n >= 0 && n < 10) {
            spelled[2] = static_cast<char16_t>(u'0' + n);
        } else if (n >= 10 && n <= 18) {
            spelled[0] = u'(';
            spelled[1] = u'0';
            spelled[2] = static_cast<char16_t>(u'0' + n - 9);
            spelled[3] = u')';
        } else if (n < 10) {
            number.format(" (%d)", n);
        } else {
            number = UIStringC(" ");
        }
        drawAt(context, PointC(kNumberColumn, getPosition().y), n >= 0 && n <= 18 ? spelled : number.getText());
    }
    context->setDrawMode(oldMode);
}
