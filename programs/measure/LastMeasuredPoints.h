#pragma once
// Stand-in for the measurement programs' last and previous measured points until they are built.

// Both points of the temporary pool (entries 1002 to 1009) become no-value with empty ids.
void clearLastMeasuredPoints();
// For applications 100 and 107 the last point moves to the previous one and takes the measured
// coordinates and the current point id; for any other both points are cleared.
void storeLastMeasuredPoint(int applicationId);
