// Stand-in for the coding program's shared code-list iterator; see the header.
#include "transfer/CodelistIterator.h"

FSCodelistIteratorC* getCodelistIterator()
{
    static FSCodelistIteratorC iterator;
    return &iterator;
}

void resetCodelistIterator() { *getCodelistIterator() = FSCodelistIteratorC(); }
