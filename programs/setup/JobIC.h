#pragma once
// The job interface of station set-up: a job name (8-bit text) and a job kind.
#include <cstdint>

class JobIC {
public:
    virtual const char* getName() const = 0;
    virtual std::uint32_t getJobKind() const = 0;
    virtual void setName(const char* name) = 0;
    // Copies the name only; nothing when other is this object.
    virtual JobIC& assign(const JobIC& other);
    virtual bool isEqual(const JobIC& other) const;
    // A name that is not empty and has no "*", and a job kind other than 0.
    virtual bool isValid() const;
    virtual bool isSet() const { return true; }
    virtual ~JobIC() = default;

protected:
    JobIC() = default;
    JobIC(const JobIC&) = default;
    JobIC& operator=(const JobIC&) = default;
};
