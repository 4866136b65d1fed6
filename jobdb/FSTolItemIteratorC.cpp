/*
 * Restricts the item iterator to traverse tolerance sets and keeps one name filter in step with
 * the query builder; first drops that filter, so a walk by name has to start with firstByName.
 */
#include "jobdb/FSTolItemIteratorC.h"

#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolTraverseC.h"

bool FSTolItemIteratorC::first(bool goToLast)
{
    clearName();
    addItemType(FSTolTraverseC::kItemType);
    queryBuilder().setContentType(FSStorageManagerC::kToleranceSets);
    return FSItemIteratorC::first(goToLast);
}

void FSTolItemIteratorC::setName(const char* name)
{
    markCountUnknown();
    filter_.set(queryBuilder(), name);
}

bool FSTolItemIteratorC::firstByName(const char* name)
{
    clearName();
    setName(name);
    addItemType(FSTolTraverseC::kItemType);
    return FSItemIteratorC::first(false);
}

void FSTolItemIteratorC::clearName()
{
    markCountUnknown();
    filter_.clear(queryBuilder());
}
