// The coded point id through the thematic coding record itself, so that the
// search for a measurement's coding reads the coding as its class does.
#include "jobdb/FSCodedPointId.h"

#include <cstring>

#include "jobdb/FSCodingRecords.h"

bool fsCodedPointIdOfKey(const FSRecordKeyT& key, char* pointId)
{
    FSThematicCodingValueC coding;
    if (pointId == nullptr || !coding.load(key)) {
        return false;
    }
    std::memset(pointId, 0, 17);
    std::memcpy(pointId, coding.getPointId(), strnlen(coding.getPointId(), 16));
    return true;
}
