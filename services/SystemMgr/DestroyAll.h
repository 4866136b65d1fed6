#pragma once
// The global teardown behind CTeskInterface::DestroyInstance: frees every
// service singleton, in an order in which nothing freed is still used by what
// remains, and clears their pointers. A second call finds nothing to free.
void DestroyAll();
