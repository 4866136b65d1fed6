#pragma once
// The points of an alignment: an id and two coordinates (East and North in the
// horizontal plane, chainage and height in the vertical one), and the same
// with a height. Unset coordinates hold the no-value double.
#include "appsvc/Geometry.h"

class RoadPointC : public GmpPointC {
public:
    RoadPointC() = default;
    RoadPointC(const UIStringC& pointId, double first, double second) : GmpPointC(pointId, first, second) {}
    RoadPointC(double first, double second) : GmpPointC(first, second) {}
    RoadPointC(const RoadPointC& other) = default;
    RoadPointC& operator=(const RoadPointC& other) = default;
    ~RoadPointC() override = default;
};

class RoadPoint3DC : public RoadPointC {
public:
    RoadPoint3DC() = default;
    RoadPoint3DC(const UIStringC& pointId, double first, double second, double height)
        : RoadPointC(pointId, first, second), height_(height)
    {
    }
    RoadPoint3DC(double first, double second, double height) : RoadPointC(first, second), height_(height) {}
    ~RoadPoint3DC() override = default;

    void reset() override
    {
        RoadPointC::reset();
        height_ = HUGE_VAL;
    }
    double getHeight() const { return height_; }
    void setHeight(double height) { height_ = height; }

private:
    double height_ = HUGE_VAL;
};
