// Every page of the English layout sources, pictured from the layout alone:
// where each field draws its text and where each choice field draws its two
// arrow images. The arrows are taller than a text row and are drawn with their
// blank pixels, so that they erase what stands under them, and a text drawn
// after them erases them in turn; a value whose text passes the screen's right
// edge is cut. A field draws its whole width, blanks included, whenever its
// text changes, so no field may stand over what another one inks; a label
// draws each line of its text one cell below the one before; distances and
// coordinates are drawn as their adapters shape them, with the unit set apart
// from the number, at three and four decimals and in feet. Pages that no test
// draws are seen here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/display/PointC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/ProgressBarWdgC.h"
#include "ui/widgets/SelectionListWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace {

// The character cell of the English package's text font ("Fixed 6x8"): its
// glyphs are 5 pixels wide, so the last column of a cell stays blank, and only
// the characters below ink the cell's top row.
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 8;
const char* const kTopRowCharacters = "#$&@{}¦§ª²³¹º¼½¾ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãåèéêìíîðñòóôõùúûý";

// The title bar: blanks in inverse video.
constexpr int kTitleCharacters = TitleWdgC::kBarCharacters;
// A numbered text shows its number as " (n)" at its column.
constexpr int kNumberCharacters = 5;
// The soft-key frames.
constexpr int kKeyLeft = 4;
constexpr int kKeyPitch = 39;
constexpr int kKeyWidth = 36;
constexpr int kKeyTop = 78;
constexpr int kKeyHeight = 18;
// The progress bar's frame.
constexpr int kBarWidth = 128;
constexpr int kBarHeight = 12;

// The characters that the value fields' adapters pad or cut their texts to.
int valueCharacters(int kind)
{
    switch (kind) {
    case AngleWdgC::kKind: return 14;
    case AngleDifferenceWdgC::kKind: return 12;
    case AngleSumWdgC::kKind: return 15;
    case DistanceWdgC::kKind: return 13;
    case CoordinateWdgC::kKind: return 16;
    case PointNoWdgC::kKind: return 12;
    case TimeWdgC::kKind:
    case DateWdgC::kKind: return 10;
    case PercentWdgC::kKind: return 17;
    default: return -1;
    }
}

// Half-open pixel rectangle.
struct BoxT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool overlap(const BoxT& a, const BoxT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What a field puts on the screen: the cells it overwrites and, within them, the pixels it may ink.
// The title's bar is the field's ground: what stands on the title's line is drawn on the bar.
struct DrawnT {
    DrawnT(const BoxT& cellsDrawn, const BoxT& inked, bool isValue) : cells(cellsDrawn), ink(inked), value(isValue) {}
    BoxT cells;
    BoxT ink;
    bool value = false;
    bool titleBar = false;
    std::string cutText;     // a value's text that the field's width cuts
    std::string crowdedText; // a length's text whose unit runs into its number
};

struct FieldT {
    int kind = 0;
    int x = 0;
    int y = 0;
    int width = -1;
    int textId = -1;
    int line = 0;
    bool colon = false;
};

struct DialogT {
    int id = 0;
    int column = 0;
    std::string file;
    std::vector<std::vector<FieldT>> pages;
};

struct LineT {
    int characters = 0;
    bool inksTopRow = false;
};

// A text's lines: a line break starts the next line.
using TextT = std::vector<LineT>;

std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int n = 1; n < length && i + n < text.size(); ++n) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

TextT measure(const std::string& utf8)
{
    static const std::vector<char32_t> topRow = decodeUtf8(kTopRowCharacters);
    TextT text(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            text.emplace_back();
            continue;
        }
        ++text.back().characters;
        text.back().inksTopRow = text.back().inksTopRow || std::find(topRow.begin(), topRow.end(), c) != topRow.end();
    }
    return text;
}

DrawnT lineAt(int x, int y, const LineT& line, bool value = false)
{
    const int right = x + line.characters * kCellWidth;
    return {{x, y, right, y + kCellHeight}, {x, y + (line.inksTopRow ? 0 : 1), right - 1, y + kCellHeight}, value};
}

// The first line of a text; the others are drawn by the labels only.
DrawnT textAt(int x, int y, const TextT& text, bool value = false) { return lineAt(x, y, text.front(), value); }

// Whether the unit at the end of a length text runs into its number ("50.0056m"); the dashes of a
// missing number may meet it where the field has no room for the blank.
bool unitRunsIntoNumber(const std::string& text)
{
    std::size_t unit = text.size();
    while (unit > 0 && std::isalpha(static_cast<unsigned char>(text[unit - 1])) != 0) {
        --unit;
    }
    return unit < text.size() && unit > 0 && std::isdigit(static_cast<unsigned char>(text[unit - 1])) != 0;
}

DrawnT solid(const BoxT& box) { return {box, box, false}; }

// A value's shaped text at x, y: its cells are all its characters, its ink runs from the first to the
// last character that is not blank.
DrawnT shapedAt(int x, int y, const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    const int right = x + static_cast<int>(text.size()) * kCellWidth;
    if (first == std::string::npos) {
        return {{x, y, right, y + kCellHeight}, {x, y, x, y}, true};
    }
    return {{x, y, right, y + kCellHeight},
            {x + static_cast<int>(first) * kCellWidth, y + 1, x + static_cast<int>(last + 1) * kCellWidth - 1,
             y + kCellHeight},
            true};
}

// The texts a distance or a coordinate field shows, unshaped: a missing value, 2 km either way (a
// coordinate 5000 km), in metres and in US feet, at three and four decimals.
std::vector<std::string> lengthTexts(bool coordinate)
{
    constexpr double kUsFootM = 1200.0 / 3937.0;
    const double samplesM[] = {coordinate ? 5000000.0 : 2000.0, -2000.0};
    std::vector<std::string> texts;
    for (std::uint32_t code : {field_units::FormatMetre, field_units::FormatUsFoot}) {
        const double perMetre = code == field_units::FormatMetre ? 1.0 : 1.0 / kUsFootM;
        for (bool four : {false, true}) {
            const UIStringC& suffix = field_formats::distanceSuffix(code, four);
            std::vector<UIStringC> shown = {field_formats::formatDistance(coordinate, 0.0, true, code, four, suffix)};
            for (double sample : samplesM) {
                shown.push_back(field_formats::formatDistance(coordinate, sample * perMetre, false, code, four, suffix));
            }
            for (const UIStringC& text : shown) {
                char narrow[UIStringC::kCapacity + 1] = {};
                text.toAscii(narrow, sizeof narrow);
                texts.emplace_back(narrow);
            }
        }
    }
    return texts;
}

// Texts by id as the language sources hold them ("<id><tab><text>").
std::map<int, TextT> readTexts(const std::vector<std::filesystem::path>& files)
{
    std::map<int, TextT> texts;
    for (const auto& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            if (line.empty() || line[0] == '#' || tab == std::string::npos) {
                continue;
            }
            std::string text = line.substr(tab + 1);
            for (std::size_t at = 0; (at = text.find('\\', at)) != std::string::npos; ++at) {
                text.erase(at, 1);
                if (at < text.size() && text[at] == 'n') {
                    text[at] = '\n';
                }
            }
            texts[std::atoi(line.c_str())] = measure(text);
        }
    }
    return texts;
}

int kindOf(const std::string& token)
{
    static const std::map<std::string, int> names = {
        {"StringWdgC", StringWdgC::kKind},         {"TextWdgC", TextWdgC::kKind},
        {"ButtonWdgC", ButtonWdgC::kKind},         {"TitleWdgC", TitleWdgC::kKind},
        {"AutoNumButtonWdgC", AutoNumButtonWdgC::kKind}, {"AutoNumTextWdgC", AutoNumTextWdgC::kKind},
        {"SoftkeysWdgC", SoftkeysWdgC::kKind},     {"NumericWdgC", NumericWdgC::kKind},
        {"SelectionListWdgC", SelectionListWdgC::kKind},
    };
    const auto found = names.find(token);
    return found != names.end() ? found->second : std::atoi(token.c_str());
}

// The dialogs of one layout source; the builder's compiler has checked its statements.
std::vector<DialogT> readLayouts(const std::string& source, const std::string& file)
{
    std::vector<DialogT> dialogs;
    std::istringstream in(source);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        if (tokens.empty()) {
            continue;
        }
        auto value = [](const std::string& token, const std::string& key, int& out) {
            if (token.compare(0, key.size() + 1, key + "=") != 0) {
                return false;
            }
            out = std::atoi(token.c_str() + key.size() + 1);
            return true;
        };
        if (tokens[0] == "dialog") {
            dialogs.push_back({std::atoi(tokens[1].c_str()), 0, file, {}});
            for (const auto& token : tokens) {
                value(token, "column", dialogs.back().column);
            }
        } else if (tokens[0] == "page" && !dialogs.empty()) {
            dialogs.back().pages.emplace_back();
        } else if (tokens[0] == "field" && !dialogs.empty() && !dialogs.back().pages.empty()) {
            FieldT field;
            field.kind = kindOf(tokens[1]);
            field.line = lineNumber;
            for (const auto& token : tokens) {
                if (token.compare(0, 3, "at=") == 0) {
                    field.x = std::atoi(token.c_str() + 3);
                    field.y = std::atoi(token.c_str() + token.find(',') + 1);
                }
                value(token, "width", field.width);
                value(token, "text", field.textId);
                field.colon = field.colon || token == "colon";
            }
            dialogs.back().pages.back().push_back(field);
        }
    }
    return dialogs;
}

TextT labelText(const std::map<int, TextT>& texts, int id)
{
    const auto found = texts.find(id);
    return found != texts.end() ? found->second : measure("TXTID" + std::to_string(id));
}

// What a field other than a choice field's arrows draws; nothing for the graphic fields.
std::vector<DrawnT> drawnBy(const FieldT& field, const DialogT& dialog, const std::map<int, TextT>& texts)
{
    std::vector<DrawnT> drawn;
    const int characters = valueCharacters(field.kind);
    switch (field.kind) {
    case TitleWdgC::kKind: {
        DrawnT bar = solid({0, field.y, kTitleCharacters * kCellWidth, field.y + kCellHeight});
        bar.titleBar = true;
        drawn.push_back(bar);
        drawn.push_back(textAt(field.x, field.y, labelText(texts, field.textId)));
        break;
    }
    case DistanceWdgC::kKind:
    case CoordinateWdgC::kKind:
        static const std::vector<std::string> distances = lengthTexts(false);
        static const std::vector<std::string> coordinates = lengthTexts(true);
        for (const std::string& text : field.kind == CoordinateWdgC::kKind ? coordinates : distances) {
            const UIStringC shaped = field_units::shapeToWidth(UIStringC(text.c_str()), static_cast<std::uint32_t>(characters));
            char narrow[UIStringC::kCapacity + 1] = {};
            shaped.toAscii(narrow, sizeof narrow);
            DrawnT value = shapedAt(field.x, field.y, narrow);
            // A text longer than the field loses its end, the unit first.
            value.cutText = static_cast<int>(text.size()) > characters ? text : std::string();
            value.crowdedText = unitRunsIntoNumber(text) ? text : std::string();
            drawn.push_back(value);
        }
        break;
    case TextWdgC::kKind: {
        const TextT text = labelText(texts, field.textId);
        for (std::size_t line = 0; line < text.size(); ++line) {
            drawn.push_back(lineAt(field.x, field.y + static_cast<int>(line) * kCellHeight, text[line]));
        }
        break;
    }
    case ButtonWdgC::kKind:
    case AutoNumButtonWdgC::kKind:
        if (field.textId >= 0) {
            drawn.push_back(textAt(field.x, field.y, labelText(texts, field.textId)));
        }
        break;
    case AutoNumTextWdgC::kKind:
        drawn.push_back(textAt(field.x, field.y, labelText(texts, field.textId)));
        drawn.push_back(lineAt(AutoNumTextWdgC::kNumberColumn, field.y, {kNumberCharacters, false}));
        break;
    case StringWdgC::kKind:
    case NumericWdgC::kKind:
    case SelectionListWdgC::kKind:
        drawn.push_back(lineAt(field.x, field.y, {std::max(field.width, 0), false}, true));
        break;
    case SoftkeysWdgC::kKind:
        for (int key = 0; key < 4; ++key) {
            const int left = kKeyLeft + key * kKeyPitch;
            drawn.push_back(solid({left, kKeyTop, left + kKeyWidth, kKeyTop + kKeyHeight}));
        }
        break;
    case ProgressBarWdgC::kKind:
        drawn.push_back(solid({field.x, field.y, field.x + kBarWidth, field.y + kBarHeight}));
        break;
    default:
        if (characters > 0) {
            drawn.push_back(lineAt(field.x, field.y, {characters, false}, true));
        }
        break;
    }
    if (field.colon && dialog.column != 0) {
        drawn.push_back(textAt(dialog.column, field.y, measure(":")));
    }
    return drawn;
}

// The two arrow images of a choice field of the 8-pixel font, side by side 1 pixel after the field.
// Their marks lie at least 2 pixels inside, and a text's inked pixels within 1 of its cells'
// top and right edge, so that where a text drawn later would erase a mark, the arrows drawn later
// erase ink of the text too: the one test below covers both orders of drawing.
BoxT arrowsOf(const FieldT& choice)
{
    const PointC left = icons::choiceArrowLeftSmall.getSize();
    const PointC right = icons::choiceArrowRightSmall.getSize();
    const int x = choice.x + std::max(choice.width, 0) * kCellWidth + 1;
    return {x, choice.y, x + left.x + right.x, choice.y + std::max(left.y, right.y)};
}

struct FindingsT {
    std::vector<std::string> covered;
    std::vector<std::string> met;
    std::vector<std::string> cut;
    std::vector<std::string> crowded;
    int arrowsPastTheEdge = 0;
};

// A field on the title's line stands on its bar; it meets only the title's text.
bool onTitleBar(const FieldT& field, const std::vector<FieldT>& fields)
{
    for (const FieldT& other : fields) {
        if (other.kind == TitleWdgC::kKind && &other != &field && other.y == field.y) {
            return true;
        }
    }
    return false;
}

// Whether what the field draws stands over what the other field inks.
bool meets(const FieldT& field, const FieldT& other, const std::vector<FieldT>& fields, const DialogT& dialog,
           const std::map<int, TextT>& texts)
{
    const bool fieldOnBar = onTitleBar(field, fields);
    const bool otherOnBar = onTitleBar(other, fields);
    for (const DrawnT& drawn : drawnBy(field, dialog, texts)) {
        if (drawn.titleBar && otherOnBar) {
            continue;
        }
        for (const DrawnT& inked : drawnBy(other, dialog, texts)) {
            if (inked.titleBar && fieldOnBar) {
                continue;
            }
            if (overlap(drawn.cells, inked.ink)) {
                return true;
            }
        }
    }
    return false;
}

FindingsT check(const std::vector<DialogT>& dialogs, const std::map<int, TextT>& texts)
{
    FindingsT findings;
    for (const DialogT& dialog : dialogs) {
        for (std::size_t page = 0; page < dialog.pages.size(); ++page) {
            const std::vector<FieldT>& fields = dialog.pages[page];
            const std::string where = dialog.file + ": dialog " + std::to_string(dialog.id) + " page " +
                                      std::to_string(page) + ": ";
            for (const FieldT& field : fields) {
                for (const DrawnT& drawn : drawnBy(field, dialog, texts)) {
                    if (drawn.value && drawn.ink.right > Orv12DcC::kWidth) {
                        findings.cut.push_back(where + "the value of line " + std::to_string(field.line) +
                                               " ends at pixel " + std::to_string(drawn.ink.right));
                        break;
                    }
                    if (!drawn.cutText.empty()) {
                        findings.cut.push_back(where + "the value of line " + std::to_string(field.line) +
                                               " loses the end of '" + drawn.cutText + "'");
                        break;
                    }
                }
                for (const DrawnT& drawn : drawnBy(field, dialog, texts)) {
                    if (!drawn.crowdedText.empty()) {
                        findings.crowded.push_back(where + "the value of line " + std::to_string(field.line) +
                                                   " runs into its unit: '" + drawn.crowdedText + "'");
                        break;
                    }
                }
                // Either one may be drawn last; each pair is told once.
                for (const FieldT& other : fields) {
                    if (&other > &field &&
                        (meets(field, other, fields, dialog, texts) || meets(other, field, fields, dialog, texts))) {
                        findings.met.push_back(where + "lines " + std::to_string(field.line) + " and " +
                                               std::to_string(other.line) + " draw over each other");
                    }
                }
                if (field.kind != SelectionListWdgC::kKind) {
                    continue;
                }
                const BoxT arrows = arrowsOf(field);
                findings.arrowsPastTheEdge += arrows.right > Orv12DcC::kWidth ? 1 : 0;
                for (const FieldT& other : fields) {
                    if (&other == &field) {
                        continue;
                    }
                    for (const DrawnT& drawn : drawnBy(other, dialog, texts)) {
                        if (overlap(arrows, drawn.ink)) {
                            findings.covered.push_back(where + "the arrows of line " + std::to_string(field.line) +
                                                       " meet what line " + std::to_string(other.line) +
                                                       " draws");
                            break;
                        }
                    }
                }
            }
        }
    }
    return findings;
}

std::filesystem::path sourceRoot() { return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".."; }

std::string join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

} // namespace

TEST(ChoiceArrowLayouts, NoFieldOrArrowsMeetAnotherFieldAndNoValueLeavesTheScreen)
{
    const std::filesystem::path english = sourceRoot() / "lang" / "english";
    std::vector<std::filesystem::path> textFiles = {english / "texts.txt"};
    std::vector<std::filesystem::path> layoutFiles;
    for (const auto& entry : std::filesystem::directory_iterator(english / "texts")) {
        textFiles.push_back(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(english / "layouts")) {
        if (entry.path().extension() == ".layout") {
            layoutFiles.push_back(entry.path());
        }
    }
    std::sort(layoutFiles.begin(), layoutFiles.end());
    const std::map<int, TextT> texts = readTexts(textFiles);
    ASSERT_GT(texts.size(), 1000u);

    std::vector<DialogT> dialogs;
    for (const auto& path : layoutFiles) {
        std::ifstream in(path);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<DialogT> read = readLayouts(source, path.filename().string());
        dialogs.insert(dialogs.end(), read.begin(), read.end());
    }
    ASSERT_GT(dialogs.size(), 500u);

    const FindingsT findings = check(dialogs, texts);
    EXPECT_TRUE(findings.covered.empty()) << join(findings.covered);
    EXPECT_TRUE(findings.met.empty()) << join(findings.met);
    EXPECT_TRUE(findings.cut.empty()) << join(findings.cut);
    EXPECT_TRUE(findings.crowded.empty()) << join(findings.crowded);
}

// The arrows of a field at 0,10 of 5 characters stand at x 31 to 46 and y 10 to 25.
TEST(ChoiceArrowLayouts, ArrowsMeetTheTextUnderOrBesideThemButNotTheBlankRowsOfEither)
{
    const std::map<int, TextT> texts = {{1, measure("Hz")}, {2, measure("Éa")}};
    const struct {
        const char* field;
        bool covered;
    } cases[] = {
        {"field TextWdgC at=36,19 text=1", true},           // the row below, under the arrows
        {"field TextWdgC at=36,25 text=1", false},          // its blank top row under the arrows' blank bottom row
        {"field TextWdgC at=36,25 text=2", true},           // an accent inks the top row
        {"field TextWdgC at=36,23 text=1", true},           // two inked rows under the arrows
        {"field TextWdgC at=21,10 text=1", true},           // beside the field, under the left arrow
        {"field TextWdgC at=47,10 text=1", false},          // right after the arrows
        {"field TextWdgC at=20,5 text=1", false},           // beside, only its blank last column under them
        {"field TextWdgC at=33,3 text=1", true},            // its bottom row under the arrows' top row
        {"field 14 at=0,19", true},                         // a distance under the arrows
        {"field SelectionListWdgC at=0,19 width=6", true},  // the next choice's entry
        {"field SoftkeysWdgC at=0,78", false},
    };
    for (const auto& c : cases) {
        const std::string source = std::string("dialog 1\npage\nfield SelectionListWdgC at=0,10 width=5\n") + c.field;
        const FindingsT findings = check(readLayouts(source, "test"), texts);
        EXPECT_EQ(!findings.covered.empty(), c.covered) << c.field;
    }
}

// A distance of 13 characters at 66,22 draws x 66 to 144, its leading blanks too; the title's bar is
// the ground of what stands on its line, which meets only the title's text.
TEST(ChoiceArrowLayouts, AFieldMeetsWhatAnotherInksWhereverItDrawsItsWholeWidth)
{
    const std::map<int, TextT> texts = {{1, measure("Hz")}, {3, measure("Height")}, {4, measure("Two\nlines")}};
    const std::string distance = "field 14 at=66,22\n";
    const struct {
        std::string source;
        bool met;
    } cases[] = {
        {distance + "field StringWdgC at=126,22 width=1", true},  // an empty field over the last digit and unit
        {distance + "field StringWdgC at=144,22 width=1", false}, // right after the unit
        {distance + "field TextWdgC at=32,22 text=3", true},      // a label run into the leading blanks
        {distance + "field TextWdgC at=31,22 text=3", true},      // its blank last column over "-6561.6667 ft"
        {distance + "field TextWdgC at=30,22 text=3", false},
        {distance + "field 14 at=66,29", true},                   // one row too close
        {distance + "field 14 at=66,30", false},                  // the next line
        {distance + "field 15 at=24,22", true},                   // a coordinate of 16 characters to its left
        {"field TitleWdgC at=0,0 text=3\nfield StringWdgC at=130,0 width=4", false},
        {"field TitleWdgC at=0,0 text=3\nfield StringWdgC at=30,0 width=4", true},
        {"field TitleWdgC at=0,0 text=3\nfield TextWdgC at=0,5 text=1", true},
        {"field StringWdgC at=0,71 width=5\nfield SoftkeysWdgC at=0,78", true},
        {"field StringWdgC at=0,70 width=5\nfield SoftkeysWdgC at=0,78", false},
        {"field TextWdgC at=0,30 text=4\nfield StringWdgC at=0,38 width=3", true},  // under its second line
        {"field TextWdgC at=0,30 text=4\nfield StringWdgC at=30,38 width=3", false}, // after its second line
        {"field TextWdgC at=0,30 text=4\nfield StringWdgC at=0,46 width=3", false},  // below it
        {"field TextWdgC at=0,62 text=4\nfield SoftkeysWdgC at=0,78", false},
        {"field TextWdgC at=0,63 text=4\nfield SoftkeysWdgC at=0,78", true}, // its second line on the keys
    };
    for (const auto& c : cases) {
        const FindingsT findings = check(readLayouts("dialog 1\npage\n" + c.source, "test"), texts);
        EXPECT_EQ(!findings.met.empty(), c.met) << c.source;
    }
}

TEST(ChoiceArrowLayouts, AValueCutByTheRightEdgeIsFoundAndArrowsPastItAreCounted)
{
    const struct {
        const char* source;
        bool cut;
        int arrowsPast;
    } cases[] = {
        {"field 14 at=82,10", false, 0},   // 13 characters end at 160, the last column blank
        {"field 14 at=84,10", true, 0},
        {"field StringWdgC at=120,10 width=7", true, 0},
        {"field SelectionListWdgC at=84,10 width=12", false, 1},
        {"field SelectionListWdgC at=84,10 width=10", false, 1},
        {"field SelectionListWdgC at=84,10 width=9", false, 0},
    };
    for (const auto& c : cases) {
        const FindingsT findings = check(readLayouts(std::string("dialog 1\npage\n") + c.source, "test"), {});
        EXPECT_EQ(!findings.cut.empty(), c.cut) << c.source;
        EXPECT_EQ(findings.arrowsPastTheEdge, c.arrowsPast) << c.source;
    }
}

// The unit is the letters at the end of a length's text; only the blank sets it apart from the number.
TEST(ChoiceArrowLayouts, AUnitRunIntoItsNumberIsFound)
{
    const struct {
        const char* text;
        bool crowded;
    } cases[] = {
        {"   50.0056m", true},
        {"   50.0056 m", false},
        {"-2000.0000ft", true},
        {"---------.----ft", false},
        {"-----.--- fi", false},
        {" 5\xB7" "11\xB7" "15", false}, // feet-inch: no unit letters
        {"m", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unitRunsIntoNumber(c.text), c.crowded) << c.text;
    }
}
