/*
 * Lays out and draws the softkey labels in their frames at the bottom of the screen. Setting the
 * labels does all the measuring: it finds one cell size for the whole row, cuts the labels to it
 * and stores their positions. Drawing then only uses these stored results, frames first and texts
 * over them.
 */
#include "ui/widgets/SoftkeyRowC.h"

#include "shell/display/BitmapC.h"
#include "shell/display/Orv12DcC.h"

namespace {

// The one-pixel outline of a key frame, page-organised like the screen.
struct FrameImageT {
    std::uint8_t bits[SoftkeyRowC::kFrameWidth * ((SoftkeyRowC::kFrameHeight + 7) / 8)] = {};

    FrameImageT()
    {
        auto set = [this](int x, int y) {
            // Each byte holds eight rows of one column, lowest bit on top: y 10 falls into the
            // second page, bit 2.
            bits[(y / 8) * SoftkeyRowC::kFrameWidth + x] |= static_cast<std::uint8_t>(1u << (y % 8));
        };
        for (int x = 0; x < SoftkeyRowC::kFrameWidth; ++x) {
            set(x, 0);
            set(x, SoftkeyRowC::kFrameHeight - 1);
        }
        for (int y = 0; y < SoftkeyRowC::kFrameHeight; ++y) {
            set(0, y);
            set(SoftkeyRowC::kFrameWidth - 1, y);
        }
    }
};

FrameImageT& frameImage()
{
    // Built on first use and kept, so the bits handed to the bitmap stay valid.
    static FrameImageT image;
    return image;
}

} // namespace

PointC SoftkeyRowC::labelPosition(int key, std::int32_t usedWidth, std::int32_t textHeight)
{
    // Keys repeat every 39 pixels. An odd spare pixel goes to the right of the text and above it.
    return PointC(39 * key + 5 + (kLabelWidth - usedWidth) / 2, 96 - (kFrameHeight - textHeight) / 2 - textHeight);
}

void SoftkeyRowC::drawFrames(Orv12DcC* context)
{
    BitmapC frame(PointC(kFrameWidth, kFrameHeight), frameImage().bits);
    for (int key = 0; key < kKeys; ++key) {
        context->drawBitmap(framePosition(key), frame);
    }
}

void SoftkeyRowC::setLabels(const UIStringC labels[kKeys])
{
    UIStringC all;
    for (int key = 0; key < kKeys; ++key) {
        labels_[key] = labels[key];
        all += labels[key];
    }
    // Measured over all labels joined, so that one cell suits every key.
    Orv12DcC::getInstance()->getMinCellSize(textSize_, all.getText());
    if (textSize_.x == 0) {
        // A zero width would make fitCount return 0 and cut every label to nothing.
        textSize_.x = 9;
    }
    // Cut before placing: place centres by the remaining length, which then no longer exceeds the
    // label width.
    cut(static_cast<std::uint32_t>(fitCount()));
    place();
}

int SoftkeyRowC::fitCount() const { return textSize_.x > 0 ? kLabelWidth / textSize_.x : 0; }

void SoftkeyRowC::cut(std::uint32_t count)
{
    for (UIStringC& label : labels_) {
        if (label.getLength() > count) {
            label.extract(0, count);
        }
    }
}

void SoftkeyRowC::place()
{
    for (int key = 0; key < kKeys; ++key) {
        const std::int32_t used = static_cast<std::int32_t>(labels_[key].getLength()) * textSize_.x;
        positions_[key] = PointC(39 * key + (kLabelWidth - used) / 2 + 5,
                                 96 - (kFrameHeight - textSize_.y) / 2 - textSize_.y);
    }
}

void SoftkeyRowC::draw(Orv12DcC* context) const
{
    if (context == nullptr) {
        return;
    }
    drawFrames(context);
    for (int key = 0; key < kKeys; ++key) {
        context->drawText(positions_[key], labels_[key].getText(), textSize_);
    }
}
