/*
 * Generates the shared member functions of the six road definition records with one macro, each
 * bound to the program-data database and to the cursor class of its record.
 */
#include "jobdb/FSRoadDefRecords.h"

// The inner macro supplies store, write, read and setJobName. Added here are replace, which works
// in the database named by the record's own job name, and loadLast, which lets the cursor find the
// key and load the record.
#define FS_DEFINE_ROAD_DEF_RECORD(Class, Iterator)                                                                     \
    FS_DEFINE_ROAD_OWN_JOB_RECORD(Class, FSStorageManagerC::kProgramData)                                              \
    bool Class::replace()                                                                                              \
    {                                                                                                                  \
        return FSItemC::replace(ownJobName_, FSStorageManagerC::kProgramData);                                         \
    }                                                                                                                  \
    std::unique_ptr<Class> Class::loadLast(const char* jobName, const char* text)                                      \
    {                                                                                                                  \
        return Iterator::loadLastRecord<Class>(jobName, text);                                                         \
    }

// Each record must be paired with the cursor of its own item type, or loadLast would load from a
// key of another type.
FS_DEFINE_ROAD_DEF_RECORD(FSRoadDefC, FSRoadDefIteratorC)
FS_DEFINE_ROAD_DEF_RECORD(FSRoadVDefC, FSRoadVDefIteratorC)
FS_DEFINE_ROAD_DEF_RECORD(FSRoadDefWidthC, FSRoadDefWidthIteratorC)
FS_DEFINE_ROAD_DEF_RECORD(FSRoadDefPileSpacingC, FSRoadDefPileSapcingIteratorC)
FS_DEFINE_ROAD_DEF_RECORD(FSRoadResC, FSRoadResIteratorC)
FS_DEFINE_ROAD_DEF_RECORD(FSRoadCrossDefC, FSRoadCrossDefIteratorC)
