#pragma once
// Walks the fixed points of the fixed-point databases by job and point id; the
// extended fixed points come in the same sequence on instruments that have them.
#include <memory>

#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRecordSearch.h"

class FSFixedPointC;
class FSUgtFixedPointC;

class FSFixedPointIteratorC : public FSItemIteratorC {
public:
    FSFixedPointIteratorC() = default;

    bool first(bool goToLast) override;
    bool firstOfJob(const char* jobName);
    bool firstByPointId(const char* pattern);
    bool firstOfJobByPointId(const char* jobName, const char* pattern);
    bool firstOfJobByItemType(const char* jobName, const char* pattern, int itemType);
    bool firstByItemType(const char* pattern, int itemType);
    void setPointIdFilter(const char* pattern);
    void clearPointIdFilter();

    // The key of the last point (highest record id) whose id matches, in the
    // named job or (null) in all jobs.
    static bool findKeyByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key);
    // An extended point found this way comes back as the extended class.
    static std::unique_ptr<FSFixedPointC> loadByPointId(const char* pattern, const char* jobName);
    static bool findUgtKeyByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key);
    static std::unique_ptr<FSUgtFixedPointC> loadUgtByPointId(const char* pattern, const char* jobName);

private:
    // Count unknown, position 0, the fixed-point databases; item type 0 adds
    // the point types of this instrument.
    void prepare(const char* jobName, int itemType);
    static bool findLast(const char* jobName, const char* pattern, int itemType, FSRecordKeyT& key);

    FSTextFilterT filter_;
};
