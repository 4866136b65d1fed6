#pragma once
// Walks the jobs (names with a measurement or fixed-point database), each once.
// Walks over other kinds of databases choose their content types in selectContentTypes.
#include <cstdint>

#include "jobdb/ISJobIteratorC.h"

class FSJobIteratorC {
public:
    FSJobIteratorC();
    virtual ~FSJobIteratorC();

    virtual bool first(bool goToLast);
    virtual bool hasJobs();
    void next();
    void prev();
    const char* getJobName() const; // null when not on a job
    std::int32_t getCount();
    std::int32_t getPosition() const { return position_; }
    void setWrapAround(bool wrapAround) { wrapAround_ = wrapAround; }

protected:
    virtual void selectContentTypes();

    IndexedStorage::ISJobIteratorC cursor_;

private:
    std::int32_t count_ = -1;
    std::int32_t position_ = 0;
    char name_[IndexedStorage::ISJobIteratorC::kNameSize] = {};
    bool wrapAround_ = true;
};
