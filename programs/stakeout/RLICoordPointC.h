#pragma once
// The point in which the reference line, the reference arc and the
// construction program hand their points to the line and arc geometry: an id
// and a code of at most 17 characters, and East, North and Height, each the
// no-value double while unset.
#include <cmath>
#include <cstddef>

#include "shell/resources/UIStringC.h"

class RLICoordPointC {
public:
    static constexpr std::size_t kTextSize = 18;

    RLICoordPointC() = default;
    RLICoordPointC(double east, double north) : east_(east), north_(north) {}
    RLICoordPointC(const RLICoordPointC& other) = default;
    RLICoordPointC& operator=(const RLICoordPointC& other) = default;
    virtual ~RLICoordPointC() = default;

    // Brings the point back to a new point's state; a station reloads itself instead.
    virtual void refresh() { reset(); }
    void reset();

    // At most 17 characters are kept; null empties the text.
    void setPointId(const char* text);
    // Converted to 8 bits; a text that is no 8-bit text empties the id.
    void setPointId(const UIStringC& text);
    const char* getPointId() const { return pointId_; }
    void setCode(const char* text);
    void setCode(const UIStringC& text);
    const char* getCode() const { return code_; }

    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    void setEast(double value) { east_ = value; }
    void setNorth(double value) { north_ = value; }
    void setHeight(double value) { height_ = value; }
    void setPosition(double east, double north, double height)
    {
        east_ = east;
        north_ = north;
        height_ = height;
    }

    // East and North both set.
    bool hasPosition() const { return east_ != HUGE_VAL && north_ != HUGE_VAL; }
    bool hasHeight() const { return height_ != HUGE_VAL; }

private:
    char pointId_[kTextSize] = {};
    char code_[kTextSize] = {};
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
};
