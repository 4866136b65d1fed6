#pragma once
// The coding dialogs' shared iterator over the code list.
#include "jobdb/FSCodelistIteratorC.h"

// The one iterator over the code list, created on first use and kept for the run.
FSCodelistIteratorC* getCodelistIterator();
// Puts the shared iterator back off any entry, its number of entries unknown and without a filter.
void resetCodelistIterator();
