#pragma once
// The abstract drawing surface of the user interface. Its one implementation
// (Orv12DcC) owns the frame buffer; this base keeps the font table and the
// drawing state.
#include <cstdint>

#include "shell/display/BitmapC.h"
#include "shell/display/PointC.h"

class FontC;

class DisplayContextC {
public:
    static constexpr int kMaxFonts = 7;

    enum LineStyle { kLineSolid = 0, kLineWide = 1, kLineDotted = 2 };
    enum DrawMode {
        kModeCopy = 0,
        kModeDimmed = 1,
        kModeXor = 2,
        kModeOr = 3,
        kModeInverted = 4,
        kModeOrInverted = 5,
    };

    DisplayContextC();
    virtual ~DisplayContextC();
    DisplayContextC(const DisplayContextC&) = delete;
    DisplayContextC& operator=(const DisplayContextC&) = delete;

    virtual int loadFonts() = 0;
    virtual void fillRect(const PointC& position, const PointC& size) = 0;
    virtual void clear() = 0;
    virtual short flush() = 0;
    virtual void setRedrawAll() = 0;
    virtual std::uint32_t isRedrawAll() const = 0;
    virtual void clearRedrawAll() = 0;
    virtual void copyToBitmap(const PointC& position, BitmapC& bitmap) = 0;
    virtual void drawBitmap(const PointC& position, const BitmapC& bitmap) = 0;
    virtual void getMinCellSize(PointC& size, const char16_t* text) = 0;
    virtual void getMaxCellSize(PointC& size, const char16_t* text) = 0;
    virtual void drawText(const PointC& position, const char16_t* text, const PointC& cellSize) = 0;
    virtual void drawLine(const PointC& from, const PointC& to) = 0;
    virtual void drawPolyline(int count, const PointC* points) = 0;
    virtual void drawCircle(const PointC& centre, int radius) = 0;
    virtual void drawArc(int centreX, int centreY, double startAngle, double endAngle, int radius) = 0;
    virtual void drawRect(const PointC& position, const PointC& size) = 0;
    virtual PointC getSize() const = 0;
    virtual FontC* getDefaultFont() = 0;

    virtual FontC* const* getFontTable() const { return fonts_; }
    virtual BitmapC* getGlyph(char16_t character, const PointC& cellSize);
    virtual FontC* findFont(char16_t character, const PointC& cellSize);
    virtual int getFontCount() const;
    // 1 when stored; 0 when the table is full. The context destroys what it is
    // given, except the shared built-in font.
    virtual int addFont(FontC* font);
    virtual int getLineStyle() const { return lineStyle_; }
    virtual int setLineStyle(int style);
    virtual int getDrawMode() const { return drawMode_; }
    virtual int setDrawMode(int mode);
    virtual int getTextDirection() const { return textDirection_; }
    virtual int setTextDirection(int direction);

protected:
    FontC* fonts_[kMaxFonts + 1] = {}; // null after the last; one more slot keeps the table terminated
    bool fontOwned_[kMaxFonts] = {};
    int lineStyle_ = 0;
    int drawMode_ = 0;
    int textDirection_ = 0;
};
