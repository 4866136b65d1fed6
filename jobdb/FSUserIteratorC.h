#pragma once
// The general cursor over the survey records of the measurement databases:
// the caller chooses the job (on the query builder), the item types, the sort
// order and an optional point-id filter; first keeps all of them.
#include <cstdint>

#include "jobdb/FSItemIteratorC.h"

class FSUserIteratorC : public FSFieldbookItemIteratorC {
public:
    FSUserIteratorC();
    ~FSUserIteratorC() override;

    bool first(bool goToLast) override;
    // Empty or null removes the filter; otherwise at most 16 characters, exact
    // or a wildcard pattern when it holds "*".
    void setPointIdFilter(const char* pattern);
    bool hasPointIdFilter() const { return filterActive_; }

private:
    bool filterActive_ = false;
    std::int16_t filterLength_ = 0;
    char filter_[17] = {};
};
