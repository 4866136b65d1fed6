/*
 * Runs the cursor over measurement data, setting that content type again at each first, and passes
 * the point-id filter on to the query builder.
 */
#include "jobdb/FSUserIteratorC.h"

#include <cstring>

#include "jobdb/FSStorageManagerC.h"

FSUserIteratorC::FSUserIteratorC() = default;

FSUserIteratorC::~FSUserIteratorC() = default;

bool FSUserIteratorC::first(bool goToLast)
{
    markCountUnknown();
    leaveRecord();
    queryBuilder().setContentType(FSStorageManagerC::kMeasurementData);
    return FSItemIteratorC::first(goToLast);
}

void FSUserIteratorC::setPointIdFilter(const char* pattern)
{
    markCountUnknown();
    std::memset(filter_, 0, sizeof filter_);
    if (pattern == nullptr || pattern[0] == '\0') {
        filterActive_ = false;
        filterLength_ = 0;
        queryBuilder().clearTextId();
        return;
    }
    // Leaves the last byte of the zeroed buffer as terminator: of a 20-character pattern the first
    // 16 are kept.
    const std::size_t length = strnlen(pattern, sizeof filter_ - 1);
    std::memcpy(filter_, pattern, length);
    filterLength_ = static_cast<std::int16_t>(length);
    filterActive_ = true;
    queryBuilder().setTextId(filter_);
}
