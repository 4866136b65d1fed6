#pragma once
// Stand-in for the output-word value pool of the import and export formats until they are built.

// Puts one value for an output word into the temporary pool; 0 on success.
int setVsfWordValue(unsigned short entryId, double value, int unitCode, int format, int flag);
