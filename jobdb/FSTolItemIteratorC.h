#pragma once
// Walks traverse tolerance sets, optionally by name. first lists the
// tolerance databases; firstByName searches where the caller restricted the
// query builder (the tolerance store "Tolerance" or a job).
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRecordSearch.h"

class FSTolItemIteratorC : public FSItemIteratorC {
public:
    FSTolItemIteratorC() = default;
    ~FSTolItemIteratorC() override = default;

    bool first(bool goToLast) override;
    // Empty lists every set; otherwise at most 16 characters, exact or a
    // pattern when the name holds "*".
    void setName(const char* name);
    bool firstByName(const char* name);
    void clearName();
    bool hasNameFilter() const { return filter_.active; }

private:
    FSTextFilterT filter_;
};
