#pragma once
// Walks the measurement records, optionally restricted to one job and to a
// point-id pattern. Item types added by the caller stay; every positioning
// operation adds the measurement's own.
#include <memory>

#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRecordSearch.h"

class FSMeasurementC;

class FSMeasurementIteratorC : public FSFieldbookItemIteratorC {
public:
    FSMeasurementIteratorC() = default;

    bool first(bool goToLast) override;
    bool firstInJob(const char* jobName);
    bool firstWithPointId(const char* pattern);
    bool firstInJobWithPointId(const char* jobName, const char* pattern);
    bool firstInJobWithPointIdFrom(const char* jobName, const char* pattern, bool goToLast);
    void setPointIdFilter(const char* pattern);
    void clearPointIdFilter();
    bool hasPointIdFilter() const { return filter_.active; }

    // The key of the last measurement (highest record id) whose point id
    // matches, in the named job or (null) in all jobs.
    static bool findLastByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key);
    static std::unique_ptr<FSMeasurementC> loadLastByPointId(const char* pattern, const char* jobName);

private:
    void prepare();

    FSTextFilterT filter_;
};
