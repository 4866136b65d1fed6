#pragma once
// A translation of points by three components; only x and y act on a point.
#include <cstddef>

class GmpPointC;

class PointShiftC {
public:
    PointShiftC() = default;
    PointShiftC(const PointShiftC& other) = default;
    PointShiftC& operator=(const PointShiftC& other) = default;
    void assign(const PointShiftC& other) { *this = other; }

    void set(double x, double y, double z)
    {
        x_ = x;
        y_ = y;
        z_ = z;
    }
    void get(double& x, double& y, double& z) const
    {
        x = x_;
        y = y_;
        z = z_;
    }
    void setX(double x) { x_ = x; }
    double getX() const { return x_; }
    void setY(double y) { y_ = y; }
    double getY() const { return y_; }
    void setZ(double z) { z_ = z; }
    double getZ() const { return z_; }

    // Adds the shift to count points (mode 0) or takes it away (any other
    // mode); source and target may be the same array. False when count is 0 or
    // an array is missing.
    bool apply(std::size_t count, const GmpPointC* source, GmpPointC* target, int mode) const;

private:
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
};
