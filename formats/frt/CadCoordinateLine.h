#pragma once
// The received coordinate line of the CAD dialect of the user formats.

// A received coordinate line "G,id,a,b,c," into the words of the point id (11),
// North (82, from a), East (81, from b) and height (83, from c, the no-value
// double when it is empty or no number); a line not beginning with "G," is
// passed over. False for a malformed line.
bool parseCoordinateLine(const char* line);
