/*
 * Puts points, angles and distances back to no value and selects the inverse calculation;
 * distance2 returns to 0.0 and the point ids stay.
 */
#include "programs/cogo/COGOWorkAreaC.h"

void COGOWorkAreaC::clearValues()
{
    extensionBaseId = UIStringC();
    resultTitle = UIStringC();
    for (COGOPointT& point : points_) {
        point.clear();
    }
    azimuth1 = azimuth2 = inverseAngle = kNoValue;
    grade = distance1 = slopeDistance = heightDifference = kNoValue;
    circleDistance1 = circleDistance2 = planeOffsetDistance = kNoValue;
    distance2 = 0.0;
    calculationType = kInverse;
    pointTaken = 0;
}
