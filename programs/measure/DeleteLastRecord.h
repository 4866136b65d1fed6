#pragma once
// Stand-in for the survey programs' deletion of the last record until it is
// built: it says that the function is not available and deletes nothing.

// The program number of the program whose last record is meant.
void deleteLastRecord(int programNumber);
