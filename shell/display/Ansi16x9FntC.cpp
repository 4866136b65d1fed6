#include "shell/display/Ansi16x9FntC.h"

Ansi16x9FntC::Ansi16x9FntC()
{
    setCellSize(PointC(9, 16));
    setName(UIStringC("Basic Latin 16x9"));
    setKey(kKey);
    setFlags(0);
    setAttribute(1);
    glyph_ = BitmapC(PointC(9, 16), nullptr, 0);
}

BitmapC* Ansi16x9FntC::getGlyph(char16_t character)
{
    if (character > 255) {
        return nullptr;
    }
    // Drawing only reads the glyph bits.
    glyph_.setBits(const_cast<std::uint8_t*>(s_glyphTable + character * kGlyphBytes));
    return &glyph_;
}
