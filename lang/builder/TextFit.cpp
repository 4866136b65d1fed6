/*
 * Measures the texts that layouts show with the glyphs of a display context and words a message
 * for those that do not fit. check() walks the fields, picks the limits by the field's kind and
 * has each line of a text measured on its own; soft-key labels are measured a second time by font
 * cells. Length fields have no text to look up, so sample values are formatted and their units
 * examined instead. Fonts have to be added before the first measurement, which otherwise settles
 * on the built-in font.
 */
#include "lang/builder/TextFit.h"

#include <algorithm>
#include <cstdio>

#include "shell/display/BitmapC.h"
#include "shell/display/FontFactoryC.h"
#include "shell/display/LoadableFontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/SoftkeyRowC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace {

// Gives at least one line: an empty text yields one empty line and "ab\n" yields "ab" and an empty
// one. More than one line therefore means that the text holds a break.
std::vector<std::u16string> linesOf(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(u'\n', start);
        lines.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
        if (end == std::u16string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// For quoting in messages, which must stay on one line: a break becomes a backslash and an n, and
// anything outside ASCII a question mark.
std::string narrow(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text) {
        out += c == u'\n' ? std::string("\\n") : c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
    }
    return out;
}

std::string where(const CompiledLayoutT& layout, int line)
{
    return layout.sourceName + ":" + std::to_string(line) + ": dialog " + std::to_string(layout.dialogId) + ": ";
}

// The default stands for SoftkeysWdgC, the one other kind that check() passes here. A new kind
// with a text needs its own case, or its messages will speak of a soft key.
const char* nameOfKind(int kind)
{
    switch (kind) {
    case TextWdgC::kKind: return "label";
    case TitleWdgC::kKind: return "title";
    case ButtonWdgC::kKind: return "button";
    case AutoNumButtonWdgC::kKind: return "numbered button";
    case AutoNumTextWdgC::kKind: return "menu line";
    default: return "soft key";
    }
}

// Whether every distance and coordinate text that a length field shows ends in its unit, with a blank
// between its number and the unit: in metres and both feet, at three and four decimals, missing or not.
bool unitsStandApart(bool coordinate, std::string& crowded)
{
    const double samples[] = {coordinate ? 5000000.0 : 2000.0, -50.0056};
    for (std::uint32_t code : {field_units::FormatMetre, field_units::FormatUsFoot, field_units::FormatIntFoot}) {
        for (bool four : {false, true}) {
            const UIStringC& suffix = field_formats::distanceSuffix(code, four);
            std::vector<UIStringC> shown = {field_formats::formatDistance(coordinate, 0.0, true, code, four, suffix)};
            for (const double sample : samples) {
                shown.push_back(field_formats::formatDistance(coordinate, sample, false, code, four, suffix));
            }
            for (const UIStringC& text : shown) {
                const std::u16string whole(text.getText());
                std::u16string unit(suffix.getText());
                // The suffix loses its leading blanks so that the character before the bare unit
                // can be tested. With the unit "m", "2000.000 m" has a blank there and passes,
                // while "2000.000m" has the digit 0 and is returned in crowded.
                while (!unit.empty() && unit.front() == u' ') {
                    unit.erase(0, 1);
                }
                // A text shorter than the unit is compared from 0, which cannot match, so it
                // counts as a failure without the subtraction wrapping.
                const std::size_t at = whole.size() >= unit.size() ? whole.size() - unit.size() : 0;
                // Dashes stand for a missing number; only digits run into the unit.
                const bool afterDigit = at > 0 && whole[at - 1] >= u'0' && whole[at - 1] <= u'9';
                if (unit.empty() || whole.compare(at, unit.size(), unit) != 0 || afterDigit) {
                    crowded = narrow(whole);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

TextFit::TextFit() : context_(std::make_unique<Orv12DcC>()) {}

// Defined here because the header only declares Orv12DcC, and deleting it needs the whole type.
// Members are destroyed in reverse order, so the context and its fonts go before resources_, whose
// bytes those fonts read.
TextFit::~TextFit() = default;

bool TextFit::addFont(const std::vector<std::uint8_t>& resource)
{
    // Copied before reading, since the font keeps using these bytes. When resources_ grows, the
    // inner vectors are moved and their buffers stay in place, so fonts added earlier still point
    // at valid bytes.
    resources_.push_back(resource);
    const std::vector<std::uint8_t>& kept = resources_.back();
    UIiStreamC in(kept.data(), kept.size());
    auto font = std::make_unique<LoadableFontC>();
    if (!font->read(in) || context_->addFont(font.get()) == 0) {
        resources_.pop_back();
        return false;
    }
    font.release(); // the display context deletes the fonts it holds
    hasFonts_ = true;
    return true;
}

Orv12DcC& TextFit::context()
{
    // Decided at the first measurement and not in the constructor, so that fonts added before it
    // keep the built-in one out.
    if (!hasFonts_) {
        context_->addFont(FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey));
        hasFonts_ = true;
    }
    return *context_;
}

bool TextFit::measure(const std::u16string& line, int& width, int& height)
{
    PointC cell;
    context().getMinCellSize(cell, line.c_str());
    width = 0;
    height = cell.y;
    for (const char16_t c : line) {
        const BitmapC* glyph = context().getGlyph(c, cell);
        // The height is already set here, but the width covers just the glyphs before the missing
        // one.
        if (glyph == nullptr) {
            return false;
        }
        width += glyph->getSize().x;
    }
    return true;
}

int TextFit::keyLabelWidth(const std::u16string& label)
{
    PointC cell;
    context().getMinCellSize(cell, label.c_str());
    int width = 0;
    for (const char16_t c : label) {
        const FontC* font = context().findFont(c, cell);
        // Cells are added up and not glyph widths, so the sum can differ from that of measure(). A
        // character without a font counts as wide as the label's minimum cell.
        width += font != nullptr ? font->getCellSize().x : cell.x;
    }
    return width;
}

std::vector<std::string> TextFit::check(const std::map<int, std::u16string>& texts,
                                        const std::vector<CompiledLayoutT>& layouts)
{
    std::vector<std::string> problems;
    // The title's bar: its blanks, as far as the screen reaches.
    int barWidth = 0;
    int blankHeight = 0;
    // This call already settles the fonts, even when there are no layouts to check.
    measure(std::u16string(TitleWdgC::kBarCharacters, u' '), barWidth, blankHeight);
    barWidth = std::min(barWidth, static_cast<int>(Orv12DcC::kWidth));
    // Distance at 0, coordinate at 1. The outcome does not depend on the single field, so each
    // kind is tried once per call and a failure is reported at the first such field.
    bool unitsChecked[2] = {false, false};

    // The text of an id, or null after telling why there is none.
    auto textOf = [&](const CompiledLayoutT& layout, int line, int kind, std::int32_t id) -> const std::u16string* {
        if (id < 0) {
            problems.push_back(where(layout, line) + "the " + nameOfKind(kind) + " has no text");
            return nullptr;
        }
        const auto found = texts.find(id);
        if (found == texts.end()) {
            problems.push_back(where(layout, line) + "the " + nameOfKind(kind) + " shows text " + std::to_string(id) +
                               ", which does not exist");
            return nullptr;
        }
        // Points into the caller's map, which stays unchanged during the check.
        return &found->second;
    };
    // Each line must fit from x up to the limit; false after telling why.
    auto fits = [&](const CompiledLayoutT& layout, int line, int kind, int id, const std::u16string& text, int x,
                    int limit, bool oneLine) {
        const std::vector<std::u16string> lines = linesOf(text);
        const std::string about = where(layout, line) + "the " + nameOfKind(kind) + "'s text " + std::to_string(id) +
                                  " \"" + narrow(text) + "\" ";
        if (oneLine && lines.size() > 1) {
            problems.push_back(about + "breaks a line in a field that draws one line");
            return false;
        }
        for (const std::u16string& part : lines) {
            int width = 0;
            int height = 0;
            if (!measure(part, width, height)) {
                problems.push_back(about + "holds a character that no font of the package draws");
                return false;
            }
            // Ending exactly at the limit fits: from x 10 with a limit of 240, a width of 230
            // passes and 231 is reported as pixel 241. The first line that fails ends the check of
            // this text.
            if (x + width > limit) {
                // Hides the parameter of the same name, whose value is already part of about.
                const std::string line = lines.size() > 1 ? " in line \"" + narrow(part) + "\"" : "";
                problems.push_back(about + "reaches pixel " + std::to_string(x + width) + " of " +
                                   std::to_string(limit) + line + ": break it into lines or reword it");
                return false;
            }
        }
        return true;
    };

    for (const CompiledLayoutT& layout : layouts) {
        for (const LayoutFieldT& field : layout.fields) {
            switch (field.kind) {
            case TextWdgC::kKind:
                if (const std::u16string* text = textOf(layout, field.line, field.kind, field.textId)) {
                    if (fits(layout, field.line, field.kind, field.textId, *text, field.x, Orv12DcC::kWidth, false)) {
                        int width = 0;
                        int height = 0;
                        // Just the height is used. measure() sets it before looking up glyphs, so
                        // it is valid even if the line break has no glyph.
                        measure(*text, width, height);
                        const int lines = static_cast<int>(linesOf(*text).size());
                        // Three lines of 16 pixels from y 100 end at 148, which must not exceed
                        // the screen's height.
                        if (field.y + lines * height > Orv12DcC::kHeight) {
                            problems.push_back(where(layout, field.line) + "the label's text " +
                                               std::to_string(field.textId) + " \"" + narrow(*text) +
                                               "\" runs past the screen's bottom");
                        }
                    }
                }
                break;
            case TitleWdgC::kKind:
                if (const std::u16string* text = textOf(layout, field.line, field.kind, field.textId)) {
                    // The limit is not shifted by x: on a bar of 200 pixels, a title at x 10 has
                    // 190 left.
                    fits(layout, field.line, field.kind, field.textId, *text, field.x, barWidth, true);
                }
                break;
            case ButtonWdgC::kKind:
            case AutoNumButtonWdgC::kKind:
                if (const std::u16string* text = textOf(layout, field.line, field.kind, field.textId)) {
                    fits(layout, field.line, field.kind, field.textId, *text, field.x, Orv12DcC::kWidth, true);
                }
                break;
            case AutoNumTextWdgC::kKind:
                // A menu line may take its text from its adapter instead.
                if (field.textId >= 0) {
                    if (const std::u16string* text = textOf(layout, field.line, field.kind, field.textId)) {
                        fits(layout, field.line, field.kind, field.textId, *text, field.x,
                             AutoNumTextWdgC::kNumberColumn, true);
                    }
                }
                break;
            case SoftkeysWdgC::kKind:
                for (const LayoutFieldT::KeyLabelT& key : field.keyLabels) {
                    if (key.textId == 0) {
                        continue;
                    }
                    const std::u16string* label = textOf(layout, key.line, field.kind, key.textId);
                    // A slot has no position of its own, so x is 0 and the screen's width the
                    // limit. This pass finds line breaks and characters without a glyph; the key's
                    // narrower room is tested below, and only for labels that pass here.
                    if (label == nullptr ||
                        !fits(layout, key.line, field.kind, key.textId, *label, 0, Orv12DcC::kWidth, true)) {
                        continue;
                    }
                    if (keyLabelWidth(*label) > SoftkeyRowC::kLabelWidth) {
                        problems.push_back(where(layout, key.line) + "the soft key's label " +
                                           std::to_string(key.textId) + " \"" + narrow(*label) + "\" is " +
                                           std::to_string(keyLabelWidth(*label)) + " pixels wide, its key holds " +
                                           std::to_string(SoftkeyRowC::kLabelWidth));
                    }
                }
                break;
            case DistanceWdgC::kKind:
            case CoordinateWdgC::kKind: {
                const bool coordinate = field.kind == CoordinateWdgC::kKind;
                std::string crowded;
                if (!unitsChecked[coordinate ? 1 : 0] && !unitsStandApart(coordinate, crowded)) {
                    problems.push_back(where(layout, field.line) + "the " +
                                       (coordinate ? "coordinate" : "distance") + " field shows \"" + crowded +
                                       "\": its unit runs into its number");
                }
                unitsChecked[coordinate ? 1 : 0] = true;
                break;
            }
            // Fields of other kinds are not checked, even when their layout names a text.
            default:
                break;
            }
        }
    }
    return problems;
}
