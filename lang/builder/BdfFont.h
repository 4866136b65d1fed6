#pragma once
// Reads a bitmap font in the BDF text format and renders its glyphs into
// fixed cells in the page organisation of the screen (byte (y / 8) * width + x,
// bit y mod 8, bit 0 uppermost).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct BdfGlyph {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;                 // of the bitmap's lowest row from the baseline
    std::vector<std::string> rows;   // hex, most significant bit leftmost
};

class BdfFont {
public:
    // Empty error on success.
    std::string read(const std::string& path);

    const std::map<int, BdfGlyph>& glyphs() const { return glyphs_; }

    // The glyph of code in a cell of width x height, the font's baseline at
    // ascent + (height - ascent - descent) rows from the top; empty when the
    // font has no such glyph.
    std::vector<std::uint8_t> renderCell(int code, int width, int height) const;

private:
    int ascent_ = 0;
    int descent_ = 0;
    std::map<int, BdfGlyph> glyphs_;
};
