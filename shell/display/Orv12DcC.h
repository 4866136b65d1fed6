#pragma once
// The display context of the 160 x 96 screen: a 1-bit page-organised frame
// buffer (byte (y / 8) * 160 + x, bit y mod 8) that everything draws into and
// that flush hands to the services library when it differs from the frame it
// handed over last. One global instance.
#include <array>
#include <cstdint>
#include <mutex>

#include "shell/display/DisplayContextC.h"

class Orv12DcC : public DisplayContextC {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 96;
    static constexpr int kFrameBytes = 1920;

    static Orv12DcC* getInstance();

    Orv12DcC();
    ~Orv12DcC() override;

    int loadFonts() override;
    int addFont(FontC* font) override;
    void fillRect(const PointC& position, const PointC& size) override;
    void clear() override;
    short flush() override;
    // Something else wrote to the display (the busy animation): the next flush
    // writes the frame even when it has not changed.
    void forgetFlushed();
    void setRedrawAll() override { redrawAll_ = 1; }
    std::uint32_t isRedrawAll() const override { return redrawAll_; }
    void clearRedrawAll() override { redrawAll_ = 0; }
    void copyToBitmap(const PointC& position, BitmapC& bitmap) override;
    void drawBitmap(const PointC& position, const BitmapC& bitmap) override;
    void getMinCellSize(PointC& size, const char16_t* text) override;
    void getMaxCellSize(PointC& size, const char16_t* text) override;
    void drawText(const PointC& position, const char16_t* text, const PointC& cellSize) override;
    void drawLine(const PointC& from, const PointC& to) override;
    void drawPolyline(int count, const PointC* points) override;
    void drawCircle(const PointC& centre, int radius) override;
    void drawArc(int centreX, int centreY, double startAngle, double endAngle, int radius) override;
    void drawRect(const PointC& position, const PointC& size) override;
    PointC getSize() const override { return PointC(kWidth, kHeight); }
    FontC* getDefaultFont() override;

    virtual void releaseFonts();
    virtual void drawPlaceholder(const PointC& position, const PointC& size);

    const std::uint8_t* getFrame() const { return frame_; }
    // Counts the changes of the font table: equal counts draw every text alike.
    std::uint32_t getFontGeneration() const { return fontGeneration_; }
    const BitmapC& getFrameBitmap() const { return frameBitmap_; }
    bool getPixel(int x, int y) const;

private:
    // Draws page-organised bits whose page rows lie pitch bytes apart in the current draw mode, clipped.
    void blitInMode(const PointC& position, const std::uint8_t* bits, int pitch, const PointC& size);
    void plot(int x, int y);               // in the current draw mode, clipped
    void plotStep(int x, int y, int step, bool flat);
    // The smallest cell width and height among the fonts that have the character; false when none has it.
    bool smallestCell(char16_t character, PointC& size);
    bool scanSmallestCell(char16_t character, PointC& size) const;

    // Every text is drawn on every draw: the glyphs of the first 256 characters
    // are kept for the two cell heights drawn last, until the font table changes.
    // A glyph of at most kKeptColumns x kKeptPages * 8 is also kept as a copy
    // whose page rows are padded with zero bytes to kKeptColumns, so that a
    // line of text takes it in one fixed-size copy a page.
    static constexpr int kKeptColumns = 16;
    static constexpr int kKeptPages = 4;
    struct KnownGlyph {
        const std::uint8_t* bits = nullptr;
        PointC size;
        std::uint8_t state = 0; // 0 not looked up yet, 1 a glyph, 2 none
        std::uint8_t keptPages = 0; // 0 when the glyph has no padded copy
        std::uint8_t kept[kKeptPages][kKeptColumns];
    };
    struct KnownGlyphs {
        int cellHeight = -1;
        std::uint32_t fontGeneration = 0;
        std::array<KnownGlyph, 256> glyphs{};
    };
    KnownGlyphs& knownGlyphsOf(const PointC& cellSize);
    // The glyph getGlyph finds; its state is 2 when there is none. A character
    // beyond the kept ones is looked up into the scratch glyph.
    const KnownGlyph& findGlyph(KnownGlyphs& known, char16_t character, const PointC& cellSize,
                                KnownGlyph& scratch);
    std::array<KnownGlyphs, 2> knownGlyphs_{};
    int nextKnownGlyphs_ = 0;

    // Every text is measured on every draw: the smallest cells of the first 256
    // characters are found once for the font table, again after it changed.
    static constexpr int kMeasuredChars = 256;
    struct SmallestCell {
        PointC size;
        bool covered = false;
    };
    std::array<SmallestCell, kMeasuredChars> smallestCells_{};
    bool smallestCellsKnown_ = false;
    std::uint32_t fontGeneration_ = 0;

    BitmapC frameBitmap_;
    std::uint8_t frame_[kFrameBytes] = {};
    std::uint32_t redrawAll_ = 0;
    // The frame the display shows: a flush that would show it again is left out.
    std::mutex flushLock_;
    std::uint8_t flushed_[kFrameBytes] = {};
    bool flushedOnce_ = false;
    FontC* defaultFont_ = nullptr;
};
