#pragma once
// The built-in font: 256 glyphs of 9 x 16 pixels compiled into the program,
// used when a language brings no usable font.
#include <cstdint>

#include "shell/display/FontC.h"

class Ansi16x9FntC : public FontC {
public:
    static constexpr std::uint16_t kKey = 10000;
    static constexpr int kGlyphBytes = 18; // 9 columns of the upper page, then 9 of the lower

    Ansi16x9FntC();
    std::uint16_t getCharCount() const override { return 256; }
    std::uint16_t getFirstChar() const override { return 0; }
    std::uint16_t getLastChar() const override { return 255; }
    bool hasChar(char16_t character) const override { return character < 256; }
    BitmapC* getGlyph(char16_t character) override;

    // Generated at build time from a freely licensed bitmap font.
    static const std::uint8_t s_glyphTable[256 * kGlyphBytes];

private:
    BitmapC glyph_;
};
