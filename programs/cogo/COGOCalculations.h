#pragma once
// The COGO calculations on the work area: numbers in, numbers out, no boxes.
// Each answers whether the calculation gave a usable result; the program
// shows its failure box. The circle constants are written as the decimal
// literals the results were fixed with (2π as 6.28318530717958, π/2 as
// 1.570796326794895), so that boundary cases fall the same way.
class COGOWorkAreaC;

namespace cogo {

// Azimuth, horizontal and slope distance, height difference and grade from point 1 to point 2.
bool computeInverse(COGOWorkAreaC& area);
// Point 2 from point 1 by azimuth 1, distance 1 and the offset distance 2 (positive to the right).
bool computeTraverse(COGOWorkAreaC& area);
// Point 3 where the rays from points 1 and 2 along azimuths 1 and 2 meet; stored even when refused.
bool computeBearingBearing(COGOWorkAreaC& area);
// Points 3 and 4 where the ray from point 1 along azimuth 1 meets the circle of radius circle distance 2 about point 2.
bool computeBearingDistance(COGOWorkAreaC& area);
// Points 3 (left) and 4 (right) where the circles about points 1 and 2 meet.
bool computeDistanceDistance(COGOWorkAreaC& area);
// Point 5 where the line through points 1 and 2 crosses the line through points 3 and 4.
bool computeFourPoint(COGOWorkAreaC& area);
// Point 4, the foot of point 3 on the line from point 1 to point 2, with its distance along and offset.
bool computeDistanceOffset(COGOWorkAreaC& area);
// Point 3 at distance 1 along and distance 2 off the line from point 1 to point 2.
bool computeSetPointByDistanceOffset(COGOWorkAreaC& area);
// Point 3 at distance 1 from the base point along the direction from point 1 to point 2.
bool computeExtension(COGOWorkAreaC& area);
// Point 5, the foot of point 4 on the plane through points 1 to 3, with the distance and the plane axis.
bool computePlaneOffset(COGOWorkAreaC& area);

// The direction from (east1, north1) to (east2, north2) in [0, 2π).
double direction(double east1, double north1, double east2, double north2);

} // namespace cogo
