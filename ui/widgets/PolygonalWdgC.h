#pragma once
// A sketch of a polygon (a parcel, a traverse) scaled into a 119 x 113 box,
// north up: the first coordinate of a point runs upwards, the second to the right.
#include <cstdint>

#include "ui/widgets/LeafWdgC.h"

class PolygonalWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 52;
    static constexpr int kBoxWidth = 119;
    static constexpr int kBoxHeight = 113;
    static constexpr std::uint32_t kResetCount = 255;

    // The adapter's polygon: this many points of two coordinates each; a
    // coordinate without value (HUGE_VAL) ends the outline.
    struct PointT {
        double first;
        double second;
    };

    PolygonalWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;
    void invalidate() override;

private:
    std::uint32_t lastCount_ = kResetCount;
};
