/*
 * Draws text, lines, arcs and bitmaps into a one-bit frame in memory, which flush sends to the
 * display when it differs from the last frame written. A frame byte holds eight rows of one
 * column, the top row in bit 0. Bitmaps and glyphs go through blitInMode, which clips them and
 * picks the rule of the current draw mode; lines, circles and arcs set single pixels through plot.
 * Text takes its glyphs from the fonts that loadFonts installs, by way of small caches. Adding or
 * releasing fonts advances fontGeneration_, so those caches stop matching.
 */
#include "shell/display/Orv12DcC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Angles.h"
#include "services/CTeskInterface.h"
#include "shell/display/FontC.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/LanguageResourcesC.h"

namespace {
Orv12DcC theDisplayContext;

// The box drawn for a character without glyph in a 6 x 8 cell.
std::uint8_t placeholder6x8[6] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};
// The square outline for a 16 x 16 cell: upper page, then lower page.
std::uint8_t placeholder16x16[32] = {
    0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF,
    0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF,
};
// The all-blank source of fillRect.
std::uint8_t blankBits[Orv12DcC::kFrameBytes] = {};

// The characters whose fonts decide the default font.
const char16_t kReferenceText[] = u" ABCabc1234567890gmilft?\"\u00B7:";

// A full turn is 2^24 units, so a half turn is 8388608. The arc code compares angles as these
// whole numbers and wraps them by modulo.
constexpr long kTurnUnits = 1L << 24;
// Bounds the octant array in drawArc: 2800 / sqrt(2) is about 1980 points, which fits its 2048
// entries.
constexpr int kMaxArcRadius = 2800;
} // namespace

Orv12DcC* Orv12DcC::getInstance()
{
    return &theDisplayContext;
}

Orv12DcC::Orv12DcC() : frameBitmap_(PointC(kWidth, kHeight), frame_, 0) {}

Orv12DcC::~Orv12DcC()
{
    releaseFonts();
}

// Deletes the fonts marked as owned and just forgets the others. The default font and the measured
// cells came from these fonts, so they are dropped too, and the new generation retires cached
// glyphs whose bits may point into a deleted font.
void Orv12DcC::releaseFonts()
{
    for (int i = 0; i < kMaxFonts; ++i) {
        if (fontOwned_[i]) {
            delete fonts_[i];
        }
        fonts_[i] = nullptr;
        fontOwned_[i] = false;
    }
    defaultFont_ = nullptr;
    smallestCellsKnown_ = false;
    ++fontGeneration_;
}

// The caches are dropped before the base class takes the font, and also when it refuses it. A zero
// result means the font was not added, and loadFonts then still has to dispose of it.
int Orv12DcC::addFont(FontC* font)
{
    smallestCellsKnown_ = false;
    ++fontGeneration_;
    return DisplayContextC::addFont(font);
}

// Replaces all fonts by those the language resources list and returns how many were added.
int Orv12DcC::loadFonts()
{
    clearRedrawAll();
    releaseFonts();
    const LanguageResourcesC& resources = LanguageResourcesC::getInstance();
    FontFactoryC& factory = FontFactoryC::getInstance();
    int added = 0;
    const int count = resources.getFontCount();
    for (int i = 0; i < count; ++i) {
        const int key = resources.getFontKey(i);
        FontC* font = nullptr;
        // A key of -1 marks an entry without a font. A font that cannot be obtained is skipped,
        // and the loop goes on with the next key.
        if (key != -1 && factory.getFont(static_cast<unsigned short>(key), font) && font != nullptr) {
            if (addFont(font)) {
                // A refused font has no other holder here, so it is deleted, unless it is built in
                // and belongs to the factory.
                ++added;
            } else if (!factory.isBuiltInFont(font)) {
                delete font;
            }
        }
    }
    // With nothing loaded, the built-in font keeps text drawable, and the result is then 1.
    if (added == 0 && addFont(factory.getBuiltInFont(FontFactoryC::kBuiltInKey))) {
        added = 1;
    }
    return added;
}

// Blanks the frame in memory; the display keeps its picture until the next flush.
void Orv12DcC::clear()
{
    std::memset(frame_, 0, kFrameBytes);
}

// Returns 0 when the frame was written or did not need writing, otherwise the result of
// WriteDisplay.
short Orv12DcC::flush()
{
    // The busy indicator's thread draws and flushes too: what is compared is what is written.
    std::lock_guard<std::mutex> guard(flushLock_);
    std::uint8_t frame[kFrameBytes];
    std::memcpy(frame, frame_, kFrameBytes);
    // flushed_ means nothing until a write has succeeded, so the flag is tested before the
    // comparison.
    if (flushedOnce_ && std::memcmp(frame, flushed_, kFrameBytes) == 0) {
        return 0;
    }
    const short result = CTeskInterface::GetInstance()->WriteDisplay(reinterpret_cast<const char*>(frame));
    // The copy is remembered after a successful write alone. After a failure the same frame still
    // counts as different, and the next flush tries again.
    if (result == 0) {
        std::memcpy(flushed_, frame, kFrameBytes);
        flushedOnce_ = true;
    }
    return result;
}

// Makes the next flush write the frame even if it has not changed, for when the display may no
// longer show what was last written.
void Orv12DcC::forgetFlushed()
{
    std::lock_guard<std::mutex> guard(flushLock_);
    flushedOnce_ = false;
}

bool Orv12DcC::getPixel(int x, int y) const
{
    return frameBitmap_.getPixel(x, y);
}

namespace {

// The draw modes' rules for frame bytes, one byte or eight at once: the covered
// bits (mask) take the rule's result, the others keep the frame's. Every rule
// works on each bit alone, so eight columns go through one 64-bit word. The
// checkerboard serves the dimmed copy.
struct CopyRule {
    template <typename T> static T apply(T frame, T source, T mask, T)
    {
        // With frame 0xF0, source 0x3C and mask 0x0F the result is 0xFC: the upper four bits stay
        // and the lower four come from the source. The cast is needed because operands of one byte
        // are widened to int.
        return static_cast<T>((frame & ~mask) | (source & mask));
    }
};
// Covered pixels that the checkerboard leaves out are cleared, not kept from the frame.
struct DimmedRule {
    template <typename T> static T apply(T frame, T source, T mask, T checker)
    {
        return static_cast<T>((frame & ~mask) | (source & checker & mask));
    }
};
struct XorRule {
    template <typename T> static T apply(T frame, T source, T mask, T)
    {
        // Source bits outside the mask become 0 and so leave the frame alone. Drawing the same
        // bitmap twice at one place restores the frame.
        return static_cast<T>(frame ^ (source & mask));
    }
};
struct OrRule {
    template <typename T> static T apply(T frame, T source, T mask, T)
    {
        return static_cast<T>(frame | (source & mask));
    }
};
struct InvertedRule {
    template <typename T> static T apply(T frame, T source, T mask, T)
    {
        // Inverting a widened byte also sets bits above it; the mask removes them along with the
        // uncovered rows.
        return static_cast<T>((frame & ~mask) | (~source & mask));
    }
};
struct OrInvertedRule {
    template <typename T> static T apply(T frame, T source, T mask, T)
    {
        return static_cast<T>(frame | (~source & mask));
    }
};

// A page-organised bitmap whose page rows lie pitch bytes apart.
struct BlitSource {
    // The pixel at column c and row r is bit r % 8 of bits[(r / 8) * pitch + c]. The pitch may
    // exceed the width, as it does for the strip of drawText.
    const std::uint8_t* bits;
    int pitch;
    int width;
    int height;
};

// The part of a bitmap that lands on the screen: bitmap columns and rows, the
// first ones included, the last ones not.
struct BlitArea {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

// Copies the bytes because a column can start at an address that is not a multiple of eight. Byte
// order does not matter: each byte is treated as a lane of its own and storeWord puts it back
// where it came from.
std::uint64_t loadWord(const std::uint8_t* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void storeWord(std::uint8_t* bytes, std::uint64_t word)
{
    std::memcpy(bytes, &word, sizeof word);
}

// The dimmed copy's checkerboard alternates with the bitmap's columns, from 0x55 on an even column.
const std::uint8_t kChecker[9] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// One band of a page: the bitmap bytes of the columns, taken from the page or two
// that cover the band (either may be missing at the bitmap's edges), land under
// the mask, eight columns to a word and the rest byte by byte. A source byte is
// the low page's bits shifted down and the high page's shifted up; in a word,
// the bits that a shift moves into the neighbouring column's byte are masked off.
template <typename Rule>
void blitBand(std::uint8_t* target, const std::uint8_t* low, const std::uint8_t* high, int shift, std::uint8_t mask,
              int firstColumn, int lastColumn)
{
    // Multiplying by this constant repeats a byte in all eight lanes: 0x1F becomes
    // 0x1F1F1F1F1F1F1F1F.
    constexpr std::uint64_t kLanes = 0x0101010101010101u;
    // With a shift of 3, the low page supplies bits 0 to 4 (0x1F) and the high page bits 5 to 7
    // (0xE0). With a shift of 0, the low page supplies the whole byte and highKeep is 0.
    const unsigned lowKeep = 0xFFu >> shift;
    const unsigned highKeep = (0xFFu << (8 - shift)) & 0xFFu;
    const std::uint64_t lowKeepWord = kLanes * lowKeep;
    const std::uint64_t highKeepWord = kLanes * highKeep;
    const std::uint64_t maskWord = kLanes * mask;
    int column = firstColumn;
    // Takes a word only while eight whole columns remain, so no access passes lastColumn. For
    // columns 0 to 20 that is two words, then five single bytes.
    for (; column + 8 <= lastColumn; column += 8) {
        std::uint64_t source = 0;
        // A missing page leaves zeros in the source. The rows concerned lie outside the bitmap and
        // therefore outside the mask, so these zeros do not reach the frame in any mode.
        if (low != nullptr) {
            source = (loadWord(low + column) >> shift) & lowKeepWord;
        }
        if (high != nullptr) {
            source |= (loadWord(high + column) << (8 - shift)) & highKeepWord;
        }
        // An odd starting column reads the checkerboard from its second byte, which is why the
        // table has nine entries and not eight.
        storeWord(target + column,
                  Rule::apply(loadWord(target + column), source, maskWord, loadWord(kChecker + (column & 1))));
    }
    for (; column < lastColumn; ++column) {
        unsigned source = 0;
        if (low != nullptr) {
            source = (static_cast<unsigned>(low[column]) >> shift) & lowKeep;
        }
        if (high != nullptr) {
            source |= (static_cast<unsigned>(high[column]) << (8 - shift)) & highKeep;
        }
        target[column] = Rule::apply(target[column], static_cast<std::uint8_t>(source), mask, kChecker[column & 1]);
    }
}

// Draws a bitmap one band of frame bytes (eight rows of its columns) at a time:
// for each screen page the bitmap's bytes are shifted into place from the one
// or two bitmap pages that cover it.
template <typename Rule>
void blit(std::uint8_t* frame, const BlitSource& source, const PointC& position, const BlitArea& area)
{
    const int bitmapPages = (source.height + 7) / 8;
    // blitInMode has clipped the area, so top is not negative and dividing by 8 gives the right
    // page.
    const int top = position.y + area.firstRow;
    const int bottom = position.y + area.lastRow;
    for (int page = top / 8; page * 8 < bottom; ++page) {
        const int pageTop = page * 8;
        const int coveredFrom = std::max(top, pageTop) - pageTop;
        const int coveredTo = std::min(bottom, pageTop + 8) - pageTop;
        // One bit for each screen row of this page that the bitmap covers. Screen rows 3 to 10
        // give 0xF8 on page 0 and 0x07 on page 1.
        const auto mask = static_cast<std::uint8_t>((0xFFu << coveredFrom) & (0xFFu >> (8 - coveredTo)));
        // The bitmap row that lands on the page's first row; negative above the bitmap.
        const int firstSourceRow = pageTop - position.y;
        // For a bitmap at y = 3, page 0 starts at bitmap row -3: there is no low page, and bitmap
        // page 0 moves up by 3 bits (shift 5). Page 1 starts at row 5: bitmap page 0 moves down by
        // 5 and page 1 up by 3. The first row is never below -7, so the shift stays within 0 to 7.
        const int lowPage = firstSourceRow >= 0 ? firstSourceRow / 8 : -1;
        const int shift = firstSourceRow >= 0 ? firstSourceRow % 8 : firstSourceRow + 8;
        const std::uint8_t* low = lowPage >= 0 && lowPage < bitmapPages ? source.bits + lowPage * source.pitch : nullptr;
        const std::uint8_t* high =
            lowPage + 1 < bitmapPages && shift != 0 ? source.bits + (lowPage + 1) * source.pitch : nullptr;
        // The target is offset by position.x because blitBand counts in bitmap columns: at x = -5
        // the first column drawn is 5, and it lands on screen column 0.
        blitBand<Rule>(frame + page * Orv12DcC::kWidth + position.x, low, high, shift, mask, area.firstColumn,
                       area.lastColumn);
    }
}

// Glyphs that follow each other on a line are copied side by side into one
// bitmap of this size, so that they are drawn at once. A kept glyph's padded
// copy may reach past the run's last column into the spill.
constexpr int kRunColumns = 192;
// Allows glyphs of up to 32 rows in a run; drawText draws taller ones by themselves.
constexpr int kRunPages = 4;
constexpr int kRunSpill = 16;
// A 6-column glyph may start at column 186 of the strip. Its padded copy then writes up to 16
// columns, to column 201, still inside the 208 of the row.
constexpr int kRunPitch = kRunColumns + kRunSpill;

} // namespace

// All bitmap drawing ends here. The mode is looked up once per bitmap and selects a version of
// blit with the rule compiled in, so the inner loops make no mode decision. Modes without a case
// of their own copy.
void Orv12DcC::blitInMode(const PointC& position, const std::uint8_t* bits, int pitch, const PointC& size)
{
    const int width = size.x;
    const int height = size.y;
    if (bits == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // Clips in bitmap coordinates: a bitmap 20 columns wide at x = -5 keeps columns 5 to 19. blit
    // and blitBand rely on this and check no screen limits.
    const BlitArea area{std::max(0, -position.x), std::min(width, kWidth - position.x), std::max(0, -position.y),
                        std::min(height, kHeight - position.y)};
    if (area.firstColumn >= area.lastColumn || area.firstRow >= area.lastRow) {
        return;
    }
    const BlitSource source{bits, pitch, width, height};
    switch (drawMode_) {
    case kModeDimmed: blit<DimmedRule>(frame_, source, position, area); break;
    case kModeXor: blit<XorRule>(frame_, source, position, area); break;
    case kModeOr: blit<OrRule>(frame_, source, position, area); break;
    case kModeInverted: blit<InvertedRule>(frame_, source, position, area); break;
    case kModeOrInverted: blit<OrInvertedRule>(frame_, source, position, area); break;
    default: blit<CopyRule>(frame_, source, position, area); break;
    }
}

void Orv12DcC::drawBitmap(const PointC& position, const BitmapC& bitmap)
{
    blitInMode(position, bitmap.getBits(), bitmap.getSize().x, bitmap.getSize());
}

// Reads the frame back into a bitmap, whatever the draw mode. Bitmap pixels that would lie off the
// screen keep their old value.
void Orv12DcC::copyToBitmap(const PointC& position, BitmapC& bitmap)
{
    std::uint8_t* bits = bitmap.getBits();
    const int width = bitmap.getSize().x;
    const int height = bitmap.getSize().y;
    if (bits == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const int firstColumn = std::max(0, -position.x);
    const int lastColumn = std::min(width, kWidth - position.x);
    const int firstRow = std::max(0, -position.y);
    const int lastRow = std::min(height, kHeight - position.y);
    for (int column = firstColumn; column < lastColumn; ++column) {
        for (int row = firstRow; row < lastRow; ++row) {
            std::uint8_t& byte = bits[(row / 8) * width + column];
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << (row % 8));
            // Both outcomes are written, since the bitmap may hold an earlier picture.
            if (getPixel(position.x + column, position.y + row)) {
                byte |= bit;
            } else {
                byte &= static_cast<std::uint8_t>(~bit);
            }
        }
    }
}

// Draws blank bits in the current mode, so the effect depends on it: copying clears the rectangle,
// Xor and Or leave the frame as it is, and the inverted modes set it.
void Orv12DcC::fillRect(const PointC& position, const PointC& size)
{
    // No size beyond the screen is accepted, because blankBits holds just one frame of zeros.
    if (size.x <= 0 || size.y <= 0 || size.x > kWidth || size.y > kHeight) {
        return;
    }
    if (position.x + size.x > kWidth && position.y + size.y > kHeight) {
        return;
    }
    drawBitmap(position, BitmapC(size, blankBits));
}

// Pixels off the screen are ignored, so the line, circle and arc code needs no clipping. A pixel
// counts as a set source bit: Xor flips it, Inverted clears it, Dimmed draws nothing and the other
// modes set it.
void Orv12DcC::plot(int x, int y)
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
        return;
    }
    // Row 10 is bit 2 of page 1.
    std::uint8_t& byte = frame_[(y / 8) * kWidth + x];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (y % 8));
    switch (drawMode_) {
    case kModeDimmed: break;
    case kModeXor: byte ^= bit; break;
    case kModeInverted: byte &= static_cast<std::uint8_t>(~bit); break;
    default: byte |= bit; break;
    }
}

// Applies the line style to one step of a line. A dotted line shows steps 0, 1, 3, 5 and so on. A
// wide line gets a second pixel, below in a flat line and to the right in any other, so that it
// thickens across its direction.
void Orv12DcC::plotStep(int x, int y, int step, bool flat)
{
    if (lineStyle_ == kLineDotted && step != 0 && step % 2 == 0) {
        return;
    }
    plot(x, y);
    if (lineStyle_ == kLineWide) {
        if (flat) {
            plot(x, y + 1);
        } else {
            plot(x + 1, y);
        }
    }
}

// Draws both end points; equal points give one pixel. The ends are swapped to run from left to
// right, so a dotted pattern starts at the left end whichever way the caller gave them.
void Orv12DcC::drawLine(const PointC& from, const PointC& to)
{
    PointC p = from;
    PointC q = to;
    if (p.x > q.x) {
        std::swap(p, q);
    }
    const long dx = long(q.x) - p.x;
    const long dy = std::labs(long(q.y) - p.y);
    const int stepY = q.y >= p.y ? 1 : -1;
    const bool flat = dy < dx;
    // Walks the longer axis one pixel at a time and moves the other when the accumulated error
    // turns positive. From (0,0) to (4,2) the decision starts at 0 and the rows are 0, 0, 1, 1, 2.
    // An exact diagonal is walked here too, though it does not count as flat.
    if (dy <= dx) {
        long decision = 2 * dy - dx;
        int y = p.y;
        for (long step = 0; step <= dx; ++step) {
            plotStep(static_cast<int>(p.x + step), y, static_cast<int>(step), flat);
            if (decision > 0) {
                y += stepY;
                decision -= 2 * dx;
            }
            decision += 2 * dy;
        }
    } else {
        // The same walk with the axes exchanged: every step is a row, and x moves on when the
        // error asks for it.
        long decision = 2 * dx - dy;
        int x = p.x;
        for (long step = 0; step <= dy; ++step) {
            plotStep(x, static_cast<int>(p.y + step * stepY), static_cast<int>(step), flat);
            if (decision > 0) {
                ++x;
                decision -= 2 * dy;
            }
            decision += 2 * dx;
        }
    }
}

// Each segment is a line of its own, so the dotted pattern starts again at each one. Fewer than
// two points draw nothing.
void Orv12DcC::drawPolyline(int count, const PointC* points)
{
    if (count < 2 || points == nullptr) {
        return;
    }
    for (int i = 0; i + 1 < count; ++i) {
        drawLine(points[i], points[i + 1]);
    }
}

void Orv12DcC::drawRect(const PointC& position, const PointC& size)
{
    // The size counts pixels, so the far corner is one less: position (2,3) with size (6,8) ends
    // at (7,10). The first corner is repeated to close the outline.
    const PointC corners[5] = {
        position,
        PointC(position.x + size.x - 1, position.y),
        PointC(position.x + size.x - 1, position.y + size.y - 1),
        PointC(position.x, position.y + size.y - 1),
        position,
    };
    drawPolyline(5, corners);
}

// Walks one octant from (0, r) to the diagonal by the midpoint rule and mirrors each point into
// the other seven. The four points on the axes are drawn beforehand. Radius 3 visits (1,3) and
// (2,2). A wide line style has no effect here.
void Orv12DcC::drawCircle(const PointC& centre, int radius)
{
    const int cx = centre.x;
    const int cy = centre.y;
    int x = 0;
    int y = radius;
    plot(cx, cy + radius);
    plot(cx, cy - radius);
    plot(cx + radius, cy);
    plot(cx - radius, cy);
    double decision = 1.25 - radius;
    for (int step = 1; x < y; ++step) {
        if (decision < 0) {
            decision += 2.0 * x + 3;
        } else {
            decision += 2.0 * (x - y) + 5;
            --y;
        }
        ++x;
        if (lineStyle_ == kLineDotted && step % 2 == 0) {
            continue;
        }
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
        plot(cx + y, cy + x);
        plot(cx - y, cy + x);
        plot(cx + y, cy - x);
        plot(cx - y, cy - x);
    }
}

namespace {
// Converts radians to units from 0 up to, but not including, kTurnUnits. The remainder keeps the
// sign of the angle, so negative results get one turn added: minus a quarter turn is -4194304 and
// becomes 12582912.
long toTurnUnits(double angle)
{
    long units = std::lround(angle * 128.0 / angles::kTruncatedPi * 65536.0) % kTurnUnits;
    return units < 0 ? units + kTurnUnits : units;
}

long unitsOf(int x, int y)
{
    // Mathematical orientation: y up, counterclockwise from the right.
    return toTurnUnits(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
} // namespace

// Draws counterclockwise from the start angle to the end angle, both in radians, with y pointing
// up. It builds the whole ring of pixels in angular order and draws those within the span. Equal
// angles give a span of 0, not a full circle.
void Orv12DcC::drawArc(int centreX, int centreY, double startAngle, double endAngle, int radius)
{
    if (radius < 0 || radius > kMaxArcRadius) {
        return;
    }
    const long start = toTurnUnits(startAngle);
    const long end = toTurnUnits(endAngle);
    const int startX = static_cast<int>(std::lround(radius * std::cos(startAngle)));
    const int startY = static_cast<int>(std::lround(radius * std::sin(startAngle)));
    const int endX = static_cast<int>(std::lround(radius * std::cos(endAngle)));
    const int endY = static_cast<int>(std::lround(radius * std::sin(endAngle)));

    // One octant of the circle by the midpoint rule, from (0, r) to the diagonal.
    std::array<PointC, 2048> octant; // r / sqrt(2) + 2 points at the largest radius
    int count = 0;
    {
        int x = 0;
        int y = radius;
        int decision = 1 - radius;
        // The diagonal is included. Radius 3 stores (0,3), (1,3) and (2,2), so count is 3 and the
        // ring has 24 entries.
        while (x <= y) {
            octant[count++] = PointC(x, y);
            if (decision < 0) {
                decision += 2 * x + 3;
            } else {
                decision += 2 * (x - y) + 5;
                --y;
            }
            ++x;
        }
    }
    // The whole ring counterclockwise from angle 0, octant by octant.
    auto ringPoint = [&](int index) {
        // Even octants read the stored points forwards and odd ones backwards, which keeps the
        // angle rising. For radius 3 the ring begins (3,0), (3,1), (2,2), (2,2), (1,3), (0,3); the
        // point shared by two octants comes twice, and the walk drops the repeat.
        const int octantIndex = index / count;
        const int k = index % count;
        const int forward = k;
        const int backward = count - 1 - k;
        switch (octantIndex) {
        case 0: return PointC(octant[forward].y, octant[forward].x);
        case 1: return PointC(octant[backward].x, octant[backward].y);
        case 2: return PointC(-octant[forward].x, octant[forward].y);
        case 3: return PointC(-octant[backward].y, octant[backward].x);
        case 4: return PointC(-octant[forward].y, -octant[forward].x);
        case 5: return PointC(-octant[backward].x, -octant[backward].y);
        case 6: return PointC(octant[forward].x, -octant[forward].y);
        default: return PointC(octant[backward].y, -octant[backward].x);
        }
    };
    // An end before the start makes the walk go once around.
    const long span = (end - start + kTurnUnits) % kTurnUnits;
    // Screen rows count downwards, hence the subtraction for y.
    auto plotMath = [&](int x, int y) { plot(centreX + x, centreY - y); };

    plotMath(startX, startY);
    int walked = 0;
    PointC previous(startX, startY);
    // Two passes over the ring so that the walk can start at any angle.
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 0; index < 8 * count; ++index) {
            const PointC point = ringPoint(index);
            const long units = unitsOf(point.x, point.y);
            // The first pass takes the points from the start angle to the end of the ring, the
            // second those before the start, so the walk runs in drawing order. The dotted pattern
            // depends on that order.
            const bool afterStart = (pass == 0) ? units >= start : units < start;
            if (!afterStart) {
                continue;
            }
            const long offset = (units - start + kTurnUnits) % kTurnUnits;
            if (offset > span) {
                continue;
            }
            // The start and end pixels are plotted outside the loop. Skipping them and repeated
            // points plots them once, which matters in Xor mode, where a second plot undoes the
            // first.
            if (point == previous || (point.x == endX && point.y == endY) ||
                (point.x == startX && point.y == startY)) {
                continue;
            }
            previous = point;
            ++walked;
            if (lineStyle_ == kLineDotted && walked % 2 == 1) {
                continue;
            }
            plotMath(point.x, point.y);
        }
    }
    // When both ends round to the same pixel, it has already been plotted as the start.
    if (endX != startX || endY != startY) {
        plotMath(endX, endY);
    }
}

// Marks a character that no font can show. The two common cell sizes use ready bitmaps; other
// sizes are drawn as lines and so follow the line style as well.
void Orv12DcC::drawPlaceholder(const PointC& position, const PointC& size)
{
    if (size.x == 6 && size.y == 8) {
        drawBitmap(position, BitmapC(PointC(6, 8), placeholder6x8));
    } else if (size.x == 16 && size.y == 16) {
        drawBitmap(position, BitmapC(PointC(16, 16), placeholder16x16));
    } else {
        const PointC corners[5] = {
            position,
            PointC(position.x + size.x, position.y),
            PointC(position.x + size.x, position.y + size.y),
            PointC(position.x, position.y + size.y),
            position,
        };
        drawPolyline(5, corners);
    }
}

// Finds the glyph table for this cell height and the current fonts. If there is none, the tables
// are reused in turn, so the one set up longest ago is given up.
Orv12DcC::KnownGlyphs& Orv12DcC::knownGlyphsOf(const PointC& cellSize)
{
    for (KnownGlyphs& known : knownGlyphs_) {
        if (known.cellHeight == cellSize.y && known.fontGeneration == fontGeneration_) {
            return known;
        }
    }
    KnownGlyphs& known = knownGlyphs_[static_cast<std::size_t>(nextKnownGlyphs_)];
    nextKnownGlyphs_ = (nextKnownGlyphs_ + 1) % static_cast<int>(knownGlyphs_.size());
    known.cellHeight = cellSize.y;
    known.fontGeneration = fontGeneration_;
    // Resetting the state is enough: findGlyph fills the other fields before it returns an entry.
    for (KnownGlyph& glyph : known.glyphs) {
        glyph.state = 0;
    }
    return known;
}

// Looks a character up once and remembers the answer: state 0 is not yet asked, 1 has a glyph, 2
// has none. Characters beyond the table go into scratch, whose contents last until the next such
// character.
inline const Orv12DcC::KnownGlyph& Orv12DcC::findGlyph(KnownGlyphs& known, char16_t character,
                                                       const PointC& cellSize, KnownGlyph& scratch)
{
    const bool keeps = character < known.glyphs.size();
    KnownGlyph& glyph = keeps ? known.glyphs[character] : scratch;
    // scratch still carries the state of an earlier character, so it must not count as a hit.
    if (glyph.state != 0 && keeps) {
        return glyph;
    }
    const BitmapC* shared = getGlyph(character, cellSize);
    glyph.state = shared != nullptr ? 1 : 2;
    glyph.bits = shared != nullptr ? shared->getBits() : nullptr;
    glyph.size = shared != nullptr ? shared->getSize() : PointC();
    glyph.keptPages = 0;
    const int width = glyph.size.x;
    const int height = glyph.size.y;
    // Small glyphs are also copied into rows padded with blanks to kKeptColumns, so that drawText
    // can copy them with a fixed length. A glyph 12 rows high takes two pages. For the others
    // keptPages stays 0, and their own bits are used.
    if (keeps && glyph.bits != nullptr && width > 0 && width <= kKeptColumns && height > 0 &&
        height <= kKeptPages * 8) {
        const int pages = (height + 7) / 8;
        for (int page = 0; page < pages; ++page) {
            std::memset(glyph.kept[page], 0, kKeptColumns);
            std::memcpy(glyph.kept[page], glyph.bits + page * width, static_cast<std::size_t>(width));
        }
        glyph.keptPages = static_cast<std::uint8_t>(pages);
    }
    return glyph;
}

// Draws up to the terminating zero and advances the pen by each glyph's own width, or by its
// height for vertical text. Neighbouring glyphs are collected in strip and drawn together by
// drawRun.
void Orv12DcC::drawText(const PointC& position, const char16_t* text, const PointC& cellSize)
{
    if (text == nullptr) {
        return;
    }
    static_assert(kRunSpill >= kKeptColumns && kRunPages >= kKeptPages, "a kept glyph fits a run");
    const bool horizontal = textDirection_ == 0;
    // Glyphs side by side cover columns of their own, so drawing them as one
    // bitmap gives the frame that drawing them one by one gives, in every mode
    // but the dimmed one, whose checkerboard starts again with every glyph.
    const bool byRuns = horizontal && drawMode_ != kModeDimmed;
    // The run is kept in plain locals, so that the copies into the strip leave it in registers.
    std::uint8_t strip[kRunPages * kRunPitch];
    int runX = 0;
    int runY = 0;
    int runWidth = 0;
    int runHeight = 0;
    auto drawRun = [&] {
        if (runWidth > 0) {
            blitInMode(PointC(runX, runY), strip, kRunPitch, PointC(runWidth, runHeight));
            runWidth = 0;
        }
    };
    KnownGlyphs& known = knownGlyphsOf(cellSize);
    KnownGlyph scratch;
    PointC pen = position;
    // A character without a glyph moves the pen by the step in force: the cell size at first,
    // later the extent of the last glyph drawn.
    int step = horizontal ? cellSize.x : cellSize.y;
    for (; *text != 0; ++text) {
        const KnownGlyph& glyph = findGlyph(known, *text, cellSize, scratch);
        if (glyph.state == 1) {
            const int width = glyph.size.x;
            const int height = glyph.size.y;
            // Drawing only reads the glyph bits.
            const BitmapC bitmap(glyph.size, const_cast<std::uint8_t*>(glyph.bits));
            if (!byRuns) {
                drawBitmap(pen, bitmap);
            } else if (glyph.bits != nullptr && width > 0 && height > 0) {
                const bool fitsRun = height <= kRunPages * 8 && width <= kRunColumns;
                // A glyph joins the run only if it starts where the run ends, on the same row and
                // with the same height. The strip is drawn as one rectangle, so in copy mode a
                // shorter glyph would otherwise blank the rows below it.
                const bool continuesRun = runWidth > 0 && pen.x == runX + runWidth && pen.y == runY &&
                                          height == runHeight && runWidth + width <= kRunColumns;
                // The pending run goes out first, which keeps the drawing order and empties the
                // strip for a new run.
                if (!(fitsRun && continuesRun)) {
                    drawRun();
                }
                if (!fitsRun) {
                    drawBitmap(pen, bitmap);
                } else {
                    if (runWidth == 0) {
                        runX = pen.x;
                        runY = pen.y;
                        runHeight = height;
                    }
                    std::uint8_t* column = strip + runWidth;
                    if (glyph.keptPages != 0) {
                        for (int page = 0; page < glyph.keptPages; ++page) {
                            // Copies the padding as well. The next glyph overwrites those columns,
                            // or they lie beyond runWidth and are not drawn.
                            std::memcpy(column + page * kRunPitch, glyph.kept[page], kKeptColumns);
                        }
                    } else {
                        for (int page = 0; page < (height + 7) / 8; ++page) {
                            std::memcpy(column + page * kRunPitch, glyph.bits + page * width,
                                        static_cast<std::size_t>(width));
                        }
                    }
                    runWidth += width;
                }
            }
            step = horizontal ? width : height;
        } else {
            // Drawing the run first keeps the order of the text. The placeholder is at least 6 x
            // 8, even for a smaller cell.
            drawRun();
            drawPlaceholder(pen, PointC(std::max(cellSize.x, 6), std::max(cellSize.y, 8)));
        }
        if (horizontal) {
            pen.x += step;
        } else {
            pen.y += step;
        }
    }
    // Without this the last glyphs of the text would stay in the strip.
    drawRun();
}

// Takes the largest width and height among all fonts that have any of the characters; the two may
// come from different fonts. A null or empty text gives (0,0).
void Orv12DcC::getMaxCellSize(PointC& size, const char16_t* text)
{
    size = PointC(0, 0);
    for (; text != nullptr && *text != 0; ++text) {
        for (int i = 0; i < kMaxFonts && fonts_[i] != nullptr; ++i) {
            if (fonts_[i]->hasChar(*text)) {
                size.x = std::max(size.x, fonts_[i]->getCellSize().x);
                size.y = std::max(size.y, fonts_[i]->getCellSize().y);
            }
        }
    }
}

// Width and height are minimised separately: fonts of 6 x 16 and 8 x 8 cells give 6 x 8. When no
// font has the character the result is false and size stays at 256 x 256, so callers must test the
// result first.
bool Orv12DcC::scanSmallestCell(char16_t character, PointC& size) const
{
    size = PointC(256, 256);
    bool covered = false;
    for (int i = 0; i < kMaxFonts && fonts_[i] != nullptr; ++i) {
        if (fonts_[i]->hasChar(character)) {
            size.x = std::min(size.x, fonts_[i]->getCellSize().x);
            size.y = std::min(size.y, fonts_[i]->getCellSize().y);
            covered = true;
        }
    }
    return covered;
}

// The first request for a low character code measures all of them, since asking every font each
// time is slow. addFont and releaseFonts clear the flag, and the table is then built again.
bool Orv12DcC::smallestCell(char16_t character, PointC& size)
{
    if (character >= kMeasuredChars) {
        return scanSmallestCell(character, size);
    }
    if (!smallestCellsKnown_) {
        for (int code = 0; code < kMeasuredChars; ++code) {
            SmallestCell& cell = smallestCells_[code];
            cell.covered = scanSmallestCell(static_cast<char16_t>(code), cell.size);
        }
        smallestCellsKnown_ = true;
    }
    size = smallestCells_[character].size;
    return smallestCells_[character].covered;
}

// Gives the largest of the characters' smallest cells: if one needs 6 x 8 and another 16 x 16, the
// result is 16 x 16. Characters that no font has do not count.
void Orv12DcC::getMinCellSize(PointC& size, const char16_t* text)
{
    // Kept apart from size until the end, so that the loop runs in registers.
    int width = 0;
    int height = 0;
    for (; text != nullptr && *text != 0; ++text) {
        PointC smallest;
        // Reads the table directly once it is filled. Until then the call to smallestCell below
        // fills it, so later characters of the same text already come this way.
        if (*text < kMeasuredChars && smallestCellsKnown_) {
            const SmallestCell& cell = smallestCells_[*text];
            if (cell.covered) {
                width = std::max(width, cell.size.x);
                height = std::max(height, cell.size.y);
            }
        } else if (smallestCell(*text, smallest)) {
            width = std::max(width, smallest.x);
            height = std::max(height, smallest.y);
        }
    }
    size = PointC(width, height);
}

// For each reference character it finds the lowest font that has it, then keeps the tallest of
// these. If an 8-row font lacks one of the characters and a 16-row font has it, the 16-row font is
// chosen. The choice is kept until releaseFonts.
FontC* Orv12DcC::getDefaultFont()
{
    if (defaultFont_ != nullptr) {
        return defaultFont_;
    }
    FontC* chosen = nullptr;
    for (const char16_t* c = kReferenceText; *c != 0; ++c) {
        FontC* smallest = nullptr;
        for (int i = 0; i < kMaxFonts && fonts_[i] != nullptr; ++i) {
            // The strict comparison lets the font added first win among fonts of equal height.
            if (fonts_[i]->hasChar(*c) &&
                (smallest == nullptr || fonts_[i]->getCellSize().y < smallest->getCellSize().y)) {
                smallest = fonts_[i];
            }
        }
        // On ties the later character decides.
        if (smallest != nullptr && (chosen == nullptr || smallest->getCellSize().y >= chosen->getCellSize().y)) {
            chosen = smallest;
        }
    }
    // Reached when no font has any of the reference characters, for example before fonts are
    // loaded.
    if (chosen == nullptr) {
        chosen = FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey);
    }
    defaultFont_ = chosen;
    return defaultFont_;
}
