#pragma once
// Measures the texts of the language package with the package's own fonts, as
// the display draws them, against the fields of the layouts that show them:
// each line of a label (a line break in its text starts the next line one cell
// lower) reaches at most the screen's right edge and its last line the
// screen's bottom, a numbered menu line the column of its number, a title the
// end of its bar, a button the right edge, a soft-key label the room inside its
// key. A label, title or button without a text, a text id without a text, a
// character that no font of the package draws and a line break in a field
// that draws one line are refused as well, and so is a length field whose unit
// runs into its number.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lang/builder/LayoutSource.h"

class Orv12DcC;

class TextFit {
public:
    // Without fonts the texts are measured with the built-in font, which the
    // display falls back to when the package has none.
    TextFit();
    ~TextFit();
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    // A font resource ("FNT0") as the package holds it; false when it does not read.
    bool addFont(const std::vector<std::uint8_t>& resource);

    // One message per text that does not fit its field ("<source>:<line>: ...").
    std::vector<std::string> check(const std::map<int, std::u16string>& texts,
                                   const std::vector<CompiledLayoutT>& layouts);

    // The line as the display draws it: the pixels its glyphs advance over and
    // the height of its cell; false when a character has no glyph.
    bool measure(const std::u16string& line, int& width, int& height);

private:
    // As the soft-key bar cuts its labels: the cell width of the font that has each character.
    int keyLabelWidth(const std::u16string& label);
    Orv12DcC& context();

    // The fonts read their glyphs in place, from these bytes.
    std::vector<std::vector<std::uint8_t>> resources_;
    std::unique_ptr<Orv12DcC> context_;
    bool hasFonts_ = false;
};
