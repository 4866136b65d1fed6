#include "programs/setup/JobIC.h"

#include <cstring>

#include "programs/setup/CoordPointIC.h"

JobIC& JobIC::assign(const JobIC& other)
{
    if (&other == this) {
        return *this;
    }
    const char* name = other.getName();
    setName(name != nullptr ? name : "");
    return *this;
}

bool JobIC::isEqual(const JobIC& other) const
{
    const char* name = getName();
    const char* otherName = other.getName();
    return std::strcmp(name != nullptr ? name : "", otherName != nullptr ? otherName : "") == 0 &&
           getJobKind() == other.getJobKind();
}

bool JobIC::isValid() const { return isJobNameValid(getName()) && getJobKind() != 0; }
