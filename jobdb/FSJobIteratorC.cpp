/*
 * Steps a job cursor over the selected content types while keeping the current name, its 1-based
 * position and the count in step with it. A walk starts with first; position 0 means not on a job,
 * and next and prev then do nothing.
 */
#include "jobdb/FSJobIteratorC.h"

#include <cstring>

#include "jobdb/FSStorageManagerC.h"

FSJobIteratorC::FSJobIteratorC() = default;

FSJobIteratorC::~FSJobIteratorC() = default;

void FSJobIteratorC::selectContentTypes()
{
    // Emptied first because each start and each count selects again on the same cursor.
    cursor_.clearContentTypes();
    cursor_.addContentType(FSStorageManagerC::kMeasurementData);
    cursor_.addContentType(FSStorageManagerC::kFixedPoints);
}

bool FSJobIteratorC::first(bool goToLast)
{
    position_ = 0;
    selectContentTypes();
    cursor_.execute();
    count_ = cursor_.getCount();
    if (goToLast) {
        if (cursor_.last(name_)) {
            position_ = count_;
            return true;
        }
        return false;
    }
    if (cursor_.first(name_)) {
        position_ = 1;
        return true;
    }
    return false;
}

void FSJobIteratorC::next()
{
    if (position_ == 0) {
        return;
    }
    if (cursor_.next(name_)) {
        ++position_;
        return;
    }
    position_ = wrapAround_ && cursor_.first(name_) ? 1 : 0;
}

void FSJobIteratorC::prev()
{
    if (position_ == 0) {
        return;
    }
    if (cursor_.prev(name_)) {
        --position_;
        return;
    }
    // Going back from the first of 3 jobs lands on position 3 with wrap-around, else on 0.
    position_ = wrapAround_ && cursor_.last(name_) ? count_ : 0;
}

const char* FSJobIteratorC::getJobName() const
{
    return position_ != 0 ? name_ : nullptr;
}

// Runs the query anew, so jobs added or deleted since are counted, and then walks the cursor back
// to the current job so that next and prev go on from there. On B of A, B, C, with A since
// deleted, the count is 2 and the position becomes 1.
std::int32_t FSJobIteratorC::getCount()
{
    selectContentTypes();
    cursor_.execute();
    count_ = cursor_.getCount();
    if (position_ != 0) {
        // The new run starts the list again: find the job the iterator was on.
        char wanted[IndexedStorage::ISJobIteratorC::kNameSize];
        std::memcpy(wanted, name_, sizeof wanted);
        position_ = 0;
        bool more = cursor_.first(name_);
        for (std::int32_t place = 1; place <= count_; ++place) {
            if (more && std::strcmp(name_, wanted) == 0) {
                position_ = place;
                break;
            }
            more = cursor_.next(name_);
        }
        // The job is no longer in the list, so the iterator stands on none.
        if (position_ == 0) {
            std::memset(name_, 0, sizeof name_);
        }
    }
    return count_;
}

bool FSJobIteratorC::hasJobs()
{
    return FSStorageManagerC::getInstance()->hasJobs(false);
}
