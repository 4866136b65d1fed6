// The coding dialogs' shared iterator over the code list.
#include "appsvc/CodelistIterator.h"

FSCodelistIteratorC* getCodelistIterator()
{
    static FSCodelistIteratorC iterator;
    return &iterator;
}

void resetCodelistIterator() { *getCodelistIterator() = FSCodelistIteratorC(); }
