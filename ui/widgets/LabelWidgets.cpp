// Stand-in for the title, label, button and value widgets; see the header.
#include "ui/widgets/LabelWidgets.h"

#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"

bool TextWdgC::readExtra(UIiStreamC& in)
{
    std::uint16_t id = 0;
    if (!in.readUInt16(id)) {
        return false;
    }
    textId_ = static_cast<std::int16_t>(id);
    label_ = UIStringC();
    return true;
}

void TextWdgC::writeExtra(UIoStreamC& out) const { out.writeUInt16(static_cast<std::uint16_t>(textId_)); }

bool TextWdgC::readLayout(UIiStreamC& in) { return LeafWdgC::readLayout(in) && readExtra(in); }

bool TextWdgC::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    writeExtra(out);
    return static_cast<bool>(out);
}

const UIStringC& TextWdgC::loadLabel()
{
    if (label_.isEmpty() && !label_.loadText(textId_)) {
        label_.format("TXTID%hd", textId_);
    }
    return label_;
}

const UIStringC* TextWdgC::getText() { return &loadLabel(); }

void TitleWdgC::draw(Orv12DcC* context, CommandC** command)
{
    *command = nullptr;
    if (context == nullptr) {
        return;
    }
    const UIStringC& title = loadLabel();
    const int oldMode = context->setDrawMode(DisplayContextC::kModeInverted);
    PointC cell;
    context->getMinCellSize(cell, title.getText());
    context->drawText(PointC(0, getPosition().y), u"                         ", cell);
    context->drawText(getPosition(), title.getText(), cell);
    context->setDrawMode(oldMode);
}

template <int Kind, class Base>
bool NumberedWdgT<Kind, Base>::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in) || !this->readExtra(in)) {
        return false;
    }
    const int number = in.getByte();
    if (in.getState() == 0) {
        return false;
    }
    number_ = static_cast<std::int8_t>(number);
    return true;
}

template <int Kind, class Base>
bool NumberedWdgT<Kind, Base>::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    this->writeExtra(out);
    out.writeByte(static_cast<std::uint8_t>(number_));
    return static_cast<bool>(out);
}

template class NumberedWdgT<37, ButtonWdgC>;
template class NumberedWdgT<51, TextWdgC>;
