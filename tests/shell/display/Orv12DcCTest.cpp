/*
 * Draws into the shared 160 x 96 monochrome context and checks the frame byte by byte, from single
 * bitmaps through lines, circles and text to the transfer to the display driver. Bitmaps and frame
 * are organised in pages: a byte holds eight rows of one column, lowest bit on top. Drawing
 * changes only the frame in memory, and flush converts it and sends it out. Mode, line style, text
 * direction and fonts stay set in the context, so the fixture resets them around each test. The
 * long sweeps compare the drawing code with a slow but simple calculation of the same picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "shell/ShellTestSupport.h"
#include "platform/Devices.h"
#include "shell/display/FontFactoryC.h"
#include "shell/display/LoadableFontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"

using namespace shelltest;

namespace {
class DisplayContext : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // TearDown runs before the fixture's members are destroyed, so the context drops its fonts
    // while the bytes they read still exist.
    void TearDown() override
    {
        reset();
        LanguageResourcesC::getInstance().load(nullptr, 0);
    }
    static void reset()
    {
        Orv12DcC* context = Orv12DcC::getInstance();
        context->releaseFonts();
        context->clear();
        context->setDrawMode(0);
        context->setLineStyle(0);
        context->setTextDirection(0);
    }
    // A font over bytes this fixture keeps alive; the context deletes the font.
    LoadableFontC* font(const Bytes& bytes)
    {
        // Each array has its own heap block, because a growing vector would otherwise move the
        // bytes away from under the fonts already made.
        fontBytes_.push_back(std::make_unique<Bytes>(bytes));
        UIiStreamC stream(fontBytes_.back()->data(), fontBytes_.back()->size());
        return new LoadableFontC(stream);
    }
    static int darkPixels()
    {
        int count = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 160; ++x) {
                count += dc().getPixel(x, y);
            }
        }
        return count;
    }
    static Orv12DcC& dc() { return *Orv12DcC::getInstance(); }

    std::vector<std::unique_ptr<Bytes>> fontBytes_;
};

Bytes allDark(int width, int height)
{
    // Rows are rounded up to whole pages: 9 x 16 takes 9 * 2 = 18 bytes.
    return Bytes(static_cast<std::size_t>(width * ((height + 7) / 8)), 0xFF);
}
} // namespace

TEST_F(DisplayContext, FrameIsPageOrganised)
{
    Bytes dot = {0x01};
    const BitmapC pixel(PointC(1, 1), dot.data());
    dc().drawBitmap(PointC(0, 0), pixel);
    dc().drawBitmap(PointC(0, 8), pixel);
    dc().drawBitmap(PointC(159, 95), pixel);
    const std::uint8_t* frame = dc().getFrame();
    // A pixel is in byte (y / 8) * 160 + x at bit y % 8. Row 8 thus opens the second page at byte
    // 160, and (159, 95) is bit 7 of byte 11 * 160 + 159 = 1919.
    EXPECT_EQ(frame[0], 0x01);
    EXPECT_EQ(frame[160], 0x01);
    EXPECT_EQ(frame[1919], 0x80);
    EXPECT_EQ(darkPixels(), 3);
    EXPECT_EQ(dc().getSize(), PointC(160, 96));
}

TEST_F(DisplayContext, GlyphAtAnOddRowSpansThreePages)
{
    Bytes bits = allDark(9, 16);
    dc().drawBitmap(PointC(3, 5), BitmapC(PointC(9, 16), bits.data()));
    const std::uint8_t* frame = dc().getFrame();
    for (int x = 3; x <= 11; ++x) {
        // Rows 5 to 20 are covered: bits 5 to 7 of the first page, the whole second page, and bits
        // 0 to 4 of the third.
        EXPECT_EQ(frame[x], 0xE0) << x;
        EXPECT_EQ(frame[160 + x], 0xFF) << x;
        EXPECT_EQ(frame[320 + x], 0x1F) << x;
    }
    EXPECT_EQ(frame[2], 0);
    EXPECT_EQ(frame[12], 0);
    EXPECT_EQ(darkPixels(), 9 * 16);
}

TEST_F(DisplayContext, DrawModesCombineSourceAndFrame)
{
    Bytes bits = allDark(8, 8);
    const BitmapC dark(PointC(8, 8), bits.data());
    // Mode 1 lets dark pixels through a checkerboard only, 0x55 in even bitmap columns and 0xAA in
    // odd ones.
    dc().setDrawMode(1);
    dc().drawBitmap(PointC(0, 0), dark);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dc().getFrame()[x], x % 2 == 0 ? 0x55 : 0xAA) << x;
    }
    // The return value is the mode that was set before, which lets a caller restore it.
    EXPECT_EQ(dc().setDrawMode(2), 1);
    Bytes pattern = {0x0F, 0xF0, 0x3C};
    const BitmapC mixed(PointC(3, 8), pattern.data());
    dc().drawBitmap(PointC(1, 0), mixed);
    // Mode 2 is an exclusive or, so drawing the same bitmap again brings the checkerboard back.
    dc().drawBitmap(PointC(1, 0), mixed);
    EXPECT_EQ(dc().getFrame()[1], 0xAA);
    EXPECT_EQ(dc().getFrame()[2], 0x55);

    dc().clear();
    // Mode 4 draws the inverse: 0x0F becomes 0xF0. Mode 3 then adds the source to what is there,
    // 0xF0 | 0x0F = 0xFF.
    dc().setDrawMode(4);
    dc().drawBitmap(PointC(0, 0), mixed);
    EXPECT_EQ(dc().getFrame()[0], 0xF0);
    dc().setDrawMode(3);
    dc().drawBitmap(PointC(0, 0), mixed);
    EXPECT_EQ(dc().getFrame()[0], 0xFF);
    dc().clear();
    // Mode 5 adds the inverse of the source: on the blank frame, column 1 with 0xF0 leaves 0x0F.
    dc().setDrawMode(5);
    dc().drawBitmap(PointC(0, 0), mixed);
    EXPECT_EQ(dc().getFrame()[1], 0x0F);
}

// Every draw mode, against the pixel rule of each mode, for bitmaps whose
// rows start at every offset within a page and whose edges reach past every
// side of the screen; the frame holds a pattern so that kept pixels show.
TEST_F(DisplayContext, BitmapsCombineEveryCoveredPixelByTheDrawMode)
{
    // A fixed seed gives the same bytes in every run, so a reported mismatch can be repeated.
    std::uint32_t seed = 7;
    auto nextByte = [&] {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are taken because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::uint8_t>(seed >> 16);
    };
    const PointC sizes[] = {PointC(1, 1), PointC(5, 3), PointC(9, 16), PointC(13, 21), PointC(160, 96)};
    // Some pairs put a bitmap wholly outside, such as 1 x 1 at -11 or anything at row 155; the
    // frame must then stay as it was.
    const int offsets[] = {-11, -3, 0, 5, 9, 90, 155};
    // Mode 6 has no rule of its own and is expected to copy the source as mode 0 does.
    for (int mode = 0; mode <= 6; ++mode) {
        for (const PointC& size : sizes) {
            for (const int x : offsets) {
                for (const int y : offsets) {
                    Bytes bits(static_cast<std::size_t>(size.x * ((size.y + 7) / 8)));
                    for (auto& byte : bits) {
                        // Random bytes also fill the unused bits under the last row, as in the
                        // third page of a 21-row bitmap, so the drawing code has to mask them.
                        byte = nextByte();
                    }
                    std::uint8_t before[1920];
                    for (auto& byte : before) {
                        byte = nextByte();
                    }
                    // The background is written straight into the frame, since drawing it would
                    // rely on the code under test.
                    std::memcpy(dc().getFrameBitmap().getBits(), before, sizeof before);
                    dc().setDrawMode(mode);
                    dc().drawBitmap(PointC(x, y), BitmapC(size, bits.data()));

                    std::uint8_t expected[1920];
                    std::memcpy(expected, before, sizeof expected);
                    // Starting at -y skips the rows above the screen: with y = -3 bitmap row 3 is
                    // the first to count, on screen row 0.
                    for (int by = std::max(0, -y); by < size.y && y + by < 96; ++by) {
                        for (int bx = std::max(0, -x); bx < size.x && x + bx < 160; ++bx) {
                            const int row = y + by;
                            std::uint8_t& byte = expected[(row / 8) * 160 + x + bx];
                            const std::uint8_t bit = static_cast<std::uint8_t>(1u << (row % 8));
                            const bool old = (byte & bit) != 0;
                            const bool source = (bits[(by / 8) * size.x + bx] >> (by % 8)) & 1;
                            // The checkerboard takes its columns from the bitmap's left edge but
                            // its rows from the screen, so at x = 5 the first column still uses
                            // 0x55.
                            const bool checker = ((bx % 2 == 0 ? 0x55 : 0xAA) & bit) != 0;
                            bool dark = source;
                            switch (mode) {
                            case 1: dark = source && checker; break;
                            case 2: dark = old != source; break;
                            case 3: dark = old || source; break;
                            case 4: dark = !source; break;
                            case 5: dark = old || !source; break;
                            default: break;
                            }
                            // Only the bit of this pixel changes; the other seven rows in the byte
                            // may lie outside the bitmap.
                            byte = dark ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
                        }
                    }
                    const auto mismatch =
                        std::mismatch(expected, expected + sizeof expected, dc().getFrame()).first - expected;
                    // An index of 1920 means that no byte differed.
                    ASSERT_EQ(mismatch, 1920) << "mode " << mode << ", " << size.x << " x " << size.y << " at ("
                                              << x << ", " << y << "): frame byte " << mismatch << " differs";
                }
            }
        }
    }
}

TEST_F(DisplayContext, BitmapsAreClippedAtEveryEdge)
{
    Bytes column = {0x01, 0x02, 0x04, 0x08}; // one pixel per column on rows 0..3
    const BitmapC steps(PointC(4, 8), column.data());
    dc().drawBitmap(PointC(0, -3), steps);
    EXPECT_EQ(dc().getFrame()[3], 0x01); // bitmap row 3 lands on screen row 0
    EXPECT_EQ(darkPixels(), 1);
    dc().clear();
    dc().drawBitmap(PointC(-3, 0), steps);
    EXPECT_EQ(dc().getFrame()[0], 0x08); // first three columns are cut off
    EXPECT_EQ(darkPixels(), 1);
    dc().clear();
    dc().drawBitmap(PointC(158, 92), steps);
    // Columns 158 and 159 are the only ones on screen, and rows 92 to 95 hold their pixels.
    EXPECT_EQ(darkPixels(), 2);
    // The 0xEE filling shows which bits get written: the four rows on screen replace the low half
    // and the high half stays 0xE.
    Bytes copy(4, 0xEE);
    BitmapC back(PointC(4, 8), copy.data());
    dc().copyToBitmap(PointC(158, 92), back);
    EXPECT_EQ(copy[0], 0xE1); // rows below the screen keep what they held
    EXPECT_EQ(copy[1], 0xE2);
}

TEST_F(DisplayContext, FillRectBlanksOnlyWhatIsInside)
{
    // fillRect draws a blank source, so the inverting mode 4 makes it dark and the filled area can
    // be counted.
    dc().setDrawMode(4);
    dc().fillRect(PointC(150, 10), PointC(20, 5));
    EXPECT_EQ(darkPixels(), 10 * 5);
    // Reaching past the right edge is cut, as the 10 columns above show, but reaching past the
    // bottom or asking for more than 160 columns draws nothing.
    dc().fillRect(PointC(150, 90), PointC(20, 10));
    EXPECT_EQ(darkPixels(), 10 * 5);
    dc().fillRect(PointC(0, 0), PointC(161, 1));
    EXPECT_EQ(darkPixels(), 10 * 5);
    dc().setDrawMode(0);
    dc().fillRect(PointC(152, 11), PointC(20, 2));
    // From column 152 eight columns are left on screen, blanked over two rows.
    EXPECT_EQ(darkPixels(), 10 * 5 - 8 * 2);
}

TEST_F(DisplayContext, LinesFollowTheirStyle)
{
    // The line runs right to left and includes both end points, hence 11 pixels.
    dc().drawLine(PointC(10, 10), PointC(0, 10));
    EXPECT_EQ(darkPixels(), 11);
    dc().clear();
    dc().setLineStyle(2);
    dc().drawLine(PointC(0, 0), PointC(10, 0));
    EXPECT_EQ(darkPixels(), 6); // the first point and steps 1, 3, 5, 7, 9
    EXPECT_TRUE(dc().getPixel(1, 0));
    EXPECT_FALSE(dc().getPixel(2, 0));
    dc().clear();
    // Style 1 doubles the line: six rows in columns 0 and 1 make 12 pixels.
    dc().setLineStyle(1);
    dc().drawLine(PointC(0, 0), PointC(0, 5));
    EXPECT_TRUE(dc().getPixel(1, 3));
    EXPECT_EQ(darkPixels(), 12);
    dc().clear();
    dc().setLineStyle(0);
    dc().drawLine(PointC(0, 0), PointC(7, 3));
    EXPECT_TRUE(dc().getPixel(0, 0));
    EXPECT_TRUE(dc().getPixel(7, 3));
    // One pixel is set for each column along the longer axis, 0 to 7.
    EXPECT_EQ(darkPixels(), 8);
    dc().drawLine(PointC(-5, 50), PointC(200, 50));
    // Both ends lie off screen and are cut, which leaves one full row of 160.
    EXPECT_EQ(darkPixels(), 8 + 160);
}

TEST_F(DisplayContext, PolylineDrawsOneLineLessThanItHasPoints)
{
    const PointC points[] = {PointC(0, 0), PointC(4, 0), PointC(4, 4)};
    dc().drawPolyline(1, points);
    EXPECT_EQ(darkPixels(), 0);
    dc().drawPolyline(3, points);
    // Two lines of five pixels share the corner (4, 0), which counts once.
    EXPECT_EQ(darkPixels(), 9);
    dc().clear();
    dc().drawRect(PointC(10, 10), PointC(5, 3));
    // The outline of a 5 x 3 area is 2 * 5 + 2 * 3 - 4 corners counted twice; its last column is
    // 10 + 5 - 1 = 14.
    EXPECT_EQ(darkPixels(), 12);
    EXPECT_TRUE(dc().getPixel(14, 12));
    EXPECT_FALSE(dc().getPixel(15, 12));
}

TEST_F(DisplayContext, CircleIsSymmetric)
{
    dc().drawCircle(PointC(50, 50), 10);
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const bool set = dc().getPixel(50 + dx, 50 + dy);
            // Mirroring left to right and swapping the axes together imply the full eightfold
            // symmetry.
            EXPECT_EQ(set, dc().getPixel(50 - dx, 50 + dy));
            EXPECT_EQ(set, dc().getPixel(50 + dy, 50 + dx));
            if (set) {
                // No pixel may stray more than 0.8 from the ideal radius.
                EXPECT_NEAR(std::hypot(dx, dy), 10.0, 0.8);
            }
        }
    }
    EXPECT_TRUE(dc().getPixel(60, 50));
    EXPECT_TRUE(dc().getPixel(50, 40));
}

TEST_F(DisplayContext, ArcRunsCounterclockwiseFromStartToEnd)
{
    const double pi = 3.14159265358979;
    dc().drawArc(50, 50, 0.0, pi / 2, 10);
    EXPECT_TRUE(dc().getPixel(60, 50));
    // Rows grow downward, so the arc's end at a quarter turn is above the centre, at row 40.
    EXPECT_TRUE(dc().getPixel(50, 40));
    int count = 0;
    for (int y = 30; y <= 70; ++y) {
        for (int x = 30; x <= 70; ++x) {
            if (dc().getPixel(x, y)) {
                ++count;
                // A quarter turn must not leave the upper right quadrant.
                EXPECT_GE(x, 50);
                EXPECT_LE(y, 50);
            }
        }
    }
    EXPECT_GT(count, 10);
    dc().clear();
    // End before start in the same quadrant: once around.
    dc().drawArc(50, 50, pi / 4, pi / 8, 10);
    EXPECT_TRUE(dc().getPixel(40, 50));
    EXPECT_TRUE(dc().getPixel(50, 60));
    // The point is 8 across and 5 up, about 32 degrees, between the end at 22.5 and the start at
    // 45; that gap is what the long way round omits.
    EXPECT_FALSE(dc().getPixel(58, 45)); // about 30 degrees: not walked
}

TEST_F(DisplayContext, FontTableHoldsSevenFonts)
{
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dc().addFont(font(makeFont(static_cast<std::uint16_t>(i + 1), 6, 8, {{0x41, {}}}))), 1);
    }
    LoadableFontC* extra = font(makeFont(9, 6, 8, {{0x41, {}}}));
    EXPECT_EQ(dc().addFont(extra), 0);
    EXPECT_EQ(dc().getFontCount(), 7);
    // A refused font remains the caller's, so it is deleted here, while the seven accepted ones
    // belong to the context.
    delete extra;
}

TEST_F(DisplayContext, LanguageWithoutFontsGivesTheBuiltInFont)
{
    Bytes file = makeLanguageFile({.withFonts = false});
    loadLanguageResources(file.data(), static_cast<unsigned long>(file.size()));
    ASSERT_EQ(dc().getFontCount(), 1);
    EXPECT_EQ(dc().getFontTable()[0]->getKey(), 10000);
    EXPECT_EQ(dc().getDefaultFont()->getKey(), 10000);
    EXPECT_TRUE(dc().isRedrawAll());
    // The fixture's reset leaves this flag alone, so the test lowers what the language change
    // raised.
    dc().clearRedrawAll();
}

TEST_F(DisplayContext, LanguageChangeReplacesItsFontsButKeepsTheBuiltInOne)
{
    FontC* builtIn = FontFactoryC::getInstance().getBuiltInFont(10000);
    Bytes file = makeLanguageFile({.fonts = {{1, makeFont(1, 6, 8, {{'A', {}}})}, {2, makeFont(2, 9, 16, {{'A', {}}})}}});
    loadLanguageResources(file.data(), static_cast<unsigned long>(file.size()));
    EXPECT_EQ(dc().getFontCount(), 2);
    // With no language loaded the two fonts give way to the built-in one, which is the factory's
    // object itself and not a copy.
    loadLanguageResources(nullptr, 0);
    ASSERT_EQ(dc().getFontCount(), 1);
    EXPECT_EQ(dc().getFontTable()[0], builtIn);
    dc().releaseFonts();
    // Releasing the table must not delete the built-in font; otherwise this access would reach
    // freed memory.
    EXPECT_EQ(FontFactoryC::getInstance().getBuiltInFont(10000)->getKey(), 10000);
}

TEST_F(DisplayContext, DefaultFontIsTheTallestNeededForTheReferenceText)
{
    std::vector<Glyph> most;
    for (char16_t c : std::u16string(u" ABCabc1234567890gmilft\"\u00B7:")) {
        most.push_back({c, {}});
    }
    // Glyphs are looked up by a search over ascending codes, so the letters of the text are sorted
    // before the font is made.
    std::sort(most.begin(), most.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    std::vector<Glyph> withQuestionMark = {{'?', {}}};
    dc().addFont(font(makeFont(1, 6, 8, most)));
    dc().addFont(font(makeFont(2, 9, 16, withQuestionMark)));
    // The small font lacks the question mark, so the tall one becomes the default although it
    // holds nothing else.
    EXPECT_EQ(dc().getDefaultFont()->getKey(), 2);
    PointC size;
    dc().getMinCellSize(size, u"A?");
    // A alone would fit in 6 x 8, but the question mark exists only in the 9 x 16 font, and the
    // size has to serve both.
    EXPECT_EQ(size, PointC(9, 16));
    dc().getMaxCellSize(size, u"A");
    EXPECT_EQ(size, PointC(6, 8));
    dc().getMinCellSize(size, u"\u4E00");
    // A character found in no font yields a zero size, which callers have to expect.
    EXPECT_EQ(size, PointC(0, 0));
}

TEST_F(DisplayContext, TextAdvancesByGlyphAndMarksMissingCharacters)
{
    Bytes bar = {0xFF, 0, 0, 0, 0, 0};
    dc().addFont(font(makeFont(1, 6, 8, {{'I', bar}})));
    dc().drawText(PointC(0, 0), u"IxI", PointC(6, 8));
    EXPECT_TRUE(dc().getPixel(0, 7));
    // The missing x draws the 6 x 8 box at column 6; the next I follows at 12.
    EXPECT_EQ(dc().getFrame()[6], 0xFF);
    // 0x81 is the top and bottom row of the box, seen in a column between its sides.
    EXPECT_EQ(dc().getFrame()[7], 0x81);
    EXPECT_EQ(dc().getFrame()[12], 0xFF);
    EXPECT_EQ(dc().getFrame()[13], 0x00);
    dc().clear();
    dc().setTextDirection(1);
    dc().drawText(PointC(0, 0), u"II", PointC(6, 8));
    EXPECT_EQ(dc().getFrame()[0], 0xFF);
    EXPECT_EQ(dc().getFrame()[160], 0xFF);
}

// A text is the glyphs of its characters one after the other, each drawn in
// the draw mode where the one before ended: two fonts of one height but of
// different widths, a missing character, every mode, rows at every offset in a
// page, both screen edges and a text longer than the screen.
TEST_F(DisplayContext, TextIsItsGlyphsDrawnOneAfterTheOther)
{
    std::uint32_t seed = 11;
    auto nextByte = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    auto randomBytes = [&](std::size_t count) {
        Bytes bytes(count);
        for (auto& byte : bytes) {
            byte = nextByte();
        }
        return bytes;
    };
    std::vector<Glyph> narrow;
    for (std::uint16_t code = 'A'; code <= 'Z'; ++code) {
        narrow.push_back({code, randomBytes(2 * 7)});
    }
    const std::vector<Glyph> wide = {{'a', randomBytes(2 * 11)}, {'b', randomBytes(2 * 11)}};
    // Wider than 16 columns, and a character beyond the first 256.
    const std::vector<Glyph> wider = {{'c', randomBytes(2 * 21)}, {u'\u0416', randomBytes(2 * 21)}};
    dc().addFont(font(makeFont(1, 7, 16, narrow)));
    dc().addFont(font(makeFont(2, 11, 16, wide)));
    dc().addFont(font(makeFont(3, 21, 16, wider)));
    const std::u16string texts[] = {u"ABaZ", u"aAbbQ?K", u"ABCDEFGHIJKLMNOPQRSTUVWXYZabababABCDEFGHIJ",
                                    u"AcB\u0416\u0416acZ", u"\u0416"};
    // From -200 only the long text reaches the screen: 26 * 7 + 6 * 11 + 10 * 7 = 318 columns.
    // Starting at 0 the same text runs off the right side.
    const PointC positions[] = {PointC(0, 0), PointC(3, 5), PointC(-9, 13), PointC(140, 83), PointC(-200, 30)};
    // The cell is as high as the three fonts but as wide as none of them, so an advance taken from
    // the cell instead of the glyph would show.
    const PointC cell(9, 16);
    for (int mode = 0; mode <= 5; ++mode) {
        for (const std::u16string& text : texts) {
            for (const PointC& at : positions) {
                const Bytes before = randomBytes(1920);
                std::memcpy(dc().getFrameBitmap().getBits(), before.data(), before.size());
                dc().setDrawMode(mode);
                dc().drawText(at, text.c_str(), cell);
                // The result is copied out because the reference picture is drawn into the same
                // frame next.
                Bytes drawn(dc().getFrame(), dc().getFrame() + 1920);

                // Both drawings need the same background, since several modes keep or combine the
                // old pixels.
                std::memcpy(dc().getFrameBitmap().getBits(), before.data(), before.size());
                PointC pen = at;
                int step = cell.x;
                for (const char16_t character : text) {
                    if (BitmapC* glyph = dc().getGlyph(character, cell)) {
                        dc().drawBitmap(pen, *glyph);
                        step = glyph->getSize().x;
                    } else {
                        // The box leaves step as it was, so a missing character advances by the
                        // last glyph's width: after the Q in aAbbQ?K the pen moves 7 columns, not
                        // the cell's 9. The cell width counts only until a first glyph is found.
                        dc().drawPlaceholder(pen, cell);
                    }
                    pen.x += step;
                }
                const auto mismatch =
                    std::mismatch(drawn.begin(), drawn.end(), dc().getFrame()).first - drawn.begin();
                ASSERT_EQ(mismatch, 1920) << "mode " << mode << " at (" << at.x << ", " << at.y
                                          << "): frame byte " << mismatch << " differs";
            }
        }
    }
}

// Texts drawn before keep no glyph of a font the table no longer holds.
TEST_F(DisplayContext, TextFollowsEveryChangeOfTheFontTable)
{
    dc().addFont(font(makeFont(1, 6, 8, {{'I', {0xFF, 0, 0, 0, 0, 0}}})));
    dc().drawText(PointC(0, 0), u"I", PointC(6, 8));
    EXPECT_EQ(dc().getFrame()[0], 0xFF);
    dc().releaseFonts();
    dc().clear();
    dc().addFont(font(makeFont(2, 6, 8, {{'I', {0, 0x0F, 0, 0, 0, 0}}})));
    dc().drawText(PointC(0, 0), u"I", PointC(6, 8));
    EXPECT_EQ(dc().getFrame()[0], 0x00);
    EXPECT_EQ(dc().getFrame()[1], 0x0F);
    // A font added ahead of the search for a character that was missing.
    dc().clear();
    dc().drawText(PointC(0, 0), u"J", PointC(6, 8));
    EXPECT_EQ(dc().getFrame()[1], 0x81); // the box of a missing character
    // The miss must not be remembered either: once a font with J is added, its bitmap has to
    // replace the box.
    dc().addFont(font(makeFont(3, 6, 8, {{'J', {0, 0, 0x3C, 0, 0, 0}}})));
    dc().clear();
    dc().drawText(PointC(0, 0), u"J", PointC(6, 8));
    EXPECT_EQ(dc().getFrame()[2], 0x3C);
}

TEST_F(DisplayContext, FlushHandsTheFrameToTheDisplayDriver)
{
    std::vector<std::uint8_t> received;
    int frames = 0;
    auto display = std::make_shared<platform::RecordingDevice>(
        [&](std::uint32_t code, const std::uint8_t* in, std::size_t inLength, std::uint8_t*, std::size_t,
            std::size_t*) {
            // The request carries a pointer to the frame, not the pixels, so the pointer is copied
            // out of the input bytes first.
            const std::uint8_t* frame = nullptr;
            if (code == 0x1C2004 && inLength >= sizeof frame) {
                std::memcpy(&frame, in, sizeof frame);
                // The 1920 bytes are copied during the call, so the checks do not depend on the
                // sender's buffer afterwards.
                received.assign(frame, frame + 1920);
                ++frames;
            }
            return true;
        });
    // The device has to be installed before the flush that is meant to reach it.
    platform::Devices::install(L"DISPLAY", display);
    Bytes dot = {0x01};
    dc().drawBitmap(PointC(0, 0), BitmapC(PointC(1, 1), dot.data()));
    dc().drawBitmap(PointC(159, 95), BitmapC(PointC(1, 1), dot.data()));
    dc().drawBitmap(PointC(9, 1), BitmapC(PointC(1, 1), dot.data()));
    EXPECT_EQ(dc().flush(), 0);
    ASSERT_EQ(received.size(), 1920u);
    // The driver gets rows rather than pages: 160 / 8 = 20 bytes per row with the leftmost pixel
    // in the highest bit. Pixel (9, 1) is byte 20 + 1 with 0x80 >> 1 = 0x40, and (159, 95) is the
    // lowest bit of byte 95 * 20 + 19 = 1919.
    EXPECT_EQ(received[0], 0x80);
    EXPECT_EQ(received[20 + 1], 0x40);
    EXPECT_EQ(received[1919], 0x01);

    // The screen already shows this frame: flushing it again sends nothing.
    EXPECT_EQ(dc().flush(), 0);
    // The skipped flush returned 0 as well, so its result does not tell whether a frame was sent.
    EXPECT_EQ(frames, 1);
    dc().drawBitmap(PointC(9, 2), BitmapC(PointC(1, 1), dot.data()));
    EXPECT_EQ(dc().flush(), 0);
    // The device's callback refers to received and frames, so it is removed before these locals
    // go.
    platform::Devices::remove(L"DISPLAY");
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(received[2 * 20 + 1], 0x40);
}
