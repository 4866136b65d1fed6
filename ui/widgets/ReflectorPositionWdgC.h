#pragma once
// The reflector position picture: everything its adapter plots, scaled to one
// common scale into a 118 x 112 area with the first coordinate up the screen
// and the second to the right. The lower part of the area lies below the
// 96-pixel screen; the display context clips it.
#include <cstdint>

#include "ui/widgets/LeafWdgC.h"

class BitmapC;
class ReflectorPositionAdgC;
struct CoordPairT;

class ReflectorPositionWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 49;
    static constexpr int kAreaWidth = 118;
    static constexpr int kAreaHeight = 112;

    ReflectorPositionWdgC();
    bool readLayout(UIiStreamC& in) override;
    void draw(Orv12DcC* context, CommandC** command) override;
    // The next draw is a full one.
    void invalidate() override;

    // Relative to the widget position; unset is both coordinates at the smallest integer.
    const PointC& getScreenOrigin() const { return screenOrigin_; }
    double getScale() const { return scale_; }

private:
    struct BoxT;
    void computeMapping(const ReflectorPositionAdgC& adapter);
    PointC toScreen(const CoordPairT& pair) const;
    bool onScreen(const PointC& point) const;
    void drawFull(Orv12DcC* context, ReflectorPositionAdgC& adapter);
    void drawLabelled(Orv12DcC* context, const ReflectorPositionAdgC& adapter);
    void drawCircleAndArc(Orv12DcC* context, const ReflectorPositionAdgC& adapter);
    // Centred on the point and clipped to the area.
    void drawSymbol(Orv12DcC* context, const PointC& centre, const BitmapC& symbol, int mode);

    PointC screenA_;
    PointC screenB_;
    PointC screenOrigin_;
    PointC drawnA_;
    PointC drawnB_;
    PointC drawnOrigin_;
    PointC axisTop_;
    PointC axisBottom_;
    double scale_ = 1.0;
    double minFirst_ = 0.0;
    double minSecond_ = 0.0;
    int offsetX_ = 0;
    int offsetY_ = 0;
};
