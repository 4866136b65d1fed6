// The coding dialogs' shared iterator over the code list.
#include "transfer/CodelistIterator.h"

FSCodelistIteratorC* getCodelistIterator()
{
    static FSCodelistIteratorC iterator;
    return &iterator;
}

void resetCodelistIterator() { *getCodelistIterator() = FSCodelistIteratorC(); }
