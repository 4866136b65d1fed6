#pragma once
// The electronic level: the tilt of both axes as a bubble in a circular
// vial with arrows that tell which way to turn the foot screws, beside the
// laser plummet's state. Several of its parts are placed beyond the 160-pixel
// width; the display context clips them.
#include <cstdint>

#include "ui/widgets/LeafWdgC.h"

class BitmapC;

class LevelWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 17;

    LevelWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;

    // A tilt in radians as a signed pixel step 0..11 (steps of the tilt in 1/10000 gon).
    static int tiltStep(double tiltRad);
    // The bubble's offset for the two tilts: x follows the second, y the negated first; radius at most 10.
    static PointC bubbleOffset(double firstTiltRad, double secondTiltRad);
    // The intensity image for laser intensity status 105.
    static const BitmapC& intensityImage(short intensity);
};

// The laser plummet's state and intensity.
class PlumWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 58;

    PlumWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;
};
