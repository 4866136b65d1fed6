#include "shell/display/DisplayContextC.h"

#include "shell/display/FontC.h"
#include "shell/display/FontFactoryC.h"

DisplayContextC::DisplayContextC() = default;

DisplayContextC::~DisplayContextC() = default;

BitmapC* DisplayContextC::getGlyph(char16_t character, const PointC& cellSize)
{
    for (int i = 0; i < kMaxFonts && fonts_[i] != nullptr; ++i) {
        if (fonts_[i]->getCellSize().y == cellSize.y) {
            if (BitmapC* glyph = fonts_[i]->getGlyph(character)) {
                return glyph;
            }
        }
    }
    return nullptr;
}

FontC* DisplayContextC::findFont(char16_t character, const PointC& cellSize)
{
    for (int i = 0; i < kMaxFonts && fonts_[i] != nullptr; ++i) {
        if (fonts_[i]->getCellSize().y == cellSize.y && fonts_[i]->hasChar(character)) {
            return fonts_[i];
        }
    }
    return nullptr;
}

int DisplayContextC::getFontCount() const
{
    int count = 0;
    while (count < kMaxFonts && fonts_[count] != nullptr) {
        ++count;
    }
    return count;
}

int DisplayContextC::addFont(FontC* font)
{
    const int count = getFontCount();
    if (count >= kMaxFonts || font == nullptr) {
        return 0;
    }
    fonts_[count] = font;
    fontOwned_[count] = !FontFactoryC::getInstance().isBuiltInFont(font);
    return 1;
}

int DisplayContextC::setLineStyle(int style)
{
    const int previous = lineStyle_;
    lineStyle_ = style;
    return previous;
}

int DisplayContextC::setDrawMode(int mode)
{
    const int previous = drawMode_;
    drawMode_ = mode;
    return previous;
}

int DisplayContextC::setTextDirection(int direction)
{
    const int previous = textDirection_;
    textDirection_ = direction;
    return previous;
}
