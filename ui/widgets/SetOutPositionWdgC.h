#pragma once
// The set-out picture: the instrument at the centre of a 118 x 79 area and the
// reflector at 80 pixels per metre from it, or a turning arrow graded by the
// angle still to turn, and below it three rows of values with the direction of
// each correction. The outline and the lower rows reach beyond the 96-pixel
// height; the display context clips them.
#include <cstdint>

#include "ui/widgets/LeafWdgC.h"

class SetOutPositionWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 48;
    static constexpr int kAreaWidth = 118;
    static constexpr int kAreaHeight = 79;

    SetOutPositionWdgC() : LeafWdgC(kKind, -1) {}
    bool readLayout(UIiStreamC& in) override;
    void draw(Orv12DcC* context, CommandC** command) override;

    // Relative to the widget position; unset is both coordinates at the smallest integer.
    const PointC& getTarget() const { return target_; }
    static PointC centre() { return PointC((kAreaWidth + 1) / 2, (kAreaHeight + 1) / 2); }
    // The turning arrow's size 0..4 for an angle, by its gon.
    static int turnSize(double angleRad);

private:
    PointC target_;
    PointC anglePosition_;
    double reducedAngle_ = 0.0;
};

// The height and length-difference fields show their adapter's text as any plain field.
class HeightParameterWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 36;
    HeightParameterWdgC() : LeafWdgC(kKind, -1) {}
    bool readLayout(UIiStreamC& in) override;
};

class LengthDifferenceWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 35;
    LengthDifferenceWdgC() : LeafWdgC(kKind, -1) {}
    bool readLayout(UIiStreamC& in) override;
};
