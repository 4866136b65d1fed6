#pragma once
// Places a point against a chain of alignment elements: its chainage, its
// offset from the alignment at the side of the side mode, and the height
// difference to the design height. The horizontal path must begin and end
// with a lead line; the vertical path gives the design heights.
//
// The offset here is the distance still to go from the point to the line at
// the side offset, in the positive-offset direction: a point 2 m right of the
// centre line has the offset -2 in side mode 1.
#include <cstdint>

#include "programs/road/PathC.h"
#include "programs/road/RoadPointC.h"

class AlignmentC {
public:
    enum SideModeT : std::int32_t { kLeftEdge = 0, kCentreLine = 1, kRightEdge = 2, kNoSide = 3 };
    // Results of the chainage computations.
    enum PlaceT : int { kWithin = 0, kFailed = 1, kBeforeStart = 2, kAfterEnd = 3 };

    AlignmentC();
    virtual ~AlignmentC();
    AlignmentC(const AlignmentC&) = delete;
    AlignmentC& operator=(const AlignmentC&) = delete;

    PathC& getHorizontalPath() { return horizontal_; }
    PathC& getVerticalPath() { return vertical_; }
    void setSideMode(std::int32_t mode) { sideMode_ = mode; }
    std::int32_t getSideMode() const { return sideMode_; }
    // -left width, 0 or +right width by the side mode; 0 without a side.
    double getSideOffset() const;
    void setWidths(double left, double right)
    {
        leftWidth_ = left;
        rightWidth_ = right;
    }
    void setHeightOffset(double offset) { heightOffset_ = offset; }
    // The design height used when the vertical path is not.
    void setDesignHeight(double height) { designHeight_ = height; }
    void setUseVerticalPath(bool use) { useVerticalPath_ = use ? 1 : 0; }
    void setRestartSearch(bool restart) { restartSearch_ = restart ? 1 : 0; }

    // No value where no vertical element holds the chainage.
    double getDesignHeight(double chainage);
    // Every output starts unset. A place of PlaceT: 1 when the horizontal
    // path holds fewer than 3 elements or no element accepts the point;
    // chainages outside the path give 2 or 3 with their values computed on
    // the lead lines. Without sideOffset the side mode's offset is used; the
    // foot, when asked, is the point at the found chainage and side offset.
    int computeChainageOffset(const RoadPoint3DC& point, double& chainage, double& offset,
                              double& heightDifference, const double* sideOffset, RoadPointC* foot);
    int computeChainageOffsetOfPoint(const RoadPoint3DC& point, double& chainage, double& offset,
                                     double& heightDifference, RoadPointC* foot)
    {
        return computeChainageOffset(point, chainage, offset, heightDifference, nullptr, foot);
    }

private:
    // The element at the cursor projected; 1 without an element.
    int projectCurrent(const RoadPointC& point, double& along, double& perpendicular);
    // A quick look at the elements at the hint and around the cursor; true when it placed the point.
    bool quickSearch(const RoadPointC& point, double& along, double& perpendicular);
    bool fullSearch(const RoadPointC& point, double& along, double& perpendicular);
    // The point outside a bend, in the gap before the element at the cursor.
    void placeInGap(const RoadPointC& point, double lastPerpendicular, double& along, double& perpendicular);

    double leftWidth_ = 0.0;
    double rightWidth_ = 0.0;
    double heightOffset_ = 0.0;
    double designHeight_ = HUGE_VAL;
    std::uint8_t useVerticalPath_ = 1;
    std::uint8_t restartSearch_ = 0;
    std::uint16_t hintIndex_ = 0;
    std::uint8_t useHint_ = 0;
    std::int32_t sideMode_ = kNoSide;
    PathC horizontal_;
    PathC vertical_;
};
