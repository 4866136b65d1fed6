/*
 * Parses a font's text line by line into a map of glyphs by character code, and draws one glyph at
 * a time into a cell of screen pages. renderCell depends on an earlier successful read, because it
 * takes the glyph's box and rows and the font's ascent and descent from what read stored. The
 * bitmap rows stay hex text until they are drawn.
 */
#include "lang/builder/BdfFont.h"

#include <fstream>
#include <sstream>

std::string BdfFont::read(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        return "cannot open " + path;
    }
    std::string line;
    BdfGlyph glyph;
    // Stays -1 when the glyph gives no code or gives -1; ENDCHAR then drops the glyph.
    int code = -1;
    bool inBitmap = false;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream fields(line);
        std::string keyword;
        fields >> keyword;
        // Bitmap rows are bare hex words without a keyword, so they must be taken before the
        // keyword tests.
        if (inBitmap) {
            if (keyword == "ENDCHAR") {
                inBitmap = false;
                if (code >= 0) {
                    glyphs_[code] = glyph;
                }
            } else {
                glyph.rows.push_back(keyword);
            }
            continue;
        }
        if (keyword == "FONT_ASCENT") {
            fields >> ascent_;
        } else if (keyword == "FONT_DESCENT") {
            fields >> descent_;
        } else if (keyword == "STARTCHAR") {
            // A fresh glyph keeps the rows of the one before out of this one.
            glyph = BdfGlyph();
            code = -1;
        } else if (keyword == "ENCODING") {
            fields >> code;
        } else if (keyword == "BBX") {
            if (!(fields >> glyph.width >> glyph.height >> glyph.offsetX >> glyph.offsetY) || glyph.width < 0 ||
                glyph.height < 0) {
                return path + ":" + std::to_string(lineNumber) + ": bad BBX";
            }
        } else if (keyword == "BITMAP") {
            inBitmap = true;
        }
    }
    if (glyphs_.empty()) {
        return path + ": no glyphs";
    }
    if (ascent_ <= 0 || descent_ < 0) {
        return path + ": no FONT_ASCENT or FONT_DESCENT";
    }
    return {};
}

std::vector<std::uint8_t> BdfFont::renderCell(int code, int width, int height) const
{
    const auto found = glyphs_.find(code);
    if (found == glyphs_.end()) {
        return {};
    }
    const BdfGlyph& glyph = found->second;
    std::vector<std::uint8_t> cell(static_cast<std::size_t>((height + 7) / 8) * width, 0);
    // Spare rows go above the glyph: ascent 12, descent 4 and height 18 put the baseline at 14,
    // and a glyph of height 10 with offsetY -3 then starts at row 7.
    const int baseline = ascent_ + (height - ascent_ - descent_);
    const int top = baseline - (glyph.offsetY + glyph.height);
    for (int row = 0; row < glyph.height && row < static_cast<int>(glyph.rows.size()); ++row) {
        const std::string& hex = glyph.rows[row];
        for (int column = 0; column < glyph.width; ++column) {
            const std::size_t digit = static_cast<std::size_t>(column / 4);
            // A row with too few digits leaves its remaining columns blank.
            if (digit >= hex.size()) {
                break;
            }
            const char c = hex[digit];
            const int nibble = (c >= '0' && c <= '9') ? c - '0'
                               : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                               : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                        : 0;
            // Column 5, for example, is bit 2 of digit 1.
            if (((nibble >> (3 - column % 4)) & 1) == 0) {
                continue;
            }
            const int x = glyph.offsetX + column;
            const int y = top + row;
            // Pixels outside the cell are dropped, which also keeps the index within the vector.
            if (x >= 0 && x < width && y >= 0 && y < height) {
                cell[static_cast<std::size_t>((y / 8) * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
            }
        }
    }
    return cell;
}
