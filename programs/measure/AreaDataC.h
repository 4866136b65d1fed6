#pragma once
// The data of the area program: up to 50 corners of a polygon (in the order
// they were added, closed from the last back to the first), an optional plane
// through three points onto which the polygon is lifted vertically, and the
// height difference of the volumes. The horizontal area is the fan of
// triangles from the first corner, positive clockwise seen from above; what
// is shown, recorded or turned into a volume is its absolute value.
#include <cmath>
#include <cstdint>

// A plane through three points held as its slopes along East and North from
// the point with the smallest East.
class AreaPlaneC {
public:
    static constexpr int kPointCount = 3;
    struct PointT {
        double north;
        double east;
        double height;
    };

    // False when three points are held. The point is written but counted only
    // with North, East and Height; the third counted point computes the plane.
    bool addPoint(double east, double north, double height);
    // Count 0 and not valid; the points and slopes stay.
    bool reset();
    // The plane through the three points, unless they lie on one line or the
    // plane stands vertically; only a success makes it valid.
    void compute();
    // The height of the plane above or below the point; 0 when not valid.
    double heightAt(double east, double north) const;
    bool isValid() const { return valid_ != 0; }
    std::uint16_t getPointCount() const { return count_; }
    std::int16_t getReferenceIndex() const { return referenceIndex_; }
    double getSlopeEast() const { return slopeEast_; }
    double getSlopeNorth() const { return slopeNorth_; }

private:
    std::uint16_t count_ = 0;
    std::int16_t referenceIndex_ = -1;
    std::uint8_t valid_ = 0;
    double slopeEast_ = HUGE_VAL;
    double slopeNorth_ = HUGE_VAL;
};

class AreaDataC {
public:
    static constexpr std::uint16_t kMaxPoints = 50;
    // A corner as the table holds it.
    struct PointT {
        double north;
        double east;
        double height;
    };

    AreaDataC();

    // False when full, or when North or East has no value (the entry is written but not counted).
    bool addPoint(double east, double north, double height);
    bool removeLastPoint();
    // False, with nothing changed, when the list is empty; else the list, the plane and the heights go.
    bool clear();
    std::uint16_t getPointCount() const { return count_; }
    bool isFull() const { return count_ >= kMaxPoints; }
    // The corner at the index (North, East, Height).
    const PointT& getPoint(int index) const;

    double getArea();
    double getPerimeter();
    double getAreaOnPlane();
    double getPerimeterOnPlane();
    double getVolume();
    double getVolumeOnPlane();

    void setHeightDifference(double value) { heightDifference_ = value; }
    double getHeightDifference() const { return heightDifference_; }
    void setFirstHeight(double value) { firstHeight_ = value; }
    double getFirstHeight() const { return firstHeight_; }
    // With both heights set the height difference becomes first minus second.
    void setSecondHeight(double value);
    double getSecondHeight() const { return secondHeight_; }

    AreaPlaneC& getPlane() { return plane_; }
    // The results are worked out again at the next read.
    void markChanged() { resultsCurrent_ = 0; }

private:
    void compute();
    void computeOnPlane();
    double segmentLengthOnPlane(const PointT& a, const PointT& b) const;

    std::uint8_t resultsCurrent_ = 1;
    std::uint16_t count_ = 0;
    double area_ = HUGE_VAL;
    double perimeter_ = HUGE_VAL;
    double heightDifference_ = HUGE_VAL;
    double firstHeight_ = HUGE_VAL;
    double secondHeight_ = HUGE_VAL;
    double areaOnPlane_ = HUGE_VAL;
    double perimeterOnPlane_ = HUGE_VAL;
    AreaPlaneC plane_;
};

// The process-wide corner and plane tables back to no value, as at load; for tests.
void resetAreaTables();
