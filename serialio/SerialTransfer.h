#pragma once
// Stand-in for the set-out output of the other maker's record format until it is built.

// Writes the set-out data in the output layout chosen by status 215.
void outputSetoutData(int what, int first, int second);
// Sets the angle unit (status 40) to 2 and the distance unit (status 41) to 0; true when they took.
bool enforceSetoutUnits();
