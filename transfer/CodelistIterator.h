#pragma once
// Stand-in for the coding program's shared code-list iterator until the coding program is built.
#include "jobdb/FSCodelistIteratorC.h"

// The one iterator over the code list, created on first use and kept for the run.
FSCodelistIteratorC* getCodelistIterator();
// Puts the shared iterator back off any entry, its number of entries unknown and without a filter.
void resetCodelistIterator();
