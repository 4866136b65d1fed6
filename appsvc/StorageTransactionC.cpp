/*
 * Counts nested objects in a file-wide depth and shares one failure flag among them, so the
 * storage manager is called only when the depth leaves or returns to zero.
 */
#include "appsvc/StorageTransactionC.h"

#include "jobdb/FSStorageManagerC.h"

namespace {
int depth = 0;
bool failed = false;
} // namespace

StorageTransactionC::StorageTransactionC()
{
    if (depth == 0) {
        failed = false;
        if (!FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kBegin)) {
            // Depth stays 0 here, so a later commit answers false and the destructor ends nothing.
            finished_ = true;
            return;
        }
    }
    ++depth;
    open_ = true;
}

StorageTransactionC::~StorageTransactionC()
{
    if (!finished_) {
        finish(false);
    }
}

bool StorageTransactionC::isActive() { return depth != 0; }

bool StorageTransactionC::commit()
{
    if (finished_) {
        return false;
    }
    finish(true);
    // For an inner object true means only no failure so far; the outermost may still roll back.
    return !failed;
}

void StorageTransactionC::rollback()
{
    if (!finished_) {
        finish(false);
    }
}

void StorageTransactionC::finish(bool keep)
{
    finished_ = true;
    if (!open_) {
        return;
    }
    open_ = false;
    if (!keep) {
        failed = true;
    }
    if (--depth > 0) {
        return;
    }
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    if (failed || !manager->transaction(StorageTransactionT::kCommit)) {
        manager->transaction(StorageTransactionT::kRollback);
        failed = true;
    }
}
