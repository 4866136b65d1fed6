#pragma once
// One cursor per sets-of-angles record class over the program-data databases
// of all jobs or of one job; records with the record flag set are skipped.
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSStorageManagerC.h"

template <int ItemType>
class FSProgramDataIteratorT : public FSFieldbookItemIteratorC {
public:
    bool first(bool goToLast) override
    {
        queryBuilder().clearJobName();
        return start(goToLast);
    }
    bool firstOfJob(const char* jobName, bool goToLast)
    {
        queryBuilder().setJobName(jobName);
        return start(goToLast);
    }

private:
    bool start(bool goToLast)
    {
        markCountUnknown();
        leaveRecord();
        queryBuilder().setContentType(FSStorageManagerC::kProgramData);
        addItemType(ItemType);
        setFlagFilter(1);
        return FSItemIteratorC::first(goToLast);
    }
};

class FSSoaStnInfoIteratorC : public FSProgramDataIteratorT<97> {};
class FSSoaTgInfoIteratorC : public FSProgramDataIteratorT<98> {};
class FSSoaMeasIteratorC : public FSProgramDataIteratorT<99> {};
class FSSoaResultIteratorC : public FSProgramDataIteratorT<100> {};
class FSSoaResultForCycleIteratorC : public FSProgramDataIteratorT<101> {};
