/*
 * Checks titles, text labels, buttons and their numbered variants: which text or icon they choose,
 * when they paint again, and how their layout records are read and written. The central question
 * in the drawing tests is whether a widget paints on every draw or only once until invalidate(),
 * so they draw, wipe the frame with resetScreen(), and draw again. The fixture supplies the font,
 * a small language with three texts and the services whose numericKeypad flag decides whether some
 * numbers appear. Adapters are bound by hand and unbound before a test ends.
 */
#include "ui/widgets/LabelWidgets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FrameworkTestSupport.h"
#include "WidgetTestSupport.h"
#include "shell/display/FontC.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/ButtonAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/Icons.h"

using namespace widgettest;

namespace {

constexpr std::int16_t kPointText = 101;
constexpr std::int16_t kPlaceholderText = 102;
constexpr std::int16_t kLongText = 103;
// The language of the fixture has no text with this id, so widgets fall back to TXTID7, which the
// title pictures and the last check of getLabelText() rely on.
constexpr std::int16_t kMissingText = 7;

class LabelWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetScreen();
        Orv12DcC::getInstance()->addFont(FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey));
    }
    void TearDown() override
    {
        Orv12DcC::getInstance()->releaseFonts();
        resetScreen();
    }
    // Draws once and also requires that the widget leaves the command pointer null, so each
    // drawing in these tests checks that no command was raised.
    static void draw(WidgetC& widget)
    {
        CommandC* command = nullptr;
        widget.draw(Orv12DcC::getInstance(), &command);
        EXPECT_EQ(command, nullptr);
    }
    // Takes a strip of the full 160 columns, so that paint outside the widget's own columns is
    // noticed too.
    static std::string rows(int y, int height) { return pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, y, 160, height); }

    WidgetServices services_;
    // The empty list spells out its type to select the constructor that takes ready layout items;
    // the other one would compile layout source text.
    uitest::TestLanguage language_{std::vector<PackageItem>{},
                                   {{kPointText, u"Point"}, {kPlaceholderText, u"$$$$$$"}, {kLongText, u"Height"}}};
};

// Builds the text that rows() gives for an untouched strip: 160 dots and a newline for each row,
// so the two can be compared directly.
std::string clearRows(int height)
{
    std::string row(160, '.');
    std::string text;
    for (int i = 0; i < height; ++i) {
        text += row + "\n";
    }
    return text;
}

TEST_F(LabelWidgets, TitleWithoutTextShowsItsIdInAnInverseBarAcrossTheLine)
{
    TitleWdgC title;
    title.setTextId(kMissingText);
    title.setPosition(8, 0);
    draw(title);
    expectPicture("title_missing_text.txt", rows(0, 16));
    // The title is drawn again on every draw.
    resetScreen();
    // No invalidate() comes before this draw, so the picture can return only if a title, unlike a
    // text label, paints each time.
    draw(title);
    expectPicture("title_missing_text.txt", rows(0, 16));
}

TEST_F(LabelWidgets, TitleRepaintsWhatWasDrawnOverItsBar)
{
    TitleWdgC title;
    title.setTextId(kMissingText);
    title.setPosition(8, 0);
    draw(title);
    Orv12DcC* context = Orv12DcC::getInstance();
    // Blank spots in the title's text, in the bar and across its lower edge.
    for (const auto& [x, y] : {std::pair{20, 2}, std::pair{60, 5}, std::pair{100, 14}}) {
        // Each spot is 5 wide and 4 high and is repaired before the next one is made. The spot at
        // row 14 reaches down to row 17, past the bar, while the comparison covers rows 0 to 15.
        context->fillRect(PointC(x, y), PointC(5, 4));
        draw(title);
        expectPicture("title_missing_text.txt", rows(0, 16));
    }
    // Nothing over it: the bar stays as it is.
    draw(title);
    expectPicture("title_missing_text.txt", rows(0, 16));
}

// A font of 6 x 8 cells whose every glyph, the blank one too, is clear but for its lowest left pixel.
class DottedFont : public FontC {
public:
    DottedFont() { setCellSize(PointC(6, 8)); }
    std::uint16_t getCharCount() const override { return 0xFFFF; }
    std::uint16_t getFirstChar() const override { return 0; }
    std::uint16_t getLastChar() const override { return 0xFFFE; }
    bool hasChar(char16_t) const override { return true; }
    // Returns the same bitmap for any character, so the tests can tell where a glyph was painted
    // but not which one.
    BitmapC* getGlyph(char16_t) override { return &glyph_; }

private:
    // A byte holds one column of eight pixels with the top bit lowest, so 0x80 in the first byte
    // is the pixel at column 0, row 7. The array stands before glyph_ because members are
    // initialized in this order and glyph_ is built from it.
    std::uint8_t bits_[6] = {0x80, 0, 0, 0, 0, 0};
    BitmapC glyph_{PointC(6, 8), bits_};
};

TEST_F(LabelWidgets, TitleBarShowsTheBlankGlyphInverted)
{
    // With an empty blank glyph the bar is dark across its 25 cells (150 columns);
    // a blank glyph with a pixel leaves that pixel light in every cell.
    TitleWdgC title;
    title.setTextId(kMissingText);
    // Starting the text at column 120 leaves columns 0 to 119 to the bar alone, so the compared
    // area holds nothing but blank glyphs.
    title.setPosition(120, 0);
    draw(title);
    const std::string dark = std::string(120, '#') + "\n";
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 120, 8), [&] {
        std::string rows;
        for (int y = 0; y < 8; ++y) {
            rows += dark;
        }
        return rows;
    }());
    // The built-in font has to go first, so that the title can take its blank glyph only from the
    // dotted font.
    Orv12DcC::getInstance()->releaseFonts();
    Orv12DcC::getInstance()->addFont(new DottedFont());
    resetScreen();
    TitleWdgC dotted;
    dotted.setTextId(kMissingText);
    dotted.setPosition(120, 0);
    draw(dotted);
    std::string lowest;
    for (int x = 0; x < 120; ++x) {
        // Inversion turns the one set pixel of a cell light and the rest dark. With cells 6 wide
        // the light columns are 0, 6, 12 and so on up to 114, twenty in all.
        lowest += x % 6 == 0 ? '.' : '#';
    }
    // Rows 0 to 6 hold no set pixel in any glyph, so they come out fully dark; row 7 is compared
    // on its own below.
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 120, 7), [&] {
        std::string rows;
        for (int y = 0; y < 7; ++y) {
            rows += dark;
        }
        return rows;
    }());
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 7, 120, 1), lowest + "\n");
}

TEST_F(LabelWidgets, TextIsDrawnOnceUntilInvalidated)
{
    TextWdgC label(TextWdgC::kKind);
    label.setTextId(kPointText);
    label.setPosition(4, 16);
    draw(label);
    expectPicture("text_label.txt", rows(16, 16));
    resetScreen();
    draw(label);
    // The label remembers that it has been painted and does not notice the wiped frame; only
    // invalidate() brings it back.
    EXPECT_EQ(rows(16, 16), clearRows(16));
    label.invalidate();
    draw(label);
    expectPicture("text_label.txt", rows(16, 16));
}

TEST_F(LabelWidgets, PlaceholderButtonCentresTheAdapterCaptionOnEveryDraw)
{
    ButtonAdgC adapter(650, nullptr);
    UIStringC ok("OK");
    // The adapter receives a pointer to ok, which is declared in the test body so that it stays
    // alive through both draws.
    adapter.setCaption(&ok);
    ButtonWdgC button(ButtonWdgC::kKind);
    button.setAdapter(&adapter);
    // This text is made of dollar signs only, and the button shows the caption of its adapter, OK,
    // in place of it. Such a button paints on every draw, while the button with a fixed text in
    // the next test paints once.
    button.setTextId(kPlaceholderText);
    button.setPosition(16, 16);
    draw(button);
    expectPicture("button_placeholder.txt", rows(16, 16));
    resetScreen();
    draw(button);
    expectPicture("button_placeholder.txt", rows(16, 16));
    button.setAdapter(nullptr);
}

TEST_F(LabelWidgets, FocusedButtonIsInverseAndDrawnOnce)
{
    ButtonAdgC adapter(651, nullptr);
    ButtonWdgC button(ButtonWdgC::kKind);
    button.setAdapter(&adapter);
    button.setTextId(kPointText);
    button.setPosition(16, 16);
    button.setFocused(true);
    draw(button);
    expectPicture("button_focused.txt", rows(16, 16));
    resetScreen();
    draw(button);
    EXPECT_EQ(rows(16, 16), clearRows(16));
    // A hidden button draws no caption.
    button.invalidate();
    // The button has just been invalidated, so the empty rows that follow are due to the hidden
    // state and not to the rule that a fixed caption is painted once.
    adapter.setDisplayState(nullptr, LeafAdgC::kHidden);
    draw(button);
    EXPECT_EQ(rows(16, 16), clearRows(16));
    button.setAdapter(nullptr);
}

TEST_F(LabelWidgets, ButtonIconIsDrawnOnEveryDraw)
{
    ButtonWdgC button(ButtonWdgC::kKind);
    button.setTextId(kPointText);
    button.setIcon(&icons::turnLeft1);
    button.setPosition(0, 0);
    draw(button);
    const std::string first = pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 28, 28);
    // The helper reads the icon's own bits with a row width of 28 in place of the frame's 160.
    // Equality over the whole 28 x 28 area also shows that the caption Point is not painted into
    // it.
    EXPECT_EQ(first, pagesToText(icons::turnLeft1.getBits(), 28, 0, 0, 28, 28));
    resetScreen();
    draw(button);
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 28, 28), first);
}

TEST_F(LabelWidgets, IconSetThroughTheAdapterReplacesTheDrawnCaption)
{
    ButtonAdgC adapter(654, nullptr);
    adapter.setIcon(&icons::turnLeft1); // no widget yet: nothing happens
    ButtonWdgC button(ButtonWdgC::kKind);
    button.setAdapter(&adapter);
    // The adapter passes an icon on through its link to the widget, which is set separately from
    // the widget's link to the adapter.
    adapter.setWidget(static_cast<EventHandlerC*>(&button));
    // The icon given before the binding was dropped, not stored for a later widget, so a caller
    // has to bind first and set the icon afterwards.
    EXPECT_EQ(button.getIcon(), nullptr);
    button.setTextId(kPointText);
    button.setPosition(0, 0);
    draw(button);
    adapter.setIcon(&icons::turnLeft1);
    EXPECT_EQ(button.getIcon(), &icons::turnLeft1);
    // The caption was already painted, and no invalidate() follows here; the icon still appears on
    // the next draw.
    resetScreen();
    draw(button);
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 28, 28),
              pagesToText(icons::turnLeft1.getBits(), 28, 0, 0, 28, 28));
    adapter.setWidget(static_cast<EventHandlerC*>(nullptr));
    button.setAdapter(nullptr);
}

TEST_F(LabelWidgets, NumberedButtonLabels)
{
    struct Case {
        int number;
        bool icon;
        const char* caption;
        bool keypad;
        const char* label;
    };
    // With an icon, the number needs a keypad: 3 alone gives "(3)", with Point it gives "3 Point",
    // and the longer Height loses the space, "3Height". Without an icon the caption is left out
    // and the number shows even without a keypad, padded in front: "  (3)", " (03)", "  (19)". The
    // number 12 is written as 03 in both forms.
    const Case cases[] = {
        {12, true, "", true, "(03)"},       {12, true, "", false, ""},
        {12, true, "Point", true, "03 Point"}, {12, true, "Point", false, "Point"},
        {12, false, "Point", true, " (03)"}, {3, true, "", true, "(3)"},
        {3, true, "", false, ""},           {3, true, "Point", true, "3 Point"},
        {3, true, "Height", true, "3Height"}, {3, true, "Point", false, "Point"},
        {3, false, "", false, "  (3)"},     {19, false, "Point", true, "  (19)"},
    };
    for (const Case& c : cases) {
        services_.numericKeypad = c.keypad;
        AutoNumButtonWdgC button;
        button.setNumber(static_cast<std::int8_t>(c.number));
        if (c.icon) {
            button.setIcon(&icons::turnLeft1);
        }
        // numberLabel() is asked directly, without drawing, so neither a position nor a text id is
        // needed; the caption is passed in as an argument.
        EXPECT_EQ(button.numberLabel(UIStringC(c.caption)), UIStringC(c.label))
            << c.number << (c.icon ? " icon " : " ") << c.caption << (c.keypad ? " keypad" : "");
    }
}

TEST_F(LabelWidgets, NumberedButtonWithIconShowsItsNumberAndCaptionUnderTheIcon)
{
    services_.numericKeypad = true;
    AutoNumButtonWdgC button;
    button.setNumber(12);
    button.setTextId(kPointText);
    button.setIcon(&icons::turnLeft1);
    button.setPosition(40, 0);
    draw(button);
    // The strip of 48 rows takes in the 28 rows of the icon and the text line beneath it.
    expectPicture("numbered_button_icon.txt", rows(0, 48));
}

TEST_F(LabelWidgets, NumberedTextShowsItsNumberAtTheRight)
{
    services_.numericKeypad = true;
    LeafAdgC adapter(AutoNumTextAdgC::kKind, 652, 10);
    AutoNumTextWdgC line;
    line.setAdapter(&adapter);
    line.setTextId(kPointText);
    line.setNumber(5);
    line.setPosition(0, 0);
    draw(line);
    line.setNumber(14);
    line.setPosition(0, 16);
    // The same widget paints all three lines. It is invalidated after each change of number and
    // position, so that the draw-once rule cannot suppress the next line.
    line.invalidate();
    draw(line);
    line.setNumber(19);
    line.setPosition(0, 32);
    line.invalidate();
    draw(line);
    expectPicture("numbered_text.txt", rows(0, 48));
    line.setAdapter(nullptr);
}

TEST_F(LabelWidgets, NumberedTextNeedsAShownLeafAdapterAndAKeypadForItsNumber)
{
    AutoNumTextWdgC alone;
    alone.setTextId(kPointText);
    draw(alone);
    EXPECT_EQ(rows(0, 16), clearRows(16)) << "no adapter: nothing";
    LeafAdgC adapter(AutoNumTextAdgC::kKind, 655, 10);
    adapter.setDisplayState(nullptr, LeafAdgC::kHidden);
    services_.numericKeypad = false;
    AutoNumTextWdgC line;
    line.setAdapter(&adapter);
    line.setTextId(kPointText);
    line.setNumber(5);
    draw(line);
    EXPECT_EQ(rows(0, 16), clearRows(16)) << "hidden: nothing";
    // The line is not invalidated after the hidden draw, yet it must paint now, so a draw while
    // hidden must not count as the one painting.
    adapter.setDisplayState(nullptr, LeafAdgC::kNormal);
    draw(line);
    // Compares the number area, columns 128 to 159, with the same columns from row 80 on, where
    // the line at the top paints nothing and the frame is still clear.
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 128, 0, 32, 16),
              pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 128, 80, 32, 16))
        << "without a numeric keypad the number is not shown";
    // Guards the check above: the label itself has to be there, otherwise a line that painted
    // nothing would pass as well.
    EXPECT_NE(rows(0, 16), clearRows(16));
    line.setAdapter(nullptr);
}

TEST_F(LabelWidgets, NumberedTextPrefersTheMenuLineText)
{
    AutoNumTextAdgC menuLine(653, nullptr);
    AutoNumTextWdgC line;
    line.setAdapter(&menuLine);
    line.setTextId(kPointText);
    // The menu line adapter has no text of its own yet, so the text id decides; once setText() has
    // been called, the adapter's text wins.
    EXPECT_EQ(line.getLabelText(), UIStringC("Point"));
    UIStringC text("Stake out");
    menuLine.setText(&text);
    EXPECT_EQ(line.getLabelText(), UIStringC("Stake out"));
    line.setAdapter(nullptr);
    AutoNumTextWdgC missing;
    missing.setTextId(kMissingText);
    EXPECT_EQ(missing.getLabelText(), UIStringC("TXTID7"));
}

TEST_F(LabelWidgets, LayoutFieldsFollowTheLeafRecord)
{
    // kind, adapter id, x, y; enter and arrow orders, keeps focus, colon
    auto leafRecord = [](int kind) {
        UIoStreamC out;
        for (int word : {kind, 2, 4, 5}) {
            out.writeUInt16(static_cast<std::uint16_t>(word));
        }
        for (int byte : {0, 1, 1, 0}) {
            out.writeByte(static_cast<std::uint8_t>(byte));
        }
        return out.str();
    };
    // Reads a record into the widget, writes it out again and expects identical bytes, so a field
    // that is skipped, reordered or resized fails. The assertion inside leaves only this lambda;
    // the test itself goes on.
    auto roundTrip = [](LeafWdgC& widget, const std::string& bytes) {
        UIiStreamC in(bytes.data(), bytes.size());
        ASSERT_TRUE(widget.readLayout(in));
        UIoStreamC back;
        widget.writeLayout(back);
        EXPECT_EQ(back.str(), bytes);
    };
    StringWdgC text;
    // The explicit length 2 is needed because the first byte is zero and would otherwise end the
    // literal. The high byte comes first, so 00 0c is the width 12.
    roundTrip(text, leafRecord(StringWdgC::kKind) + std::string("\x00\x0c", 2));
    EXPECT_EQ(text.getWidth(), 12);
    TitleWdgC title;
    roundTrip(title, leafRecord(TitleWdgC::kKind) + std::string("\x00\x65", 2));
    EXPECT_EQ(title.getTextId(), 101);
    AutoNumButtonWdgC button;
    // The numbered button adds three bytes to the leaf record: the text id in two, 00 65 for 101,
    // and then the number in a single byte, 0b for 11.
    roundTrip(button, leafRecord(AutoNumButtonWdgC::kKind) + std::string("\x00\x65\x0b", 3));
    EXPECT_EQ(button.getNumber(), 11);
    StringWdgC cut;
    // Kept in a named string because the stream reads from its buffer; the record stops right
    // where the width should follow.
    const std::string noWidth = leafRecord(StringWdgC::kKind);
    UIiStreamC in(noWidth.data(), noWidth.size());
    EXPECT_FALSE(cut.readLayout(in));
}

} // namespace
